#include "ui/money_box.h"

#include "ui/screen_style.h"

#include <QValidator>

#include <algorithm>

namespace zepo {

class MoneyValidator : public QValidator
{
public:
    explicit MoneyValidator(MoneyBox *box)
        : QValidator(box)
        , m_box(box)
    {
    }

    State validate(QString &input, int &pos) const override
    {
        // The formatted text is the program's own; only typing is checked.
        if (!m_box->editing())
            return Acceptable;
        // "," is the decimal sign the keyboard gives; a pasted "1,234.50" keeps its point.
        if (input.contains(QLatin1Char(','))) {
            const bool hasPoint = input.contains(QLatin1Char('.'));
            for (qsizetype i = input.size() - 1; i >= 0; --i) {
                if (input[i] != QLatin1Char(','))
                    continue;
                if (hasPoint) {
                    input.remove(i, 1);
                    if (pos > i)
                        --pos;
                } else {
                    input[i] = QLatin1Char('.');
                }
            }
        }
        int points = 0, decimals = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            if (c == QLatin1Char('-') && i == 0 && m_box->allowsNegative())
                continue;
            if (c == QLatin1Char('.')) {
                if (++points > 1)
                    return Invalid;
                continue;
            }
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return Invalid;
            if (points == 1 && ++decimals > m_box->m_typedDecimals)
                return Invalid;
        }
        if (input.isEmpty() || input == QLatin1String("-") || input == QLatin1String("."))
            return Intermediate;
        return Money::parse(input) ? Acceptable : Invalid; // out of the money range
    }

private:
    MoneyBox *m_box;
};

MoneyBox::MoneyBox(QWidget *parent, int decimals)
    : QLineEdit(parent)
    , m_decimals(qBound(0, decimals, 4))
{
    setAlignment(Qt::AlignRight);
    setValidator(new MoneyValidator(this));
    paintOnFocus(this);
    connect(this, &QLineEdit::textChanged, this, &MoneyBox::readTyped);
}

void MoneyBox::setValue(Money value)
{
    const bool changed = m_value != value;
    m_value = value;
    showValue();
    if (changed)
        emit valueChanged(value);
}

void MoneyBox::clearValue()
{
    const bool changed = m_value.has_value();
    m_value.reset();
    showValue();
    if (changed)
        emit valueChanged(Money());
}

void MoneyBox::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 4);
    showValue();
}

void MoneyBox::setAllowsNegative(bool allow)
{
    m_negative = allow;
}

void MoneyBox::setShowsPlain(bool plain)
{
    m_plain = plain;
    showValue();
}

void MoneyBox::focusInEvent(QFocusEvent *event)
{
    m_editing = true;
    // A value the program set with more decimals than the box shows stays editable as it is.
    const QString plain = m_value ? m_value->toPlainString() : QString();
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    m_typedDecimals = std::max<int>(m_decimals, point < 0 ? 0 : int(plain.size() - point - 1));
    showValue();
    QLineEdit::focusInEvent(event);
}

void MoneyBox::focusOutEvent(QFocusEvent *event)
{
    m_editing = false;
    QLineEdit::focusOutEvent(event);
    showValue();
}

void MoneyBox::showValue()
{
    QString text;
    if (m_value)
        text = m_editing || m_plain ? m_value->toPlainString() : m_value->format(m_decimals);
    m_showing = true;
    setText(text);
    m_showing = false;
    if (m_editing)
        selectAll();
}

void MoneyBox::readTyped(const QString &text)
{
    if (m_showing)
        return;
    // Also reached through QLineEdit::clear() and setText() of code that takes the box for a line edit.
    const std::optional<Money> typed = text.trimmed().isEmpty() ? std::nullopt : Money::parse(text);
    if (typed == m_value)
        return;
    m_value = typed;
    emit valueChanged(value());
}

} // namespace zepo

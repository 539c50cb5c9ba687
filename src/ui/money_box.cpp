#include "ui/money_box.h"

#include "core/dialogs.h"
#include "ui/screen_style.h"

#include <QKeyEvent>
#include <QLabel>
#include <QValidator>

#include <algorithm>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits, or digits grouped in threes by "," after a first group of one to three.
bool wholePartReads(QStringView whole)
{
    if (!whole.contains(u','))
        return allDigits(whole);
    const QList<QStringView> groups = whole.split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        if (!allDigits(groups[i]) || (i == 0 ? size < 1 || size > 3 : size != 3))
            return false;
    }
    return true;
}

const char ruleDecimals[] = "zepoAmountDecimals";

void paintUnreadable(QLineEdit *box, bool unreadable)
{
    QPalette p = box->palette();
    p.setColor(QPalette::Text, unreadable ? QColor(Qt::red) : QPalette().color(QPalette::Text));
    box->setPalette(p);
}

int heldDecimals(const QLineEdit *box)
{
    const QVariant d = box->property(ruleDecimals);
    return d.isValid() ? d.toInt() : -1;
}

} // namespace

TypedAmount readTypedAmount(const QString &typed, int decimals)
{
    using State = TypedAmount::State;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const TypedAmount notANumber {State::NotANumber, {}};
    const bool negative = text.startsWith(u'-');
    const QStringView body = QStringView(text).mid(negative ? 1 : 0);
    const qsizetype point = body.indexOf(u'.');
    QStringView whole = body, fraction;
    if (point >= 0) {
        whole = body.left(point);
        fraction = body.mid(point + 1);
    } else if (body.count(u',') == 1) {
        // No point: the one comma is the decimal sign of the keypad.
        const qsizetype comma = body.indexOf(u',');
        whole = body.left(comma);
        fraction = body.mid(comma + 1);
    }
    if (!wholePartReads(whole) || !allDigits(fraction) || whole.size() + fraction.size() == 0)
        return notANumber;
    if (fraction.size() > decimals)
        return {State::TooManyDecimals, {}};
    QString plain = whole.toString().remove(u',');
    if (plain.isEmpty())
        plain = u"0"_s;
    if (!fraction.isEmpty())
        plain += u'.' + fraction.toString();
    const std::optional<Money> m = Money::parse(plain);
    if (!m)
        return notANumber; // past the money range
    return {State::Number, negative ? -*m : *m};
}

QString boxCaption(const QWidget *box)
{
    if (!box->accessibleName().isEmpty())
        return box->accessibleName();
    for (const QLabel *label : box->window()->findChildren<QLabel *>()) {
        if (label->buddy() != box)
            continue;
        QString text = label->text();
        text.remove(u'&');
        while (text.endsWith(u':') || text.endsWith(u' '))
            text.chop(1);
        return text.trimmed();
    }
    return box->toolTip().isEmpty() ? box->objectName() : box->toolTip();
}

QString unreadableAmountMessage(const QWidget *box, const QString &text, const TypedAmount &read,
                                int decimals)
{
    const QString name = boxCaption(box);
    QString why;
    if (read.state != TypedAmount::State::TooManyDecimals)
        why = u"\"%1\" bir sayı olarak okunamıyor."_s.arg(text);
    else if (decimals == 0)
        why = u"\"%1\": bu alan ondalık almaz."_s.arg(text);
    else
        why = u"\"%1\": bu alan en fazla %2 ondalık hane alır."_s.arg(text).arg(decimals);
    return name + u": "_s + why
        + u"\nKayıt yapılmadı. Sayıları 1500.00, 1500,00 ya da 1,500.00 biçiminde yazın."_s;
}

// Only a minus sign is kept out, where the box takes no negative amount; any other text stays as
// typed and is judged when it is read.
class MoneyValidator : public QValidator
{
public:
    explicit MoneyValidator(MoneyBox *box)
        : QValidator(box)
        , m_box(box)
    {
    }

    State validate(QString &input, int &) const override
    {
        if (m_box->editing() && !m_box->allowsNegative() && input.contains(u'-'))
            return Invalid;
        return Acceptable;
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
    connect(this, &QLineEdit::textEdited, this, &MoneyBox::regroup);
}

QString MoneyBox::problem() const
{
    if (!m_unreadable)
        return {};
    return unreadableAmountMessage(this, text(), readTypedAmount(text(), m_readDecimals), m_readDecimals);
}

void MoneyBox::setValue(Money value)
{
    const bool changed = m_value != value || m_unreadable;
    m_value = value;
    markUnreadable(false);
    showValue();
    if (changed)
        emit valueChanged(value);
}

void MoneyBox::clearValue()
{
    const bool changed = m_value.has_value() || m_unreadable;
    m_value.reset();
    markUnreadable(false);
    showValue();
    if (changed)
        emit valueChanged(Money());
}

void MoneyBox::setDecimals(int decimals)
{
    m_decimals = qBound(0, decimals, 4);
    if (!m_unreadable)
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

void MoneyBox::setGroupsWhileTyping(bool grouping)
{
    m_grouping = grouping;
}

void MoneyBox::keyPressEvent(QKeyEvent *event)
{
    if (m_grouping && event->text() == u","_s) {
        insert(u"."_s);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void MoneyBox::regroup(const QString &typed)
{
    if (!m_grouping || typed.contains(u'.'))
        return;
    const bool negative = typed.startsWith(u'-');
    const QString digits = typed.mid(negative ? 1 : 0).remove(u',');
    if (digits.isEmpty() || !allDigits(digits))
        return;
    const std::optional<Money> whole = Money::parse(digits);
    if (!whole)
        return;
    const QString grouped = (negative ? u"-"_s : QString()) + whole->format(0);
    if (grouped != typed) {
        setText(grouped);
        setCursorPosition(int(grouped.size()));
    }
}

void MoneyBox::focusInEvent(QFocusEvent *event)
{
    m_editing = true;
    // A value the program set with more decimals than the box shows stays editable as it is.
    const QString plain = m_value ? m_value->toPlainString() : QString();
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    m_typedDecimals = std::max<int>(m_decimals, point < 0 ? 0 : int(plain.size() - point - 1));
    // A text that could not be read stays, to be put right.
    if (m_unreadable)
        selectAll();
    else
        showValue();
    QLineEdit::focusInEvent(event);
}

void MoneyBox::focusOutEvent(QFocusEvent *event)
{
    m_editing = false;
    QLineEdit::focusOutEvent(event);
    if (!m_unreadable)
        showValue();
}

void MoneyBox::showValue()
{
    QString text;
    if (m_value && m_editing && m_grouping && m_value->rounded(0) == *m_value)
        text = m_value->format(0);
    else if (m_value)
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
    // Also reached through QLineEdit::clear() and setText() of code that takes the box for a line
    // edit; such a text is not held to the typed decimals.
    m_readDecimals = m_editing ? m_typedDecimals : 4;
    // Grouping as it types, the box's commas only ever group thousands.
    const bool grouped = m_grouping && !text.contains(u'.');
    const TypedAmount read = readTypedAmount(grouped ? QString(text).remove(u',') : text, m_readDecimals);
    const std::optional<Money> typed
        = read.state == TypedAmount::State::Number ? std::optional<Money>(read.value) : std::nullopt;
    const bool unreadable = !read.readable();
    if (typed == m_value && unreadable == m_unreadable)
        return;
    m_value = typed;
    markUnreadable(unreadable);
    emit valueChanged(value());
}

void MoneyBox::markUnreadable(bool unreadable)
{
    if (unreadable == m_unreadable)
        return;
    m_unreadable = unreadable;
    paintUnreadable(this, unreadable);
}

void holdToAmountRule(QLineEdit *box, int decimals)
{
    box->setProperty(ruleDecimals, decimals);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, decimals](const QString &text) {
        paintUnreadable(box, !readTypedAmount(text, decimals).readable());
    });
}

Money typedAmount(const QLineEdit *box)
{
    if (auto *money = qobject_cast<const MoneyBox *>(box))
        return money->value();
    const int decimals = heldDecimals(box);
    return readTypedAmount(box->text(), decimals < 0 ? 4 : decimals).value;
}

QString typedAmountText(const QLineEdit *box)
{
    return box->text().trimmed().isEmpty() ? QString() : typedAmount(box).toPlainString();
}

QString amountProblem(const QLineEdit *box)
{
    if (auto *money = qobject_cast<const MoneyBox *>(box))
        return money->problem();
    const int decimals = heldDecimals(box);
    if (decimals < 0)
        return {};
    const TypedAmount read = readTypedAmount(box->text(), decimals);
    return read.readable() ? QString() : unreadableAmountMessage(box, box->text(), read, decimals);
}

QLineEdit *firstUnreadableAmount(const QWidget *root)
{
    for (QLineEdit *box : root->findChildren<QLineEdit *>()) {
        if (box->isVisibleTo(root) && box->isEnabled() && !box->isReadOnly() && !amountProblem(box).isEmpty())
            return box;
    }
    return nullptr;
}

bool amountsReadable(const QWidget *root)
{
    QLineEdit *box = firstUnreadableAmount(root);
    if (!box)
        return true;
    say(amountProblem(box), Icon::Warning, u"Uyarı"_s);
    box->setFocus();
    return false;
}

} // namespace zepo

#include "ui/money_box.h"

#include "core/dialogs.h"
#include "ui/screen_style.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <algorithm>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

const char ruleDecimals[] = "zepoAmountDecimals";
const char ruleNegatives[] = "zepoAmountNegatives";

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
    return unreadableAmountMessage(boxCaption(box), text, read, decimals);
}

namespace {

// Enter and Tab in an amount box whose text does not read say why and go nowhere: a filter of the
// application's, so it comes before the screen's own keys, whichever filters a box has.
class AmountKeyGuard : public QObject
{
public:
    static void install()
    {
        static AmountKeyGuard *guard = nullptr;
        if (!guard && qApp) {
            guard = new AmountKeyGuard(qApp);
            qApp->installEventFilter(guard);
        }
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Tab && key != Qt::Key_Backtab)
            return false;
        auto *box = qobject_cast<QLineEdit *>(watched);
        if (!box || box->isReadOnly() || !isAmountBox(box))
            return false;
        const QString problem = amountProblem(box);
        if (problem.isEmpty())
            return false;
        say(problem, Icon::Warning, u"Uyarı"_s);
        box->setFocus();
        box->selectAll();
        return true;
    }

private:
    using QObject::QObject;
};

} // namespace

MoneyBox::MoneyBox(QWidget *parent, int decimals)
    : QLineEdit(parent)
    , m_decimals(qBound(0, decimals, 4))
{
    setAlignment(Qt::AlignRight);
    paintOnFocus(this);
    AmountKeyGuard::install();
    connect(this, &QLineEdit::textChanged, this, &MoneyBox::readTyped);
}

QString MoneyBox::problem() const
{
    if (!m_unreadable)
        return {};
    return unreadableAmountMessage(this, text(), readTypedAmount(text(), m_readDecimals, m_negative),
                                   m_readDecimals);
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
    // A text typed before is judged by the new rule.
    if (!m_showing && (m_unreadable || m_value))
        readTyped(text());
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
    // Also reached through QLineEdit::clear() and setText() of code that takes the box for a line
    // edit; such a text is not held to the typed decimals.
    m_readDecimals = m_editing ? m_typedDecimals : 4;
    const TypedAmount read = readTypedAmount(text, m_readDecimals, m_negative);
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

void holdToAmountRule(QLineEdit *box, int decimals, bool negatives)
{
    box->setProperty(ruleDecimals, decimals);
    box->setProperty(ruleNegatives, negatives);
    QObject::connect(box, &QLineEdit::textChanged, box, [box, decimals, negatives](const QString &text) {
        paintUnreadable(box, !readTypedAmount(text, decimals, negatives).readable());
    });
    AmountKeyGuard::install();
}

bool isAmountBox(const QLineEdit *box)
{
    return qobject_cast<const MoneyBox *>(box) || heldDecimals(box) >= 0;
}

int typedDecimals(const QLineEdit *box)
{
    if (auto *money = qobject_cast<const MoneyBox *>(box))
        return money->decimals();
    const int decimals = heldDecimals(box);
    return decimals < 0 ? 4 : decimals;
}

bool takesNegatives(const QLineEdit *box)
{
    if (auto *money = qobject_cast<const MoneyBox *>(box))
        return money->allowsNegative();
    return heldDecimals(box) < 0 || box->property(ruleNegatives).toBool();
}

Money typedAmount(const QLineEdit *box)
{
    if (auto *money = qobject_cast<const MoneyBox *>(box))
        return money->value();
    const TypedAmount read = readTypedAmount(box->text(), typedDecimals(box), takesNegatives(box));
    return read.readable() ? read.value : Money();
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
    const TypedAmount read = readTypedAmount(box->text(), decimals, takesNegatives(box));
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

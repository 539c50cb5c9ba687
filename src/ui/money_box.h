// An amount box: typed as plain digits, shown formatted.
#pragma once

#include "core/money.h"
#include "core/typed_amount.h"

#include <QLineEdit>

namespace zepo {

// What the user is told when a box's text cannot be read; `box` names it by its label.
QString unreadableAmountMessage(const QWidget *box, const QString &text, const TypedAmount &read,
                                int decimals);
// The label that names a box for the user: its accessible name, the label whose buddy it is,
// else its tool tip.
QString boxCaption(const QWidget *box);

// While the box has the focus it holds the plain number ("1234.5", the whole text selected on
// entry); elsewhere it shows the amount formatted with its decimals ("1,234.50"). A text that
// does not read as an amount stays as typed, in red, and the box is not readable until it is put
// right: Enter and Tab stop there with the reason, and a card's save refuses it, naming the box. A
// negative amount reads only where the box takes one (setAllowsNegative). A value set by the
// program is kept exactly, whatever the box shows.
class MoneyBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit MoneyBox(QWidget *parent = nullptr, int decimals = 2);

    // 0 when the box is empty or unreadable.
    Money value() const { return m_value.value_or(Money()); }
    bool isEmpty() const { return !m_value.has_value() && !m_unreadable; }
    // False while the box holds a text that is not an amount.
    bool isReadable() const { return !m_unreadable; }
    // The refusal for the text the box holds; empty while it is readable.
    QString problem() const;
    void setValue(Money value);
    void clearValue();

    int decimals() const { return m_decimals; }
    void setDecimals(int decimals); // 0..4
    bool allowsNegative() const { return m_negative; }
    void setAllowsNegative(bool allow);
    // The box shows the plain number out of the focus too (a percentage, a rate, a quantity, or
    // an amount shown formatted elsewhere).
    bool showsPlain() const { return m_plain; }
    void setShowsPlain(bool plain);

signals:
    void valueChanged(zepo::Money value);

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showValue();
    void readTyped(const QString &text);
    void markUnreadable(bool unreadable);

    std::optional<Money> m_value;
    int m_decimals;
    int m_typedDecimals = 0;
    int m_readDecimals = 4; // the decimals the text was read with
    bool m_negative = false;
    bool m_plain = false;
    bool m_editing = false;
    bool m_showing = false;
    bool m_unreadable = false;
};

// A plain line edit that holds an amount, a quantity or a rate: kept to the same rule, in red while
// its text is not one, Enter and Tab stopping there with the reason. Read it with typedAmount().
void holdToAmountRule(QLineEdit *box, int decimals = 4, bool negatives = false);
// Whether the box is an amount box (a MoneyBox or a box held to the rule), the decimals it takes
// and whether it takes a negative amount.
bool isAmountBox(const QLineEdit *box);
int typedDecimals(const QLineEdit *box);
bool takesNegatives(const QLineEdit *box);
// What a box held to the rule (or any text) reads as: 0 when empty or unreadable.
Money typedAmount(const QLineEdit *box);
// The same as plain text ("12.5" for "12,5"), so a later ToMoney reads it alike; an empty box
// gives the empty text.
QString typedAmountText(const QLineEdit *box);

// The refusal for an amount box's text (a MoneyBox or a box held to the rule); empty while it
// reads.
QString amountProblem(const QLineEdit *box);
// The first amount box under `root` that the user can see and change and whose text is not an
// amount, or nullptr.
QLineEdit *firstUnreadableAmount(const QWidget *root);
// Says why that box cannot be read and puts the focus on it; true when every box reads.
bool amountsReadable(const QWidget *root);

} // namespace zepo

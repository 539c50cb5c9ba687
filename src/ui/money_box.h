// An amount box: typed as plain digits, shown formatted.
#pragma once

#include "core/money.h"

#include <QLineEdit>

namespace zepo {

// While the box has the focus it holds the plain number ("1234.5", the whole text selected on
// entry); elsewhere it shows the amount formatted with its decimals ("1,234.50"). A typed ","
// is the decimal sign; letters and a second sign are refused, and no more decimals than the box
// shows can be typed. A value set by the program is kept exactly, whatever the box shows.
class MoneyBox : public QLineEdit
{
    Q_OBJECT
public:
    explicit MoneyBox(QWidget *parent = nullptr, int decimals = 2);

    // 0 when the box is empty.
    Money value() const { return m_value.value_or(Money()); }
    bool isEmpty() const { return !m_value.has_value(); }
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
    friend class MoneyValidator;
    void showValue();
    void readTyped(const QString &text);
    bool editing() const { return m_editing; }

    std::optional<Money> m_value;
    int m_decimals;
    int m_typedDecimals = 0;
    bool m_negative = true;
    bool m_plain = false;
    bool m_editing = false;
    bool m_showing = false;
};

} // namespace zepo

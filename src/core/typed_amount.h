// How an amount, a price, a quantity or a rate typed by people reads.
#pragma once

#include "core/money.h"

#include <QString>

namespace zepo {

// How a typed amount reads, the one rule every amount, quantity, price and rate box keeps:
// "." is the decimal sign and "," groups thousands ("1,500.00"); a text without a "." may use
// one "," as the decimal sign, as the keypad gives it ("1500,00", "-0,5"). Anything else
// ("1.500,00", "12a", "1,50,0") is not a number; nothing of it is taken.
struct TypedAmount
{
    enum class State {
        Empty, // blank: 0
        Number,
        NotANumber,
        TooManyDecimals, // a number with more decimals than the box keeps
        Negative, // below 0 in a box that takes no negative amount; `value` holds it
    };
    State state = State::Empty;
    Money value;

    bool readable() const { return state == State::Empty || state == State::Number; }
};
TypedAmount readTypedAmount(const QString &text, int decimals = 4, bool negatives = true);

// What the user is told when a text cannot be read; `name` names the box or the column, `forms`
// the ways of writing a number its reader takes (when empty, the boxes' own).
QString unreadableAmountMessage(const QString &name, const QString &text, const TypedAmount &read,
                                int decimals, const QString &forms = QString());

} // namespace zepo

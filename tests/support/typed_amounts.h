// What people type into an amount, price or quantity box, and what every such box reads of it.
#pragma once

#include "core/money.h"

#include <QList>
#include <QString>
#include <optional>

namespace zepo::test {

struct TypedAmountCase
{
    QString typed;
    // What it reads as; nullopt: refused with a message, whatever the box.
    std::optional<Money> reads;
    // It reads only in a box that keeps this many decimals, or more.
    int decimals = 0;

    // What a box keeping `boxDecimals` decimals reads, nullopt where it refuses the text.
    std::optional<Money> readIn(int boxDecimals, bool negatives) const
    {
        if (!reads || boxDecimals < decimals || (*reads < Money() && !negatives))
            return std::nullopt;
        return reads;
    }
};

inline QList<TypedAmountCase> typedAmountCases()
{
    const auto m = [](const char *text) { return Money::parse(QString::fromLatin1(text)); };
    return {
        {QStringLiteral("1500"), m("1500")},
        {QStringLiteral("12,5"), m("12.5"), 1}, // the keypad's decimal comma
        {QStringLiteral("1,500.00"), m("1500"), 2}, // thousands grouped as the program shows them
        {QStringLiteral("1.500,00"), std::nullopt}, // never 1.50
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("-3"), m("-3")}, // never 0.30
    };
}

} // namespace zepo::test

// Fixed-point money: a signed 64-bit count of ten-thousandths.
#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <compare>
#include <cstdint>
#include <optional>

namespace zepo {

class Money
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Money() = default;
    static constexpr Money fromUnits(qint64 units)
    {
        Money m;
        m.m_units = units;
        return m;
    }
    static constexpr Money fromInt(qint64 whole) { return fromUnits(whole * Scale); }
    // Rounded half away from zero to four decimals; nullopt outside the money range.
    static std::optional<Money> fromDouble(double value);
    // Plain decimal text with "." as the decimal sign and optional "," thousands separators
    // ("-1,234.5", "12", ".5", "1e3"); nullopt when it is not a number or out of range.
    static std::optional<Money> parse(QStringView text);
    // A value read from the database or a control; nullopt for NULL, empty or non-numeric.
    static std::optional<Money> fromVariant(const QVariant &value);

    constexpr qint64 units() const { return m_units; }
    double toDouble() const { return double(m_units) / Scale; }
    qint64 wholePart() const { return m_units / Scale; }
    bool isZero() const { return m_units == 0; }

    // Rounded half away from zero to `decimals` places (0..4).
    Money rounded(int decimals) const;
    // "1234.5" style text, no thousands separators, trailing zeros dropped; exact.
    QString toPlainString() const;
    // "-1,234.50": fixed decimals, "," thousands and "." decimal, as the program shows amounts.
    QString format(int decimals) const;
    // The same followed by `unit` ("1,234.50 TL"), made in one piece.
    QString format(int decimals, QStringView unit) const;

    constexpr auto operator<=>(const Money &) const = default;
    // Sums, differences, products and quotients stop at the ends of the range (saturate).
    Money operator-() const;
    Money operator+(Money o) const;
    Money operator-(Money o) const;
    Money &operator+=(Money o);
    Money &operator-=(Money o);
    // Product and quotient rounded half away from zero to four decimals.
    Money operator*(Money o) const;
    Money operator/(Money o) const; // division by zero gives 0

private:
    qint64 m_units = 0;
};

// Any field or text as money; 0 for anything that is not numeric or is out of range.
Money ToMoney(const QVariant &value);
Money ToMoney(const QString &text);

} // namespace zepo

// Plain 64 bits: QVariant keeps it inline and lists move it as bytes.
Q_DECLARE_TYPEINFO(zepo::Money, Q_RELOCATABLE_TYPE);
Q_DECLARE_METATYPE(zepo::Money)

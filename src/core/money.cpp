#include "core/money.h"

#include <cmath>
#include <limits>

namespace zepo {

namespace {

constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// Past either end of the range the value stays at that end instead of wrapping round.
qint64 saturated(__int128 v)
{
    return v > kMax ? kMax : v < kMin ? kMin : qint64(v);
}

qint64 divRound(__int128 num, __int128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0)
        r = -r;
    if (2 * r >= den)
        q += (num < 0) ? -1 : 1;
    return saturated(q);
}

} // namespace

std::optional<Money> Money::fromDouble(double value)
{
    if (!std::isfinite(value))
        return std::nullopt;
    // The product is rounded once more by the multiplication; fma gives what it dropped, so
    // a double that was written from an amount reads back as that very amount.
    const double scaled = std::round(value * double(Scale));
    if (scaled >= 9.2233720368547758e18 || scaled <= -9.2233720368547758e18)
        return std::nullopt;
    const double rest = std::fma(value, double(Scale), -scaled);
    qint64 units = qint64(scaled);
    if (rest > 0.5 || (rest == 0.5 && value > 0))
        ++units;
    else if (rest < -0.5 || (rest == -0.5 && value < 0))
        --units;
    return fromUnits(units);
}

std::optional<Money> Money::parse(QStringView input)
{
    QStringView text = input.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    bool negative = false;
    if (text.front() == QLatin1Char('-') || text.front() == QLatin1Char('+')) {
        negative = text.front() == QLatin1Char('-');
        text = text.mid(1).trimmed();
    }
    // Exponent forms go through double; they are rare and never exact amounts.
    if (text.contains(QLatin1Char('e'), Qt::CaseInsensitive)) {
        QString plain = text.toString();
        plain.remove(QLatin1Char(','));
        bool ok = false;
        const double d = plain.toDouble(&ok);
        if (!ok)
            return std::nullopt;
        auto m = fromDouble(negative ? -d : d);
        return m;
    }
    __int128 whole = 0;
    __int128 frac = 0;
    int fracDigits = 0;
    int roundDigit = -1; // the fifth decimal, for rounding
    bool seenDigit = false;
    bool inFraction = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit() && c.unicode() < 128) {
            seenDigit = true;
            const int d = c.unicode() - '0';
            if (!inFraction) {
                whole = whole * 10 + d;
                if (whole > __int128(kMax) / Scale + 1)
                    return std::nullopt;
            } else if (fracDigits < 4) {
                frac = frac * 10 + d;
                ++fracDigits;
            } else if (roundDigit < 0) {
                roundDigit = d;
            }
        } else if (c == QLatin1Char(',') && !inFraction) {
            continue; // thousands separator
        } else if (c == QLatin1Char('.') && !inFraction) {
            inFraction = true;
        } else {
            return std::nullopt;
        }
    }
    if (!seenDigit)
        return std::nullopt;
    while (fracDigits < 4) {
        frac *= 10;
        ++fracDigits;
    }
    __int128 units = whole * Scale + frac;
    if (roundDigit >= 5)
        units += 1;
    // The range is one unit wider below zero than above it.
    if (negative ? units > -__int128(kMin) : units > __int128(kMax))
        return std::nullopt;
    return fromUnits(qint64(negative ? -units : units));
}

std::optional<Money> Money::fromVariant(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    switch (value.typeId()) {
    case QMetaType::Bool:
        return fromInt(value.toBool() ? 1 : 0);
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::UShort:
        return fromInt(value.toInt());
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        bool ok = false;
        const qlonglong v = value.toLongLong(&ok);
        if (!ok || v > kMax / Scale || v < -(kMax / Scale))
            return std::nullopt;
        return fromInt(v);
    }
    case QMetaType::Double:
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    default:
        break;
    }
    return parse(value.toString());
}

Money Money::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    qint64 step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    // At the ends of the range the rounded value may not exist; the nearest one that does is
    // taken, a step towards zero.
    __int128 r = __int128(divRound(m_units, step)) * step;
    if (r > kMax)
        r -= step;
    else if (r < kMin)
        r += step;
    return fromUnits(qint64(r));
}

QString Money::toPlainString() const
{
    const bool negative = m_units < 0;
    const unsigned long long abs
        = negative ? 0ULL - (unsigned long long)m_units : (unsigned long long)m_units;
    QString text = QString::number(abs / Scale);
    const unsigned long long frac = abs % Scale;
    if (frac != 0) {
        QString f = QStringLiteral("%1").arg(frac, 4, 10, QLatin1Char('0'));
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        text += QLatin1Char('.') + f;
    }
    return negative ? QLatin1Char('-') + text : text;
}

QString Money::format(int decimals) const
{
    if (decimals < 0)
        decimals = 0;
    if (decimals > 4)
        decimals = 4;
    const Money r = rounded(decimals);
    const bool negative = r.m_units < 0;
    const unsigned long long abs
        = negative ? 0ULL - (unsigned long long)r.m_units : (unsigned long long)r.m_units;
    QString whole = QString::number(abs / Scale);
    for (qsizetype i = whole.size() - 3; i > 0; i -= 3)
        whole.insert(i, QLatin1Char(','));
    QString text = whole;
    if (decimals > 0) {
        QString f = QStringLiteral("%1").arg(abs % Scale, 4, 10, QLatin1Char('0'));
        text += QLatin1Char('.') + f.left(decimals);
    }
    return negative ? QLatin1Char('-') + text : text;
}

Money Money::operator-() const
{
    return fromUnits(saturated(-__int128(m_units)));
}
Money Money::operator+(Money o) const
{
    return fromUnits(saturated(__int128(m_units) + o.m_units));
}
Money Money::operator-(Money o) const
{
    return fromUnits(saturated(__int128(m_units) - o.m_units));
}
Money &Money::operator+=(Money o)
{
    return *this = *this + o;
}
Money &Money::operator-=(Money o)
{
    return *this = *this - o;
}

Money Money::operator*(Money o) const
{
    return fromUnits(divRound(__int128(m_units) * o.m_units, Scale));
}

Money Money::operator/(Money o) const
{
    if (o.m_units == 0)
        return {};
    return fromUnits(divRound(__int128(m_units) * Scale, o.m_units));
}

Money ToMoney(const QVariant &value)
{
    return Money::fromVariant(value).value_or(Money());
}
Money ToMoney(const QString &text)
{
    return Money::parse(text).value_or(Money());
}

} // namespace zepo

#include "core/money.h"

#include <algorithm>
#include <bit>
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

constexpr qint64 powerOfTen(int n)
{
    qint64 p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// Texts are written backwards into a buffer wide enough for "-922,337,203,685,477.5808".
constexpr int Widest = 32;

// The `places` last digits of n, leading zeros kept; returns the new start.
char16_t *writeDigits(char16_t *p, unsigned long long n, int places)
{
    for (int i = 0; i < places; ++i, n /= 10)
        *--p = char16_t(u'0' + n % 10);
    return p;
}

char16_t *writeWhole(char16_t *p, unsigned long long n, bool thousands)
{
    int digits = 0;
    do {
        if (thousands && digits > 0 && digits % 3 == 0)
            *--p = u',';
        *--p = char16_t(u'0' + n % 10);
        n /= 10;
        ++digits;
    } while (n != 0);
    return p;
}

} // namespace

std::optional<Money> Money::fromDouble(double value)
{
    // The double is m * 2^e exactly; m * Scale fits 128 bits, so the amount is its exact value
    // rounded once, by integers alone: every amount SQLite hands over passes through here.
    const quint64 bits = std::bit_cast<quint64>(value);
    const bool negative = bits >> 63;
    const int field = int((bits >> 52) & 0x7ff);
    quint64 mantissa = bits & ((quint64(1) << 52) - 1);
    if (field == 0x7ff)
        return std::nullopt; // infinite or not a number
    int exponent;
    if (field == 0) {
        exponent = -1074; // subnormal
    } else {
        mantissa |= quint64(1) << 52;
        exponent = field - 1075;
    }
    // 2^52 or more is far beyond the range in units.
    if (exponent >= 0)
        return std::nullopt;
    const unsigned __int128 product = (unsigned __int128)mantissa * Scale;
    unsigned __int128 units = 0;
    if (exponent > -128) {
        const int shift = -exponent;
        units = product >> shift;
        const unsigned __int128 rest = product - (units << shift);
        if (rest >= (unsigned __int128)1 << (shift - 1))
            ++units; // half away from zero, the sign put on after
    }
    if (units > (unsigned __int128)std::numeric_limits<qint64>::max())
        return std::nullopt;
    return fromUnits(negative ? -qint64(units) : qint64(units));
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
    // A word is no number (and lists sort columns of names through here).
    if (text.isEmpty() || text.front().isLetter())
        return std::nullopt;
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
    // Amounts read from the database come as doubles (SQLite) or texts: those first.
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
        return fromDouble(*static_cast<const double *>(value.constData()));
    case QMetaType::Float:
        return fromDouble(value.toDouble());
    case QMetaType::QString:
        return parse(*static_cast<const QString *>(value.constData()));
    default:
        break;
    }
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    return parse(value.toString());
}

Money Money::rounded(int decimals) const
{
    if (decimals >= 4)
        return *this;
    if (decimals < 0)
        decimals = 0;
    const qint64 step = powerOfTen(4 - decimals);
    // Away from the ends of the range no step can overflow.
    if (m_units > kMin / 2 && m_units < kMax / 2) {
        const qint64 half = step / 2;
        const qint64 r = m_units >= 0 ? (m_units + half) / step : (m_units - half) / step;
        return fromUnits(r * step);
    }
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
    char16_t buffer[Widest];
    char16_t *end = buffer + Widest;
    char16_t *p = end;
    unsigned long long frac = abs % Scale;
    if (frac != 0) {
        int places = 4;
        for (; frac % 10 == 0; frac /= 10)
            --places;
        p = writeDigits(p, frac, places);
        *--p = u'.';
    }
    p = writeWhole(p, abs / Scale, false);
    if (negative)
        *--p = u'-';
    return QString(reinterpret_cast<const QChar *>(p), end - p);
}

QString Money::format(int decimals) const
{
    return format(decimals, QStringView());
}

QString Money::format(int decimals, QStringView unit) const
{
    decimals = std::clamp(decimals, 0, 4);
    const qint64 units = rounded(decimals).m_units;
    const bool negative = units < 0;
    const unsigned long long abs = negative ? 0ULL - (unsigned long long)units : (unsigned long long)units;
    char16_t buffer[Widest];
    char16_t *end = buffer + Widest;
    char16_t *p = end;
    if (decimals > 0) {
        p = writeDigits(p, abs % Scale / powerOfTen(4 - decimals), decimals);
        *--p = u'.';
    }
    p = writeWhole(p, abs / Scale, true);
    if (negative)
        *--p = u'-';
    QString text(end - p + unit.size(), Qt::Uninitialized);
    QChar *out = text.data();
    std::copy(p, end, reinterpret_cast<char16_t *>(out));
    std::copy(unit.begin(), unit.end(), out + (end - p));
    return text;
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

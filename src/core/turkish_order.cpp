#include "core/turkish_order.h"

#include <QLocale>
#include <array>
#include <cstring>

namespace zepo {

namespace {

QCollator turkishCollator()
{
    return QCollator {QLocale(QLocale::Turkish, QLocale::Turkey)};
}

// The characters of the table: what Turkish names, codes and addresses are written with.
QString tableCharacters()
{
    QString chars;
    for (char16_t c = 0x20; c < 0x7F; ++c)
        chars += QChar(c);
    // Latin-1 letters with one accent; those the collator expands (ß, æ ...) stay out.
    for (char16_t c = 0xC0; c <= 0xFF; ++c) {
        if (!QStringView(u"\u00C6\u00D0\u00D7\u00D8\u00DE\u00DF\u00E6\u00F0\u00F7\u00F8\u00FE")
                 .contains(QChar(c)))
            chars += QChar(c);
    }
    chars += QStringView(u"\u011E\u011F\u0130\u0131\u015E\u015F");
    return chars;
}

constexpr char16_t TableSize = 0x160;

// Weights of one character at the three levels; 0: not in the table.
struct Weights
{
    std::uint8_t primary = 0, secondary = 0, tertiary = 0;
};

// Read off the collator once: the characters in its order, and for each neighbour whether it
// differs at the first level (base letter), the second (accent) or only the third (case).
// Weights start at 2; 1 ends a level in a key, so a shorter text sorts first.
std::array<Weights, TableSize> readWeights()
{
    const QCollator collator = turkishCollator();
    QList<QChar> chars;
    for (const QChar c : tableCharacters()) {
        if (collator.compare(QString(c), QString()) != 0) // an ignorable one would need more levels
            chars << c;
    }
    std::stable_sort(chars.begin(), chars.end(),
                     [&](QChar a, QChar b) { return collator.compare(QString(a), QString(b)) < 0; });
    // With x before y: "xb" after "ya" says x and y weigh the same at the first level, and
    // "x\u00E2" after "ya" the same at the second.
    const auto sameUpTo = [&](QChar x, QChar y, QStringView then, QStringView other) {
        return collator.compare(QString(x) + then.toString(), QString(y) + other.toString()) > 0;
    };
    std::array<Weights, TableSize> table {};
    Weights w {2, 2, 2};
    for (qsizetype i = 0; i < chars.size(); ++i) {
        if (i > 0) {
            const QChar x = chars.at(i - 1);
            const QChar y = chars.at(i);
            if (collator.compare(QString(x), QString(y)) != 0) {
                if (!sameUpTo(x, y, u"b", u"a"))
                    w = {std::uint8_t(w.primary + 1), 2, 2};
                else if (!sameUpTo(x, y, u"\u00E2", u"a"))
                    w = {w.primary, std::uint8_t(w.secondary + 1), 2};
                else
                    ++w.tertiary;
            }
        }
        table[chars.at(i).unicode()] = w;
    }
    return table;
}

const std::array<Weights, TableSize> &weights()
{
    static const std::array<Weights, TableSize> table = readWeights();
    return table;
}

} // namespace

TurkishSortKeys::TurkishSortKeys(const QStringList &texts)
{
    qsizetype total = 0;
    for (const QString &t : texts)
        total += t.size() + 1;
    m_texts.reserve(texts.size());
    m_bytes.reserve(std::size_t(total));
    m_keys.reserve(std::size_t(texts.size()));
    for (const QString &t : texts)
        append(t);
}

void TurkishSortKeys::append(const QString &text)
{
    m_texts.append(text);
    if (m_collator) {
        m_collatorKeys.push_back(m_collator->sortKey(text));
        return;
    }
    // The first level only; texts the same at it are told apart from the texts themselves.
    const std::array<Weights, TableSize> &table = weights();
    const qsizetype n = text.size();
    const std::size_t offset = m_bytes.size();
    m_bytes.resize(offset + std::size_t(n) + 1);
    char *out = m_bytes.data() + offset;
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = chars[i];
        const std::uint8_t primary = c < TableSize ? table[c].primary : 0;
        if (!primary) {
            useCollator();
            return;
        }
        out[i] = char(primary);
    }
    out[n] = 1;
    const std::uint32_t length = std::uint32_t(n + 1);
    std::uint64_t head = 0;
    for (std::uint32_t i = 0; i < 8; ++i)
        head = (head << 8) | (i < length ? std::uint8_t(out[i]) : 0);
    m_keys.push_back({head, std::uint32_t(offset), length});
}

void TurkishSortKeys::useCollator()
{
    m_collator = turkishCollator();
    m_collatorKeys.reserve(std::size_t(m_texts.capacity()));
    for (const QString &t : std::as_const(m_texts))
        m_collatorKeys.push_back(m_collator->sortKey(t));
    m_keys = {};
    m_bytes = {};
}

int TurkishSortKeys::compare(qsizetype a, qsizetype b) const
{
    if (m_collator)
        return m_collatorKeys[std::size_t(a)].compare(m_collatorKeys[std::size_t(b)]);
    const Key &x = m_keys[std::size_t(a)];
    const Key &y = m_keys[std::size_t(b)];
    if (x.head != y.head)
        return x.head < y.head ? -1 : 1;
    if (x.length > 8 || y.length > 8) {
        const std::uint32_t common = std::min(x.length, y.length) - 8;
        if (const int c = std::memcmp(m_bytes.data() + x.offset + 8, m_bytes.data() + y.offset + 8, common))
            return c < 0 ? -1 : 1;
    }
    if (x.length != y.length)
        return x.length < y.length ? -1 : 1;
    // The same letters: accents, then case.
    const std::array<Weights, TableSize> &table = weights();
    const QString &s = m_texts.at(a);
    const QString &t = m_texts.at(b);
    for (const auto level : {&Weights::secondary, &Weights::tertiary}) {
        for (qsizetype i = 0; i < s.size(); ++i) {
            const std::uint8_t u = table[s.at(i).unicode()].*level;
            const std::uint8_t v = table[t.at(i).unicode()].*level;
            if (u != v)
                return u < v ? -1 : 1;
        }
    }
    return 0;
}

} // namespace zepo

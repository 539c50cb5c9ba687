#include "lookups/list_query.h"

#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/ini.h"
#include "core/money.h"
#include "core/paths.h"

#include <QCollator>
#include <numeric>
#include <QLocale>
#include <algorithm>
#include <QSet>

namespace zepo::lookups {

namespace {
constexpr qsizetype ChunkSize = 500;
const QString optionsSection = QStringLiteral("Parametreler");
} // namespace

Conditions &Conditions::add(const QString &sql, const QVariantList &params)
{
    m_terms << sql;
    m_params << params;
    return *this;
}

QString Conditions::where() const
{
    if (m_terms.isEmpty())
        return {};
    return QStringLiteral(" WHERE (") + m_terms.join(QStringLiteral(") AND (")) + u')';
}

QString likePattern(const QString &text, Match match, bool underscoreMatchesAny)
{
    QString out;
    out.reserve(text.size() + 4);
    if (match != Match::StartsWith)
        out += u'%';
    for (const QChar c : text) {
        if (c == u'\\' || c == u'%' || (c == u'_' && !underscoreMatchesAny))
            out += u'\\';
        out += c;
    }
    if (match != Match::EndsWith)
        out += u'%';
    return out;
}

void addTextSearch(Conditions &conditions, const Dialect &dialect, const QString &column, const QString &text,
                   Match match, bool underscoreMatchesAny)
{
    if (text.isEmpty()) {
        conditions.add(column + QStringLiteral(" IS NOT NULL"));
        return;
    }
    conditions.add(dialect.upper(column) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
                   {likePattern(upperTr(text), match, underscoreMatchesAny)});
}

void sortTurkish(QStringList &texts)
{
    QCollator collator {QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::stable_sort(texts.begin(), texts.end(),
                     [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
}

QList<int> turkishOrder(const QStringList &texts)
{
    QCollator collator {QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::vector<QCollatorSortKey> keys;
    keys.reserve(texts.size());
    for (const QString &t : texts)
        keys.push_back(collator.sortKey(t));
    QList<int> order(texts.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

void GridTextOrder::append(const QString &text)
{
    const int at = int(m_places.size());
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty()) {
        m_places.push_back({0, 0, at});
    } else if (const std::optional<Money> m = Money::parse(trimmed)) {
        m_places.push_back({1, m->units(), at});
    } else {
        m_places.push_back({2, qint64(m_keys.size()), at});
        m_keys.append(text);
    }
}

std::vector<int> GridTextOrder::positions() const
{
    // Sorted as flat records with the head of each text's key in place of its number: most
    // comparisons read no further than the record.
    std::vector<Place> places = m_places;
    std::vector<qsizetype> textOf(places.size());
    const bool heads = m_keys.hasHeads();
    for (Place &p : places) {
        if (p.cls == 2) {
            textOf[std::size_t(p.at)] = qsizetype(p.n);
            // Unsigned heads made signed in the same order.
            p.n = heads ? qint64(m_keys.head(qsizetype(p.n)) ^ (std::uint64_t(1) << 63)) : 0;
        }
    }
    const auto before = [&](const Place &a, const Place &b) {
        if (a.cls != b.cls)
            return a.cls < b.cls;
        if (a.cls == 2 && a.n == b.n)
            return m_keys.compare(textOf[std::size_t(a.at)], textOf[std::size_t(b.at)]) < 0;
        return a.n < b.n;
    };
    // Lists often come in that order already.
    if (!std::is_sorted(places.begin(), places.end(), before))
        std::stable_sort(places.begin(), places.end(), before);
    std::vector<int> out;
    out.reserve(places.size());
    for (const Place &p : places)
        out.push_back(p.at);
    return out;
}

int listOption(const QString &key)
{
    return int(ToMoney(ReadIniValue(optionsSection, key, optionsIni())).wholePart());
}

bool listOptionOn(const QString &key)
{
    return ToMoney(ReadIniValue(optionsSection, key, optionsIni())) > Money();
}

void writeListOption(const QString &key, bool on)
{
    WriteIniValue(optionsSection, key, on ? QStringLiteral("1") : QStringLiteral("0"), optionsIni());
}

QString placeholders(int n)
{
    QString out;
    out.reserve(n * 3);
    for (int i = 0; i < n; ++i)
        out += i ? QStringLiteral(", ?") : QStringLiteral("?");
    return out;
}

bool forEachChunk(const QStringList &codes, const std::function<bool(const QStringList &chunk)> &work)
{
    QSet<QString> seen;
    QStringList chunk;
    for (const QString &code : codes) {
        if (seen.contains(code))
            continue;
        seen.insert(code);
        chunk << code;
        if (chunk.size() == ChunkSize) {
            if (!work(chunk))
                return false;
            chunk.clear();
        }
    }
    return chunk.isEmpty() || work(chunk);
}

QString readForCodes(const Database &db, const QString &sql, const QStringList &codes,
                     const std::function<void(const Row &row)> &take)
{
    QString error;
    forEachChunk(codes, [&](const QStringList &chunk) {
        QVariantList params;
        params.reserve(chunk.size());
        for (const QString &code : chunk)
            params << code;
        const Rows rows = db.rows(sql.arg(placeholders(int(chunk.size()))), params);
        error = rows.error;
        for (const Row &r : rows)
            take(r);
        return rows.ok();
    });
    return error;
}

} // namespace zepo::lookups

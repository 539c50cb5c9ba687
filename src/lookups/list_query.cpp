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

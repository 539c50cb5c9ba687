#include "core/db/statement_cache.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

namespace zepo {

namespace {

// Statements kept prepared on a connection; past this many the least recently used goes.
constexpr int statementCacheSize = 128;

// The statement of a cache used longest ago.
template<typename Cache> typename Cache::iterator leastRecentlyUsed(Cache &cache)
{
    auto oldest = cache.begin();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->used < oldest->used)
            oldest = it;
    return oldest;
}

} // namespace

QString sqliteEngineError(sqlite3 *handle, const char *qtWords)
{
    const QString reason = QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle)));
    const QString words = QCoreApplication::translate("QSQLiteResult", qtWords);
    return reason.isEmpty() || reason.endsWith(u'\n') ? reason + words : reason + u' ' + words;
}

void StatementCache::retire(const std::shared_ptr<QSqlQuery> &q, bool retire)
{
    if (retire)
        m_retired << q;
}

std::shared_ptr<QSqlQuery> StatementCache::prepared(QSqlDatabase &db, const QString &sql, QString *error,
                                                    bool retire)
{
    if (auto found = m_prepared.find(sql); found != m_prepared.end()) {
        found->used = ++m_uses;
        return found->query;
    }
    auto q = std::make_shared<QSqlQuery>(db);
    q->setForwardOnly(true);
    if (!q->prepare(sql)) {
        *error = q->lastError().text();
        return nullptr;
    }
    if (m_prepared.size() >= statementCacheSize) {
        const auto oldest = leastRecentlyUsed(m_prepared);
        this->retire(oldest->query, retire);
        m_prepared.erase(oldest);
    }
    m_prepared.insert(sql, {q, ++m_uses});
    return q;
}

void StatementCache::drop(const QString &sql, bool retire)
{
    if (auto found = m_prepared.find(sql); found != m_prepared.end()) {
        this->retire(found->query, retire);
        m_prepared.erase(found);
    }
}

sqlite3_stmt *StatementCache::direct(sqlite3 *handle, const QString &sql, QString *error)
{
    if (auto found = m_directs.find(sql); found != m_directs.end()) {
        found->used = ++m_uses;
        return found->stmt;
    }
    sqlite3_stmt *stmt = nullptr;
    const void *tail = nullptr;
    const int rc = sqlite3_prepare16_v3(handle, sql.utf16(), int(sql.size() * sizeof(QChar)),
                                        SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
    if (rc != SQLITE_OK) {
        *error = sqliteEngineError(handle, "Unable to execute statement");
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (tail && !QString(reinterpret_cast<const QChar *>(tail)).trimmed().isEmpty()) {
        *error = sqliteEngineError(handle, "Unable to execute multiple statements at a time");
        sqlite3_finalize(stmt);
        return nullptr;
    }
    if (!stmt)
        return nullptr;
    if (m_directs.size() >= statementCacheSize) {
        const auto oldest = leastRecentlyUsed(m_directs);
        sqlite3_finalize(oldest->stmt);
        m_directs.erase(oldest);
    }
    m_directs.insert(sql, {stmt, ++m_uses});
    return stmt;
}

void StatementCache::dropDirect(const QString &sql)
{
    if (auto found = m_directs.find(sql); found != m_directs.end()) {
        sqlite3_finalize(found->stmt);
        m_directs.erase(found);
    }
}

void StatementCache::forget(bool retire)
{
    for (const Prepared &p : std::as_const(m_prepared))
        this->retire(p.query, retire);
    m_prepared.clear();
    forgetDirect();
}

void StatementCache::forgetDirect()
{
    for (const Direct &s : std::as_const(m_directs))
        sqlite3_finalize(s.stmt);
    m_directs.clear();
}

void StatementCache::clear()
{
    forgetDirect();
    m_prepared.clear();
    m_retired.clear();
}

} // namespace zepo

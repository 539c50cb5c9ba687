// The statements a connection keeps prepared by their text, so that a statement run again is not
// parsed again: Qt's (on PostgreSQL each a prepared statement of the server's session) and, on
// SQLite, the engine's own. For the database layer's own units.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

class QSqlDatabase;
class QSqlQuery;
struct sqlite3;
struct sqlite3_stmt;

namespace zepo {

// The engine's reason with Qt's words after it, as Qt's driver reports the same failure.
QString sqliteEngineError(sqlite3 *handle, const char *qtWords);

// Past a number of statements the least recently used goes. `retire`: the statement let go is freed
// once the open transaction ends, not now (PostgreSQL refuses to free one inside a transaction that a
// failure has aborted).
class StatementCache
{
public:
    StatementCache() = default;
    StatementCache(const StatementCache &) = delete;
    StatementCache &operator=(const StatementCache &) = delete;
    ~StatementCache() { clear(); }

    // Qt's statement prepared for `sql`, prepared now when it is not kept yet; null with the reason
    // when it cannot be prepared.
    std::shared_ptr<QSqlQuery> prepared(QSqlDatabase &db, const QString &sql, QString *error, bool retire);
    void drop(const QString &sql, bool retire);
    // The statement kept on SQLite's own handle for `sql`, prepared now when it is not kept yet;
    // null with the reason when it cannot be prepared, null without one for a text of no statement.
    sqlite3_stmt *direct(sqlite3 *handle, const QString &sql, QString *error);
    void dropDirect(const QString &sql);
    // Every statement goes: the schema changed.
    void forget(bool retire);
    void forgetDirect();
    // Frees the statements let go while the transaction was open.
    void transactionEnded() { m_retired.clear(); }
    // Statements go before their connection.
    void clear();

private:
    struct Prepared
    {
        std::shared_ptr<QSqlQuery> query;
        quint64 used = 0;
    };
    struct Direct
    {
        sqlite3_stmt *stmt = nullptr;
        quint64 used = 0;
    };
    void retire(const std::shared_ptr<QSqlQuery> &q, bool retire);

    QHash<QString, Prepared> m_prepared;
    QHash<QString, Direct> m_directs;
    quint64 m_uses = 0;
    QList<std::shared_ptr<QSqlQuery>> m_retired;
};

} // namespace zepo

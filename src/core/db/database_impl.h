// Internal to the connection's files: its state and the helpers its parts share.
#pragma once

#include "core/db/database.h"

#include "core/child_processes.h"
#include "core/db/login_answer.h"
#include "core/db/transaction_watch.h"
#include "core/db/ordered_insert.h"
#include "core/db/admin_advice.h"
#include "core/db/lock_holders.h"
#include "core/db/lock_wait.h"
#include "core/services.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/db/params.h"
#include "core/db/sqlite_functions.h"
#include "core/db/statement_cache.h"
#include "core/db/pg_session.h"
#include "core/db/transactions.h"
#include "core/db/search_path.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"
#include "core/db/wait_settings.h"
#include "core/money.h"
#include <QAbstractEventDispatcher>
#include <QAtomicInt>
#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>
#include <QVarLengthArray>
#include <QFileInfo>
#include <QLocale>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlRecord>
#include <QThread>
#include <sqlite3.h>
#include <array>
#include <atomic>
#include <limits>
#include <tuple>
#include <unordered_map>
#include <utility>

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSql)

namespace zepo {

using namespace Qt::StringLiterals;

namespace db_parts {

quint64 currentAction();
int loopLevel();
bool onWindowThread();
QStringView leadingWord(const QString &sql);
bool isWord(QStringView word, QLatin1StringView name);
bool changesSchema(QStringView word);
bool onlyReads(const QString &sql);

// The open connections of this process by the server address they went to, with the database of
// each: a full server or pool counts them against its limit too.
extern QMutex openConnectionsLock;
QMultiHash<QString, QString> &openConnections();
QString addressOf(const ServerSpec &server);

extern TransactionWatch *transactionWatch;

StatementWatch &statementWatch();
std::atomic<OpeningLook> &openingLook();

// Tells the watch before a statement and after it.
class Watched
{
public:
    explicit Watched(const QString &sql)
        : m_sql(sql)
    {
        if (statementWatch())
            statementWatch()(m_sql, false);
    }
    ~Watched()
    {
        if (statementWatch())
            statementWatch()(m_sql, true);
    }
    Watched(const Watched &) = delete;
    Watched &operator=(const Watched &) = delete;

private:
    const QString &m_sql;
};

} // namespace db_parts

using namespace db_parts;

struct Database::Impl
{
    QString connectionName;
    mutable QSqlDatabase db;
    ServerSpec server;
    QString name;
    std::unique_ptr<Dialect> dialect;
    mutable int depth = 0;
    // The first failed statement of each open transaction level, outermost first.
    mutable QStringList levelErrors;
    // The reason the last begin or commit failed.
    mutable QString lastError;
    mutable std::optional<bool> twoPhase;
    mutable bool numbersDrawn = false;
    mutable QList<RecordedStatement> *recording = nullptr;
    // The server as the administrator's commands reach it: the host or socket the session came by.
    ServerSpec reached;
    // The bound of the waits for others' locks, where one is set; the server's session it bounds.
    mutable std::optional<int> lockWait;
    mutable int backendPid = 0;
    mutable bool stopAfterHeld = false;
    mutable QString heldReason;
    // The wait the connection keeps where no bound is set: the setting read as it opened.
    int ownWait = 0;
    // A table found held by a read outside a transaction: the statements of the same action fail at
    // once with that reason, so that an action waits once.
    mutable QString actionHeld;
    mutable quint64 actionHeldIn = 0;
    mutable int actionHeldLevel = 0;
    // The open transaction has written or locked rows: waiting it out again from its start would
    // lose them.
    mutable bool holdsRows = false;
    // The transaction was given up while it waited for another session and the server holds none:
    // every statement fails with this until it is rolled back, none runs on its own.
    mutable QString givenUp;

    // Statements prepared once and run again by their text.
    mutable StatementCache statements;
    // Tables this connection has seen to exist.
    mutable QSet<QString> knownTables;
    // INSERT texts by table and the names of the columns written, with the declared width of
    // each text column (0 for the others) for Fit::CutTexts.
    mutable QMultiHash<size_t, InsertText> insertShapes;
    // What the layers above keep for this connection (Database::cache), by kind.
    mutable std::unordered_map<const void *, std::unique_ptr<ConnectionCache>> caches;
    // On SQLite, statements that return no rows run on the engine's own handle: Qt's binding
    // composes a placeholder name and a hash entry for every value, which costs more than the
    // statement itself for a ledger row's thirty-odd values.
    sqlite3 *handle = nullptr;

    // The address this open connection is counted under in openConnections(); empty when none.
    QString counted;
    // Let go once the connection is closed.
    SqliteFileHold fileHold;

    ~Impl()
    {
        if (!counted.isEmpty()) {
            const QMutexLocker locked(&openConnectionsLock);
            // One of several connections to the same database.
            if (auto it = openConnections().find(counted, name); it != openConnections().end())
                openConnections().erase(it);
        }
        // Statements go before their connection.
        statements.clear();
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
        }
    }

    // Logs a failed statement and remembers it as its transaction's first failure.
    void failed(const QString &sql, QString *error) const
    {
        if (error->isEmpty())
            *error = QStringLiteral("Veritabanı işlemi başarısız oldu.");
        // A bounded wait that ended says what held it, not the driver's words.
        // A transaction that has only read, a look of its own, keeps the driver's words for its caller.
        if (heldReason.isEmpty() && !startingSave && isLockWaitEnd(*error)
            && (lockWait || depth == 0 || holdsRows)) {
            *error = tablesHeldReason(server, name, backendPid, wait());
            if (stopAfterHeld)
                heldReason = *error;
            else if (!lockWait && depth == 0)
                heldForThisAction(*error);
        }
        qCWarning(lcSql).noquote() << "statement failed on" << name << ":" << sql.simplified() << "--"
                                   << *error;
        if (!levelErrors.isEmpty() && levelErrors.last().isEmpty())
            levelErrors.last() = *error;
        // A table dropped elsewhere is looked for again.
        knownTables.clear();
        forgetCaches();
    }
    int wait() const { return lockWait.value_or(ownWait); }
    // Why a statement is not run at all: a table held earlier in the same step, or a transaction
    // given up; empty when it runs.
    QString refusedAtOnce(QStringView word) const
    {
        if (!givenUp.isEmpty() && !isWord(word, "ROLLBACK"_L1) && !isWord(word, "RELEASE"_L1))
            return givenUp;
        if (!heldReason.isEmpty())
            return heldReason;
        if (!actionHeld.isEmpty() && actionHeldIn == currentAction() && loopLevel() <= actionHeldLevel)
            return actionHeld;
        return {};
    }
    void heldForThisAction(const QString &reason) const;
    // A save that waits for another session is told after the bound and waited out by the user's
    // choice: a statement of a transaction on PostgreSQL, the start of one on SQLite. A bound set
    // for a step of its own ends the step instead.
    mutable bool startingSave = false;
    bool waitsOut(const QString &driverError, const QString &sql) const
    {
        if (lockWait || stopAfterHeld || !isLockWaitEnd(driverError))
            return false;
        // A read waits only for a table taken whole (an administrator's work), not for a save.
        return server.engine == Engine::PostgreSQL ? depth > 0 && !onlyReads(sql) : startingSave;
    }
    void endOfTransaction() const
    {
        if (depth == 0) {
            givenUp.clear();
            holdsRows = false;
            levelErrors.clear();
            numbersDrawn = false;
            recording = nullptr;
            statements.transactionEnded();
        }
    }
    bool aborted() const
    {
        for (const QString &e : levelErrors)
            if (!e.isEmpty())
                return true;
        return false;
    }
    // A statement let go waits for the end of the transaction where PostgreSQL has aborted it.
    bool retires() const { return server.engine == Engine::PostgreSQL && aborted(); }
    void forgetStatements() const
    {
        statements.forget(retires());
        knownTables.clear();
        insertShapes.clear();
        // A draw looks again whether its counters are a table.
        forgetCaches();
    }
    void forgetCaches() const
    {
        for (const auto &[kind, cache] : caches)
            cache->forget();
    }
    void dropDirect(const QString &sql) const { statements.dropDirect(sql); }
    QString engineError(const char *qtWords) const { return sqliteEngineError(handle, qtWords); }
    sqlite3_stmt *directFor(const QString &sql, QString *error) const
    {
        return statements.direct(handle, sql, error);
    }
    // Runs a statement on SQLite's own handle, handing each row it returns to `row`; without a
    // reader, only a statement that returns no rows. False when the statement is not run there.
    bool runDirect(const Database &db, const QString &sql, const QVariantList &params, ExecResult *r,
                   const std::function<void(sqlite3_stmt *)> *row) const;
    // Several statements in one text run only through PostgreSQL's simple protocol, which
    // takes no values; SQLite runs one statement per text in any case.
    bool keepsPrepared(QStringView word, bool withValues) const
    {
        if (server.engine == Engine::PostgreSQL && !withValues)
            return false;
        for (const char *statement : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
            if (isWord(word, QLatin1StringView(statement)))
                return true;
        // The savepoints of nested saves, on SQLite statements like any other.
        if (server.engine == Engine::SQLite)
            for (const char *statement : {"BEGIN", "SAVEPOINT", "RELEASE", "COMMIT", "ROLLBACK"})
                if (isWord(word, QLatin1StringView(statement)))
                    return true;
        return false;
    }
    std::shared_ptr<QSqlQuery> preparedFor(const QString &sql, QString *error) const
    {
        return statements.prepared(db, sql, error, retires());
    }
    void drop(const QString &sql) const { statements.drop(sql, retires()); }
    // Reads change nothing to write again elsewhere.
    void record(const QString &sql, const QVariantList &params, const Database &db) const
    {
        if (depth > 0 && !holdsRows && !onlyReads(sql))
            holdsRows = true;
        if (transactionWatch && depth > 0
            && !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            transactionWatch->wrote(db, sql, params);
        // The other file commits on its own.
        if (!recording || depth == 0 || sql == QLatin1String("COMMIT")
            || sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            return;
        QVariantList stored;
        stored.reserve(params.size());
        for (const QVariant &v : params)
            stored << db.bindable(v);
        recording->append({sql, stored});
    }
};

} // namespace zepo

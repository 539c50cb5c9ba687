// Internal to the connection's files: its state, held in parts, and the helpers its parts share.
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
#include "core/db/registries.h"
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

QStringView leadingWord(const QString &sql);
bool isWord(QStringView word, QLatin1StringView name);
bool changesSchema(QStringView word);
bool onlyReads(const QString &sql);

extern TransactionWatch *transactionWatch;

// What the connection was opened to and the handles it holds.
struct Identity
{
    QString connectionName;
    mutable QSqlDatabase db;
    ServerSpec server;
    QString name;
    std::unique_ptr<Dialect> dialect;
    // The server as the administrator's commands reach it: the host or socket the session came by.
    ServerSpec reached;
    // On SQLite, statements that return no rows run on the engine's own handle: Qt's binding
    // composes a placeholder name and a hash entry for every value, which costs more than the
    // statement itself for a ledger row's thirty-odd values.
    sqlite3 *handle = nullptr;
    // The address this open connection is counted under in the open connections; empty when none.
    QString counted;
    // Let go once the connection is closed.
    SqliteFileHold fileHold;

    Identity() = default;
    Identity(const Identity &) = delete;
    Identity &operator=(const Identity &) = delete;
    ~Identity()
    {
        if (!counted.isEmpty())
            uncountOpenConnection(counted, name);
        if (db.isValid()) {
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(connectionName);
        }
    }
};

// The open transaction: its levels and what has happened in it.
struct TransactionState
{
    int depth = 0;
    // The first failed statement of each open transaction level, outermost first.
    QStringList levelErrors;
    // The reason the last begin or commit failed.
    QString lastError;
    QList<RecordedStatement> *recording = nullptr;
    // The open transaction has written or locked rows: waiting it out again from its start would
    // lose them.
    bool holdsRows = false;
    // The transaction was given up while it waited for another session and the server holds none:
    // every statement fails with this until it is rolled back, none runs on its own.
    QString givenUp;

    // Why a statement is not run at all: the transaction was given up; empty when it runs.
    QString refusedAtOnce(QStringView word) const
    {
        if (!givenUp.isEmpty() && !isWord(word, "ROLLBACK"_L1) && !isWord(word, "RELEASE"_L1))
            return givenUp;
        return {};
    }
    void levelBegun()
    {
        ++depth;
        levelErrors << QString();
    }
    void levelEnded()
    {
        --depth;
        levelErrors.removeLast();
    }
    // The innermost level keeps its first failure.
    void failed(const QString &error)
    {
        if (!levelErrors.isEmpty() && levelErrors.last().isEmpty())
            levelErrors.last() = error;
    }
    void giveUp(const QString &reason)
    {
        givenUp = reason;
        for (QString &level : levelErrors)
            level = reason;
    }
    // Forgets what the outermost transaction did once it ended; whether it did.
    bool endOfTransaction()
    {
        if (depth > 0)
            return false;
        givenUp.clear();
        holdsRows = false;
        levelErrors.clear();
        recording = nullptr;
        return true;
    }
    bool aborted() const
    {
        for (const QString &e : levelErrors)
            if (!e.isEmpty())
                return true;
        return false;
    }
};

// The connection's waits for locks other sessions hold: their bound, and what a wait that ended
// holds back. The steps of the user's it counts in are the lock wait's own (lock_wait.cpp).
struct LockWaitState
{
    // The bound of the waits for others' locks, where one is set; the server's session it bounds.
    std::optional<int> bound;
    int backendPid = 0;
    bool stopAfterHeld = false;
    QString heldReason;
    // The wait the connection keeps where no bound is set: the setting read as it opened.
    int ownWait = 0;
    // A table found held by a read outside a transaction: the statements of the same action fail at
    // once with that reason, so that an action waits once.
    QString actionHeld;
    quint64 actionHeldIn = 0;
    int actionHeldLevel = 0;
    // A save that waits for another session is told after the bound and waited out by the user's
    // choice: a statement of a transaction on PostgreSQL, the start of one on SQLite. A bound set
    // for a step of its own ends the step instead.
    bool startingSave = false;

    int wait() const { return bound.value_or(ownWait); }
    // Why a statement is not run at all: a table held earlier in the same step; empty when it runs.
    QString refusedAtOnce() const;
    bool waitsOut(const QString &driverError, const QString &sql, Engine engine, int depth) const
    {
        if (bound || stopAfterHeld || !isLockWaitEnd(driverError))
            return false;
        // A read waits only for a table taken whole (an administrator's work), not for a save.
        return engine == Engine::PostgreSQL ? depth > 0 && !onlyReads(sql) : startingSave;
    }
    // A bounded wait that ended says what held it, not the driver's words. A transaction that has
    // only read, a look of its own, keeps the driver's words for its caller.
    void nameHolders(QString *error, const Identity &who, const TransactionState &transaction)
    {
        const bool waitEnded = isLockWaitEnd(*error);
        failedBy = waitEnded ? RefusalKind::LockWaitEnded : RefusalKind::StatementFailed;
        if (heldReason.isEmpty() && !startingSave && waitEnded
            && (bound || transaction.depth == 0 || transaction.holdsRows)) {
            *error = tablesHeldReason(who.server, who.name, backendPid, wait());
            failedBy = RefusalKind::TablesHeld;
            if (stopAfterHeld)
                heldReason = *error;
            else if (!bound && transaction.depth == 0)
                heldForThisAction(*error);
        }
    }
    // The statements after it in the same step of the user's fail at once with `reason`, told to
    // the user once.
    void heldForThisAction(const QString &reason);
    // What refused the last statement that failed.
    RefusalKind failedBy = RefusalKind::None;
};

// What the connection keeps so as not to look up or compose it again.
struct Caches
{
    // Statements prepared once and run again by their text.
    StatementCache statements;
    // Tables this connection has seen to exist.
    QSet<QString> knownTables;
    // INSERT texts by table and the names of the columns written, with the declared width of
    // each text column (0 for the others) for Fit::CutTexts.
    QMultiHash<size_t, InsertText> insertShapes;
    // What the layers above keep for this connection (Database::cache), by kind.
    std::unordered_map<const void *, std::unique_ptr<ConnectionCache>> kept;

    // The schema changed.
    void forget(bool retire)
    {
        statements.forget(retire);
        knownTables.clear();
        insertShapes.clear();
        forgetKept();
    }
    void forgetKept()
    {
        for (const auto &[kind, cache] : kept)
            cache->forget();
    }
};

} // namespace db_parts

using namespace db_parts;

struct Database::Impl
{
    Identity identity;
    mutable TransactionState transaction;
    mutable LockWaitState lockWait;
    mutable Caches caches;
    mutable bool numbersDrawn = false;

    // Statements go before their connection.
    ~Impl() { caches.statements.clear(); }

    Engine engine() const { return identity.server.engine; }
    // Logs a failed statement and remembers it as its transaction's first failure.
    void failed(const QString &sql, QString *error) const
    {
        if (error->isEmpty())
            *error = QStringLiteral("Veritabanı işlemi başarısız oldu.");
        lockWait.nameHolders(error, identity, transaction);
        qCWarning(lcSql).noquote() << "statement failed on" << identity.name << ":" << sql.simplified()
                                   << "--" << *error;
        transaction.failed(*error);
        // A table dropped elsewhere is looked for again.
        caches.knownTables.clear();
        caches.forgetKept();
    }
    // Why a statement is not run at all: a table held earlier in the same step, or a transaction
    // given up; empty when it runs.
    QString refusedAtOnce(QStringView word) const
    {
        if (QString refused = transaction.refusedAtOnce(word); !refused.isEmpty())
            return refused;
        return lockWait.refusedAtOnce();
    }
    // The same, for a statement about to run: the refusal is its failure.
    QString refuseAtOnce(QStringView word) const
    {
        if (QString refused = transaction.refusedAtOnce(word); !refused.isEmpty()) {
            lockWait.failedBy = RefusalKind::StatementFailed;
            return refused;
        }
        QString refused = lockWait.refusedAtOnce();
        if (!refused.isEmpty())
            lockWait.failedBy = RefusalKind::TablesHeld;
        return refused;
    }
    bool waitsOut(const QString &driverError, const QString &sql) const
    {
        return lockWait.waitsOut(driverError, sql, engine(), transaction.depth);
    }
    void endOfTransaction() const
    {
        if (transaction.endOfTransaction()) {
            numbersDrawn = false;
            caches.statements.transactionEnded();
        }
    }
    // A statement let go waits for the end of the transaction where PostgreSQL has aborted it.
    bool retires() const { return engine() == Engine::PostgreSQL && transaction.aborted(); }
    void forgetStatements() const
    {
        // A draw looks again whether its counters are a table, as the caches above forget.
        caches.forget(retires());
    }
    void dropDirect(const QString &sql) const { caches.statements.dropDirect(sql); }
    QString engineError(const char *qtWords) const { return sqliteEngineError(identity.handle, qtWords); }
    sqlite3_stmt *directFor(const QString &sql, QString *error) const
    {
        return caches.statements.direct(identity.handle, sql, error);
    }
    // Runs a statement on SQLite's own handle, handing each row it returns to `row`; without a
    // reader, only a statement that returns no rows. False when the statement is not run there.
    bool runDirect(const Database &db, const QString &sql, const QVariantList &params, ExecResult *r,
                   const std::function<void(sqlite3_stmt *)> *row) const;
    // Several statements in one text run only through PostgreSQL's simple protocol, which
    // takes no values; SQLite runs one statement per text in any case.
    bool keepsPrepared(QStringView word, bool withValues) const
    {
        if (engine() == Engine::PostgreSQL && !withValues)
            return false;
        for (const char *statement : {"SELECT", "INSERT", "UPDATE", "DELETE", "WITH"})
            if (isWord(word, QLatin1StringView(statement)))
                return true;
        // The savepoints of nested saves, on SQLite statements like any other.
        if (engine() == Engine::SQLite)
            for (const char *statement : {"BEGIN", "SAVEPOINT", "RELEASE", "COMMIT", "ROLLBACK"})
                if (isWord(word, QLatin1StringView(statement)))
                    return true;
        return false;
    }
    std::shared_ptr<QSqlQuery> preparedFor(const QString &sql, QString *error) const
    {
        return caches.statements.prepared(identity.db, sql, error, retires());
    }
    void drop(const QString &sql) const { caches.statements.drop(sql, retires()); }
    // Reads change nothing to write again elsewhere.
    void record(const QString &sql, const QVariantList &params, const Database &db) const
    {
        const int depth = transaction.depth;
        if (depth > 0 && !transaction.holdsRows && !onlyReads(sql))
            transaction.holdsRows = true;
        if (transactionWatch && depth > 0
            && !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            transactionWatch->wrote(db, sql, params);
        // The other file commits on its own.
        QList<RecordedStatement> *recording = transaction.recording;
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

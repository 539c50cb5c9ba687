// One database connection over Qt SQL, SQLite or PostgreSQL; values always bound.
#pragma once

#include "core/db/cells.h"
#include "core/db/dialect.h"
#include "core/db/refusals.h"
#include "core/db/server.h"
#include "core/db/values.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

// Every failed statement is logged here once: its text and the driver's reason, never the
// values bound to it (they may be passwords).
Q_DECLARE_LOGGING_CATEGORY(lcSql)

namespace zepo {

namespace schema {
struct Table;
}
struct InsertText;

using Row = QVariantList;

// The rows of a query. A failed statement has its reason in `error`; an empty list with no
// error is a query that found nothing.
struct Rows : QList<Row>
{
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// One value of a query: the statement failed (`error`), found no row, found NULL, or a value.
struct Scalar
{
    QVariant value; // invalid when the statement failed or found no row
    QString error;
    bool found = false;
    bool ok() const { return error.isEmpty(); }
    bool isNull() const { return !found || value.isNull(); }
    int toInt() const { return value.toInt(); }
    QString toString() const { return value.toString(); }
    operator const QVariant &() const { return value; }
};

// One row by column name, as the table declares the names.
struct NamedRow
{
    QVariantMap values;
    QString error;
    bool found = false;
    bool ok() const { return error.isEmpty(); }
    QVariant value(const QString &column) const { return values.value(column); }
};

// A write of a transaction, with its values as the engine stores them.
struct RecordedStatement
{
    QString sql;
    QVariantList params;
};

// The writes a two-file posting keeps for the other file until they have landed there, as the
// pair journal stores them; nullopt for bytes that are no such record.
QByteArray encodeRecordedWrites(const QList<RecordedStatement> &writes);
std::optional<QList<RecordedStatement>> decodeRecordedWrites(const QByteArray &bytes);

// Called before (`done` false) and after each statement the process runs, commits included;
// the kill test stops the process there. None by default.
using StatementWatch = std::function<void(const QString &sql, bool done)>;
void watchStatements(StatementWatch watch);

// The outcome of a statement: ok, rows affected, and the driver's error text when it failed.
struct ExecResult
{
    bool ok = false;
    int rowsAffected = 0;
    QString error;
    explicit operator bool() const { return ok; }
};

// Something a layer above keeps for one connection, composed from the schema as the connection last
// saw it (statement texts and the like): the connection tells it to forget whenever a statement fails
// or the schema changes, and keeps the object itself for the connection's life.
class ConnectionCache
{
public:
    virtual ~ConnectionCache() = default;
    virtual void forget() = 0;
};

// What insertRow does with a text longer than its column is declared: leaves it to the engine
// (PostgreSQL refuses it, SQLite keeps it whole), or cuts it to the declared width.
enum class Fit { Exact, CutTexts };

class Database
{
public:
    Database(); // not open

    // What a PostgreSQL database opened for use must also give: tables of the program that the
    // program's role may read and write. The table update opens one without it, to name what the
    // role cannot use.
    enum class For { Use, Update };
    // Opens database `name` of `server`. A database that does not exist, or a server that
    // cannot be reached, leaves the result closed with the reason in *error: its kind, which the
    // caller decides on, and its text, which the user is told.
    static Database open(const ServerSpec &server, const QString &name, Refusal *error,
                         For purpose = For::Use);
    static Database open(const ServerSpec &server, const QString &name, QString *error = nullptr,
                         For purpose = For::Use);
    static Database open(const ServerSpec &server, const QString &name, std::nullptr_t, For purpose);
    // A local SQLite file of the program (report database and the like), created when missing.
    static Database openLocalFile(const QString &path, Refusal *error);
    static Database openLocalFile(const QString &path, QString *error = nullptr);

    bool isOpen() const;
    void close();
    Engine engine() const;
    const Dialect &dialect() const;
    QString name() const;
    const ServerSpec &server() const;
    // The server as the administrator's commands reach it: by the host or the local socket the
    // session came through.
    const ServerSpec &reachedServer() const;
    QSqlDatabase &qt() const;

    // exec, scalar and rows keep their statements prepared for the connection, by text, so a
    // statement run again is not parsed again; changing the schema through exec forgets them.
    ExecResult exec(const QString &sql, const QVariantList &params = {}) const;
    // A forward-only query positioned before its first row; check isActive() for failure.
    QSqlQuery query(const QString &sql, const QVariantList &params = {}, QString *error = nullptr) const;
    // First column of the first row.
    Scalar scalar(const QString &sql, const QVariantList &params = {}) const;
    Rows rows(const QString &sql, const QVariantList &params = {}) const;
    // Hands each row to `row` as it is read, its cells taken as wanted (on SQLite off the
    // engine's own handle): a list of many rows builds no value it does not keep. `row` runs no
    // statement of this connection. False with the reason when the statement failed, also after
    // some rows were handed.
    bool readRows(const QString &sql, const QVariantList &params, QString *error,
                  const std::function<void(const RowCells &row)> &row) const;
    // A prepared statement to run many times.
    QSqlQuery prepare(const QString &sql, QString *error = nullptr) const;
    static ExecResult run(QSqlQuery &prepared, const QVariantList &params, const Database &db);

    // One row written or read by column name. The table and its columns must be declared (the
    // program's catalogue, or the declaration given); names are quoted by the dialect. The key
    // names the row: column -> value, all of them equal. These are the catalogue's, defined beside it
    // (core/schema/catalog_rows.cpp): the connection knows no table of the program.
    ExecResult insertRow(const QString &table, const QVariantMap &row, Fit fit = Fit::Exact) const;
    ExecResult insertRow(const schema::Table &table, const QVariantMap &row, Fit fit = Fit::Exact) const;
    ExecResult updateRow(const QString &table, const QVariantMap &row, const QVariantMap &key) const;
    ExecResult updateRow(const schema::Table &table, const QVariantMap &row, const QVariantMap &key) const;
    // All declared columns when `columns` is empty; the first row when the key matches several.
    NamedRow selectRow(const QString &table, const QVariantMap &key, const QStringList &columns = {}) const;
    NamedRow selectRow(const schema::Table &table, const QVariantMap &key,
                       const QStringList &columns = {}) const;

    // Statements of this connection wait at most `milliseconds` for a lock another session holds
    // and then fail, their reason naming the tables held and who holds them; std::nullopt gives
    // back the connection's own wait: tableWaitMilliseconds() as it opened, or a shorter bound the
    // server or the role gives. Under its own wait a
    // statement outside a transaction that waited it out fails with that reason, told to the user
    // once, and the statements after it in the same step of the user's fail at once; a save (a
    // transaction) is told after it and the user may wait on or give the save up. Set outside a
    // transaction: PostgreSQL undoes it with a rollback.
    void setLockWait(std::optional<int> milliseconds) const;
    std::optional<int> lockWait() const;
    // With `stop`, once a bounded wait has ended, the statements that follow fail at once with the
    // same reason until the wait is set again: work of many steps stops at the first table held.
    void stopAfterHeld(bool stop) const;
    // Why the statements fail at once; empty until a bounded wait ended under stopAfterHeld.
    QString heldReason() const;
    // What refused the last statement that failed on this connection (None before any): a table
    // held past the bound, the engine's own lock wait ended, or another failure.
    RefusalKind lastFailure() const;

    // Whether the table exists; once seen, it is not looked up again on this connection until
    // the schema changes or a statement fails.
    bool hasTable(const QString &table) const;

    // The value as the engine stores it: Money exact, dates as ISO text on SQLite. An amount
    // that SQLite cannot hold exactly is refused with the reason in *error.
    QVariant bindable(const QVariant &value, QString *error = nullptr) const;

    // Transactions nest through savepoints; on SQLite the outermost one takes the write lock
    // at once (BEGIN IMMEDIATE), so two writers wait for each other instead of failing.
    // transact() below is the way to use them.
    bool begin() const;
    bool commit() const;
    bool rollback() const;
    int transactionDepth() const;
    // The first statement that failed in the innermost open transaction; empty when none.
    QString transactionError() const;
    // Ends the outermost transaction by preparing it for a two-phase commit under `gid`
    // (PostgreSQL); COMMIT PREPARED or ROLLBACK PREPARED finishes it from any session.
    ExecResult prepareTransaction(const QString &gid) const;
    // Runs now the checks the engine leaves to the commit (deferred constraints), so that a side
    // of a posting across two databases is refused before the other has committed; the reason
    // the commit would be refused, empty when none.
    QString checkDeferred() const;
    // Why the last begin or commit failed.
    QString lastTransactionFailure() const;
    // Whether the open transaction drew numbers from the counters row: a draw marks it, and a
    // posting across two databases commits that side first.
    bool drewNumbers() const;
    void markNumbersDrawn() const;
    // A statement refused before it ran: logged and kept as its transaction's first failure, so that
    // the save stops even where its caller does not look.
    void refused(const QString &sql, QString *error) const;
    // The cache of kind T (a ConnectionCache) this connection keeps, made empty on first use.
    template<class T> T &cache() const
    {
        static_assert(std::is_base_of_v<ConnectionCache, T>);
        static const char kind = 0;
        std::unique_ptr<ConnectionCache> &slot = cacheSlot(&kind);
        if (!slot)
            slot = std::make_unique<T>();
        return static_cast<T &>(*slot);
    }
    // From here on the writes of the open transaction go into *into as well; nullptr stops.
    void recordWrites(QList<RecordedStatement> *into) const;
    // Both handles reach the same database (one connection, or the same server and name).
    bool sameDatabase(const Database &other) const;
    bool sameConnection(const Database &other) const { return d == other.d; }

private:
    // The engine's wait for another session's lock: at most `milliseconds`, or back to the
    // connection's own.
    void waitAtMost(int milliseconds) const;
    void resetLockWait() const;
    // A save that waited its bound for another session: the user is told who holds what it waits for
    // and may wait on in a window, `again` running the statement anew, or give the save up (nothing
    // of it written). True once `again` went through; otherwise the reason in *error.
    bool waitOutHolder(QString *error, const std::function<bool(QString *error)> &again) const;
    // Runs a statement, kept prepared for the connection where it may be, and hands it to
    // `read` positioned before its first row. False with the reason when it failed.
    bool runStatement(const QString &sql, const QVariantList &params, QString *error,
                      const std::function<void(QSqlQuery &)> &read) const;
    // For the rows written from the catalogue: the INSERT texts composed for this connection, by
    // table and columns written.
    QMultiHash<size_t, InsertText> &insertShapes() const;
    std::unique_ptr<ConnectionCache> &cacheSlot(const void *kind) const;

    struct Impl;
    std::shared_ptr<Impl> d;
    // The opening on each engine, into `impl`; false, with *error, where it did not open.
    static bool openSqlite(Impl *impl, Refusal *error);
    static bool openPostgres(const std::shared_ptr<Impl> &impl, For purpose, Refusal *error);
    friend QString transact(const Database &, const std::function<QString()> &);
};

// How long a statement waits for a table another session holds before the user is told:
// "Kilit_Bekleme" of ayar.ini in seconds (a fraction too), 10 where it gives none.
int tableWaitMilliseconds();

// Whether `error` is the held table the user was told of in the current step: a screen need not
// say it again.
bool toldAsHeld(const QString &error);
// Whether a box about to be shown carries the held table the user was told of in the current step,
// or comes from a background read (core/db/lock_wait.h), which tells nobody: it is not shown.
bool repeatsHeldTable(const QString &text);

// Bounds the waits of `db` (tableWaitMilliseconds() by default) for its own life, and then gives
// back the wait it had.
class BoundedLockWait
{
public:
    enum class After { GoOn, Stop }; // Stop: stopAfterHeld for the guard's life
    explicit BoundedLockWait(const Database &db, After after = After::GoOn,
                             int milliseconds = tableWaitMilliseconds());
    ~BoundedLockWait();
    BoundedLockWait(const BoundedLockWait &) = delete;
    BoundedLockWait &operator=(const BoundedLockWait &) = delete;

private:
    Database m_db;
    std::optional<int> m_before;
};

// Rolls back unless commit() was called; a commit after a failed statement rolls back too.
// What a PostgreSQL database opened must also give beyond its encoding, looked at by the layer that
// knows whose the program's tables are and where its queries find them, which sets it once: why the
// opening is refused, or none. `someUnusable`: some of the program's tables the queries find are not
// the role's to read and write.
using OpeningLook = Refusal (*)(const Database &opened, Database::For purpose, bool someUnusable);
void setOpeningLook(OpeningLook look);

class Transaction
{
public:
    explicit Transaction(const Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    Database m_db;
    bool m_active = false;
};

// Runs `work` in one transaction of `db` and commits it when `work` returns an empty text and no
// statement failed; otherwise, and on an exception (which goes on), rolls back. Returns the
// first error: the first failed statement's, else the text `work` returned; empty on success.
QString transact(const Database &db, const std::function<QString()> &work);

// A posting that writes the firm database and the shared database: both commit or neither,
// even when the process dies between the two commits. `work` gets the connections to write
// through: one connection for both when they are one database. Two PostgreSQL databases commit
// in two phases, each half carrying a record of the pair, so that once one half has committed
// the other is committed too; two SQLite files commit the side that drew numbers first with a
// copy of the other side's writes, which the next start applies when that side did not commit.
// Where the server allows no prepared transactions, the side that drew numbers commits first, so
// a crash leaves a gap in the numbers, never a number drawn twice. Returns the first error, empty
// on success.
using AcrossWork = std::function<QString(const Database &firm, const Database &shared)>;
QString postAcross(const Database &firm, const Database &shared, const AcrossWork &work);
// Finishes the postings across two databases that a crash left half done. PostgreSQL: every
// prepared pair with a half in `db` whose workstation is gone commits when one half has
// committed, else rolls back; a pair whose workstation still runs is left to it. SQLite: the writes `db`
// holds for another file of its folder are applied there unless they already were. Returns how
// many halves it finished.
int resolveUnfinishedPostings(const Database &db);
// The name of one half of a two-phase posting, with the database of the other half.
QString twoPhaseName(const QString &pairId, int half, const QString &otherDatabase);

// Why a database in `encoding`, not UTF-8, is not opened, with what to do.
QString encodingRefusal(const ServerSpec &server, const QString &database, const QString &encoding);

// The databases this process holds open connections to at `server`'s address and port, one name
// for each connection: a full server or pool counts them against its limit.
QStringList openDatabasesAt(const ServerSpec &server);

} // namespace zepo

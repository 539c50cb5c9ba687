#include "core/db/database.h"

#include "core/child_processes.h"
#include "core/db/login_answer.h"
#include "core/db/number_watch.h"
#include "core/db/ordered_insert.h"
#include "core/db/admin_advice.h"
#include "core/db/lock_holders.h"
#include "core/db/lock_wait.h"
#include "core/dialogs.h"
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
#include "core/schema/catalog.h"
#include "core/schema/counter_starts.h"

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
#include <utility>

Q_LOGGING_CATEGORY(lcSql, "zepo.sql")

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

QAtomicInt connectionCounter;

QString nextConnectionName()
{
    return QStringLiteral("zepo-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}

} // namespace

namespace {

// The steps of the window's thread: one ends when the event loop it ran in is about to wait for
// the next event, a box it opened meanwhile not counted.
std::atomic<quint64> actionCounter {1};
int heldActionLevel = -1;

quint64 currentAction()
{
    return actionCounter.load();
}

bool onWindowThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void endActionWhenIdle()
{
    static bool watching = false;
    const int level = QThread::currentThread()->loopLevel();
    if (heldActionLevel < 0 || level < heldActionLevel)
        heldActionLevel = level;
    if (watching)
        return;
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance()) {
        watching = true;
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [] {
            if (heldActionLevel >= 0 && QThread::currentThread()->loopLevel() <= heldActionLevel) {
                heldActionLevel = -1;
                ++actionCounter;
            }
        });
    }
}

// The held table told the user in the current step.
QString toldReason;
quint64 toldIn = 0;

// The first word of a statement, as a view of the text.
QStringView leadingWord(const QString &sql)
{
    qsizetype from = 0;
    while (from < sql.size() && sql[from].isSpace())
        ++from;
    qsizetype to = from;
    while (to < sql.size() && sql[to].isLetter())
        ++to;
    return QStringView(sql).mid(from, to - from);
}

bool isWord(QStringView word, QLatin1StringView name)
{
    return word.compare(name, Qt::CaseInsensitive) == 0;
}

bool changesSchema(QStringView word)
{
    for (const char *statement : {"CREATE", "ALTER", "DROP"})
        if (isWord(word, QLatin1StringView(statement)))
            return true;
    return false;
}

// Whether a statement of a transaction only read: what it saw is seen again by a statement run anew,
// and it took nothing another session waits for.
bool onlyReads(const QString &sql)
{
    static const QRegularExpression locks(
        QStringLiteral("\\bFOR\\s+(NO\\s+KEY\\s+)?(UPDATE|SHARE|KEY\\s+SHARE)\\b|"
                       "advisory"),
        QRegularExpression::CaseInsensitiveOption);
    const QStringView word = leadingWord(sql);
    if (word.compare("SELECT"_L1, Qt::CaseInsensitive) == 0)
        return !locks.match(sql).hasMatch();
    for (const char *statement : {"SAVEPOINT", "RELEASE", "SET", "SHOW", "RESET"})
        if (word.compare(QLatin1StringView(statement), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The open connections of this process by the server address they went to, with the database of
// each: a full server or pool counts them against its limit too.
QMutex openConnectionsLock;
QMultiHash<QString, QString> &openConnections()
{
    static QMultiHash<QString, QString> open;
    return open;
}
QString addressOf(const ServerSpec &server)
{
    return QStringLiteral("%1:%2").arg(server.host).arg(server.port);
}

NumberWatch *numberWatch = nullptr;

} // namespace

void watchNumbers(NumberWatch *watch)
{
    numberWatch = watch;
}

void numbersTyped(const Database &db, const QString &table, const QList<QPair<QString, qint64>> &numbers)
{
    if (numberWatch)
        numberWatch->typed(db, table, numbers);
}

void preparedTransactionEnded(const Database &db, bool committed)
{
    if (numberWatch)
        numberWatch->ended(db, committed);
}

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
    // The counters' UPDATE by the names of the counters drawn.
    mutable QHash<QStringList, QString> drawTexts;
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
        if (!actionHeld.isEmpty() && actionHeldIn == currentAction())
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
        drawTexts.clear();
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
        if (numberWatch && depth > 0
            && !sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
            numberWatch->wrote(db, sql, params);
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

void Database::Impl::heldForThisAction(const QString &reason) const
{
    // Work off the window's thread has no step of the user's to end.
    if (!onWindowThread())
        return;
    actionHeld = reason;
    actionHeldIn = currentAction();
    endActionWhenIdle();
    if (toldIn == actionHeldIn && toldReason == reason)
        return;
    toldReason = reason;
    toldIn = actionHeldIn;
    if (!BackgroundRead::running())
        LockWaitUser::instance().tellHeld(reason);
}

bool toldAsHeld(const QString &error)
{
    return !error.isEmpty() && toldIn == currentAction() && error == toldReason;
}

namespace {

StatementWatch &statementWatch()
{
    static StatementWatch watch;
    return watch;
}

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

} // namespace

void watchStatements(StatementWatch watch)
{
    statementWatch() = std::move(watch);
}

Database::Database() = default;

namespace {
std::atomic<OpeningLook> &openingLook()
{
    static std::atomic<OpeningLook> look {nullptr};
    return look;
}
} // namespace

void setOpeningLook(OpeningLook look)
{
    openingLook().store(look);
}

QStringList openDatabasesAt(const ServerSpec &server)
{
    const QMutexLocker locked(&openConnectionsLock);
    return openConnections().values(addressOf(server));
}

namespace {

// The folder of the socket libpq names in its text, where the server answered there.
QString socketNamedIn(const QString &libpqText)
{
    static const QRegularExpression socket(QStringLiteral("on socket \"(.*)/\\.s\\.PGSQL\\.\\d+\""));
    return socket.match(libpqText).captured(1);
}

} // namespace

Database Database::open(const ServerSpec &server, const QString &name, QString *error, For purpose)
{
    readLocalZoneOnce();
    Database result;
    auto impl = std::make_shared<Impl>();
    impl->server = server;
    impl->name = name;
    impl->dialect = Dialect::create(server.engine);
    impl->connectionName = nextConnectionName();
    impl->ownWait = tableWaitMilliseconds();
    // No look at the file by hand runs while its connection is being made.
    std::optional<QMutexLocker<QRecursiveMutex>> opening;
    if (server.engine == Engine::SQLite)
        opening.emplace(&sqliteFilesLock());
    if (server.engine == Engine::SQLite) {
        if (!server.isLocalHost()) {
            if (error)
                *error = QStringLiteral("Server bulunamadı: %1").arg(server.serverName);
            return result;
        }
        const QString file = server.sqliteFile(name);
        if (const QString refused = sqliteFileRefusal(file); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return result;
        }
        if (!QFileInfo::exists(file)) {
            if (error)
                *error = QStringLiteral("Veritabanı bulunamadı: %1").arg(name);
            return result;
        }
        impl->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->connectionName);
        impl->db.setDatabaseName(file);
        impl->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(impl->ownWait));
    } else {
        impl->db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), impl->connectionName);
        impl->db.setPort(server.port);
        impl->db.setUserName(server.user);
        impl->db.setPassword(server.password);
        impl->db.setDatabaseName(name);
        impl->db.setConnectOptions(QStringLiteral("connect_timeout=%1 ").arg(server.connectTimeoutSeconds)
                                   + applicationNameOption() + sessionOptions());
    }
    bool opened = false;
    if (server.engine == Engine::SQLite) {
        opened = impl->db.open();
        if (!opened && error)
            *error = impl->db.lastError().text();
    } else {
        // This computer's own server by loopback, then by its local socket; another by name.
        ServerSpec tried = server;
        if (server.namesThisComputer())
            tried.host = QStringLiteral("127.0.0.1");
        impl->db.setHostName(tried.host);
        opened = impl->db.open();
        QSqlError first = impl->db.lastError();
        impl->reached = tried;
        QSqlError bySocket;
        if (!opened && server.namesThisComputer()) {
            impl->db.setHostName(QString());
            opened = impl->db.open();
            // The administrator's commands go through the same socket: the folder libpq took.
            if (opened)
                impl->reached.host = socketFolder(server.port, qEnvironmentVariable("PGHOST"));
        }
        // Where the loopback did not answer, the socket's answer is the server's.
        if (!opened && server.namesThisComputer() && !answeredBy(first.databaseText())) {
            bySocket = impl->db.lastError();
            if (answeredBy(bySocket.databaseText())) {
                first = std::exchange(bySocket, QSqlError());
                tried.host = socketNamedIn(first.databaseText());
            }
        }
        if (!opened && error) {
            // A server that refuses one of the settings ends the connection naming it.
            const QString reason = first.databaseText().trimmed();
            if (const SessionSetting *refused = settingNamedIn(reason))
                *error = settingRefusedByServer(name, refused->name, refused->value, reason);
            else if (refusesStartupOptions(reason))
                *error = optionsRefusal(name, server.user, reason, settingsForTheRole());
            else
                *error = connectionFailure(tried, name, first, bySocket);
        }
    }
    if (!opened)
        return result;
    impl->db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (server.engine == Engine::SQLite) {
        impl->handle = sqliteHandle(impl->db);
        impl->fileHold = SqliteFileHold(impl->db.databaseName());
        opening.reset();
        // Read before anything is written into it: the journal mode is written in the file.
        if (const QString refused = sqliteFirstReadsRefusal(impl->handle, impl->db.databaseName());
            !refused.isEmpty()) {
            if (error)
                *error = refused;
            return result;
        }
        registerSqliteFunctions(impl->handle);
        QSqlQuery q(impl->db);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // A saved posting must outlive a power cut, not only a crash of the program.
        q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    } else {
        // A pool between the program and the server may drop the start-up options.
        if (const QString refused = settingsNotHeld(impl->db, impl->reached, name); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return result;
        }
        // The session's own wait for another's lock: no statement waits without a word for as long as
        // another session holds a table. A shorter bound the administrator gave the server or the role
        // (ALTER ROLE ... SET lock_timeout) is kept.
        QSqlQuery given(impl->db);
        if (given.exec(QStringLiteral("SELECT setting::bigint FROM pg_catalog.pg_settings WHERE name = "
                                      "'lock_timeout'"))
            && given.next() && given.value(0).toLongLong() > 0)
            impl->ownWait = int(std::min<qint64>(given.value(0).toLongLong(), impl->ownWait));
        QSqlQuery bound(impl->db);
        bound.prepare(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', ?, false)"));
        bound.addBindValue(QStringLiteral("%1ms").arg(impl->ownWait));
        bound.exec();
        // The server's own databases hold none of the program's texts or tables: the template may
        // even be in the server's own encoding.
        const std::optional<Reach> reach
            = name != QLatin1String("postgres") && name != QLatin1String("template1")
            ? reachOf(impl->db, name)
            : std::nullopt;
        // A text may hold any character, "€" and "₺" among them; a database made by hand or
        // restored in another encoding would refuse some in the middle of a save.
        if (reach && reach->encoding != QLatin1String("UTF8")) {
            if (error)
                *error = encodingRefusal(impl->reached, name, reach->encoding);
            return result;
        }
        // Whose the program's tables are and where the queries find them is looked at by the layer
        // that knows them.
        if (const OpeningLook look = openingLook().load(); reach && look) {
            Database reached;
            reached.d = impl;
            if (const QString refused = look(reached, purpose, !reach->unusable.isEmpty());
                !refused.isEmpty()) {
                if (error)
                    *error = refused;
                return result;
            }
        }
    }
    if (server.engine == Engine::PostgreSQL) {
        // The session that waited is no holder of what it waited for; once a transaction has
        // failed it can no longer be asked.
        QSqlQuery pid(impl->db);
        if (pid.exec(QStringLiteral("SELECT pg_catalog.pg_backend_pid()")) && pid.next())
            impl->backendPid = pid.value(0).toInt();
        impl->counted = addressOf(impl->reached);
        const QMutexLocker locked(&openConnectionsLock);
        openConnections().insert(impl->counted, name);
    }
    result.d = impl;
    return result;
}

Database Database::openLocalFile(const QString &path, QString *error)
{
    readLocalZoneOnce();
    Database result;
    auto impl = std::make_shared<Impl>();
    impl->server = ServerSpec::sqliteFolder(QFileInfo(path).absolutePath());
    impl->name = QFileInfo(path).completeBaseName();
    impl->dialect = Dialect::create(Engine::SQLite);
    impl->connectionName = nextConnectionName();
    std::optional<QMutexLocker<QRecursiveMutex>> opening(&sqliteFilesLock());
    if (const QString refused = sqliteFileRefusal(path); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return result;
    }
    impl->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->connectionName);
    impl->db.setDatabaseName(path);
    impl->ownWait = tableWaitMilliseconds();
    impl->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(impl->ownWait));
    if (!impl->db.open()) {
        if (error)
            *error = impl->db.lastError().text();
        return result;
    }
    impl->db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    impl->handle = sqliteHandle(impl->db);
    impl->fileHold = SqliteFileHold(path);
    opening.reset();
    if (const QString refused = sqliteFirstReadsRefusal(impl->handle, path); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return result;
    }
    registerSqliteFunctions(impl->handle);
    result.d = impl;
    return result;
}

void Database::setLockWait(std::optional<int> milliseconds) const
{
    if (!isOpen())
        return;
    d->heldReason.clear();
    if (milliseconds)
        waitAtMost(*milliseconds);
    else
        resetLockWait();
    d->lockWait = milliseconds;
}

void Database::waitAtMost(int milliseconds) const
{
    if (engine() == Engine::SQLite)
        sqlite3_busy_timeout(d->handle, milliseconds);
    else
        scalar(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', ?, false)"),
               {QStringLiteral("%1ms").arg(milliseconds)});
}

void Database::resetLockWait() const
{
    waitAtMost(d->ownWait);
}

void Database::stopAfterHeld(bool stop) const
{
    if (d)
        d->stopAfterHeld = stop;
}

QString Database::heldReason() const
{
    return d ? d->refusedAtOnce({}) : QString();
}

std::optional<int> Database::lockWait() const
{
    return d ? d->lockWait : std::nullopt;
}

int tableWaitMilliseconds()
{
    // An hour at most: a bound is for a look, not for work that waits its turn.
    return waitSettingMilliseconds(QStringLiteral("Kilit_Bekleme"), 10000, 3600 * 1000);
}

BoundedLockWait::BoundedLockWait(const Database &db, After after, int milliseconds)
    : m_db(db)
    , m_before(db.lockWait())
{
    m_db.setLockWait(milliseconds);
    if (after == After::Stop)
        m_db.stopAfterHeld(true);
}

BoundedLockWait::~BoundedLockWait()
{
    m_db.stopAfterHeld(false);
    m_db.setLockWait(m_before);
}

bool Database::isOpen() const
{
    return d && d->db.isOpen();
}
void Database::close()
{
    d.reset();
}
Engine Database::engine() const
{
    return d ? d->server.engine : Engine::SQLite;
}

const Dialect &Database::dialect() const
{
    static const std::unique_ptr<Dialect> fallback = Dialect::create(Engine::SQLite);
    return d ? *d->dialect : *fallback;
}

QString Database::name() const
{
    return d ? d->name : QString();
}

const ServerSpec &Database::server() const
{
    static const ServerSpec none;
    return d ? d->server : none;
}

const ServerSpec &Database::reachedServer() const
{
    return d ? d->reached : server();
}

QSqlDatabase &Database::qt() const
{
    static QSqlDatabase none;
    return d ? d->db : none;
}

bool Database::sameDatabase(const Database &other) const
{
    if (d == other.d)
        return true;
    if (!d || !other.d || engine() != other.engine())
        return false;
    if (engine() == Engine::SQLite)
        return QFileInfo(d->db.databaseName()).canonicalFilePath()
            == QFileInfo(other.d->db.databaseName()).canonicalFilePath();
    return d->name == other.d->name && d->server.port == other.d->server.port
        && d->server.host.compare(other.d->server.host, Qt::CaseInsensitive) == 0;
}

void Database::refused(const QString &sql, QString *error) const
{
    d->failed(sql, error);
}

QMultiHash<size_t, InsertText> &Database::insertShapes() const
{
    return d->insertShapes;
}

bool Database::hasTable(const QString &table) const
{
    if (!isOpen())
        return false;
    if (d->knownTables.contains(table))
        return true;
    if (!dialect().tableExists(*this, table))
        return false;
    d->knownTables.insert(table);
    return true;
}

ExecResult Database::run(QSqlQuery &prepared, const QVariantList &params, const Database &db)
{
    ExecResult r;
    if (!db.isOpen()) {
        r.error = QStringLiteral("Veritabanı bağlantısı açık değil.");
        return r;
    }
    const QString sql = prepared.lastQuery();
    if (r.error = db.d->refusedAtOnce(leadingWord(sql)); !r.error.isEmpty())
        return r;
    // On SQLite a statement that returns no rows runs on the engine's own handle, as through exec.
    if (db.d->runDirect(db, sql, params, &r, nullptr))
        return r;
    if (bindAll(prepared, params, db, &r.error)) {
        const Watched watched(sql);
        r.ok = prepared.exec();
        if (!r.ok && db.d->waitsOut(prepared.lastError().text(), sql))
            r.ok = db.waitOutHolder(&r.error, [&](QString *again) {
                const bool ok = prepared.exec();
                if (!ok)
                    *again = prepared.lastError().text();
                return ok;
            });
    }
    if (r.ok)
        db.d->record(sql, params, db);
    if (!r.ok) {
        if (r.error.isEmpty())
            r.error = prepared.lastError().text();
        db.d->failed(prepared.lastQuery(), &r.error);
    } else {
        r.rowsAffected = prepared.numRowsAffected();
    }
    return r;
}

QSqlQuery Database::prepare(const QString &sql, QString *error) const
{
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    if (isOpen() && !q.prepare(sql)) {
        QString reason = q.lastError().text();
        d->failed(sql, &reason);
        if (error)
            *error = reason;
    }
    return q;
}

bool Database::runStatement(const QString &sql, const QVariantList &params, QString *error,
                            const std::function<void(QSqlQuery &)> &read) const
{
    if (!isOpen()) {
        *error = QStringLiteral("Veritabanı bağlantısı açık değil.");
        return false;
    }
    const QStringView word = leadingWord(sql);
    if (*error = d->refusedAtOnce(word); !error->isEmpty())
        return false;
    const bool kept = d->keepsPrepared(word, !params.isEmpty());
    std::shared_ptr<QSqlQuery> q;
    // A value refused before the statement ran leaves the statement as good as it was.
    bool refusedValue = false;
    const auto attempt = [&](QString *why) {
        why->clear();
        if (kept) {
            q = d->preparedFor(sql, why);
            if (!q)
                return false;
        } else {
            q = std::make_shared<QSqlQuery>(d->db);
            q->setForwardOnly(true);
            if (params.isEmpty()) {
                const Watched watched(sql);
                if (q->exec(sql))
                    return true;
                *why = q->lastError().text();
                return false;
            }
            if (!q->prepare(sql)) {
                *why = q->lastError().text();
                return false;
            }
        }
        if (!bindAll(*q, params, *this, why)) {
            refusedValue = true;
            return false;
        }
        const Watched watched(sql);
        if (q->exec())
            return true;
        *why = q->lastError().text();
        return false;
    };
    QString reason;
    // A table is held as the statement is prepared too.
    bool ok = attempt(&reason);
    if (!ok && !refusedValue && d->waitsOut(reason, sql))
        ok = waitOutHolder(&reason, attempt);
    const bool ran = !refusedValue && q;
    if (ok)
        d->record(sql, params, *this);
    if (!ok) {
        d->failed(sql, &reason);
        *error = reason;
        if (q)
            q->finish();
        // Prepared again next time: a statement can fail for having gone stale.
        if (kept && ran)
            d->drop(sql);
        return false;
    }
    read(*q);
    // Done with: SQLite lets go of what the statement read.
    q->finish();
    if (changesSchema(word))
        d->forgetStatements();
    return true;
}

bool Database::Impl::runDirect(const Database &db, const QString &sql, const QVariantList &params,
                               ExecResult *r, const std::function<void(sqlite3_stmt *)> *row) const
{
    if (!db.isOpen() || !handle || !keepsPrepared(leadingWord(sql), !params.isEmpty()))
        return false;
    if (r->error = refusedAtOnce(leadingWord(sql)); !r->error.isEmpty())
        return true;
    QString reason;
    sqlite3_stmt *stmt = directFor(sql, &reason);
    if (!stmt && reason.isEmpty())
        return false;
    // A statement that returns rows, run for its effect alone, goes Qt's way.
    if (stmt && !row && sqlite3_column_count(stmt) > 0)
        return false;
    // Names bound more than once are matched by Qt's binding.
    if (stmt && sqlite3_bind_parameter_count(stmt) != params.size())
        return false;
    bool ran = false;
    if (stmt) {
        // The values bound stay alive until the statement is reset.
        QVarLengthArray<QVariant, 48> values(params.size());
        int rc = SQLITE_OK;
        for (int i = 0; i < params.size() && rc == SQLITE_OK && reason.isEmpty(); ++i) {
            values[i] = db.bindable(params[i], &reason);
            if (reason.isEmpty())
                rc = bindDirect(stmt, i, values[i]);
        }
        if (rc != SQLITE_OK) {
            reason = engineError("Unable to bind parameters");
        } else if (reason.isEmpty()) {
            ran = true;
            int stepped;
            {
                const Watched watched(sql);
                stepped = sqlite3_step(stmt);
                if (row)
                    for (; stepped == SQLITE_ROW; stepped = sqlite3_step(stmt))
                        (*row)(stmt);
            }
            if (stepped == SQLITE_DONE || (!row && stepped == SQLITE_ROW)) {
                r->ok = true;
                r->rowsAffected = sqlite3_changes(handle);
                // The copy of a two-file save must hold every write, whichever path ran it.
                record(sql, params, db);
            } else {
                reason = engineError("Unable to fetch row");
            }
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (!r->ok) {
        failed(sql, &reason);
        r->error = reason;
        // Prepared again next time, as a statement that failed in Qt's hands.
        if (ran)
            dropDirect(sql);
    }
    return true;
}

ExecResult Database::exec(const QString &sql, const QVariantList &params) const
{
    ExecResult r;
    if (d && d->runDirect(*this, sql, params, &r, nullptr))
        return r;
    r.ok = runStatement(sql, params, &r.error, [&](QSqlQuery &q) { r.rowsAffected = q.numRowsAffected(); });
    return r;
}

QSqlQuery Database::query(const QString &sql, const QVariantList &params, QString *error) const
{
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("Veritabanı bağlantısı açık değil.");
        return q;
    }
    if (const QString refused = d->refusedAtOnce(leadingWord(sql)); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return q;
    }
    bool ok;
    QString reason;
    {
        const Watched watched(sql);
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql) && bindAll(q, params, *this, &reason) && q.exec();
        }
    }
    if (!ok && reason.isEmpty() && d->waitsOut(q.lastError().text(), sql))
        ok = waitOutHolder(&reason, [&](QString *again) {
            const bool done = params.isEmpty()
                ? q.exec(sql)
                : q.prepare(sql) && bindAll(q, params, *this, again) && q.exec();
            if (!done)
                *again = q.lastError().text();
            return done;
        });
    if (ok)
        d->record(sql, params, *this);
    if (!ok) {
        if (reason.isEmpty())
            reason = q.lastError().text();
        d->failed(sql, &reason);
        if (error)
            *error = reason;
        // A refused value leaves a prepared but inactive query behind: nothing ran.
        q.finish();
    }
    return q;
}

Scalar Database::scalar(const QString &sql, const QVariantList &params) const
{
    Scalar out;
    if (d) {
        ExecResult r;
        const std::function<void(sqlite3_stmt *)> take = [&](sqlite3_stmt *stmt) {
            if (!out.found) {
                out.found = true;
                out.value = directValue(stmt, 0);
            }
        };
        if (d->runDirect(*this, sql, params, &r, &take)) {
            if (!r.ok)
                out = Scalar {{}, r.error};
            return out;
        }
    }
    runStatement(sql, params, &out.error, [&](QSqlQuery &q) {
        if (q.next()) {
            out.found = true;
            out.value = q.value(0);
        }
    });
    return out;
}

Rows Database::rows(const QString &sql, const QVariantList &params) const
{
    Rows out;
    if (d) {
        // Read off SQLite's own handle: Qt's binding and its copy of each row cost more than the
        // statement for a list of many short rows.
        ExecResult r;
        const std::function<void(sqlite3_stmt *)> take = [&](sqlite3_stmt *stmt) {
            const int n = sqlite3_column_count(stmt);
            Row row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << directValue(stmt, i);
            out << std::move(row);
        };
        if (d->runDirect(*this, sql, params, &r, &take)) {
            if (!r.ok) {
                out.clear();
                out.error = r.error;
            }
            return out;
        }
    }
    runStatement(sql, params, &out.error, [&](QSqlQuery &q) {
        const int n = q.record().count();
        while (q.next()) {
            Row row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q.value(i);
            out << row;
        }
    });
    return out;
}

bool Database::begin() const
{
    if (!isOpen())
        return false;
    const QString sql
        = d->depth == 0 ? dialect().beginTransaction() : savepointText(SavepointVerb::Set, d->depth);
    // SQLite's save waits for the other writer as it begins.
    d->startingSave = d->depth == 0 && engine() == Engine::SQLite && !d->lockWait && !d->stopAfterHeld;
    ExecResult r = exec(sql);
    if (!r && d->waitsOut(r.error, sql)) {
        r.ok = waitOutHolder(&r.error, [&](QString *again) {
            const ExecResult begun = exec(sql);
            *again = begun.error;
            return begun.ok;
        });
    }
    d->startingSave = false;
    if (!r) {
        d->lastError = r.error;
        return false;
    }
    if (d->depth == 0)
        d->numbersDrawn = false;
    ++d->depth;
    d->levelErrors << QString();
    return true;
}

bool Database::commit() const
{
    if (!isOpen() || d->depth == 0)
        return false;
    // After a failed statement the level is not committed: PostgreSQL has aborted it already
    // and would answer COMMIT with a silent rollback.
    if (!d->levelErrors.last().isEmpty()) {
        d->lastError = d->levelErrors.last();
        rollback();
        return false;
    }
    const QString sql
        = d->depth == 1 ? QStringLiteral("COMMIT") : savepointText(SavepointVerb::Release, d->depth - 1);
    if (const ExecResult r = exec(sql); !r) {
        d->lastError = r.error;
        rollback();
        return false;
    }
    --d->depth;
    d->levelErrors.removeLast();
    d->endOfTransaction();
    if (numberWatch && d->depth == 0)
        numberWatch->ended(*this, true);
    return true;
}

bool Database::rollback() const
{
    if (!isOpen() || d->depth == 0)
        return false;
    --d->depth;
    d->levelErrors.removeLast();
    bool ok;
    if (d->depth == 0) {
        ok = exec(QStringLiteral("ROLLBACK")).ok;
    } else {
        ok = exec(savepointText(SavepointVerb::RollBackTo, d->depth)).ok;
        exec(savepointText(SavepointVerb::Release, d->depth));
    }
    d->endOfTransaction();
    if (numberWatch && d->depth == 0)
        numberWatch->ended(*this, false);
    return ok;
}

QString Database::checkDeferred() const
{
    if (!isOpen() || d->depth == 0)
        return QStringLiteral("Veritabanı işlemi açık değil.");
    if (!d->levelErrors.last().isEmpty())
        return d->levelErrors.last();
    if (engine() == Engine::PostgreSQL) {
        const ExecResult r = exec(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        return r.ok ? QString() : r.error;
    }
    sqlite3 *handle = sqliteHandle(d->db);
    int pending = 0, highest = 0;
    if (handle && sqlite3_db_status(handle, SQLITE_DBSTATUS_DEFERRED_FKS, &pending, &highest, 0) == SQLITE_OK
        && pending > 0) {
        QString reason = QStringLiteral("FOREIGN KEY constraint failed");
        d->failed(QStringLiteral("COMMIT"), &reason);
        return reason;
    }
    return {};
}

QString Database::lastTransactionFailure() const
{
    return d ? d->lastError : QString();
}

bool Database::drewNumbers() const
{
    return d && d->numbersDrawn;
}

void Database::recordWrites(QList<RecordedStatement> *into) const
{
    if (d)
        d->recording = d->depth > 0 ? into : nullptr;
}

int Database::transactionDepth() const
{
    return d ? d->depth : 0;
}

QString Database::transactionError() const
{
    return d && !d->levelErrors.isEmpty() ? d->levelErrors.last() : QString();
}

ExecResult Database::prepareTransaction(const QString &gid) const
{
    ExecResult r;
    if (!isOpen() || d->depth != 1 || engine() != Engine::PostgreSQL || !plainTransactionName(gid)) {
        r.error = QStringLiteral("İki aşamalı kayıt hazırlanamadı.");
        return r;
    }
    if (!d->levelErrors.last().isEmpty()) {
        r.error = d->levelErrors.last();
        rollback();
        return r;
    }
    const QString sql = QStringLiteral("PREPARE TRANSACTION '%1'").arg(gid);
    QSqlQuery q(d->db);
    {
        const Watched watched(sql);
        r.ok = q.exec(sql);
    }
    // Prepared or failed, the session's transaction has ended.
    d->depth = 0;
    d->endOfTransaction();
    if (!r.ok) {
        r.error = q.lastError().text();
        d->failed(sql, &r.error);
    }
    return r;
}

namespace {
// How long each look of the wait window waits for the holder: short, so that it stays painted.
constexpr int lookMilliseconds = 100;
} // namespace

bool Database::waitOutHolder(QString *error, const std::function<bool(QString *)> &again) const
{
    const bool sqlite = engine() == Engine::SQLite;
    // A PostgreSQL transaction that failed is over; one that has only read is begun again as it
    // was, and what it read is read anew by its next statements as it would have been.
    const bool fromItsStart = sqlite || !d->holdsRows;
    const auto rawExec = [&](const QString &sql) {
        QSqlQuery q(d->db);
        const Watched watched(sql);
        return q.exec(sql);
    };
    if (!sqlite && fromItsStart)
        rawExec(QStringLiteral("ROLLBACK"));
    const auto said = [&](const QString &then) {
        return tablesHeldReason(d->server, d->name, d->backendPid, d->wait(), then);
    };
    if (!fromItsStart) {
        *error
            = said(QStringLiteral("Kayıt yapılmadı, hiçbir şey yazılmadı. O iş bitince yeniden kaydedin."));
        return false;
    }
    // Once more: true when it went through, or failed for another reason than the lock.
    QString outcome;
    bool through = false;
    const auto look = [&](int milliseconds) {
        if (!sqlite && !rawExec(QStringLiteral("BEGIN"))) {
            outcome = d->db.lastError().text();
            return true;
        }
        for (int level = 1; !sqlite && level < d->depth; ++level)
            rawExec(savepointText(SavepointVerb::Set, level));
        waitAtMost(milliseconds);
        outcome.clear();
        through = again(&outcome);
        const bool held = !through && isLockWaitEnd(outcome);
        if (held && !sqlite)
            rawExec(QStringLiteral("ROLLBACK")); // the wait's own bound goes with it
        else if (through || sqlite)
            resetLockWait();
        return !held;
    };
    bool waited = false;
    if (!onWindowThread()) {
        // Nobody to ask off the window's thread: the save waits as long as the holder holds.
        while (!look(d->wait()))
            ;
        waited = true;
    } else if (!BackgroundRead::running()
               && LockWaitUser::instance().askWaitOn(
                   said(QStringLiteral("Kayıt, kilit bırakılınca tamamlanabilir. Beklemeye devam edilsin "
                                       "mi?\n(Hayır: kayıttan vazgeçilir, hiçbir şey yazılmaz.)")))) {
        waited
            = LockWaitUser::instance().waitOn(said(QStringLiteral("Kayıt, kilidin bırakılmasını bekliyor; "
                                                                  "bırakılınca kendiliğinden tamamlanır.")),
                                              [&] { return look(lookMilliseconds); })
            == WaitEnd::Done;
    }
    if (waited) {
        *error = outcome;
        return through;
    }
    *error
        = QStringLiteral("Başka bir oturumun kilidi beklenmedi; kayıttan vazgeçildi, hiçbir şey yazılmadı.");
    if (!sqlite) {
        // The server holds no transaction now: nothing of the save may run on its own.
        d->givenUp = *error;
        for (QString &level : d->levelErrors)
            level = *error;
    }
    return false;
}

QString transact(const Database &db, const std::function<QString()> &work)
{
    if (!db.isOpen())
        return QStringLiteral("Veritabanı bağlantısı açık değil.");
    Transaction t(db);
    if (!t.isActive())
        return QStringLiteral("Veritabanı işlemi başlatılamadı: ") + db.d->lastError;
    const QString returned = work();
    const QString failed = db.transactionError();
    if (!failed.isEmpty() || !returned.isEmpty()) {
        t.rollback();
        return failed.isEmpty() ? returned : failed;
    }
    if (!t.commit())
        return QStringLiteral("Kayıt tamamlanamadı: ") + db.d->lastError;
    return {};
}

QString Database::drawText(const QStringList &counters) const
{
    return d ? d->drawTexts.value(counters) : QString();
}

void Database::keepDrawText(const QStringList &counters, const QString &sql) const
{
    if (d)
        d->drawTexts.insert(counters, sql);
}

void Database::failInTransaction(const QString &sql, QString *error) const
{
    if (d)
        d->failed(sql, error);
}

void Database::drew(const QString &table, const QList<QPair<QString, int>> &counters,
                    const QList<qint64> &values) const
{
    d->numbersDrawn = true;
    if (numberWatch)
        numberWatch->drawn(*this, table, counters, values);
}

} // namespace zepo

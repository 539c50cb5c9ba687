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

void trUpper(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QByteArray up = upperTr(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(ctx, up.constData(), int(up.size()), SQLITE_TRANSIENT);
}

void trLower(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    static const QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    const QByteArray low = turkish.toLower(QString::fromUtf8(text)).toUtf8();
    sqlite3_result_text(ctx, low.constData(), int(low.size()), SQLITE_TRANSIENT);
}

// left(x, n) and right(x, n) as on the server engines, by characters.
void leftRight(sqlite3_context *ctx, int, sqlite3_value **argv, bool right)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const QString s = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(argv[0])));
    const int n = sqlite3_value_int(argv[1]);
    const QByteArray out = (n <= 0 ? QString() : right ? s.right(n) : s.left(n)).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}
void sqlLeft(sqlite3_context *c, int n, sqlite3_value **v)
{
    leftRight(c, n, v, false);
}
void sqlRight(sqlite3_context *c, int n, sqlite3_value **v)
{
    leftRight(c, n, v, true);
}

// The largest amount a SQLite REAL holds exactly, and the refusal of any beyond it.
qint64 sqliteMoneyLimit()
{
    static const qint64 limit = Dialect::create(Engine::SQLite)->moneyLimitUnits();
    return limit;
}

QString sqliteLimitMessage(bool sum)
{
    return (sum ? QStringLiteral("Toplam") : QStringLiteral("Tutar"))
        + QStringLiteral(" bu veritabanında tam olarak tutulamıyor: SQLite en fazla ±%1 tutarını tam "
                         "saklar. Daha büyük tutarlar için PostgreSQL kullanın.")
              .arg(Money::fromUnits(sqliteMoneyLimit()).format(4));
}

// money_sum(x [, decimals]): each value rounded to ten-thousandths and summed in integers,
// the total rounded half away from zero; NULL when no value is summed, as SUM. Also a window
// function, for running balances.
struct MoneySum
{
    __int128 units;
    qint64 count;
    int decimals; // of the two-argument form; 0 means four (the context starts zeroed)
    bool rounded;
    bool unheld; // a value beyond Money (money_fits only)
};

std::optional<qint64> moneyUnits(sqlite3_value *v)
{
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: {
        const __int128 u = __int128(sqlite3_value_int64(v)) * Money::Scale;
        if (u > std::numeric_limits<qint64>::max() || u < std::numeric_limits<qint64>::min())
            return std::nullopt;
        return qint64(u);
    }
    case SQLITE_FLOAT: {
        const auto m = Money::fromDouble(sqlite3_value_double(v));
        return m ? std::optional<qint64>(m->units()) : std::nullopt;
    }
    case SQLITE_TEXT: {
        // Text that is no number counts as 0, as in SUM.
        const auto m = Money::parse(QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_value_text(v))));
        return m ? m->units() : 0;
    }
    default:
        return 0;
    }
}

void moneySumAdd(sqlite3_context *ctx, int argc, sqlite3_value **argv, int sign, bool refuse)
{
    auto *sum = static_cast<MoneySum *>(sqlite3_aggregate_context(ctx, sizeof(MoneySum)));
    if (!sum)
        return;
    if (argc > 1 && !sum->rounded) {
        sum->rounded = true;
        sum->decimals = sqlite3_value_int(argv[1]);
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL)
        return;
    const std::optional<qint64> units = moneyUnits(argv[0]);
    if (!units) {
        if (refuse)
            sqlite3_result_error(ctx, sqliteLimitMessage(false).toUtf8().constData(), -1);
        sum->unheld = true;
        return;
    }
    sum->units += sign * __int128(*units);
    sum->count += sign;
}
void moneySumStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    moneySumAdd(ctx, argc, argv, 1, true);
}
void moneySumInverse(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    moneySumAdd(ctx, argc, argv, -1, true);
}
void moneyFitsStep(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    moneySumAdd(ctx, argc, argv, 1, false);
}

// The total of money_sum, rounded as asked; nothing when it is beyond the exact range.
std::optional<__int128> moneySumTotal(const MoneySum &sum)
{
    __int128 units = sum.units;
    if (sum.rounded && sum.decimals >= 0 && sum.decimals < 4) {
        __int128 step = 1;
        for (int i = sum.decimals; i < 4; ++i)
            step *= 10;
        const __int128 half = step / 2;
        units = (units >= 0 ? (units + half) / step : -((-units + half) / step)) * step;
    }
    if (sum.unheld || units > sqliteMoneyLimit() || units < -sqliteMoneyLimit())
        return std::nullopt;
    return units;
}

// money_fits(x [, decimals]): 1 when money_sum of the same values gives a total, 0 when it
// refuses them.
void moneyFitsValue(sqlite3_context *ctx)
{
    auto *sum = static_cast<MoneySum *>(sqlite3_aggregate_context(ctx, 0));
    sqlite3_result_int(ctx, !sum || moneySumTotal(*sum) ? 1 : 0);
}

void moneySumValue(sqlite3_context *ctx)
{
    auto *sum = static_cast<MoneySum *>(sqlite3_aggregate_context(ctx, 0));
    if (!sum || sum->count == 0) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::optional<__int128> total = moneySumTotal(*sum);
    if (!total) {
        sqlite3_result_error(ctx, sqliteLimitMessage(true).toUtf8().constData(), -1);
        return;
    }
    const __int128 units = *total;
    if (units % Money::Scale == 0)
        sqlite3_result_int64(ctx, qint64(units / Money::Scale));
    else
        sqlite3_result_double(ctx, Money::fromUnits(qint64(units)).toDouble());
}

void registerMoneySum(sqlite3 *handle)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    for (int args : {1, 2}) {
        sqlite3_create_window_function(handle, "money_sum", args, flags, nullptr, moneySumStep, moneySumValue,
                                       moneySumValue, moneySumInverse, nullptr);
        sqlite3_create_function(handle, "money_fits", args, flags, nullptr, nullptr, moneyFitsStep,
                                moneyFitsValue);
    }
}

sqlite3 *sqliteHandle(const QSqlDatabase &db)
{
    const QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(v.data());
}

void registerSqliteFunctions(sqlite3 *handle)
{
    if (!handle)
        return;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(handle, "tr_upper", 1, flags, nullptr, trUpper, nullptr, nullptr);
    sqlite3_create_function(handle, "tr_lower", 1, flags, nullptr, trLower, nullptr, nullptr);
    sqlite3_create_function(handle, "left", 2, flags, nullptr, sqlLeft, nullptr, nullptr);
    sqlite3_create_function(handle, "right", 2, flags, nullptr, sqlRight, nullptr, nullptr);
    registerMoneySum(handle);
}

} // namespace

namespace {

// The steps of the window's thread: one ends when the event loop it ran in is about to wait for
// the next event, a box it opened meanwhile not counted. A window opened after the table was held
// runs steps of its own, in a loop deeper than the one the table was held in.
std::atomic<quint64> actionCounter {1};
int heldActionLevel = -1;

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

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
    // The latest hold's loop: a window's own step held ends as that window waits again.
    heldActionLevel = loopLevel();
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
int toldLevel = 0;

// Statements kept prepared on a connection; past this many the least recently used goes.
constexpr int statementCacheSize = 128;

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

// The statement of a cache used longest ago.
template<typename Cache> typename Cache::iterator leastRecentlyUsed(Cache &cache)
{
    auto oldest = cache.begin();
    for (auto it = cache.begin(); it != cache.end(); ++it)
        if (it->used < oldest->used)
            oldest = it;
    return oldest;
}

// The values Qt's drivers bind as NULL.
bool boundAsNull(const QVariant &value)
{
    if (value.isNull())
        return true;
    switch (value.typeId()) {
    case QMetaType::QString:
        return static_cast<const QString *>(value.constData())->isNull();
    case QMetaType::QByteArray:
        return static_cast<const QByteArray *>(value.constData())->isNull();
    case QMetaType::QDateTime:
        return !static_cast<const QDateTime *>(value.constData())->isValid();
    case QMetaType::QDate:
        return static_cast<const QDate *>(value.constData())->isNull();
    case QMetaType::QTime:
        return !static_cast<const QTime *>(value.constData())->isValid();
    case QMetaType::QUuid:
        return static_cast<const QUuid *>(value.constData())->isNull();
    default:
        return false;
    }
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
    mutable int actionHeldLevel = 0;
    // The open transaction has written or locked rows: waiting it out again from its start would
    // lose them.
    mutable bool holdsRows = false;
    // The transaction was given up while it waited for another session and the server holds none:
    // every statement fails with this until it is rolled back, none runs on its own.
    mutable QString givenUp;

    // Statements prepared once and run again by their text; on PostgreSQL each is a prepared
    // statement of the server's session.
    struct Prepared
    {
        std::shared_ptr<QSqlQuery> query;
        quint64 used = 0;
    };
    mutable QHash<QString, Prepared> prepared;
    mutable quint64 uses = 0;
    // Statements freed once the open transaction ends: PostgreSQL refuses to free one inside a
    // transaction that a failure has aborted.
    mutable QList<std::shared_ptr<QSqlQuery>> retired;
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
    struct Direct
    {
        sqlite3_stmt *stmt = nullptr;
        quint64 used = 0;
    };
    mutable QHash<QString, Direct> directs;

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
        forgetDirect();
        prepared.clear();
        retired.clear();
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
            retired.clear();
        }
    }
    bool aborted() const
    {
        for (const QString &e : levelErrors)
            if (!e.isEmpty())
                return true;
        return false;
    }
    void retire(const std::shared_ptr<QSqlQuery> &q) const
    {
        if (server.engine == Engine::PostgreSQL && aborted())
            retired << q;
    }
    void forgetStatements() const
    {
        for (const Prepared &p : std::as_const(prepared))
            retire(p.query);
        prepared.clear();
        knownTables.clear();
        insertShapes.clear();
        forgetDirect();
    }
    void forgetDirect() const
    {
        for (const Direct &s : std::as_const(directs))
            sqlite3_finalize(s.stmt);
        directs.clear();
    }
    void dropDirect(const QString &sql) const
    {
        if (auto found = directs.find(sql); found != directs.end()) {
            sqlite3_finalize(found->stmt);
            directs.erase(found);
        }
    }
    // The engine's reason with Qt's words after it, as Qt's driver reports the same failure.
    QString engineError(const char *qtWords) const
    {
        const QString reason = QString(reinterpret_cast<const QChar *>(sqlite3_errmsg16(handle)));
        const QString words = QCoreApplication::translate("QSQLiteResult", qtWords);
        return reason.isEmpty() || reason.endsWith(u'\n') ? reason + words : reason + u' ' + words;
    }
    // The statement kept for `sql`, prepared now when it is not kept yet; null with the reason
    // when it cannot be prepared.
    sqlite3_stmt *directFor(const QString &sql, QString *error) const
    {
        if (auto found = directs.find(sql); found != directs.end()) {
            found->used = ++uses;
            return found->stmt;
        }
        sqlite3_stmt *stmt = nullptr;
        const void *tail = nullptr;
        const int rc = sqlite3_prepare16_v3(handle, sql.utf16(), int(sql.size() * sizeof(QChar)),
                                            SQLITE_PREPARE_PERSISTENT, &stmt, &tail);
        if (rc != SQLITE_OK) {
            *error = engineError("Unable to execute statement");
            sqlite3_finalize(stmt);
            return nullptr;
        }
        if (tail && !QString(reinterpret_cast<const QChar *>(tail)).trimmed().isEmpty()) {
            *error = engineError("Unable to execute multiple statements at a time");
            sqlite3_finalize(stmt);
            return nullptr;
        }
        if (!stmt)
            return nullptr;
        if (directs.size() >= statementCacheSize) {
            const auto oldest = leastRecentlyUsed(directs);
            sqlite3_finalize(oldest->stmt);
            directs.erase(oldest);
        }
        directs.insert(sql, {stmt, ++uses});
        return stmt;
    }
    // Runs a statement on SQLite's own handle, handing each row it returns to `row`; without a
    // reader, only a statement that returns no rows. False when the statement is not run there.
    bool runDirect(const Database &db, const QString &sql, const QVariantList &params, ExecResult *r,
                   const std::function<void(sqlite3_stmt *)> *row) const;
    // A column of the current row as Qt's SQLite driver reads it.
    static QVariant directValue(sqlite3_stmt *stmt, int i)
    {
        switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(stmt, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(stmt, i));
        case SQLITE_NULL:
            return QVariant(QMetaType::fromType<QString>());
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char *>(sqlite3_column_blob(stmt, i)),
                                       sqlite3_column_bytes(stmt, i)));
        default:
            return QVariant(QString(reinterpret_cast<const QChar *>(sqlite3_column_text16(stmt, i)),
                                    sqlite3_column_bytes16(stmt, i) / qsizetype(sizeof(QChar))));
        }
    }
    // Binds a value as Qt's SQLite driver binds it; `value` outlives the statement's run.
    static int bindDirect(sqlite3_stmt *stmt, int i, const QVariant &value)
    {
        const int at = i + 1;
        if (boundAsNull(value))
            return sqlite3_bind_null(stmt, at);
        switch (value.typeId()) {
        case QMetaType::QString: {
            const auto *text = static_cast<const QString *>(value.constData());
            // Its length given, the text needs no terminating copy, which utf16() makes of a literal.
            return sqlite3_bind_text16(stmt, at, text->constData(), int(text->size() * sizeof(QChar)),
                                       SQLITE_STATIC);
        }
        case QMetaType::Int:
        case QMetaType::Bool:
            return sqlite3_bind_int(stmt, at, value.toInt());
        case QMetaType::Double:
            return sqlite3_bind_double(stmt, at, value.toDouble());
        case QMetaType::UInt:
        case QMetaType::LongLong:
            return sqlite3_bind_int64(stmt, at, value.toLongLong());
        case QMetaType::QByteArray: {
            const auto *bytes = static_cast<const QByteArray *>(value.constData());
            return sqlite3_bind_blob(stmt, at, bytes->constData(), int(bytes->size()), SQLITE_STATIC);
        }
        case QMetaType::QDateTime: {
            const QString text = value.toDateTime().toString(Qt::ISODateWithMs);
            return sqlite3_bind_text16(stmt, at, text.constData(), int(text.size() * sizeof(QChar)),
                                       SQLITE_TRANSIENT);
        }
        case QMetaType::QTime: {
            const QString text = value.toTime().toString(QStringLiteral("hh:mm:ss.zzz"));
            return sqlite3_bind_text16(stmt, at, text.constData(), int(text.size() * sizeof(QChar)),
                                       SQLITE_TRANSIENT);
        }
        default: {
            const QString text = value.toString();
            return sqlite3_bind_text16(stmt, at, text.constData(), int(text.size() * sizeof(QChar)),
                                       SQLITE_TRANSIENT);
        }
        }
    }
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
    // The statement prepared for `sql`, prepared now when it is not kept yet.
    std::shared_ptr<QSqlQuery> preparedFor(const QString &sql, QString *error) const
    {
        if (auto found = prepared.find(sql); found != prepared.end()) {
            found->used = ++uses;
            return found->query;
        }
        auto q = std::make_shared<QSqlQuery>(db);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            *error = q->lastError().text();
            return nullptr;
        }
        if (prepared.size() >= statementCacheSize) {
            const auto oldest = leastRecentlyUsed(prepared);
            retire(oldest->query);
            prepared.erase(oldest);
        }
        prepared.insert(sql, {q, ++uses});
        return q;
    }
    void drop(const QString &sql) const
    {
        if (auto found = prepared.find(sql); found != prepared.end()) {
            retire(found->query);
            prepared.erase(found);
        }
    }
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
    actionHeldLevel = loopLevel();
    endActionWhenIdle();
    if (toldIn == actionHeldIn && toldReason == reason && toldLevel == actionHeldLevel)
        return;
    toldReason = reason;
    toldIn = actionHeldIn;
    toldLevel = actionHeldLevel;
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

// What the program's statements assume of a PostgreSQL session, whatever the server, the
// database or the role sets. They are given at the start of every connection, so they hold from
// its first statement: Qt's driver asks whether a backslash escapes in a literal before any
// statement of ours runs, and escapes every bound text by that answer.
struct SessionSetting
{
    QLatin1StringView name;
    QLatin1StringView value;
    // How the session says what it holds, where current_setting gives another spelling of it.
    QLatin1StringView read = {};
};
constexpr SessionSetting sessionSettings[] = {
    // LIKE ? ESCAPE '\' and the U&'...' literals.
    {"standard_conforming_strings"_L1, "on"_L1},
    // A save locks the rows it changes and reads what the others committed meanwhile; under a
    // snapshot the second of two workstations would be refused instead of waiting.
    {"default_transaction_isolation"_L1, "read committed"_L1},
    {"DateStyle"_L1, "ISO, MDY"_L1},
    {"IntervalStyle"_L1, "postgres"_L1},
    // Times are kept as the wall clock showed them; the server converts none of them.
    {"TimeZone"_L1, "UTC"_L1},
    {"extra_float_digits"_L1, "1"_L1},
    // Qt's driver sets it so itself once connected.
    {"bytea_output"_L1, "escape"_L1},
    // Qt's driver sets it again once connected, as "UNICODE".
    {"client_encoding"_L1, "UTF8"_L1, "pg_client_encoding()"_L1},
    {"client_min_messages"_L1, "warning"_L1},
    // Statements stay prepared for the session; each run is still planned for its values.
    {"plan_cache_mode"_L1, "force_custom_plan"_L1},
};

// The start-up options that make the settings: "-c name=value" each, blanks in a value escaped
// for the server, the whole quoted for libpq's connection string.
QString sessionOptions()
{
    QStringList parts;
    for (const SessionSetting &s : sessionSettings)
        parts << QStringLiteral("-c ") + s.name + u'='
                + QString(s.value).replace(u' ', QStringLiteral("\\ "));
    QString options = parts.join(u' ');
    options.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return QStringLiteral("options='") + options + u'\'';
}

// The setting of ours a server's refusal of the start-up options names, if any.
const SessionSetting *settingNamedIn(const QString &serverText)
{
    for (const SessionSetting &s : sessionSettings)
        if (serverText.contains(u'"' + s.name + u'"', Qt::CaseInsensitive))
            return &s;
    return nullptr;
}

// The settings the administrator gives the role where a pool drops the start-up options.
QList<SettingValue> settingsForTheRole()
{
    QList<SettingValue> given;
    for (const SessionSetting &s : sessionSettings)
        // Qt's driver sets these itself once connected.
        if (s.name != "client_encoding"_L1 && s.name != "bytea_output"_L1)
            given.append({s.name, s.value});
    return given;
}

// Whether a pool (or a server) refused the start-up parameter that carries the settings, by the
// words PgBouncer uses.
bool refusesStartupOptions(const QString &serverText)
{
    return serverText.contains("startup parameter"_L1, Qt::CaseInsensitive)
        && serverText.contains("options"_L1);
}

// The first setting the open session does not hold as asked, as a refusal; empty when all hold.
QString settingsNotHeld(QSqlDatabase &db, const ServerSpec &server, const QString &database)
{
    QStringList reads;
    for (const SessionSetting &s : sessionSettings)
        reads << (s.read.isEmpty() ? QStringLiteral("current_setting('%1')").arg(s.name) : QString(s.read));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ") + reads.join(QStringLiteral(", "))) || !q.next()) {
        // A pool lets the login in on its own and ends the session when no server takes it.
        // Qt's driver keeps no words of a session that ended while it set itself up.
        const QSqlError failed = q.lastError();
        LoginReply reply {failed.nativeErrorCode(), failed.databaseText().trimmed().section(u'\n', 0, 0)};
        if (reply.words.isEmpty())
            reply = loginReply(server, database);
        if (loginAnswer(reply.sqlState, reply.words) == LoginAnswer::PoolServerSilent)
            return poolServerSilent(server, database, reply.words);
        return settingsUnread(database, q.lastError().text());
    }
    int i = 0;
    for (const SessionSetting &s : sessionSettings) {
        const QString held = q.value(i++).toString();
        if (held != s.value)
            return sessionRefusal(database, s.name, s.value, QStringLiteral("oturumda %1").arg(held))
                + poolAdvice(server.user, settingsForTheRole());
    }
    return {};
}

// The database's encoding and the tables of the program the session's role may not read and write,
// in one statement: every opening asks.
struct Reach
{
    QString encoding;
    QStringList unusable;
};
std::optional<Reach> reachOf(QSqlDatabase &db, const QString &name)
{
    // Filtered on the program's names, so that other tables of the database cost nothing.
    QSqlQuery q(db);
    if (!q.prepare(
            QStringLiteral("SELECT current_setting('server_encoding'), c.relname::text FROM (SELECT 1) AS "
                           "one LEFT JOIN pg_catalog.pg_class c ON c.relname = ANY (CAST(? AS "
                           "pg_catalog.name[])) AND c.relkind IN ('r', 'p') AND ")
            + foundByQueries(QStringLiteral("c"))
            + QStringLiteral(" AND NOT (pg_catalog.has_table_privilege(c.oid, 'SELECT') AND "
                             "pg_catalog.has_table_privilege(c.oid, 'INSERT') AND "
                             "pg_catalog.has_table_privilege(c.oid, 'UPDATE') AND "
                             "pg_catalog.has_table_privilege(c.oid, 'DELETE'))")))
        return std::nullopt;
    q.addBindValue(programTableNames(name));
    if (!q.exec())
        return std::nullopt;
    Reach reach;
    while (q.next()) {
        reach.encoding = q.value(0).toString();
        if (const QString table = q.value(1).toString(); !table.isEmpty())
            reach.unusable << table;
    }
    return reach;
}

} // namespace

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

namespace {

// How the server's session list names the program, so that a lock it holds names the
// workstation: the program and the computer, quoted for libpq's connection string.
QString applicationNameOption()
{
    QString name = (QCoreApplication::applicationName() + u' ' + computerName()).left(60);
    name.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return QStringLiteral("application_name='%1' ").arg(name);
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

namespace {

// "yyyy-MM-dd HH:mm:ss", with ".zzz" when asked, written digit by digit: the locale's formatter
// costs more than the statement for the dates a posting binds. Other years go the long way.
QString wallClockText(const QDateTime &at, bool millis)
{
    const QDate day = at.date();
    const QTime time = at.time();
    if (day.year() < 1 || day.year() > 9999 || !time.isValid())
        return at.toString(millis ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                  : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text(millis ? 23 : 19, Qt::Uninitialized);
    QChar *out = text.data();
    auto put = [&out](int value, int digits) {
        for (int i = digits - 1; i >= 0; --i, value /= 10)
            out[i] = QChar(u'0' + value % 10);
        out += digits;
    };
    auto sep = [&out](char16_t c) { *out++ = QChar(c); };
    put(day.year(), 4);
    sep(u'-');
    put(day.month(), 2);
    sep(u'-');
    put(day.day(), 2);
    sep(u' ');
    put(time.hour(), 2);
    sep(u':');
    put(time.minute(), 2);
    sep(u':');
    put(time.second(), 2);
    if (millis) {
        sep(u'.');
        put(time.msec(), 3);
    }
    return text;
}

// "yyyy-MM-dd", likewise.
QString isoDayText(const QDate &day)
{
    if (day.year() < 1 || day.year() > 9999)
        return day.toString(Qt::ISODate);
    QString text(10, Qt::Uninitialized);
    QChar *out = text.data();
    for (const auto &[value, at, digits] :
         {std::tuple {day.year(), 0, 4}, {day.month(), 5, 2}, {day.day(), 8, 2}})
        for (int i = digits - 1, v = value; i >= 0; --i, v /= 10)
            out[at + i] = QChar(u'0' + v % 10);
    out[4] = out[7] = QChar(u'-');
    return text;
}

} // namespace

QVariant Database::bindable(const QVariant &value, QString *error) const
{
    if (!value.isValid())
        return QVariant(QMetaType::fromType<QString>());
    if (value.metaType() == QMetaType::fromType<Money>()) {
        const Money m = value.value<Money>();
        if (engine() == Engine::SQLite) {
            const qint64 limit = dialect().moneyLimitUnits();
            if (limit > 0 && (m.units() > limit || m.units() < -limit)) {
                if (error)
                    *error = sqliteLimitMessage(false);
                return {};
            }
            return m.toDouble();
        }
        return m.toPlainString();
    }
    if (engine() == Engine::SQLite) {
        switch (value.typeId()) {
        case QMetaType::QDate:
            return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(isoDayText(*static_cast<const QDate *>(value.constData())));
        case QMetaType::QDateTime:
            return value.isNull() ? QVariant(QMetaType::fromType<QString>())
                                  : QVariant(wallClockText(value.toDateTime(), false));
        case QMetaType::Bool:
            return value.toBool() ? 1 : 0;
        default:
            break;
        }
    } else if (value.typeId() == QMetaType::Bool) {
        return value.toBool() ? 1 : 0;
    } else if (value.typeId() == QMetaType::QDateTime && !value.isNull()) {
        // The driver would send UTC; the columns hold the wall-clock time as entered.
        return wallClockText(value.toDateTime(), true);
    }
    return value;
}

namespace {

// Binds every value; false with the reason when one cannot be stored.
bool bindAll(QSqlQuery &q, const QVariantList &params, const Database &db, QString *error)
{
    for (int i = 0; i < params.size(); ++i) {
        QString refused;
        const QVariant v = db.bindable(params[i], &refused);
        if (!refused.isEmpty()) {
            *error = refused;
            return false;
        }
        q.bindValue(i, v);
    }
    return true;
}

} // namespace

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
                out.value = Impl::directValue(stmt, 0);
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
                row << Impl::directValue(stmt, i);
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

namespace {

const schema::Table *declaredTable(const QString &name)
{
    return schema::catalog().find(name);
}

QString undeclaredTable(const QString &name)
{
    return QStringLiteral("%1 tablosu tanımlı değil.").arg(name);
}

// The declared spelling of each name, or the reason one is not a column of the table.
bool declaredNames(const schema::Table &table, const QStringList &names, QStringList *out, QString *error)
{
    for (const QString &n : names) {
        const schema::Column *c = table.column(n);
        if (!c) {
            *error = QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(table.name, n);
            return false;
        }
        *out << c->name;
    }
    return true;
}

QString quotedList(const Dialect &d, const QStringList &names, const QString &suffix, const QString &glue)
{
    QStringList out;
    for (const QString &n : names)
        out << d.quote(n) + suffix;
    return out.join(glue);
}

} // namespace

ExecResult Database::insertRow(const QString &table, const QVariantMap &row, Fit fit) const
{
    if (const schema::Table *t = declaredTable(table))
        return insertRow(*t, row, fit);
    ExecResult r;
    r.error = undeclaredTable(table);
    if (d)
        d->failed(QStringLiteral("INSERT INTO ") + table, &r.error);
    return r;
}

ExecResult Database::insertRow(const schema::Table &table, const QVariantMap &row, Fit fit) const
{
    ExecResult r;
    if (!isOpen()) {
        r.error = QStringLiteral("Veritabanı bağlantısı açık değil.");
        return r;
    }
    const QStringList columns = row.keys();
    const size_t key = insertKey(table.name, columns);
    const InsertText *shape = nullptr;
    for (auto it = d->insertShapes.constFind(key); it != d->insertShapes.cend() && it.key() == key; ++it)
        if (it->table == table.name && it->columns == columns) {
            shape = &*it;
            break;
        }
    if (!shape) {
        const std::optional<InsertText> made = composeInsert(dialect(), table, columns);
        if (!made) {
            QStringList names;
            if (row.isEmpty() || !declaredNames(table, columns, &names, &r.error)) {
                if (r.error.isEmpty())
                    r.error = QStringLiteral("%1 tablosuna boş satır yazılamaz.").arg(table.name);
            }
            d->failed(QStringLiteral("INSERT INTO ") + dialect().quote(table.name), &r.error);
            return r;
        }
        shape = &*d->insertShapes.insert(key, *made);
    }
    QVariantList values = row.values();
    if (fit == Fit::CutTexts)
        cutTexts(&values, shape->widths);
    // A copy: the statement may change the schema and with it the shapes.
    return exec(QString(shape->sql), values);
}

ExecResult Database::updateRow(const QString &table, const QVariantMap &row, const QVariantMap &key) const
{
    if (const schema::Table *t = declaredTable(table))
        return updateRow(*t, row, key);
    ExecResult r;
    r.error = undeclaredTable(table);
    if (d)
        d->failed(QStringLiteral("UPDATE ") + table, &r.error);
    return r;
}

ExecResult Database::updateRow(const schema::Table &table, const QVariantMap &row,
                               const QVariantMap &key) const
{
    ExecResult r;
    QStringList names, keyNames;
    const Dialect &dl = dialect();
    const QString head = QStringLiteral("UPDATE ") + dl.quote(table.name);
    if (!isOpen()) {
        r.error = QStringLiteral("Veritabanı bağlantısı açık değil.");
        return r;
    }
    // A key is required: an update without one would rewrite every row.
    if (row.isEmpty() || key.isEmpty() || !declaredNames(table, row.keys(), &names, &r.error)
        || !declaredNames(table, key.keys(), &keyNames, &r.error)) {
        if (r.error.isEmpty())
            r.error = QStringLiteral("%1 tablosunda güncellenecek satır belirsiz.").arg(table.name);
        d->failed(head, &r.error);
        return r;
    }
    return exec(head + QStringLiteral(" SET ")
                    + quotedList(dl, names, QStringLiteral(" = ?"), QStringLiteral(", "))
                    + QStringLiteral(" WHERE ")
                    + quotedList(dl, keyNames, QStringLiteral(" = ?"), QStringLiteral(" AND ")),
                row.values() + key.values());
}

NamedRow Database::selectRow(const QString &table, const QVariantMap &key, const QStringList &columns) const
{
    if (const schema::Table *t = declaredTable(table))
        return selectRow(*t, key, columns);
    NamedRow r;
    r.error = undeclaredTable(table);
    if (d)
        d->failed(QStringLiteral("SELECT FROM ") + table, &r.error);
    return r;
}

NamedRow Database::selectRow(const schema::Table &table, const QVariantMap &key,
                             const QStringList &columns) const
{
    NamedRow r;
    QStringList names, keyNames;
    const Dialect &dl = dialect();
    if (!isOpen()) {
        r.error = QStringLiteral("Veritabanı bağlantısı açık değil.");
        return r;
    }
    if (!declaredNames(table, columns.isEmpty() ? table.columnNames() : columns, &names, &r.error)
        || !declaredNames(table, key.keys(), &keyNames, &r.error)) {
        d->failed(QStringLiteral("SELECT FROM ") + dl.quote(table.name), &r.error);
        return r;
    }
    QString sql = QStringLiteral("SELECT ") + quotedList(dl, names, {}, QStringLiteral(", "))
        + QStringLiteral(" FROM ") + dl.quote(table.name);
    if (!keyNames.isEmpty())
        sql += QStringLiteral(" WHERE ")
            + quotedList(dl, keyNames, QStringLiteral(" = ?"), QStringLiteral(" AND "));
    const Rows found = rows(sql + QStringLiteral(" LIMIT 1"), key.values());
    r.error = found.error;
    if (found.isEmpty())
        return r;
    r.found = true;
    for (int i = 0; i < names.size(); ++i) {
        const QVariant v = found.first().value(i);
        // Amounts come back exact, as Money.
        if (table.column(names[i])->type.type == ColumnType::Money && !v.isNull())
            r.values.insert(names[i], QVariant::fromValue(ToMoney(v)));
        else
            r.values.insert(names[i], v);
    }
    return r;
}

namespace {

enum class SavepointVerb { Set, Release, RollBackTo };

// The savepoint statements of the first levels, composed once: every nested save runs two.
QString savepointText(SavepointVerb verb, int level)
{
    static const char *const heads[] = {"SAVEPOINT sp", "RELEASE SAVEPOINT sp", "ROLLBACK TO SAVEPOINT sp"};
    constexpr int composed = 16;
    static const auto texts = [] {
        std::array<QStringList, 3> t;
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < composed; ++i)
                t[v] << QString::fromLatin1(heads[v]) + QString::number(i);
        return t;
    }();
    const int v = int(verb);
    return level >= 0 && level < composed ? texts[v].at(level)
                                          : QString::fromLatin1(heads[v]) + QString::number(level);
}

} // namespace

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

namespace {

// Names of prepared transactions go into the statement text; ours are plain.
bool plainName(const QString &gid)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9:/_.-]{1,200}$"));
    return plain.match(gid).hasMatch();
}

} // namespace

ExecResult Database::prepareTransaction(const QString &gid) const
{
    ExecResult r;
    if (!isOpen() || d->depth != 1 || engine() != Engine::PostgreSQL || !plainName(gid)) {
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

Transaction::Transaction(const Database &db)
    : m_db(db)
{
    m_active = m_db.begin();
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_db.commit();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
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

DrawnNumbers drawNumbers(const Database &db, const QList<QPair<QString, int>> &counters, const QString &table)
{
    DrawnNumbers out;
    if (counters.isEmpty())
        return out;
    QStringList names {table};
    QVariantList steps;
    for (const auto &[counter, step] : counters) {
        names << counter;
        steps << step;
    }
    // Composed once for each set of counters: every posting draws.
    QString sql = db.d ? db.d->drawTexts.value(names) : QString();
    if (sql.isEmpty()) {
        const schema::Table *kno = schema::catalog().find(table);
        const Dialect &dl = db.dialect();
        QStringList sets, returned;
        if (!kno)
            out.error = QStringLiteral("%1 sayaç tablosu tanımlı değil.").arg(table);
        for (const QString &counter : names.mid(1)) {
            if (!kno)
                break;
            const schema::Column *c = kno->column(counter);
            if (!c) {
                out.error = QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(table, counter);
                break;
            }
            // A table made again starts each counter past the numbers in the places it declares.
            if (!schema::declaredCounter(table, counter)) {
                out.error = QStringLiteral("%1 tablosunun %2 sayacının numaralarının yazıldığı yerler "
                                           "tanımlı değil; numara alınamaz.")
                                .arg(table, counter);
                break;
            }
            sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(dl.quote(c->name));
            returned << dl.quote(c->name);
        }
        sql = QStringLiteral("UPDATE %1 SET ").arg(dl.quote(table)) + sets.join(QStringLiteral(", "))
            + QStringLiteral(" RETURNING ") + returned.join(QStringLiteral(", "));
        if (out.error.isEmpty() && db.d)
            db.d->drawTexts.insert(names, sql);
    }
    if (out.error.isEmpty() && db.transactionDepth() == 0)
        out.error = QStringLiteral("Numaralar yalnız kaydın kendi işlemi içinde alınabilir.");
    if (!out.error.isEmpty()) {
        if (db.d)
            db.d->failed(sql, &out.error);
        return out;
    }
    const Rows rows = db.rows(sql, steps);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    if (rows.size() != 1) {
        out.error = rows.isEmpty()
            ? QStringLiteral("Numara sayaçları (%1) bulunamadı! Kayıt yapılamadı.").arg(table)
            : QStringLiteral("Numara sayaçları (%1) birden çok satırda! Kayıt yapılamadı.").arg(table);
        // The save must not go on even when its caller forgets to look.
        db.d->failed(sql, &out.error);
        return out;
    }
    // A number the column cannot keep would come back as another, or as 0: the save stops
    // instead, naming the counter.
    const qint64 largest = schema::largestCounterNumber(db);
    for (int i = 0; i < counters.size(); ++i) {
        const QVariant &v = rows.first().value(i);
        const std::optional<Money> m = Money::fromVariant(v);
        const qint64 n = m ? m->wholePart() : 0;
        if (counters[i].second > 0 && (!m || n > largest || n < counters[i].second)) {
            out.error = (!m || n > largest)
                ? QStringLiteral(
                      "%1 tablosunun %2 sayacı sütununun tutabileceği en büyük numaraya (%3) ulaştı; "
                      "yeni numara alınamaz. Kayıt yapılamadı.")
                      .arg(table, counters[i].first, QString::number(largest))
                : QStringLiteral("%1 tablosunun %2 sayacı geçersiz (%3); numara alınamaz. Kayıt yapılamadı.")
                      .arg(table, counters[i].first, v.toString());
            out.values.clear();
            db.d->failed(sql, &out.error);
            return out;
        }
        out.values << n;
    }
    db.d->numbersDrawn = true;
    if (numberWatch)
        numberWatch->drawn(db, table, counters, out.values);
    return out;
}

namespace {

ExecResult setCounters(const Database &db, const QVariantMap &values, const QString &table, bool onlyRaise)
{
    ExecResult out;
    const schema::Table *counters = schema::isCounterTable(table) ? schema::catalog().find(table) : nullptr;
    if (!counters)
        out.error = QStringLiteral("%1 sayaç tablosu tanımlı değil.").arg(table);
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); out.error.isEmpty() && it != values.cend(); ++it) {
        const schema::Column *c = counters->column(it.key());
        if (!c)
            out.error = QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(table, it.key());
        else if (c->type.type == ColumnType::Money && !schema::declaredCounter(table, c->name))
            out.error = QStringLiteral("%1 tablosunun %2 sayacının numaralarının yazıldığı yerler "
                                       "tanımlı değil; numara alınamaz.")
                            .arg(table, c->name);
        else if (onlyRaise && c->type.type == ColumnType::Money) {
            sets << QStringLiteral("%1 = CASE WHEN COALESCE(%1, 0) < ? THEN ? ELSE %1 END")
                        .arg(db.dialect().quote(c->name));
            params << it.value() << it.value();
        } else {
            sets << QStringLiteral("%1 = ?").arg(db.dialect().quote(c->name));
            params << it.value();
        }
    }
    out.ok = out.error.isEmpty();
    if (!out.ok || sets.isEmpty())
        return out;
    return db.exec(QStringLiteral("UPDATE %1 SET ").arg(db.dialect().quote(table))
                       + sets.join(QStringLiteral(", ")),
                   params);
}

} // namespace

ExecResult keepCounters(const Database &db, const QVariantMap &values, const QString &table)
{
    return setCounters(db, values, table, false);
}

ExecResult keepTypedNumbers(const Database &db, const QVariantMap &values, const QString &table)
{
    return setCounters(db, values, table, true);
}

namespace {

// "yyyy-MM-dd" at the start of a stored value, digit by digit: every list reads a date per row.
QDate isoDay(QStringView s)
{
    if (s.size() < 10 || !s[4].isPunct() || !s[7].isPunct())
        return {};
    int parts[3] = {};
    const int from[3] = {0, 5, 8}, width[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p)
        for (int i = from[p]; i < from[p] + width[p]; ++i) {
            if (!s[i].isDigit())
                return {};
            parts[p] = parts[p] * 10 + s[i].digitValue();
        }
    return QDate(parts[0], parts[1], parts[2]);
}

// "HH:mm[:ss[.zzz]]" after the day; midnight when nothing follows it.
QTime isoTime(QStringView s)
{
    if (s.isEmpty())
        return QTime(0, 0);
    int hms[3] = {};
    int at = 0;
    for (int p = 0; p < 3 && at < s.size(); ++p) {
        if (p > 0) {
            if (s[at] != u':')
                return {};
            ++at;
        }
        if (at + 2 > s.size() || !s[at].isDigit() || !s[at + 1].isDigit())
            return {};
        hms[p] = s[at].digitValue() * 10 + s[at + 1].digitValue();
        at += 2;
    }
    int ms = 0;
    if (at < s.size() && (s[at] == u'.' || s[at] == u',')) {
        int scale = 100;
        for (++at; at < s.size() && s[at].isDigit(); ++at, scale /= 10)
            ms += s[at].digitValue() * scale;
    }
    // An offset or anything else after the time is not the program's.
    if (at != s.size())
        return {};
    return QTime(hms[0], hms[1], hms[2], ms);
}

} // namespace

QDate dateOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDate:
        return *static_cast<const QDate *>(value.constData());
    case QMetaType::QDateTime:
        return static_cast<const QDateTime *>(value.constData())->date();
    case QMetaType::QString:
        return isoDay(QStringView(*static_cast<const QString *>(value.constData())).trimmed());
    default:
        return isoDay(value.toString().trimmed());
    }
}

QDateTime dateTimeOf(const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    const QString text = value.toString();
    const QStringView s = QStringView(text).trimmed();
    const QDate day = isoDay(s);
    if (!day.isValid())
        return {};
    QStringView rest = s.mid(10);
    if (!rest.isEmpty() && (rest[0] == u' ' || rest[0] == u'T'))
        rest = rest.mid(1);
    const QTime time = isoTime(rest);
    if (!time.isValid()) {
        // Not the program's own form: as the driver would read it, else the day alone.
        QString spelled = s.toString();
        spelled.replace(QLatin1Char(' '), QLatin1Char('T'));
        QDateTime parsed = QDateTime::fromString(spelled, Qt::ISODateWithMs);
        if (!parsed.isValid())
            parsed = QDateTime::fromString(spelled, Qt::ISODate);
        return parsed.isValid() ? parsed : day.startOfDay();
    }
    // A time the day does not have (a clock put forward) falls to the day's first moment.
    const QDateTime at(day, time);
    return at.isValid() ? at : day.startOfDay();
}

} // namespace zepo

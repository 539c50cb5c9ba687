#include "core/db/database.h"

#include "core/db/database_impl.h"

#include <QScopedValueRollback>

Q_LOGGING_CATEGORY(lcSql, "zepo.sql")

using namespace Qt::StringLiterals;

namespace zepo {

namespace db_parts {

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
// The held table's own box is being shown.
bool tellingHeld = false;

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

TransactionWatch *transactionWatch = nullptr;

} // namespace db_parts

void watchTransactions(TransactionWatch *watch)
{
    transactionWatch = watch;
}

void preparedTransactionEnded(const Database &db, bool committed)
{
    if (transactionWatch)
        transactionWatch->ended(db, committed);
}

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
    if (BackgroundRead::running())
        return;
    const QScopedValueRollback telling(tellingHeld, true);
    LockWaitUser::instance().tellHeld(reason);
}

bool toldAsHeld(const QString &error)
{
    return !error.isEmpty() && toldIn == currentAction() && error == toldReason;
}

bool repeatsHeldTable(const QString &text)
{
    if (BackgroundRead::running()) {
        qCWarning(lcSql).noquote() << "not shown, a background read tells nobody:" << text;
        return true;
    }
    return !tellingHeld && !toldReason.isEmpty() && toldIn == currentAction() && text.contains(toldReason);
}

namespace db_parts {

StatementWatch &statementWatch()
{
    static StatementWatch watch;
    return watch;
}

} // namespace db_parts

void watchStatements(StatementWatch watch)
{
    statementWatch() = std::move(watch);
}

Database::Database() = default;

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
    if (d)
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
    if (transactionWatch && d->depth == 0)
        transactionWatch->ended(*this, true);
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
    if (transactionWatch && d->depth == 0)
        transactionWatch->ended(*this, false);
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
    if (onWindowThread() && !BackgroundRead::running()) {
        // The user chose it in the question's box: a screen's words over it would be a second box.
        toldReason = *error;
        toldIn = currentAction();
        toldLevel = loopLevel();
        endActionWhenIdle();
    }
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

std::unique_ptr<ConnectionCache> &Database::cacheSlot(const void *kind) const
{
    if (d)
        return d->caches[kind];
    // A closed connection keeps nothing from one use to the next.
    static thread_local std::unordered_map<const void *, std::unique_ptr<ConnectionCache>> none;
    std::unique_ptr<ConnectionCache> &slot = none[kind];
    if (slot)
        slot->forget();
    return slot;
}

void Database::markNumbersDrawn() const
{
    if (d)
        d->numbersDrawn = true;
}

} // namespace zepo

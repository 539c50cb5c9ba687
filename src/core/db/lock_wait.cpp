// The waits for tables other sessions hold: a connection's bound, the steps of the user's a held
// table stops, a save waited out, and the user's side the program installs.

#include "core/db/lock_wait.h"

#include "core/db/database_impl.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScopedValueRollback>
#include <QThread>

#include <algorithm>

namespace zepo {

Q_LOGGING_CATEGORY(lcLockWait, "zepo.locks")

namespace {

// Nobody to ask.
class Unattended final : public LockWaitUser
{
public:
    void tellHeld(const QString &reason) override { qCWarning(lcLockWait).noquote() << reason; }
    bool askWaitOn(const QString &question) override
    {
        qCWarning(lcLockWait).noquote() << question << "-- nobody to ask: the save is given up";
        return false;
    }
    WaitEnd waitOn(const QString &, const std::function<bool()> &) override { return WaitEnd::GaveUp; }
    WaitEnd waitOn(const QString &text, const std::function<bool()> &done, int milliseconds) override
    {
        if (done())
            return WaitEnd::Done;
        qCInfo(lcLockWait).noquote() << text;
        QElapsedTimer timer;
        timer.start();
        for (;;) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(100);
            if (done())
                return WaitEnd::Done;
            if (timer.elapsed() >= milliseconds)
                return WaitEnd::TimedOut;
        }
    }
    void showWork(bool shown, const QString &text) override
    {
        if (shown)
            qCInfo(lcLockWait).noquote() << text;
    }
};

std::unique_ptr<LockWaitUser> &installed()
{
    static std::unique_ptr<LockWaitUser> user = std::make_unique<Unattended>();
    return user;
}

thread_local int backgroundReads = 0;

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

// The user has heard `reason` in this step: a screen need not say it again.
void toldInThisStep(const QString &reason)
{
    toldReason = reason;
    toldIn = currentAction();
    toldLevel = loopLevel();
    endActionWhenIdle();
}

// How long each look of the wait window waits for the holder: short, so that it stays painted.
constexpr int lookMilliseconds = 100;

} // namespace

LockWaitUser &LockWaitUser::instance()
{
    return *installed();
}

std::unique_ptr<LockWaitUser> LockWaitUser::install(std::unique_ptr<LockWaitUser> user)
{
    std::swap(installed(), user);
    return user;
}

int backgroundWaitMilliseconds()
{
    return std::min(250, tableWaitMilliseconds());
}

BackgroundRead::BackgroundRead(const Database &db)
    : m_bound(db, BoundedLockWait::After::Stop, backgroundWaitMilliseconds())
{
    ++backgroundReads;
}

BackgroundRead::~BackgroundRead()
{
    --backgroundReads;
}

bool BackgroundRead::running()
{
    return backgroundReads > 0;
}

int tableWaitMilliseconds()
{
    // An hour at most: a bound is for a look, not for work that waits its turn.
    return waitSettingMilliseconds(QStringLiteral("Kilit_Bekleme"), 10000, 3600 * 1000);
}

QString LockWaitState::refusedAtOnce() const
{
    if (!heldReason.isEmpty())
        return heldReason;
    if (!actionHeld.isEmpty() && actionHeldIn == currentAction() && loopLevel() <= actionHeldLevel)
        return actionHeld;
    return {};
}

void LockWaitState::heldForThisAction(const QString &reason)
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

void Database::setLockWait(std::optional<int> milliseconds) const
{
    if (!isOpen())
        return;
    d->lockWait.heldReason.clear();
    if (milliseconds)
        waitAtMost(*milliseconds);
    else
        resetLockWait();
    d->lockWait.bound = milliseconds;
}

void Database::waitAtMost(int milliseconds) const
{
    if (engine() == Engine::SQLite)
        sqlite3_busy_timeout(d->identity.handle, milliseconds);
    else
        scalar(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', ?, false)"),
               {QStringLiteral("%1ms").arg(milliseconds)});
}

void Database::resetLockWait() const
{
    waitAtMost(d->lockWait.ownWait);
}

void Database::stopAfterHeld(bool stop) const
{
    if (d)
        d->lockWait.stopAfterHeld = stop;
}

QString Database::heldReason() const
{
    return d ? d->refusedAtOnce({}) : QString();
}

RefusalKind Database::lastFailure() const
{
    return d ? d->lockWait.failedBy : RefusalKind::None;
}

std::optional<int> Database::lockWait() const
{
    return d ? d->lockWait.bound : std::nullopt;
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

bool Database::waitOutHolder(QString *error, const std::function<bool(QString *)> &again) const
{
    const bool sqlite = engine() == Engine::SQLite;
    // A PostgreSQL transaction that failed is over; one that has only read is begun again as it
    // was, and what it read is read anew by its next statements as it would have been.
    const bool fromItsStart = sqlite || !d->transaction.holdsRows;
    const auto rawExec = [&](const QString &sql) {
        QSqlQuery q(d->identity.db);
        const Watched watched(sql);
        return q.exec(sql);
    };
    if (!sqlite && fromItsStart)
        rawExec(QStringLiteral("ROLLBACK"));
    const auto said = [&](const QString &then) {
        return tablesHeldReason(d->identity.server, d->identity.name, d->lockWait.backendPid,
                                d->lockWait.wait(), then);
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
            outcome = d->identity.db.lastError().text();
            return true;
        }
        for (int level = 1; !sqlite && level < d->transaction.depth; ++level)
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
        while (!look(d->lockWait.wait()))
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
    // The user chose it in the question's box: a screen's words over it would be a second box.
    if (onWindowThread() && !BackgroundRead::running())
        toldInThisStep(*error);
    // The server holds no transaction now: nothing of the save may run on its own.
    if (!sqlite)
        d->transaction.giveUp(*error);
    return false;
}

} // namespace zepo

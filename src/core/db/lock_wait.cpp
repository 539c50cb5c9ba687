#include "core/db/lock_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLoggingCategory>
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

} // namespace zepo

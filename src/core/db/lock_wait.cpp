#include "core/db/lock_wait.h"

#include "core/dialogs.h"

#include <QLoggingCategory>

#include <algorithm>
#include <limits>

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
};

class Boxes final : public LockWaitUser
{
public:
    void tellHeld(const QString &reason) override { say(reason, Icon::Critical, QStringLiteral("UYARI")); }
    bool askWaitOn(const QString &question) override { return askYes(question, Answer::Yes); }
    WaitEnd waitOn(const QString &text, const std::function<bool()> &done) override
    {
        return services().waitUntil(text, done, std::numeric_limits<int>::max());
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

std::unique_ptr<LockWaitUser> boxesLockWaitUser()
{
    return std::make_unique<Boxes>();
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

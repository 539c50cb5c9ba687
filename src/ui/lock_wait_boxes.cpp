#include "ui/lock_wait_boxes.h"

#include "core/dialogs.h"
#include "core/services.h"

#include <limits>

namespace zepo {

namespace {

class Boxes final : public LockWaitUser
{
public:
    void tellHeld(const QString &reason) override { say(reason, Icon::Critical, QStringLiteral("UYARI")); }
    bool askWaitOn(const QString &question) override { return askYes(question, Answer::Yes); }
    WaitEnd waitOn(const QString &text, const std::function<bool()> &done) override
    {
        return services().waitUntil(text, done, std::numeric_limits<int>::max());
    }
    WaitEnd waitOn(const QString &text, const std::function<bool()> &done, int milliseconds) override
    {
        return services().waitUntil(text, done, milliseconds);
    }
    void showWork(bool shown, const QString &text) override { services().waitWindow(shown, text); }
};

} // namespace

std::unique_ptr<LockWaitUser> boxesLockWaitUser()
{
    return std::make_unique<Boxes>();
}

} // namespace zepo

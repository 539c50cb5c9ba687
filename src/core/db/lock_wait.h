// The user's side of a table another session holds: what is told and asked, and how long the
// program's own reads wait. Installed by the program at its start as the dialogs are (ui/lock_wait_boxes.h),
// so that the database layer opens no box itself.
#pragma once

#include "core/db/database.h"
#include "core/services.h"

#include <functional>
#include <memory>

namespace zepo {

class LockWaitUser
{
public:
    virtual ~LockWaitUser() = default;
    // A step of the user's ended on a table held past the bound: said once a step.
    virtual void tellHeld(const QString &reason) = 0;
    // A save held past the bound: whether the user waits on for the holder (Yes by default).
    virtual bool askWaitOn(const QString &question) = 0;
    // The window that waits until `done`, asked again every moment, with a way to give up.
    virtual WaitEnd waitOn(const QString &text, const std::function<bool()> &done) = 0;
    // The same, `milliseconds` at most: TimedOut once they pass. `done` is asked once before anything
    // is shown.
    virtual WaitEnd waitOn(const QString &text, const std::function<bool()> &done, int milliseconds) = 0;
    // The wait window over long work of the layer's own, such as the check of a file after an unclean
    // end, saying what is done (shown true), or taken away (false).
    virtual void showWork(bool shown, const QString &text) = 0;

    // The one in force; before one is installed nobody is asked: a held table is written to the log,
    // a held save is given up and a bounded wait waits its bound out with no window.
    static LockWaitUser &instance();
    // Replaces it; returns the previous one.
    static std::unique_ptr<LockWaitUser> install(std::unique_ptr<LockWaitUser> user);
};

// How long the program's own reads wait for a table another session holds, where no user asked for
// them: a timer's poll, a refresh. Nobody waits on such a read, so it waits at most a short bound of
// its own, tells nobody of the table held and is tried again at its next tick: no box comes from a
// timer. A fraction of a second, or the session's own bound where Kilit_Bekleme gives a shorter one.
int backgroundWaitMilliseconds();

// Bounds the waits of `db` to backgroundWaitMilliseconds() for its own life. A statement whose wait
// ends fails with its reason and is told to nobody; the statements after it fail at once; a save
// held meanwhile is given up without a question.
class BackgroundRead
{
public:
    explicit BackgroundRead(const Database &db);
    ~BackgroundRead();
    BackgroundRead(const BackgroundRead &) = delete;
    BackgroundRead &operator=(const BackgroundRead &) = delete;
    // Whether one is alive on this thread.
    static bool running();

private:
    BoundedLockWait m_bound;
};

} // namespace zepo

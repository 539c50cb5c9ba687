// The set-ups of one server kept apart.
#pragma once

#include "core/db/database.h"

#include <QString>

#include <memory>

namespace zepo {

class FileLock;

struct ServerSpec;

// How long a first start waits for another's set-up of the same server to end: "Kurulum_Bekleme"
// of ayar.ini in seconds (a fraction too), five minutes where it gives none.
int setUpWaitMilliseconds();

// Keeps the set-ups of one server apart: a first start at a second workstation waits while another
// sets the server up, and then finds what that one made. The wait says at once who sets the server
// up, in a window that stays painted and lets the user give up. On PostgreSQL a session lock, on
// SQLite the operating system's lock on a file beside the databases; both end with the process that
// holds them, a killed one too, whatever the file holds.
class SetUpLock
{
public:
    explicit SetUpLock(const ServerSpec &server);
    ~SetUpLock();
    SetUpLock(const SetUpLock &) = delete;
    SetUpLock &operator=(const SetUpLock &) = delete;
    // Empty once the lock is held, or where the server gives no place for one; otherwise why the
    // set-up does not go on.
    const QString &refusal() const { return m_refusal; }
    // Lets the next set-up in: once the work is done, before anything waits for a person.
    void release();

private:
    bool tryTake();
    // Who holds the lock now, as the messages name them; empty where that cannot be seen.
    QString holder();
    QString terminateAdvice() const;

    Database m_session;
    std::unique_ptr<FileLock> m_file;
    QString m_refusal;
    int m_holderPid = 0;
};

} // namespace zepo

// The set-ups of one server kept apart.
#pragma once

#include "core/db/database.h"
#include "core/db/server.h"

#include <QString>

#include <memory>

namespace zepo {

class FileLock;

// How long a first start waits for another's set-up of the same server to end: "Kurulum_Bekleme"
// of ayar.ini in seconds (a fraction too), five minutes where it gives none.
int setUpWaitMilliseconds();

// Opens a database a start or a new firm has just made. A pool in front of the server (PgBouncer)
// that saw a login to its name fail before it was made lets none in for a while: a login nobody
// answers is tried again behind the wait window for a bounded time, and where it still fails the
// reason says to start the program again, not to look at the network.
Database openJustMade(const ServerSpec &server, const QString &name, QString *error = nullptr,
                      Database::For purpose = Database::For::Use);

// Keeps the set-ups of one server apart: a first start at a second workstation waits while another
// sets the server up, and then finds what that one made; the table update (F2) takes the same lock.
// The wait says at once who holds it, in a window that stays painted and lets the user give up. On
// PostgreSQL a session lock, taken in every database of the server where any workstation may take it:
// the server's own where the role may enter it, and the master database once it exists, whichever
// databases a workstation's role may enter. On SQLite the operating system's lock on a file beside the
// databases. Both end with the process that holds them, a killed one too, whatever the file holds.
class SetUpLock
{
public:
    enum class For { SetUp, Update };
    explicit SetUpLock(const ServerSpec &server, For purpose = For::SetUp);
    ~SetUpLock();
    SetUpLock(const SetUpLock &) = delete;
    SetUpLock &operator=(const SetUpLock &) = delete;
    // Empty once the lock is held, or where the server gives no place for one; otherwise why the
    // work does not go on.
    const QString &refusal() const { return m_refusal; }
    // Takes the lock in the master database too, once the set-up has made it, waiting as the
    // constructor does; false with the refusal where it could not.
    bool holdInMaster();
    // Lets the next set-up in: once the work is done, before anything waits for a person.
    void release();

private:
    void acquire();
    bool tryTake();
    // Who holds the lock now, as the messages name them; empty where that cannot be seen.
    QString holder();
    QString terminateAdvice() const;

    ServerSpec m_server;
    For m_purpose;
    // The sessions holding the lock, a database each; the one where it was last refused first.
    QList<Database> m_sessions;
    int m_refusedAt = 0;
    std::unique_ptr<FileLock> m_file;
    QString m_refusal;
    int m_holderPid = 0;
};

} // namespace zepo

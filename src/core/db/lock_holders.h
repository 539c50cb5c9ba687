// Who holds what a session of the program waits for: tables, or the set-up's own lock.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

namespace zepo {

class Database;
struct ServerSpec;

// A server session as pg_stat_activity shows it to the program's role.
struct HoldingSession
{
    int pid = 0;
    QString table; // the table it holds, where it holds one
    QString address; // where it came from; empty where the server does not show it
    bool bySocket = false; // it came through the server's own socket
    QString program;
    QString user;
    QDateTime since; // its transaction's start, else its connection's
    // Where the server does not show `since` (another role's session): when the wait for it began,
    // which it held already.
    QDateTime heldBefore;
    // It holds nothing yet but waits, ahead of whoever comes after it, to take the table whole or
    // for writing alone (a VACUUM FULL, an ALTER TABLE behind a long report): what it runs, where the
    // server shows it.
    bool queued = false;
    QString command;
    // "192.168.1.5 adresinden psql (kullanıcı postgres, oturum 4711), 18.12.2026 04:31:12'den beri"
    QString described() const;
};

// The sessions `lookup` sees in pg_locks joined with pg_stat_activity as `condition` (on the lock
// `l`) picks, with `values` bound to it, others than `lookup`'s own and than `excludedPid`: those
// holding a lock, then those queued for a table's lock that keeps others out.
QList<HoldingSession> holdingSessions(const Database &lookup, const QString &condition,
                                      const QVariantList &values, int excludedPid = 0);

// Why a statement of database `database` on `server` failed after waiting `waitedMs` for a lock:
// the tables other sessions hold there, each with who holds it and since when, and then `then`,
// to try again when that work ends where none is given. `waitingPid` is the session that waited
// (its own locks are no holders).
QString tablesHeldReason(const ServerSpec &server, const QString &database, int waitingPid, int waitedMs,
                         const QString &then = {});

// The tables `holders` hold, each with who holds it and since when, after a wait of `waitedMs`, and
// `then`, to try again when that work ends where none is given. `holders` is not empty.
QString tablesHeldSaid(const QList<HoldingSession> &holders, int waitedMs, const QString &then = {});

// Whether a failed statement's reason is that it gave up waiting for a lock.
bool isLockWaitEnd(const QString &reason);

// Seconds as the messages say them: "10", "0,5".
QString secondsSaid(int milliseconds);

} // namespace zepo

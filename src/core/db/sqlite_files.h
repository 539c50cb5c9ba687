// Which SQLite database files this process has open. SQLite keeps one set of POSIX locks for each
// file and process, and closing any descriptor of the file drops them all: while a connection of
// this process has a file open, nothing else here opens it, its -wal or its -shm by hand.
#pragma once

#include <QList>
#include <QRecursiveMutex>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace zepo {

// Held while a file is looked at by hand, while a connection to it is opened and while one lets go
// of it: a look never runs beside a connection being made or closed.
QRecursiveMutex &sqliteFilesLock();

// Whether a connection of this process has the file at `path` open, by the file itself (device and
// inode), not by the spelling of its path.
bool sqliteFileHeld(const QString &path);

// How many connections of this process have the file at `path` open.
int sqliteFileConnections(const QString &path);

// Marks the file at `path` held for as long as it lives; made once the connection is open and let
// go after it is closed.
class SqliteFileHold
{
public:
    SqliteFileHold() = default;
    explicit SqliteFileHold(const QString &path);
    SqliteFileHold(SqliteFileHold &&other) noexcept
        : m_id(std::exchange(other.m_id, std::nullopt))
    {
    }
    SqliteFileHold &operator=(SqliteFileHold &&other) noexcept;
    ~SqliteFileHold();

private:
    std::optional<std::pair<quint64, quint64>> m_id;
};

// Another process holding SQLite's locks on a database file or its -shm, as the kernel names it.
struct SqliteFileHolder
{
    qint64 pid = 0; // 0 where the kernel gives no number: a lock of another computer or an OFD lock
    QString program;
};

// Who holds the SQLite file at `path`, asked of the kernel on the file itself: whether another process
// holds SQLite's lock bytes on it or on its -shm (every connection in WAL mode keeps a read lock on
// both while it is open). A file this process holds is asked on a descriptor SQLite already has open,
// never a new one, whose closing would drop this process's locks.
struct SqliteFileLook
{
    bool thisProcess = false;
    bool unknown = false; // the kernel could not be asked: another may hold it
    std::optional<SqliteFileHolder> another;
    bool anotherMay() const { return unknown || another.has_value(); }
};
// `WalWriter`: only the write lock of the WAL, the first lock byte of the -shm.
enum class SqliteLocks { Any, WalWriter };
SqliteFileLook lookAtSqliteFile(const QString &path, SqliteLocks which = SqliteLocks::Any);

// The other process of a look, for the user: "zepo (işlem numarası 4711)".
QString holderSaid(const SqliteFileLook &look);

// Why a second connection to `path` is not opened, where this process holds a file of that name but
// the path now names another file (a backup put in its place); empty where it may be opened.
QString replacedUnderHeldFileRefusal(const QString &path);

// The rows of `sql` (each column as text) read from the SQLite file at `path` as a copy kept is read:
// immutable, without a lock, a journal or a byte written into it or beside it. Unset where it could
// not be read.
std::optional<QList<QStringList>> readKeptSqliteFile(const QString &path, const QString &sql);

} // namespace zepo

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

// The rows of `sql` (each column as text) read from the SQLite file at `path` as a copy kept is read:
// immutable, without a lock, a journal or a byte written into it or beside it. Unset where it could
// not be read.
std::optional<QList<QStringList>> readKeptSqliteFile(const QString &path, const QString &sql);

} // namespace zepo

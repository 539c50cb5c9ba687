// A lock on a file that the operating system holds for the process and lets go of when the process
// ends, killed or cut off by a power cut, whatever the file holds.
#pragma once

#include <QList>
#include <QString>

namespace zepo {

class FileLock
{
public:
    explicit FileLock(const QString &path);
    ~FileLock();
    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    // Takes the lock where nobody holds it, without waiting; true once held. The file is made where
    // missing, and once held it says who holds it: this process's number and computer.
    bool tryLock();
    void unlock();
    bool isLocked() const { return m_locked; }
    // Why the file could not be opened; empty where it was.
    const QString &error() const { return m_error; }
    // The process number the file names, the holder's once someone holds it; 0 where none.
    qint64 namedProcess() const;

private:
    QString m_path;
    QString m_error;
    bool m_locked = false;
#ifdef Q_OS_WIN
    void *m_handle = nullptr;
#else
    int m_fd = -1;
#endif
};

// The processes of this computer that hold SQLite's write lock on the database `file` (in WAL
// mode, the first lock byte of its shared-memory file), each with the name of its program, as the
// kernel answers on the file; asked once the lock was found held. None where it does not say.
struct LockingProcess
{
    qint64 pid = 0;
    QString program;
};
QList<LockingProcess> sqliteWriters(const QString &file);

} // namespace zepo

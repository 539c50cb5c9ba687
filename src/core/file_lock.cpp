#include "core/file_lock.h"

#include "core/db/server.h"

#include <QCoreApplication>
#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#ifdef Q_OS_LINUX
#include <sys/sysmacros.h>
#endif
#include <unistd.h>
#endif

namespace zepo {

FileLock::FileLock(const QString &path)
    : m_path(path)
{
}

FileLock::~FileLock()
{
    unlock();
}

namespace {
QByteArray holderText()
{
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' + computerName().toUtf8() + '\n';
}
} // namespace

#ifdef Q_OS_WIN

constexpr DWORD lockedByte = 0x7FFFFFF0;

bool FileLock::tryLock()
{
    if (m_locked)
        return true;
    if (!m_handle) {
        HANDLE h
            = CreateFileW(reinterpret_cast<const wchar_t *>(m_path.utf16()), GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h == INVALID_HANDLE_VALUE) {
            m_error = QStringLiteral("%1 açılamadı (hata %2)").arg(m_path).arg(GetLastError());
            return false;
        }
        m_handle = h;
    }
    // A byte far past the text: a locked range cannot be read, and those who wait read the text.
    OVERLAPPED at {};
    at.Offset = lockedByte;
    if (!LockFileEx(static_cast<HANDLE>(m_handle), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1,
                    0, &at))
        return false;
    m_locked = true;
    const QByteArray text = holderText();
    DWORD written = 0;
    SetFilePointer(static_cast<HANDLE>(m_handle), 0, nullptr, FILE_BEGIN);
    WriteFile(static_cast<HANDLE>(m_handle), text.constData(), DWORD(text.size()), &written, nullptr);
    SetEndOfFile(static_cast<HANDLE>(m_handle));
    FlushFileBuffers(static_cast<HANDLE>(m_handle));
    return true;
}

void FileLock::unlock()
{
    if (!m_handle)
        return;
    if (m_locked) {
        OVERLAPPED at {};
        at.Offset = lockedByte;
        UnlockFileEx(static_cast<HANDLE>(m_handle), 0, 1, 0, &at);
    }
    CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
    m_locked = false;
}

#else

bool FileLock::tryLock()
{
    if (m_locked)
        return true;
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
        if (m_fd < 0) {
            m_error = QStringLiteral("%1 açılamadı: %2")
                          .arg(m_path, QString::fromLocal8Bit(std::strerror(errno)));
            return false;
        }
    }
    if (::flock(m_fd, LOCK_EX | LOCK_NB) != 0)
        return false;
    m_locked = true;
    const QByteArray text = holderText();
    if (::ftruncate(m_fd, 0) == 0 && ::pwrite(m_fd, text.constData(), size_t(text.size()), 0) == text.size())
        ::fsync(m_fd);
    return true;
}

void FileLock::unlock()
{
    if (m_fd < 0)
        return;
    // Closing lets go of the lock.
    ::close(m_fd);
    m_fd = -1;
    m_locked = false;
}

#endif

QList<LockingProcess> sqliteWriters(const QString &file)
{
    QList<LockingProcess> found;
#ifdef Q_OS_LINUX
    struct stat shm
    {
    };
    if (::stat(QFile::encodeName(file + QStringLiteral("-shm")).constData(), &shm) != 0)
        return found;
    // "1: POSIX  ADVISORY  WRITE 4711 08:02:131074 120 120": SQLite's write lock of the WAL.
    const QString device = QStringLiteral("%1:%2:%3")
                               .arg(major(shm.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(minor(shm.st_dev), 2, 16, QLatin1Char('0'))
                               .arg(quint64(shm.st_ino));
    QFile locks(QStringLiteral("/proc/locks"));
    if (!locks.open(QIODevice::ReadOnly))
        return found;
    for (const QByteArray &line : locks.readAll().split('\n')) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() < 8 || f[1] != "POSIX" || f[3] != "WRITE" || f[5] != device.toLatin1() || f[6] != "120")
            continue;
        LockingProcess p;
        p.pid = f[4].toLongLong();
        QFile comm(QStringLiteral("/proc/%1/comm").arg(p.pid));
        if (comm.open(QIODevice::ReadOnly))
            p.program = QString::fromLocal8Bit(comm.readAll().trimmed());
        found << p;
    }
#else
    Q_UNUSED(file);
#endif
    return found;
}

qint64 FileLock::namedProcess() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine().trimmed().toLongLong();
}

} // namespace zepo

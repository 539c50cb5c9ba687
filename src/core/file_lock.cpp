#include "core/file_lock.h"

#include "core/db/server.h"
#include "core/db/sqlite_files.h"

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
    const SqliteFileLook look = lookAtSqliteFile(file, SqliteLocks::WalWriter);
    // Asked once SQLite found the lock held: where no other process holds it, another connection
    // of this program does.
    if (look.thisProcess && !look.anotherMay())
        return {LockingProcess {QCoreApplication::applicationPid(), QCoreApplication::applicationName()}};
    if (!look.another || look.another->pid <= 0)
        return {};
    return {LockingProcess {look.another->pid, look.another->program}};
}

qint64 FileLock::namedProcess() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return file.readLine().trimmed().toLongLong();
}

} // namespace zepo

#include "core/db/sqlite_files.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

#include <sqlite3.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#ifndef Q_OS_WIN
#include <dirent.h>
#include <unistd.h>
#endif

namespace zepo {

namespace {

using FileId = std::pair<quint64, quint64>;

std::optional<FileId> idOf(const QString &path, quint64 *links = nullptr)
{
    struct stat st
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // A system that gives no inode number (0) tells no file from another.
    if (st.st_ino == 0)
        return std::nullopt;
    if (links)
        *links = quint64(st.st_nlink);
    return FileId {quint64(st.st_dev), quint64(st.st_ino)};
}

struct HeldFile
{
    int connections = 0;
    QString path; // as it was opened, its links resolved
};

// The files this process's connections have open.
QHash<FileId, HeldFile> &held()
{
    static QHash<FileId, HeldFile> files;
    return files;
}

QString resolved(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

#ifndef Q_OS_WIN

// SQLite's lock bytes (os_unix.c): PENDING, RESERVED and the SHARED range at 1 GiB of the database
// file; the WAL-index locks at 120 of the -shm and the byte at 128 every connection holds shared.
constexpr off_t databaseLocks = 0x40000000, databaseLocksSize = 2 + 510;
constexpr off_t shmLocks = 120, shmLocksSize = 9;

QString programOf(qint64 pid)
{
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    return pid > 0 && comm.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(comm.read(64).trimmed())
                                                     : QString();
}

// The first lock another holds over the range on `fd`; nothing where none does, unset where the
// kernel could not be asked. `ofd`: the descriptor is the look's own, and an OFD test on it sees
// every process's locks; on one of SQLite's a POSIX test leaves this process's own out.
std::optional<std::optional<SqliteFileHolder>> otherLock(int fd, off_t start, off_t size, bool ofd)
{
    const auto test = [&](int command, struct flock &fl) {
        fl = {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = start;
        fl.l_len = size;
        return ::fcntl(fd, command, &fl) == 0;
    };
    struct flock fl
    {
    };
    bool asked = false;
#ifdef F_OFD_GETLK
    if (ofd)
        asked = test(F_OFD_GETLK, fl);
    if (!asked && (!ofd || errno == EINVAL))
#endif
        asked = test(F_GETLK, fl);
    if (!asked)
        return std::nullopt;
    if (fl.l_type == F_UNLCK)
        return std::optional<SqliteFileHolder> {};
    SqliteFileHolder holder;
    holder.pid = fl.l_pid > 0 ? qint64(fl.l_pid) : 0;
    holder.program = programOf(holder.pid);
    return std::optional<SqliteFileHolder> {holder};
}

// A descriptor this process already has open on the file `id`, SQLite's; -1 where none is.
int openDescriptorOf(const FileId &id)
{
#ifdef Q_OS_LINUX
    DIR *fds = ::opendir("/proc/self/fd");
    if (!fds)
        return -1;
    int found = -1;
    while (const dirent *e = ::readdir(fds)) {
        bool number = false;
        const int fd = QByteArray(e->d_name).toInt(&number);
        struct stat st
        {
        };
        if (number && fd != ::dirfd(fds) && ::fstat(fd, &st) == 0
            && FileId {quint64(st.st_dev), quint64(st.st_ino)} == id) {
            found = fd;
            break;
        }
    }
    ::closedir(fds);
    return found;
#else
    Q_UNUSED(id);
    return -1;
#endif
}

#endif

} // namespace

QRecursiveMutex &sqliteFilesLock()
{
    static QRecursiveMutex lock;
    return lock;
}

bool sqliteFileHeld(const QString &path)
{
    const QMutexLocker locked(&sqliteFilesLock());
    const std::optional<FileId> id = idOf(path);
    return id && held().value(*id).connections > 0;
}

int sqliteFileConnections(const QString &path)
{
    const QMutexLocker locked(&sqliteFilesLock());
    const std::optional<FileId> id = idOf(path);
    return id ? held().value(*id).connections : 0;
}

QString replacedUnderHeldFileRefusal(const QString &path)
{
    const QMutexLocker locked(&sqliteFilesLock());
    if (held().isEmpty())
        return {};
    quint64 links = 0;
    const std::optional<FileId> id = idOf(path, &links);
    const QString spelled = resolved(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (id && held().contains(*id)) {
        const QString heldPath = held().value(*id).path;
        // Another name of the same file: SQLite finds its journal by the name.
        if (links > 1 && heldPath != spelled)
            return QStringLiteral("%1 dosyası, bu bilgisayarda açık olan %2 dosyasının ikinci bir adı (aynı "
                                  "dosyaya ikinci bir bağlantı). Program dosyayı açmadı: bir dosya iki adla "
                                  "açılırsa günlükleri ayrılır ve dosya bozulur. Firmayı %2 adıyla açın.")
                .arg(shown, QDir::toNativeSeparators(heldPath));
        return {};
    }
    for (auto it = held().cbegin(); it != held().cend(); ++it)
        if (it->path == spelled)
            return QStringLiteral("%1 dosyası, firma bu bilgisayarda açıkken değiştirilmiş: bu yoldaki dosya "
                                  "artık programın açık tuttuğu dosya değil (yerine başka bir dosya, örneğin "
                                  "bir yedek konmuş). Program dosyayı açmadı ve ona ya da günlüğüne bir şey "
                                  "yazmadı. Bu firmanın bütün pencerelerini kapatın, sonra firmayı yeniden "
                                  "açın.")
                .arg(shown);
    return {};
}

SqliteFileLook lookAtSqliteFile(const QString &path, SqliteLocks which)
{
    const QMutexLocker locked(&sqliteFilesLock());
    SqliteFileLook out;
    out.thisProcess = sqliteFileHeld(path);
    // A file put in the place of one held: its -shm is the held file's, and no descriptor of it is
    // opened here.
    if (!out.thisProcess && !replacedUnderHeldFileRefusal(path).isEmpty()) {
        out.unknown = true;
        return out;
    }
#ifdef Q_OS_WIN
    Q_UNUSED(which);
    // The program's stations on Windows are told by the files they hold open, which it cannot ask.
    out.unknown = !out.thisProcess;
#else
    const struct
    {
        QString path;
        off_t start, size;
    } files[] = {{path, databaseLocks, databaseLocksSize},
                 {path + QStringLiteral("-shm"), shmLocks, shmLocksSize},
                 {path + QStringLiteral("-shm"), shmLocks, 1}};
    for (const auto &f : files) {
        if (out.another)
            break;
        if ((which == SqliteLocks::WalWriter) != (&f == &files[2]))
            continue;
        const QByteArray name = QFile::encodeName(f.path);
        int fd = -1;
        if (out.thisProcess) {
            // Never a descriptor of its own: closing it would drop this process's locks.
            const std::optional<FileId> id = idOf(f.path);
            fd = id ? openDescriptorOf(*id) : -1;
            if (fd < 0)
                continue;
        } else {
            fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
            if (fd < 0) {
                if (errno != ENOENT)
                    out.unknown = true;
                continue;
            }
        }
        const std::optional<std::optional<SqliteFileHolder>> lock
            = otherLock(fd, f.start, f.size, !out.thisProcess);
        if (!out.thisProcess)
            ::close(fd);
        if (!lock)
            out.unknown = true;
        else if (*lock && (*lock)->pid != qint64(::getpid()))
            out.another = **lock;
    }
#endif
    return out;
}

QString holderSaid(const SqliteFileLook &look)
{
    if (!look.another || look.another->pid <= 0)
        return QStringLiteral("başka bir program");
    const SqliteFileHolder &h = *look.another;
    return h.program.isEmpty() ? QStringLiteral("işlem numarası %1 olan program").arg(h.pid)
                               : QStringLiteral("%1 (işlem numarası %2)").arg(h.program).arg(h.pid);
}

SqliteFileHold::SqliteFileHold(const QString &path)
{
    const QMutexLocker locked(&sqliteFilesLock());
    m_id = idOf(path);
    if (m_id) {
        HeldFile &file = held()[*m_id];
        if (file.connections++ == 0)
            file.path = resolved(path);
    }
}

SqliteFileHold &SqliteFileHold::operator=(SqliteFileHold &&other) noexcept
{
    if (this != &other) {
        SqliteFileHold gone(std::move(*this));
        m_id = std::exchange(other.m_id, std::nullopt);
    }
    return *this;
}

SqliteFileHold::~SqliteFileHold()
{
    if (!m_id)
        return;
    const QMutexLocker locked(&sqliteFilesLock());
    if (auto it = held().find(*m_id); it != held().end() && --it->connections <= 0)
        held().erase(it);
}

std::optional<QList<QStringList>> readKeptSqliteFile(const QString &path, const QString &sql)
{
    const QByteArray uri
        = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3 *db = nullptr;
    std::optional<QList<QStringList>> out;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
        sqlite3_stmt *st = nullptr;
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) == SQLITE_OK) {
            QList<QStringList> rows;
            int rc = SQLITE_OK;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
                QStringList row;
                for (int i = 0; i < sqlite3_column_count(st); ++i)
                    row << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)));
                rows << row;
            }
            if (rc == SQLITE_DONE)
                out = rows;
        }
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return out;
}

} // namespace zepo

#include "core/db/sqlite_files.h"

#include <QFile>
#include <QHash>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>

#include <sqlite3.h>

#include <sys/stat.h>

namespace zepo {

namespace {

using FileId = std::pair<quint64, quint64>;

std::optional<FileId> idOf(const QString &path)
{
    struct stat st
    {
    };
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return FileId {quint64(st.st_dev), quint64(st.st_ino)};
}

// How many connections have each file open.
QHash<FileId, int> &held()
{
    static QHash<FileId, int> files;
    return files;
}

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
    return id && held().value(*id) > 0;
}

SqliteFileHold::SqliteFileHold(const QString &path)
{
    const QMutexLocker locked(&sqliteFilesLock());
    m_id = idOf(path);
    if (m_id)
        ++held()[*m_id];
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
    if (auto it = held().find(*m_id); it != held().end() && --it.value() <= 0)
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

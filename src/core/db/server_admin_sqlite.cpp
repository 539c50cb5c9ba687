#include "core/db/server_admin.h"

#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

namespace zepo {

namespace {

bool runAll(const Database &db, const QStringList &statements, QString *error)
{
    for (const QString &sql : statements) {
        const ExecResult r = db.exec(sql);
        if (!r.ok) {
            if (error)
                *error = r.error;
            return false;
        }
    }
    return true;
}

// A local instance is a folder of data files, one a database.
class SqliteServerAdmin final : public ServerAdmin
{
public:
    std::optional<bool> findDatabase(const ServerSpec &server, const QString &name, QString *) const override
    {
        return server.isLocalHost() && QFileInfo::exists(server.sqliteFile(name));
    }
    // A local instance is a folder of ours and always answers.
    bool serverAnswers(const ServerSpec &server, Refusal *error) const override
    {
        if (!server.isLocalHost() && error)
            *error = unreached(sqliteServerRefusal(server));
        return server.isLocalHost();
    }
    bool createDatabase(const ServerSpec &server, const QString &name, QString *error) const override
    {
        if (!server.isLocalHost()) {
            if (error)
                *error = sqliteServerRefusal(server);
            return false;
        }
        const QString file = server.sqliteFile(name);
        // A new file beside the journal of a lost one would have it deleted at its first opening.
        if (const QString refused = sqliteFileRefusal(file); !refused.isEmpty() && !QFileInfo::exists(file)) {
            if (error)
                *error = refused;
            return false;
        }
        if (QFileInfo::exists(file)) {
            if (error)
                *error = alreadyThere(name);
            return false;
        }
        if (!QDir().mkpath(server.sqliteDir())) {
            if (error)
                *error = QStringLiteral("Klasör oluşturulamadı: %1").arg(server.sqliteDir());
            return false;
        }
        // A file another process made since the look above is not emptied.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (error && QFileInfo::exists(file)) {
                *error = alreadyThere(name);
                return false;
            }
            if (error)
                *error = f.errorString();
            return false;
        }
        return true;
    }
    bool dropDatabase(const ServerSpec &server, const QString &name, QString *error) const override
    {
        const QString file = server.sqliteFile(name);
        // No connection of this process is made or let go of between the look and the removal.
        const QMutexLocker locked(&sqliteFilesLock());
        if (!QFileInfo::exists(file)) {
            if (error)
                *error = sqliteDatabaseMissing(name);
            return false;
        }
        // A station's saves go into the file it holds open; they would be lost with it.
        if (const QString refused = heldElsewhereRefusal(file, name); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return false;
        }
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        if (!QFile::remove(file)) {
            if (error)
                *error = QStringLiteral("Veritabanı silinemedi: %1").arg(name);
            return false;
        }
        return true;
    }
    bool backupDatabase(const Database &db, const QString &file, QString *error) const override
    {
        QFile::remove(file);
        const ExecResult r = db.exec(QStringLiteral("VACUUM INTO ?"), {file});
        if (!r.ok && error)
            *error = r.error;
        return r.ok;
    }
    bool shrinkDatabase(const Database &db, QString *error, QStringList *) const override
    {
        return runAll(db, {QStringLiteral("VACUUM"), QStringLiteral("ANALYZE")}, error);
    }
    bool copyDatabase(const ServerSpec &server, const QString &from, const QString &to,
                      QString *error) const override
    {
        if (databaseExists(server, to)) {
            if (error)
                *error = alreadyThere(to);
            return false;
        }
        // A journal holding a lost file's commits is kept; an old index or an empty journal would be
        // taken for the copy's.
        const QString file = server.sqliteFile(to);
        const QMutexLocker locked(&sqliteFilesLock());
        if (const QString refused = sqliteFileRefusal(file); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return false;
        }
        // A journal someone holds is that station's, live, even beside a file gone.
        if (const QString refused = heldElsewhereRefusal(file, to); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return false;
        }
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        Database src = Database::open(server, from, error);
        if (!src.isOpen())
            return false;
        return backupDatabase(src, file, error);
    }
    // This process's connections, and one for any other process the kernel says holds the file.
    int sessionsOn(const ServerSpec &server, const QString &name) const override
    {
        if (!server.isLocalHost())
            return -1;
        const QString file = server.sqliteFile(name);
        const QMutexLocker locked(&sqliteFilesLock());
        const SqliteFileLook look = lookAtSqliteFile(file);
        if (look.unknown)
            return -1;
        return sqliteFileConnections(file) + (look.another ? 1 : 0);
    }

private:
    // Why the file of database `name` is left as it is while a connection of another process, or
    // of this one, holds it or its journal.
    static QString heldElsewhereRefusal(const QString &file, const QString &name)
    {
        if (const QString replaced = replacedUnderHeldFileRefusal(file); !replaced.isEmpty())
            return replaced;
        const SqliteFileLook look = lookAtSqliteFile(file);
        if (look.another)
            return QStringLiteral(
                       "%1 veritabanına dokunulmadı: %2 şu anda %3 dosyasını açık tutuyor (bu "
                       "bilgisayarda ya da dosyayı paylaşan bir bilgisayarda). Firmayı kullanan "
                       "bütün bilgisayarlarda firmadan çıkılmasını sağlayın, sonra yeniden deneyin.")
                .arg(name, holderSaid(look), QDir::toNativeSeparators(file));
        if (look.unknown)
            return QStringLiteral("%1 veritabanına dokunulmadı: %2 dosyasını başka bir programın açık tutup "
                                  "tutmadığı öğrenilemedi. Firmayı kullanan bütün bilgisayarlarda firmadan "
                                  "çıkılmasını sağlayın, sonra yeniden deneyin.")
                .arg(name, QDir::toNativeSeparators(file));
        if (look.thisProcess)
            return QStringLiteral("%1 veritabanına dokunulmadı: firma bu programda açık. Firmanın bütün "
                                  "pencerelerini kapatın, sonra yeniden deneyin.")
                .arg(name);
        return {};
    }
};

} // namespace

std::unique_ptr<ServerAdmin> sqliteServerAdmin()
{
    return std::make_unique<SqliteServerAdmin>();
}

} // namespace zepo

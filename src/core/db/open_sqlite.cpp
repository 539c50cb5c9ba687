// The opening of a connection to a SQLite file.

#include "core/db/database.h"

#include "core/db/database_impl.h"
#include "core/db/server.h"

namespace zepo {

bool Database::openSqlite(Impl *impl, Refusal *error)
{
    Identity &who = impl->identity;
    const ServerSpec &server = who.server;
    const QString &name = who.name;
    // No look at the file by hand runs while its connection is being made.
    std::optional<QMutexLocker<QRecursiveMutex>> opening(&sqliteFilesLock());
    if (!server.isLocalHost()) {
        // The files are on this computer only: the name to write is its own.
        if (error)
            *error = unreached(sqliteServerRefusal(server));
        return false;
    }
    const QString file = server.sqliteFile(name);
    if (const Refusal refused = sqliteFileRefused(file); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    if (!QFileInfo::exists(file)) {
        if (error)
            *error = unreached(sqliteDatabaseMissing(name));
        return false;
    }
    who.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), who.connectionName);
    who.db.setDatabaseName(file);
    who.db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(impl->lockWait.ownWait));
    if (!who.db.open()) {
        if (error)
            *error = unreached(who.db.lastError().text());
        return false;
    }
    who.db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    who.handle = sqliteHandle(who.db);
    who.fileHold = SqliteFileHold(who.db.databaseName());
    opening.reset();
    // Read before anything is written into it: the journal mode is written in the file.
    if (const Refusal refused = sqliteFirstReadsRefusal(who.handle, who.db.databaseName());
        !refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    registerSqliteFunctions(who.handle);
    QSqlQuery q(who.db);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // A journal a long read kept from being started over is cut back to this once a checkpoint
    // starts it over, rather than staying at its largest.
    q.exec(QStringLiteral("PRAGMA journal_size_limit=67108864"));
    // A saved posting must outlive a power cut, not only a crash of the program.
    q.exec(QStringLiteral("PRAGMA synchronous=FULL"));
    return true;
}

} // namespace zepo

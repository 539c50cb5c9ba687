// The opening of a connection, on either engine.

#include "core/db/database.h"

#include "core/db/database_impl.h"

namespace zepo {

namespace {

QAtomicInt connectionCounter;

QString nextConnectionName()
{
    return QStringLiteral("zepo-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
}

} // namespace

Database Database::open(const ServerSpec &server, const QString &name, QString *error, For purpose)
{
    Refusal refusal;
    Database opened = open(server, name, &refusal, purpose);
    if (error && !opened.isOpen())
        *error = refusal.text;
    return opened;
}

Database Database::open(const ServerSpec &server, const QString &name, std::nullptr_t, For purpose)
{
    return open(server, name, static_cast<Refusal *>(nullptr), purpose);
}

Database Database::open(const ServerSpec &server, const QString &name, Refusal *error, For purpose)
{
    readLocalZoneOnce();
    Database result;
    auto impl = std::make_shared<Impl>();
    Identity &who = impl->identity;
    who.server = server;
    who.name = name;
    who.dialect = Dialect::create(server.engine);
    who.connectionName = nextConnectionName();
    impl->lockWait.ownWait = tableWaitMilliseconds();
    const bool opened = server.engine == Engine::SQLite ? openSqlite(impl.get(), error)
                                                        : openPostgres(impl, purpose, error);
    if (opened)
        result.d = impl;
    return result;
}

Database Database::openLocalFile(const QString &path, QString *error)
{
    Refusal refusal;
    Database opened = openLocalFile(path, &refusal);
    if (error && !opened.isOpen())
        *error = refusal.text;
    return opened;
}

Database Database::openLocalFile(const QString &path, Refusal *error)
{
    readLocalZoneOnce();
    Database result;
    auto impl = std::make_shared<Impl>();
    Identity &who = impl->identity;
    who.server = ServerSpec::sqliteFolder(QFileInfo(path).absolutePath());
    who.name = QFileInfo(path).completeBaseName();
    who.dialect = Dialect::create(Engine::SQLite);
    who.connectionName = nextConnectionName();
    std::optional<QMutexLocker<QRecursiveMutex>> opening(&sqliteFilesLock());
    if (const Refusal refused = sqliteFileRefused(path); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return result;
    }
    who.db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), who.connectionName);
    who.db.setDatabaseName(path);
    impl->lockWait.ownWait = tableWaitMilliseconds();
    who.db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(impl->lockWait.ownWait));
    if (!who.db.open()) {
        if (error)
            *error = unreached(who.db.lastError().text());
        return result;
    }
    who.db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    who.handle = sqliteHandle(who.db);
    who.fileHold = SqliteFileHold(path);
    opening.reset();
    if (const Refusal refused = sqliteFirstReadsRefusal(who.handle, path); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return result;
    }
    registerSqliteFunctions(who.handle);
    result.d = impl;
    return result;
}

} // namespace zepo

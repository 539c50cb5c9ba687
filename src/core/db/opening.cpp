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

namespace db_parts {
std::atomic<OpeningLook> &openingLook()
{
    static std::atomic<OpeningLook> look {nullptr};
    return look;
}
} // namespace db_parts

void setOpeningLook(OpeningLook look)
{
    openingLook().store(look);
}

QStringList openDatabasesAt(const ServerSpec &server)
{
    const QMutexLocker locked(&openConnectionsLock);
    return openConnections().values(addressOf(server));
}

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
    impl->server = server;
    impl->name = name;
    impl->dialect = Dialect::create(server.engine);
    impl->connectionName = nextConnectionName();
    impl->ownWait = tableWaitMilliseconds();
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
    impl->server = ServerSpec::sqliteFolder(QFileInfo(path).absolutePath());
    impl->name = QFileInfo(path).completeBaseName();
    impl->dialect = Dialect::create(Engine::SQLite);
    impl->connectionName = nextConnectionName();
    std::optional<QMutexLocker<QRecursiveMutex>> opening(&sqliteFilesLock());
    if (const Refusal refused = sqliteFileRefused(path); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return result;
    }
    impl->db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), impl->connectionName);
    impl->db.setDatabaseName(path);
    impl->ownWait = tableWaitMilliseconds();
    impl->db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(impl->ownWait));
    if (!impl->db.open()) {
        if (error)
            *error = unreached(impl->db.lastError().text());
        return result;
    }
    impl->db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    impl->handle = sqliteHandle(impl->db);
    impl->fileHold = SqliteFileHold(path);
    opening.reset();
    if (const Refusal refused = sqliteFirstReadsRefusal(impl->handle, path); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return result;
    }
    registerSqliteFunctions(impl->handle);
    result.d = impl;
    return result;
}

} // namespace zepo

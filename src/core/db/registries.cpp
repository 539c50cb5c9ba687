#include "core/db/registries.h"

#include <QMultiHash>
#include <QMutex>

namespace zepo {

namespace db_parts {

namespace {

QMutex openConnectionsLock;

QMultiHash<QString, QString> &openConnections()
{
    static QMultiHash<QString, QString> open;
    return open;
}

} // namespace

QString addressOf(const ServerSpec &server)
{
    return QStringLiteral("%1:%2").arg(server.host).arg(server.port);
}

void countOpenConnection(const QString &address, const QString &database)
{
    const QMutexLocker locked(&openConnectionsLock);
    openConnections().insert(address, database);
}

void uncountOpenConnection(const QString &address, const QString &database)
{
    const QMutexLocker locked(&openConnectionsLock);
    if (auto it = openConnections().find(address, database); it != openConnections().end())
        openConnections().erase(it);
}

StatementWatch &statementWatch()
{
    static StatementWatch watch;
    return watch;
}

std::atomic<OpeningLook> &openingLook()
{
    static std::atomic<OpeningLook> look {nullptr};
    return look;
}

} // namespace db_parts

QStringList openDatabasesAt(const ServerSpec &server)
{
    const QMutexLocker locked(&db_parts::openConnectionsLock);
    return db_parts::openConnections().values(db_parts::addressOf(server));
}

void watchStatements(StatementWatch watch)
{
    db_parts::statementWatch() = std::move(watch);
}

void setOpeningLook(OpeningLook look)
{
    db_parts::openingLook().store(look);
}

} // namespace zepo

// The opening of a session on a PostgreSQL server.

#include "core/db/database.h"

#include "core/db/database_impl.h"

namespace zepo {

namespace {

// The folder of the socket libpq names in its text, where the server answered there.
QString socketNamedIn(const QString &libpqText)
{
    static const QRegularExpression socket(QStringLiteral("on socket \"(.*)/\\.s\\.PGSQL\\.\\d+\""));
    return socket.match(libpqText).captured(1);
}

} // namespace

bool Database::openPostgres(const std::shared_ptr<Impl> &impl, For purpose, Refusal *error)
{
    Identity &who = impl->identity;
    const ServerSpec &server = who.server;
    const QString &name = who.name;
    who.db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), who.connectionName);
    who.db.setPort(server.port);
    who.db.setUserName(server.user);
    who.db.setPassword(server.password);
    who.db.setDatabaseName(name);
    who.db.setConnectOptions(QStringLiteral("connect_timeout=%1 ").arg(server.connectTimeoutSeconds)
                             + applicationNameOption() + sessionOptions());
    // This computer's own server by loopback, then by its local socket; another by name.
    ServerSpec tried = server;
    if (server.namesThisComputer())
        tried.host = QStringLiteral("127.0.0.1");
    who.db.setHostName(tried.host);
    bool opened = who.db.open();
    QSqlError first = who.db.lastError();
    who.reached = tried;
    QSqlError bySocket;
    if (!opened && server.namesThisComputer()) {
        who.db.setHostName(QString());
        opened = who.db.open();
        // The administrator's commands go through the same socket: the folder libpq took.
        if (opened)
            who.reached.host = socketFolder(server.port, qEnvironmentVariable("PGHOST"));
    }
    // Where the loopback did not answer, the socket's answer is the server's.
    if (!opened && server.namesThisComputer() && !answeredBy(first.databaseText())) {
        bySocket = who.db.lastError();
        if (answeredBy(bySocket.databaseText())) {
            first = std::exchange(bySocket, QSqlError());
            tried.host = socketNamedIn(first.databaseText());
        }
    }
    if (!opened && error) {
        // A server that refuses one of the settings ends the connection naming it.
        const QString reason = first.databaseText().trimmed();
        if (const SessionSetting *refused = settingNamedIn(reason))
            *error = {RefusalKind::SessionSettings,
                      settingRefusedByServer(name, refused->name, refused->value, reason)};
        else if (refusesStartupOptions(reason))
            *error = {RefusalKind::SessionSettings,
                      optionsRefusal(name, server.user, reason, settingsForTheRole())};
        else
            *error = connectionFailure(tried, name, first, bySocket);
    }
    if (!opened)
        return false;
    who.db.setNumericalPrecisionPolicy(QSql::HighPrecision);
    // A pool between the program and the server may drop the start-up options.
    if (const Refusal refused = settingsNotHeld(who.db, who.reached, name); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return false;
    }
    // The session's own wait for another's lock: no statement waits without a word for as long as
    // another session holds a table. A shorter bound the administrator gave the server or the role
    // (ALTER ROLE ... SET lock_timeout) is kept.
    QSqlQuery given(who.db);
    if (given.exec(QStringLiteral("SELECT setting::bigint FROM pg_catalog.pg_settings WHERE name = "
                                  "'lock_timeout'"))
        && given.next() && given.value(0).toLongLong() > 0)
        impl->lockWait.ownWait = int(std::min<qint64>(given.value(0).toLongLong(), impl->lockWait.ownWait));
    QSqlQuery bound(who.db);
    bound.prepare(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', ?, false)"));
    bound.addBindValue(QStringLiteral("%1ms").arg(impl->lockWait.ownWait));
    bound.exec();
    // The server's own databases hold none of the program's texts or tables: the template may
    // even be in the server's own encoding.
    const std::optional<Reach> reach = name != QLatin1String("postgres") && name != QLatin1String("template1")
        ? reachOf(who.db, name)
        : std::nullopt;
    // A text may hold any character, "€" and "₺" among them; a database made by hand or
    // restored in another encoding would refuse some in the middle of a save.
    if (reach && reach->encoding != QLatin1String("UTF8")) {
        if (error)
            *error = {RefusalKind::Encoding, encodingRefusal(who.reached, name, reach->encoding)};
        return false;
    }
    // Whose the program's tables are and where the queries find them is looked at by the layer
    // that knows them.
    if (const OpeningLook look = openingLook().load(); reach && look) {
        Database reached;
        reached.d = impl;
        if (const Refusal refused = look(reached, purpose, !reach->unusable.isEmpty()); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return false;
        }
    }
    // The session that waited is no holder of what it waited for; once a transaction has
    // failed it can no longer be asked.
    QSqlQuery pid(who.db);
    if (pid.exec(QStringLiteral("SELECT pg_catalog.pg_backend_pid()")) && pid.next())
        impl->lockWait.backendPid = pid.value(0).toInt();
    who.counted = addressOf(who.reached);
    countOpenConnection(who.counted, name);
    return true;
}

} // namespace zepo

// Which engine and server a server name ("HOST\INSTANCE") reaches on this installation.
#pragma once

#include <QString>

namespace zepo {

enum class Engine { SQLite, PostgreSQL };

struct ServerSpec
{
    Engine engine = Engine::SQLite;
    QString serverName; // as the user knows it: HOST or HOST\INSTANCE
    QString host; // without port
    int port = 5432;
    QString instance;
    QString user; // database role (PostgreSQL)
    QString password;
    int connectTimeoutSeconds = 5; // PostgreSQL: how long a connection attempt may wait

    // Engine from the "Motor" key of ayar.ini (sqlite unless it says postgresql);
    // role from the settings, password as given (the login's sqlPassword).
    static ServerSpec fromServerName(const QString &serverName, const QString &password);
    static ServerSpec sqliteFolder(const QString &folder); // tests and tools

    // SQLite: the host is this computer; PostgreSQL: always reachable in principle.
    bool isLocalHost() const;
    // The host names this computer (its name, ".", "localhost", "(local)" or a loopback
    // address): PostgreSQL is reached by loopback there, else by the local socket.
    bool namesThisComputer() const;
    // SQLite: the folder that holds the databases of this server (data/INSTANCE/).
    QString sqliteDir() const;
    QString sqliteFile(const QString &databaseName) const;

    QString overrideDir; // sqliteFolder()
};

// SQLite keeps its files on this computer: its own server name, with the instance `server` names
// (else "zepo"), and the refusal of a server elsewhere that names it.
QString thisComputersServer(const ServerSpec &server);
QString sqliteServerRefusal(const ServerSpec &server);
// A database of this computer's folder that has no file.
QString sqliteDatabaseMissing(const QString &name);

// The engine configured for this installation ("Motor" of section "Ayar").
Engine configuredEngine();
// This computer's host name.
QString computerName();
// The database role and the built-in password of the database login, both settings.
QString databaseRole();
QString builtInDatabasePassword();
// The port of a PostgreSQL server on this computer, for the first run's search ("Yerel_Port"
// of section "Ayar", default 5432).
int localServerPort();

} // namespace zepo

namespace zepo {
// Database names: the master database and "zepo" + firm code. The prefix is "zepo" unless
// ZEPO_DB_PREFIX says otherwise (test runs sharing one server).
QString databaseNamePrefix();
QString masterDatabaseName();
QString firmDatabaseName(const QString &firmCode);
} // namespace zepo

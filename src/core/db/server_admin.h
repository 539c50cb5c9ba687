// What makes, drops, copies and looks at a server's databases and the sessions on them, one part per
// engine (server_admin_sqlite.cpp, server_admin_postgres.cpp). Beside the registry of held files
// (sqlite_files) the one place that touches a database's files by hand. The statements themselves
// are the dialect's.
#pragma once

#include "core/db/refusals.h"
#include "core/db/server.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zepo {

class Database;

class ServerAdmin
{
public:
    virtual ~ServerAdmin() = default;
    static std::unique_ptr<ServerAdmin> create(Engine engine);

    // Names are quoted; an error text on failure.
    // Whether the server holds database `name`; nothing, with the reason in *error, when the server
    // could not be asked.
    virtual std::optional<bool> findDatabase(const ServerSpec &server, const QString &name,
                                             QString *error = nullptr) const = 0;
    // The same, a server that could not be asked taken as one without it.
    bool databaseExists(const ServerSpec &server, const QString &name) const
    {
        return findDatabase(server, name).value_or(false);
    }
    // Whether the server answers the program's login, with why not in *error.
    virtual bool serverAnswers(const ServerSpec &server, Refusal *error = nullptr) const = 0;
    virtual bool createDatabase(const ServerSpec &server, const QString &name, QString *error) const = 0;
    virtual bool dropDatabase(const ServerSpec &server, const QString &name, QString *error) const = 0;
    // A consistent copy of an open database written to a file.
    virtual bool backupDatabase(const Database &db, const QString &file, QString *error) const = 0;
    // Gives the free space of an open database back and refreshes the planner's statistics;
    // runs outside any transaction. On PostgreSQL the program's own tables, one by one: a table
    // another session holds past the wait is skipped, its name added to *held, and the rest done.
    virtual bool shrinkDatabase(const Database &db, QString *error, QStringList *held = nullptr) const = 0;
    virtual bool copyDatabase(const ServerSpec &server, const QString &from, const QString &to,
                              QString *error) const = 0;
    // The sessions connected to database `name`, the server's autovacuum not counted (PostgreSQL;
    // SQLite has none to count), -1 when they cannot be counted.
    virtual int sessionsOn(const ServerSpec &server, const QString &name) const = 0;
};

// The engines' parts, for ServerAdmin::create.
std::unique_ptr<ServerAdmin> sqliteServerAdmin();
std::unique_ptr<ServerAdmin> postgresServerAdmin();
// Why a database is not made under a name one already has.
QString alreadyThere(const QString &name);

} // namespace zepo

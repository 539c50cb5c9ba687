// Who owns a PostgreSQL database and the program's tables in it, and what the program's role lacks
// there: a database restored by the server's administrator belongs to the administrator.
#pragma once

#include "core/db/server.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace zepo {

class Database;

// A table of the program that another role owns: the role cannot change it, and may not even
// read or write it.
struct OthersTable
{
    QString owner;
    bool usable = false;
    QString schema; // where the queries find it
};

// What the program's role lacks in a database to use and change the program's tables there, with
// the statements the server's administrator runs to hand them over. Empty on SQLite, for a
// superuser and where the role lacks nothing.
struct RoleShortfall
{
    QString database, role;
    ServerSpec server; // as the administrator's commands reach it
    bool ownsDatabase = true;
    QMap<QString, OthersTable> othersTables; // by table name
    // For the administrator, in the order they are run.
    QStringList statements;

    bool any() const { return !statements.isEmpty(); }
    QStringList unusable() const;
    // The roles that own the tables, each once.
    QStringList owners() const;
};

RoleShortfall roleShortfall(const Database &db);

// The sessions holding a lock on `relation` of `db` (a quoted, perhaps schema-qualified name), as the
// server tells them: role, application and address, each once; empty where none or unknown.
QString lockHolders(const Database &db, const QString &relation);

} // namespace zepo

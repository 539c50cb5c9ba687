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

// The statements and a new database's alternative, for the administrator.
QString handOverAdvice(const RoleShortfall &shortfall);
// What the server's administrator does to make `database` anew in UTF-8 as `role`'s with all it
// holds, then, after `gap`, the shell commands that do it, in order, each word quoted for a POSIX
// shell. The old database is kept under another name.
QString recreateAdvice(const ServerSpec &server, const QString &database, const QString &role,
                       QStringView gap);
// The arguments that point psql, pg_dump, createdb and pg_restore at `server` whatever the shell's
// PGHOST and PGPORT: -h and -p, the host by loopback where it names this computer.
QString serverArguments(const ServerSpec &server);
// The psql line that runs `statements` on `database` of `server` as its administrator.
QString adminCommand(const ServerSpec &server, const QString &database, const QString &statements);
// Why the program does not use a database where its role may not read and write the program's
// tables `unusable` of `owners`, with the advice; and whether an error of Database::open is it.
QString tablesRefusal(const RoleShortfall &shortfall);
bool isTablesRefusal(const QString &error);

// Why the tables `missing` are not made in `db`: the queries find the program's other tables there
// in another schema than the one new tables go to, and made apart from them the program's data
// would be split; with what the server's administrator does. Empty where nothing stands in the way.
QString splitTablesRefusal(const Database &db, const QStringList &missing);

// Why a database whose program tables the search path hides is neither opened nor changed: where
// they are and what the path is, with the statements that mend it; and whether an error of
// Database::open is it.
struct HiddenTables;
QString hiddenTablesRefusal(const HiddenTables &hidden);
bool isHiddenTablesRefusal(const QString &error);

// What the role `role` needs where the server refused it a table for `reason`: a tablespace or a
// schema to make tables in, as the reason says; nothing where it names neither.
QString tableCreationHint(const QString &role, const QString &reason);

} // namespace zepo

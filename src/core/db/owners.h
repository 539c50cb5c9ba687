// Who owns a PostgreSQL database and the program's tables in it, what the program's role lacks
// there (a database restored by the server's administrator belongs to the administrator), and
// which of them its queries find.
#pragma once

#include "core/db/server.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zepo {

class Database;

// The program's tables the queries find in other schemas than that one, by name with their schema.
QMap<QString, QString> tablesFoundElsewhere(const Database &db);

// A relation of `db` named as one of the program's tables, as the catalogue tells it without
// waiting on any lock.
struct NamedRelation
{
    QString name, schema;
    bool table = false; // not a view or a foreign table
    bool found = false; // the one the queries find
    bool readable = false; // the role may read it
    bool usable = false; // the role may read and write it
    QString owner;
    bool ours = false; // the role owns it, or is a member of the role that does
    QStringList columns;
};
// Every such relation outside the server's own schemas; with `foundOnly`, those the queries find.
QList<NamedRelation> namedRelations(const Database &db, bool foundOnly = false);
// The same for the relations named `names`, bound as programTableNames binds them; where the catalogue
// could not be read, why in *error.
QList<NamedRelation> namedRelations(const Database &db, const QVariant &names, bool foundOnly,
                                    QString *error = nullptr);

// The program's tables that are in the database where its queries do not find them: in a schema
// off the search path, or behind a table of the same name the path finds first. The path may come
// from the role or the database, and then hides tables that were found before it was set.
struct HiddenTables
{
    QString database, role;
    QString searchPath; // as the session holds it
    // Where the session's path was set: "user", "database", "database user", or another of
    // pg_settings' sources.
    QString pathSource;
    QString creationSchema; // empty where no schema of the path exists
    QMap<QString, QStringList> bySchema; // the hidden tables, by the schema that holds them
    QMap<QString, QString> foundInstead; // a hidden table's name -> the schema the path finds it in
    QSet<QString> emptyInstead; // those of them where the table found is the program's, with no row
    // Hidden copies, as "schema.table", whose rows could not be looked at for another session's lock:
    // counted as holding rows.
    QStringList locked;
    QStringList lockedBy; // the sessions that hold those locks, as lockHolders names them
    ServerSpec server; // as the administrator's commands reach it

    bool any() const { return !bySchema.isEmpty(); }
};
HiddenTables hiddenTables(const Database &db);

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

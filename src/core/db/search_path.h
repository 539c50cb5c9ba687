// Where PostgreSQL's unqualified names find the program's tables, and where new ones go: the
// search path may hold several schemas.
#pragma once

#include "core/db/server.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace zepo {

class Database;

// The condition on the catalogue row `alias` of pg_class that an unqualified name finds that
// relation: the first schema of the search path holding the name has it.
QString foundByQueries(const QString &alias);
// The schema new tables are made in; empty on engines without schemas.
QString creationSchema(const Database &db);
// The tables the queries find in other schemas than that one, by name with their schema.
QMap<QString, QString> tablesFoundElsewhere(const Database &db);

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
    QSet<QString> emptyInstead; // those of them where the table found holds no row
    ServerSpec server; // as the administrator's commands reach it

    bool any() const { return !bySchema.isEmpty(); }
};
HiddenTables hiddenTables(const Database &db);

} // namespace zepo

// Where PostgreSQL's unqualified names find the program's tables, and where new ones go: the
// search path may hold several schemas.
#pragma once

#include <QMap>
#include <QString>

namespace zepo {

class Database;

// The condition on the catalogue row `alias` of pg_class that an unqualified name finds that
// relation: the first schema of the search path holding the name has it.
QString foundByQueries(const QString &alias);
// The schema new tables are made in; empty on engines without schemas.
QString creationSchema(const Database &db);
// The tables the queries find in other schemas than that one, by name with their schema.
QMap<QString, QString> tablesFoundElsewhere(const Database &db);

} // namespace zepo

// Where PostgreSQL's unqualified names find the program's tables, and where new ones go: the
// search path may hold several schemas.
#pragma once

#include "core/db/server.h"

#include <QString>
#include <QVariant>

namespace zepo {

class Database;

// The condition on the catalogue row `alias` of pg_class that an unqualified name finds that
// relation: the first schema of the search path holding the name has it.
QString foundByQueries(const QString &alias);
// The schema new tables are made in; empty on engines without schemas.
QString creationSchema(const Database &db);
// The names of the tables the program keeps in `db` (the master's in the master database, a firm's
// in any other), as one value bound for a `name[]`: a look at the catalogue filtered on them costs
// the same whatever else the database holds.
QVariant programTableNames(const Database &db);
QVariant programTableNames(const QString &database);
// Every name of the program's tables, the master's and the firms' alike, bound the same way.
QVariant everyProgramTableName();

} // namespace zepo

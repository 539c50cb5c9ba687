// The program's tables as the connection's looks see them: the catalogue tells the connection their
// names, which relation is laid out as one of them, and how one missing is made.
#pragma once

#include "core/db/owners.h"
#include "core/db/program_tables.h"

namespace zepo::schema {

struct Table;

// The program's declared table where the relation is laid out as it: a table of the database's kind
// holding most columns of its oldest form (an older installation's lacks those the update adds).
// Null for another program's table.
const Table *programLayout(const NamedRelation &relation);

// What the catalogue tells the connection.
TablesOfTheProgram tablesForTheConnection();

} // namespace zepo::schema

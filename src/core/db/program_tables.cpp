#include "core/db/program_tables.h"

namespace zepo {

namespace {

TablesOfTheProgram &told()
{
    static TablesOfTheProgram tables;
    return tables;
}

} // namespace

void tellTablesOfTheProgram(const TablesOfTheProgram &tables)
{
    told() = tables;
}

const TablesOfTheProgram &tablesOfTheProgram()
{
    return told();
}

} // namespace zepo

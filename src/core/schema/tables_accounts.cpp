#include "core/schema/catalog.h"

namespace zepo::schema {

void declareAccountTables(Registry &)
{
}

} // namespace zepo::schema

#include "core/schema/catalog.h"

namespace zepo::schema {

void declareControlTables(Registry &)
{
}

} // namespace zepo::schema

#include "core/schema/catalog.h"

namespace zepo::schema {

void declareMasterTables(Registry &)
{
}

} // namespace zepo::schema

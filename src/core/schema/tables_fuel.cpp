#include "core/schema/catalog.h"

namespace zepo::schema {

void declareFuelTables(Registry &)
{
}

} // namespace zepo::schema

#include "core/schema/catalog.h"

namespace zepo::schema {

void declareStaffTables(Registry &)
{
}

} // namespace zepo::schema

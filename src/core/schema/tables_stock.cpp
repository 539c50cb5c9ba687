#include "core/schema/catalog.h"

namespace zepo::schema {

void declareStockTables(Registry &)
{
}

} // namespace zepo::schema

#include "core/schema/catalog.h"

namespace zepo::schema {

void declareMoneyTables(Registry &)
{
}

} // namespace zepo::schema

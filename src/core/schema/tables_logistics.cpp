#include "core/schema/catalog.h"

namespace zepo::schema {

void declareLogisticsTables(Registry &)
{
}

} // namespace zepo::schema

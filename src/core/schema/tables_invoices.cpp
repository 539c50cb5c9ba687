#include "core/schema/catalog.h"

namespace zepo::schema {

void declareInvoiceTables(Registry &)
{
}

} // namespace zepo::schema

#pragma once

namespace zepo::orders {

// The conversions into invoices, on the payment panels of the order and dispatch note screens.
void registerConversionHooks();

} // namespace zepo::orders

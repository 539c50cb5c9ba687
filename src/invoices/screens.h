// The invoice area's screens in the screen registry.
#pragma once

namespace zepo::invoices {

void registerScreens();

} // namespace zepo::invoices

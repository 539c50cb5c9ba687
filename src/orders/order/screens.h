// The order area's screens in the screen registry.
#pragma once

namespace zepo::orders {

void registerScreens();

} // namespace zepo::orders

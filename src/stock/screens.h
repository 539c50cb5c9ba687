// The stock area's screens in the screen registry.
#pragma once

namespace zepo::stock {

void registerScreens();

} // namespace zepo::stock

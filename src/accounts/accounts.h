// The current-account screens.
#pragma once

namespace zepo::accounts {

// Adds the area's screens to the screen registry.
void registerScreens();

} // namespace zepo::accounts

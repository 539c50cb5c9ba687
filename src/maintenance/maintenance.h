// The settings and data maintenance area.
#pragma once

namespace zepo::maintenance {

// Registers the area's screens with the screen registry.
void registerScreens();

} // namespace zepo::maintenance

// The staff area's screens in the screen registry.
#pragma once

namespace zepo::staff {

void registerScreens();

} // namespace zepo::staff

// The vehicle screens, registered by name.
#pragma once

namespace zepo::vehicles {

void registerScreens();

} // namespace zepo::vehicles

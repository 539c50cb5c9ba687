// The fuel station's screens, registered by name.
#pragma once

namespace zepo::fuel {

void registerScreens();

} // namespace zepo::fuel

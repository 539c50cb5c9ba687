// The logistics screens of routes and work orders, registered by name.
#pragma once

namespace zepo::logistics {

void registerScreens();

} // namespace zepo::logistics

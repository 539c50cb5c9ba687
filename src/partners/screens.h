// The partner screens, registered by name.
#pragma once

namespace zepo::partners {

void registerScreens();

} // namespace zepo::partners

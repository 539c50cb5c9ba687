// The cash screens, registered by name.
#pragma once

namespace zepo::cash {

void registerScreens();

} // namespace zepo::cash

// The bank screens, registered by name.
#pragma once

namespace zepo::bank {

void registerScreens();

} // namespace zepo::bank

// The accounts area's screens in the screen registry.
#pragma once

namespace zepo::accounts {

void registerScreens();

} // namespace zepo::accounts

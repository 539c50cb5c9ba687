// The till's screens in the screen registry.
#pragma once

namespace zepo::pos {

void registerScreens();

} // namespace zepo::pos

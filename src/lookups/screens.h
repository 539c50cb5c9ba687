// The lookup lists in the screen registry.
#pragma once

namespace zepo::lookups {

void registerScreens();

} // namespace zepo::lookups

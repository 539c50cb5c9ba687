// The analysis area's screens in the screen registry.
#pragma once

namespace zepo::analysis {

void registerScreens();

} // namespace zepo::analysis

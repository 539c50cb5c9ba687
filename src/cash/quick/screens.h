// The quick cash screen, registered by name.
#pragma once

namespace zepo::cash {

void registerQuickCashScreens();

} // namespace zepo::cash

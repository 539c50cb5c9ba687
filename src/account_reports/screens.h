// The account reports' screens in the screen registry.
#pragma once

namespace zepo::account_reports {

void registerScreens();

} // namespace zepo::account_reports

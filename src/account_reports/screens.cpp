#include "account_reports/screens.h"

#include "ui/screen_registry.h"

namespace zepo::account_reports {

void registerScreens() { }

} // namespace zepo::account_reports

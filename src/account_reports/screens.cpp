#include "account_reports/screens.h"

#include "account_reports/Form3022.h"
#include "account_reports/Form307.h"
#include "account_reports/Form405.h"
#include "ui/screen_registry.h"

namespace zepo::account_reports {

void registerScreens()
{
    ScreenRegistry::instance().add<Form405>(QStringLiteral("Form405"));
    ScreenRegistry::instance().add<Form307>(QStringLiteral("Form307"));
    ScreenRegistry::instance().add<Form3022>(QStringLiteral("Form3022"));
}

} // namespace zepo::account_reports

#include "account_reports/screens.h"

#include "account_reports/Form3022.h"
#include "account_reports/Form3033.h"
#include "account_reports/Form307.h"
#include "account_reports/Form405.h"
#include "account_reports/Form406.h"
#include "account_reports/Form407.h"
#include "account_reports/Form413.h"
#include "ui/screen_registry.h"

namespace zepo::account_reports {

void registerScreens()
{
    ScreenRegistry::instance().add<Form405>(QStringLiteral("Form405"));
    ScreenRegistry::instance().add<Form307>(QStringLiteral("Form307"));
    ScreenRegistry::instance().add<Form3022>(QStringLiteral("Form3022"));
    ScreenRegistry::instance().add<Form3033>(QStringLiteral("Form3033"));
    ScreenRegistry::instance().add<Form406>(QStringLiteral("Form406"));
    ScreenRegistry::instance().add<Form407>(QStringLiteral("Form407"));
    ScreenRegistry::instance().add<Form413>(QStringLiteral("Form413"));
}

} // namespace zepo::account_reports

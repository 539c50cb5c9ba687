#include "account_reports/screens.h"

#include "account_reports/Form3022.h"
#include "account_reports/Form3033.h"
#include "account_reports/Form307.h"
#include "account_reports/Form323.h"
#include "account_reports/Form352.h"
#include "account_reports/Form405.h"
#include "account_reports/Form406.h"
#include "account_reports/Form407.h"
#include "account_reports/Form413.h"
#include "account_reports/Form414.h"
#include "account_reports/plans/Form308.h"
#include "account_reports/plans/Form55.h"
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
    ScreenRegistry::instance().add<Form414>(QStringLiteral("Form414"));
    ScreenRegistry::instance().add<Form323>(QStringLiteral("Form323"));
    ScreenRegistry::instance().add<Form352>(QStringLiteral("Form352"));
    ScreenRegistry::instance().add<plans::Form55>(QStringLiteral("Form55"));
    ScreenRegistry::instance().add<plans::Form308>(QStringLiteral("Form308"));
}

} // namespace zepo::account_reports

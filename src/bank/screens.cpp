#include "bank/screens.h"

#include "bank/Form15.h"
#include "bank/Form23.h"
#include "bank/Form409.h"
#include "bank/Form50.h"
#include "bank/Form509.h"
#include "bank/Form510.h"
#include "bank/cheque_portfolio.h"
#include "bank/cheque_report_screens.h"
#include "ui/screen_registry.h"

namespace zepo::bank {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form15>(QStringLiteral("Form15"));
    r.add<Form23>(QStringLiteral("Form23"));
    r.add<Form409>(QStringLiteral("Form409"));
    r.add<Form509>(QStringLiteral("Form509"));
    r.add<Form50>(QStringLiteral("Form50"));
    r.add<Form6>(QStringLiteral("Form6"));
    r.add<Form29>(QStringLiteral("Form29"));
    r.add<Form351>(QStringLiteral("Form351"));
    r.add<Form45>(QStringLiteral("Form45"));
    r.add<Form90>(QStringLiteral("Form90"));
    r.add<Form510>(QStringLiteral("Form510"));
    registerChequePortfolio();
}

} // namespace zepo::bank

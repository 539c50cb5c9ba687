#include "cash/income_expense/screens.h"

#include "cash/income_expense/Form28.h"
#include "cash/income_expense/Form34.h"
#include "ui/screen_registry.h"

namespace zepo::cash {

void registerIncomeExpenseScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form28>(QStringLiteral("Form28"));
    r.add<Form34>(QStringLiteral("Form34"));
}

} // namespace zepo::cash

#include "all_screens.h"

#include "accounts/screens.h"
#include "account_reports/screens.h"
#include "analysis/screens.h"
#include "accounts/statement_routines.h"
#include "bank/screens.h"
#include "cash/income_expense/screens.h"
#include "cash/quick/screens.h"
#include "cash/screens.h"
#include "fuel/screens.h"
#include "invoices/screens.h"
#include "logistics/screens.h"
#include "lookups/screens.h"
#include "maintenance/maintenance.h"
#include "ops/screens.h"
#include "orders/lists/screens.h"
#include "orders/order/screens.h"
#include "orders/planning/screens.h"
#include "partners/screens.h"
#include "pos/screens.h"
#include "shell/shell.h"
#include "staff/screens.h"
#include "stock/screens.h"
#include "vehicles/screens.h"

namespace zepo {

void registerAllScreens()
{
    shell::registerScreens();
    maintenance::registerScreens();
    accounts::registerScreens();
    lookups::registerScreens();
    stock::registerScreens();
    invoices::registerScreens();
    pos::registerScreens();
    bank::registerScreens();
    fuel::registerScreens();
    cash::registerScreens();
    orders::registerScreens();
    logistics::registerScreens();
    orders::registerListScreens();
    orders::registerPlanningScreens();
    cash::registerIncomeExpenseScreens();
    cash::registerQuickCashScreens();
    statement::registerScreens();
    staff::registerScreens();
    partners::registerScreens();
    vehicles::registerScreens();
    ops::registerScreens();
    analysis::registerScreens();
    account_reports::registerScreens();
}

} // namespace zepo

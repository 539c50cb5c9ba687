// Zepo: business management for small firms.
#include "accounts/screens.h"
#include "bank/screens.h"
#include "cash/screens.h"
#include "cash/income_expense/screens.h"
#include "cash/quick/screens.h"
#include "orders/order/screens.h"
#include "core/memory_policy.h"
#include "core/resources.h"
#include "core/routines.h"
#include "fuel/screens.h"
#include "invoices/screens.h"
#include "lookups/screens.h"
#include "logistics/screens.h"
#include "orders/lists/screens.h"
#include "orders/planning/screens.h"
#include "partners/screens.h"
#include "vehicles/screens.h"
#include "maintenance/maintenance.h"
#include "pos/screens.h"
#include "shell/shell.h"
#include "staff/screens.h"
#include "accounts/statement_routines.h"
#include "stock/screens.h"
#include "ui/qt_dialogs.h"
#include "ui/turkish.h"
#include "ui/widget_services.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    zepo::keepFreedMemory();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zepo"));
    QApplication::setOrganizationName(QStringLiteral("Zepo"));
    zepo::useTurkish();
    zepo::ApplyRegionalSettings();
    zepo::Dialogs::install(std::make_unique<zepo::QtDialogs>());
    zepo::installWidgetServices();
    // Missing templates only show their own message when a report asks for them.
    zepo::installResources();
    zepo::shell::registerScreens();
    zepo::maintenance::registerScreens();
    zepo::accounts::registerScreens();
    zepo::lookups::registerScreens();
    zepo::stock::registerScreens();
    zepo::invoices::registerScreens();
    zepo::pos::registerScreens();
    zepo::bank::registerScreens();
    zepo::fuel::registerScreens();
    zepo::cash::registerScreens();
    zepo::orders::registerScreens();
    zepo::logistics::registerScreens();
    zepo::orders::registerListScreens();
    zepo::orders::registerPlanningScreens();
    zepo::cash::registerIncomeExpenseScreens();
    zepo::cash::registerQuickCashScreens();
    zepo::statement::registerScreens();
    zepo::staff::registerScreens();
    zepo::partners::registerScreens();
    zepo::vehicles::registerScreens();
    if (!zepo::shell::start())
        return 1;
    return QApplication::exec();
}

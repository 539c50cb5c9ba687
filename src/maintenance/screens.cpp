// The maintenance screens in the screen registry.
#include "maintenance/maintenance.h"

#include "core/login_state.h"
#include "maintenance/Form100.h"
#include "maintenance/Form101.h"
#include "maintenance/Form300.h"
#include "maintenance/card_imports.h"
#include "maintenance/hub.h"
#include "maintenance/reconcile.h"
#include "maintenance/Form98.h"
#include "maintenance/carry_over/carry_over_panel.h"
#include "maintenance/legacy_import/import_access.h"
#include "ui/screen_registry.h"

namespace zepo::maintenance {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    // The hub is only for users holding the settings right, however it is asked for.
    r.registerScreen(QStringLiteral("Form98"),
                     [](Session &s) -> QWidget * { return s.rightSettings == 1 ? new Form98(s) : nullptr; });
    r.add<Form300>(QStringLiteral("Form300"));
    registerCarryOverHooks();
    // The support tools the hub opens behind its gate.
    r.add<Form100>(QStringLiteral("Form100"));
    r.add<Form101>(QStringLiteral("Form101"));
    hubHooks().set(QStringLiteral("ReconcileInvoiceLedger"), [](Session &s) { ReconcileInvoiceLedger(s); });
    hubHooks().set(QStringLiteral("ImportAccountsFromExcel"), [](Session &s) { ImportAccountsFromExcel(s); });
    hubHooks().set(QStringLiteral("ImportStockFromExcel"), [](Session &s) { ImportStockFromExcel(s); });
    registerLegacyImportHooks();
}

} // namespace zepo::maintenance

// The accounts area's screens in the screen registry, one line each.
#include "accounts/screens.h"

#include "accounts/Form1.h"
#include "accounts/Form12.h"
#include "accounts/Form2.h"
#include "accounts/Form43.h"
#include "accounts/Form303.h"
#include "accounts/Form320.h"
#include "accounts/Form5.h"
#include "accounts/Form52.h"
#include "accounts/Form59.h"
#include "accounts/account_documents_panel.h"
#include "accounts/installment_panel_view.h"
#include "accounts/receipt_frame.h"
#include "ui/screen_registry.h"

namespace zepo::accounts {

void registerScreens()
{
    ScreenRegistry::instance().add<Form1>(QStringLiteral("Form1"));
    ScreenRegistry::instance().add<Form12>(QStringLiteral("Form12"));
    ScreenRegistry::instance().add<Form2>(QStringLiteral("Form2"));
    ScreenRegistry::instance().add<Form5>(QStringLiteral("Form5"));
    ScreenRegistry::instance().add<Form52>(QStringLiteral("Form52"));
    ScreenRegistry::instance().add<Form59>(QStringLiteral("Form59"));
    ScreenRegistry::instance().add<AccountDocumentsPanel>(QStringLiteral("AccountDocuments"));
    ScreenRegistry::instance().add<Form43>(QStringLiteral("Form43"));
    ScreenRegistry::instance().add<Form303>(QStringLiteral("Form303"));
    ScreenRegistry::instance().add<Form320>(QStringLiteral("Form320"));
    registerInstallmentPanel();
    registerReceipts();
}

} // namespace zepo::accounts

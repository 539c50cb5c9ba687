// The current-account screens in the screen registry.
#include "accounts/Form1.h"
#include "accounts/accounts.h"
#include "ui/screen_registry.h"

namespace zepo::accounts {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form1>(QStringLiteral("Form1"));
}

} // namespace zepo::accounts

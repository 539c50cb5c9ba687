// The invoice area's screens in the screen registry, one line each.
#include "invoices/screens.h"

#include "invoices/Form7.h"
#include "ui/screen_registry.h"

namespace zepo::invoices {

void registerScreens()
{
    ScreenRegistry::instance().add<Form7>(QStringLiteral("Form7"));
}

} // namespace zepo::invoices

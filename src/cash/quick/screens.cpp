#include "cash/quick/screens.h"

#include "cash/quick/Form526.h"
#include "ui/screen_registry.h"

namespace zepo::cash {

void registerQuickCashScreens()
{
    ScreenRegistry::instance().add<Form526>(QStringLiteral("Form526"));
}

} // namespace zepo::cash

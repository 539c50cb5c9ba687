#include "cash/screens.h"

#include "cash/Form13.h"
#include "ui/screen_registry.h"

namespace zepo::cash {

void registerScreens()
{
    ScreenRegistry::instance().add<Form13>(QStringLiteral("Form13"));
}

} // namespace zepo::cash

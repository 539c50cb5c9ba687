#include "vehicles/screens.h"

#include "ui/screen_registry.h"
#include "vehicles/Form500.h"
#include "vehicles/Form502.h"
#include "vehicles/Form504.h"

namespace zepo::vehicles {

void registerScreens()
{
    ScreenRegistry::instance().add<Form500>(QStringLiteral("Form500"));
    ScreenRegistry::instance().add<Form502>(QStringLiteral("Form502"));
    ScreenRegistry::instance().add<Form504>(QStringLiteral("Form504"));
}

} // namespace zepo::vehicles

#include "vehicles/screens.h"

#include "ui/screen_registry.h"
#include "vehicles/Form500.h"
#include "vehicles/Form502.h"
#include "vehicles/Form504.h"
#include "vehicles/Form505.h"
#include "vehicles/Form507.h"

namespace zepo::vehicles {

void registerScreens()
{
    ScreenRegistry::instance().add<Form500>(QStringLiteral("Form500"));
    ScreenRegistry::instance().add<Form502>(QStringLiteral("Form502"));
    ScreenRegistry::instance().add<Form504>(QStringLiteral("Form504"));
    ScreenRegistry::instance().add<Form505>(QStringLiteral("Form505"));
    ScreenRegistry::instance().add<Form507>(QStringLiteral("Form507"));
}

} // namespace zepo::vehicles

#include "vehicles/screens.h"

#include "ui/screen_registry.h"
#include "vehicles/Form500.h"

namespace zepo::vehicles {

void registerScreens()
{
    ScreenRegistry::instance().add<Form500>(QStringLiteral("Form500"));
}

} // namespace zepo::vehicles

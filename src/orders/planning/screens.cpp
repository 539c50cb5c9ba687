#include "orders/planning/screens.h"

#include "orders/planning/Form74.h"
#include "ui/screen_registry.h"

namespace zepo::orders {

void registerPlanningScreens()
{
    ScreenRegistry::instance().add<Form74>(QStringLiteral("Form74"));
}

} // namespace zepo::orders

#include "orders/lists/screens.h"

#include "orders/lists/Form47.h"
#include "ui/screen_registry.h"

namespace zepo::orders {

void registerListScreens()
{
    ScreenRegistry::instance().add<Form47>(QStringLiteral("Form47"));
}

} // namespace zepo::orders

#include "orders/order/screens.h"

#include "orders/order/Form62.h"
#include "ui/screen_registry.h"

namespace zepo::orders {

void registerScreens()
{
    ScreenRegistry::instance().add<Form62>(QStringLiteral("Form62"));
}

} // namespace zepo::orders

#include "orders/order/screens.h"

#include "orders/dispatch/Form63.h"
#include "orders/order/Form62.h"
#include "orders/posting/screens.h"
#include "ui/screen_registry.h"

namespace zepo::orders {

void registerScreens()
{
    ScreenRegistry::instance().add<Form62>(QStringLiteral("Form62"));
    ScreenRegistry::instance().add<Form63>(QStringLiteral("Form63"));
    registerConversionHooks();
}

} // namespace zepo::orders

#include "orders/order/screens.h"

#include "orders/dispatch/Form63.h"
#include "orders/dispatch/Form70.h"
#include "orders/order/Form318.h"
#include "orders/order/Form62.h"
#include "orders/posting/screens.h"
#include "orders/order/Form65.h"
#include "ui/screen_registry.h"

namespace zepo::orders {

void registerScreens()
{
    ScreenRegistry::instance().add<Form62>(QStringLiteral("Form62"));
    ScreenRegistry::instance().add<Form63>(QStringLiteral("Form63"));
    registerConversionHooks();
    ScreenRegistry::instance().add<Form65>(QStringLiteral("Form65"));
    ScreenRegistry::instance().add<Form70>(QStringLiteral("Form70"));
    ScreenRegistry::instance().add<Form318>(QStringLiteral("Form318"));
}

} // namespace zepo::orders

#include "ops/screens.h"

#include "ops/Form503.h"
#include "ops/Form525.h"
#include "ops/daily/operation_reversal.h"
#include "ui/screen_registry.h"

namespace zepo::ops {

void registerScreens()
{
    ScreenRegistry::instance().add<Form503>(QStringLiteral("Form503"));
    ScreenRegistry::instance().add<Form525>(QStringLiteral("Form525"));
    registerVehicleLedgerOrigin();
}

} // namespace zepo::ops

#include "ops/screens.h"

#include "ops/Form503.h"
#include "ops/Form513.h"
#include "ops/Form514.h"
#include "ops/Form515.h"
#include "ops/Form525.h"
#include "ops/daily/operation_reversal.h"
#include "ui/screen_registry.h"

namespace zepo::ops {

void registerScreens()
{
    ScreenRegistry::instance().add<Form503>(QStringLiteral("Form503"));
    ScreenRegistry::instance().add<Form513>(QStringLiteral("Form513"));
    ScreenRegistry::instance().add<Form514>(QStringLiteral("Form514"));
    ScreenRegistry::instance().add<Form515>(QStringLiteral("Form515"));
    ScreenRegistry::instance().add<Form525>(QStringLiteral("Form525"));
    registerVehicleLedgerOrigin();
}

} // namespace zepo::ops

#include "ops/screens.h"

#include "ops/Form503.h"
#include "ui/screen_registry.h"

namespace zepo::ops {

void registerScreens()
{
    ScreenRegistry::instance().add<Form503>(QStringLiteral("Form503"));
}

} // namespace zepo::ops

// The staff area's screens in the screen registry, one line each.
#include "staff/screens.h"

#include "staff/Form16.h"
#include "staff/Form22.h"
#include "staff/Form32.h"
#include "staff/Form88.h"
#include "staff/Form92.h"
#include "staff/Form310.h"
#include "staff/Form78.h"
#include "ui/screen_registry.h"

namespace zepo::staff {

void registerScreens()
{
    ScreenRegistry::instance().add<Form16>(QStringLiteral("Form16"));
    ScreenRegistry::instance().add<Form22>(QStringLiteral("Form22"));
    ScreenRegistry::instance().add<Form32>(QStringLiteral("Form32"));
    ScreenRegistry::instance().add<Form88>(QStringLiteral("Form88"));
    ScreenRegistry::instance().add<Form92>(QStringLiteral("Form92"));
    ScreenRegistry::instance().add<Form310>(QStringLiteral("Form310"));
    ScreenRegistry::instance().add<Form78>(QStringLiteral("Form78"));
}

} // namespace zepo::staff

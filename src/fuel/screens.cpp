#include "fuel/screens.h"

#include "fuel/Form14.h"
#include "ui/screen_registry.h"

namespace zepo::fuel {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form14>(QStringLiteral("Form14"));
}

} // namespace zepo::fuel

#include "cash/screens.h"

#include "cash/Form13.h"
#include "cash/overviews/Form53.h"
#include "ui/screen_registry.h"

namespace zepo::cash {

void registerScreens()
{
    ScreenRegistry::instance().add<Form13>(QStringLiteral("Form13"));
    ScreenRegistry::instance().add<Form53>(QStringLiteral("Form53"));
}

} // namespace zepo::cash

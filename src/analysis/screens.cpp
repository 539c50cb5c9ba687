#include "analysis/screens.h"

#include "analysis/Form96.h"
#include "ui/screen_registry.h"

namespace zepo::analysis {

void registerScreens()
{
    ScreenRegistry::instance().add<Form96>(QStringLiteral("Form96"));
}

} // namespace zepo::analysis

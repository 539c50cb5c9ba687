#include "analysis/screens.h"

#include "analysis/Form10.h"
#include "analysis/Form410.h"
#include "analysis/Form86.h"
#include "analysis/Form96.h"
#include "analysis/firms/Form331.h"
#include "ui/screen_registry.h"

namespace zepo::analysis {

void registerScreens()
{
    ScreenRegistry::instance().add<Form96>(QStringLiteral("Form96"));
    ScreenRegistry::instance().add<Form10>(QStringLiteral("Form10"));
    ScreenRegistry::instance().add<Form410>(QStringLiteral("Form410"));
    ScreenRegistry::instance().add<Form86>(QStringLiteral("Form86"));
    ScreenRegistry::instance().add<Form331>(QStringLiteral("Form331"));
}

} // namespace zepo::analysis

#include "cash/screens.h"

#include "cash/Form13.h"
#include "cash/overviews/Form53.h"
#include "cash/overviews/Form41.h"
#include "cash/overviews/Form49.h"
#include "cash/overviews/Form87.h"
#include "cash/overviews/gunluk.h"
#include "ui/screen_registry.h"

namespace zepo::cash {

void registerScreens()
{
    ScreenRegistry::instance().add<Form13>(QStringLiteral("Form13"));
    ScreenRegistry::instance().add<Form53>(QStringLiteral("Form53"));
    ScreenRegistry::instance().add<Form41>(QStringLiteral("Form41"));
    ScreenRegistry::instance().add<Form49>(QStringLiteral("Form49"));
    ScreenRegistry::instance().add<Form87>(QStringLiteral("Form87"));
    ScreenRegistry::instance().add<gunluk>(QStringLiteral("gunluk"));
}

} // namespace zepo::cash

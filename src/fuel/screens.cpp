#include "fuel/screens.h"

#include "fuel/Form14.h"
#include "fuel/Form19.h"
#include "fuel/Form25.h"
#include "fuel/Form27.h"
#include "fuel/Form64.h"
#include "fuel/Form17.h"
#include "fuel/Form402.h"
#include "fuel/Form403.h"
#include "fuel/Form412.h"
#include "fuel/close/Form30.h"
#include "fuel/close/Form38.h"
#include "fuel/close/Form404.h"
#include "fuel/close/Form56.h"
#include "fuel/close/shift_commands.h"
#include "fuel/shift/Form9.h"
#include "fuel/reports/Form21.h"
#include "fuel/reports/Form42.h"
#include "fuel/reports/Form44.h"
#include "ui/screen_registry.h"

namespace zepo::fuel {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form14>(QStringLiteral("Form14"));
    r.add<Form19>(QStringLiteral("Form19"));
    r.add<Form25>(QStringLiteral("Form25"));
    r.add<Form27>(QStringLiteral("Form27"));
    r.add<Form64>(QStringLiteral("Form64"));
    r.add<Form17>(QStringLiteral("Form17"));
    r.add<Form402>(QStringLiteral("Form402"));
    r.add<Form403>(QStringLiteral("Form403"));
    r.add<Form412>(QStringLiteral("Form412"));
    r.add<Form9>(QStringLiteral("Form9"));
    r.add<Form21>(QStringLiteral("Form21"));
    r.add<Form30>(QStringLiteral("Form30"));
    r.add<Form38>(QStringLiteral("Form38"));
    r.add<Form404>(QStringLiteral("Form404"));
    r.add<Form56>(QStringLiteral("Form56"));
    r.add<Form42>(QStringLiteral("Form42"));
    r.add<Form44>(QStringLiteral("Form44"));
    registerShiftCloseCommands();
}

} // namespace zepo::fuel

#include "logistics/screens.h"

#include "logistics/Form506.h"
#include "logistics/Form508.h"
#include "logistics/Form512.h"
#include "logistics/Form516.h"
#include "logistics/Form517.h"
#include "logistics/Form519.h"
#include "logistics/Form520.h"
#include "logistics/Form521.h"
#include "logistics/Form523.h"
#include "logistics/Form524.h"
#include "logistics/trips/trip_reversal.h"
#include "logistics/Form518.h"
#include "ui/screen_registry.h"

namespace zepo::logistics {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form506>(QStringLiteral("Form506"));
    r.add<Form508>(QStringLiteral("Form508"));
    r.add<Form512>(QStringLiteral("Form512"));
    r.add<Form516>(QStringLiteral("Form516"));
    r.add<Form517>(QStringLiteral("Form517"));
    r.add<Form519>(QStringLiteral("Form519"));
    r.add<Form520>(QStringLiteral("Form520"));
    r.add<Form521>(QStringLiteral("Form521"));
    r.add<Form523>(QStringLiteral("Form523"));
    r.add<Form524>(QStringLiteral("Form524"));
    registerTripOriginHandler();
    r.add<Form518>(QStringLiteral("Form518"));
}

} // namespace zepo::logistics

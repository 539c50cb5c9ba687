#include "logistics/screens.h"

#include "logistics/Form512.h"
#include "logistics/Form508.h"
#include "logistics/Form516.h"
#include "logistics/Form523.h"
#include "logistics/trips/trip_reversal.h"
#include "ui/screen_registry.h"

namespace zepo::logistics {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form512>(QStringLiteral("Form512"));
    r.add<Form508>(QStringLiteral("Form508"));
    r.add<Form516>(QStringLiteral("Form516"));
    r.add<Form523>(QStringLiteral("Form523"));
    registerTripOriginHandler();
}

} // namespace zepo::logistics

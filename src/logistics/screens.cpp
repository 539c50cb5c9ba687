#include "logistics/screens.h"

#include "logistics/Form512.h"
#include "logistics/Form516.h"
#include "logistics/Form518.h"
#include "ui/screen_registry.h"

namespace zepo::logistics {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form512>(QStringLiteral("Form512"));
    r.add<Form516>(QStringLiteral("Form516"));
    r.add<Form518>(QStringLiteral("Form518"));
}

} // namespace zepo::logistics

#include "partners/screens.h"

#include "partners/Form24.h"
#include "partners/Form39.h"
#include "ui/screen_registry.h"

namespace zepo::partners {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form24>(QStringLiteral("Form24"));
    r.add<Form39>(QStringLiteral("Form39"));
}

} // namespace zepo::partners

// The till's screens in the screen registry, one line each.
#include "pos/screens.h"

#include "pos/Form111.h"
#include "pos/Form112.h"
#include "pos/Form115.h"
#include "pos/Form26.h"
#include "ui/screen_registry.h"

namespace zepo::pos {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form111>(QStringLiteral("Form111"));
    r.add<Form112>(QStringLiteral("Form112"));
    r.add<Form115>(QStringLiteral("Form115"));
    r.add<Form26>(QStringLiteral("Form26"));
}

} // namespace zepo::pos

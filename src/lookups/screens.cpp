#include "lookups/screens.h"

#include "lookups/Form185.h"
#include "lookups/Form187.h"
#include "lookups/Form401.h"
#include "lookups/Form501.h"
#include "lookups/Form522.h"
#include "lookups/Form81.h"
#include "lookups/Form198.h"
#include "lookups/Form199.h"
#include "lookups/Form312.h"
#include "lookups/Form94.h"
#include "ui/screen_registry.h"

namespace zepo::lookups {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.add<Form185>(QStringLiteral("Form185"));
    r.add<Form187>(QStringLiteral("Form187"));
    r.add<Form81>(QStringLiteral("Form81"));
    r.add<Form501>(QStringLiteral("Form501"));
    r.add<Form522>(QStringLiteral("Form522"));
    r.add<Form401>(QStringLiteral("Form401"));
    r.add<Form198>(QStringLiteral("Form198"));
    r.add<Form199>(QStringLiteral("Form199"));
    r.add<Form312>(QStringLiteral("Form312"));
    r.add<Form94>(QStringLiteral("Form94"));
}

} // namespace zepo::lookups

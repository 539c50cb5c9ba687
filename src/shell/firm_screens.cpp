#include "shell/firm_screens.h"

#include "core/screen_registry.h"
#include "shell/Form102.h"
#include "shell/Form1033.h"
#include "shell/Form335.h"
#include "shell/Form900.h"

namespace zepo::shell {

void registerFirmScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.registerScreen(QStringLiteral("Form102"), [] { return new Form102; });
    r.registerScreen(QStringLiteral("Form1033"), [] { return new Form1033; });
    r.registerScreen(QStringLiteral("Form335"), [] { return new Form335; });
    r.registerScreen(QStringLiteral("Form900"), [] { return new Form900; });
}

} // namespace zepo::shell

#include "shell/shell.h"

#include "ui/screen_registry.h"
#include "shell/Form20.h"
#include "shell/Form304.h"
#include "shell/MDIForm1.h"
#include "shell/firm_screens.h"

namespace zepo::shell {

void registerScreens()
{
    registerFirmScreens();
    ScreenRegistry &r = ScreenRegistry::instance();
    r.registerScreen(QStringLiteral("Form20"), [] { return new Form20; });
    r.registerScreen(QStringLiteral("MDIForm1"), [] {
        auto *w = new MDIForm1;
        w->load();
        return w;
    });
    registerForm304();
}

bool start()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    if (r.isRegistered(QStringLiteral("Form20")))
        return r.show(QStringLiteral("Form20")) != nullptr;
    return r.show(QStringLiteral("MDIForm1")) != nullptr;
}

} // namespace zepo::shell

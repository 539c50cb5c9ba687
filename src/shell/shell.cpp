#include "shell/shell.h"

#include "ui/screen_registry.h"

namespace zepo::shell {

bool start()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    if (r.isRegistered(QStringLiteral("Form20")))
        return r.show(QStringLiteral("Form20")) != nullptr;
    return r.show(QStringLiteral("MDIForm1")) != nullptr;
}

} // namespace zepo::shell

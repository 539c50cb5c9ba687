#include "shell/shell.h"

#include "core/screen_registry.h"

#include <QMainWindow>

namespace zepo::shell {

void registerScreens()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    if (!r.isRegistered(QStringLiteral("MDIForm1"))) {
        r.registerScreen(QStringLiteral("MDIForm1"), [] {
            auto *w = new QMainWindow;
            w->setWindowTitle(QStringLiteral("Zepo"));
            w->resize(1024, 700);
            return w;
        });
    }
}

bool start()
{
    ScreenRegistry &r = ScreenRegistry::instance();
    if (r.isRegistered(QStringLiteral("Form20")))
        return r.show(QStringLiteral("Form20")) != nullptr;
    return r.show(QStringLiteral("MDIForm1")) != nullptr;
}

} // namespace zepo::shell

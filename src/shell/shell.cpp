#include "shell/shell.h"

#include "core/login_state.h"
#include "ui/screen_registry.h"

#include <QCoreApplication>

namespace zepo::shell {

bool start()
{
    static bool closesOnQuit = false;
    if (QCoreApplication *app = QCoreApplication::instance(); app && !closesOnQuit) {
        QObject::connect(app, &QCoreApplication::aboutToQuit, app, closeAllConnections);
        closesOnQuit = true;
    }
    ScreenRegistry &r = ScreenRegistry::instance();
    if (r.isRegistered(QStringLiteral("Form20")))
        return r.show(QStringLiteral("Form20")) != nullptr;
    return r.show(QStringLiteral("MDIForm1")) != nullptr;
}

} // namespace zepo::shell

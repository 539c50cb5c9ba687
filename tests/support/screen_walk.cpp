#include "screen_walk.h"

#include "screen_driver.h"
#include "ui/screen_registry.h"

#include <QPointer>

namespace zepo::test {

WalkedFirm::WalkedFirm()
    : m_setup(MasterSetup::WithFirstFirm)
{
    Session &s = session();
    QString error;
    s.firmConnection = Database::open(testServer(), firmDatabaseName(QStringLiteral("1")), &error);
    s.sharedConnection = s.firmConnection;
    s.grantAllRights();
    s.currentUserCode = QStringLiteral("ali");
}

void forEachRegisteredScreen(const std::function<void(const QString &name, QWidget *screen)> &visit)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    for (const QString &name : registry.registeredNames()) {
        if (name == QStringLiteral("MDIForm1"))
            continue;
        SCOPED_TRACE(name.toStdString());
        // A screen may close itself at once (nothing to show on a fresh firm).
        QPointer<QWidget> screen = registry.show(name);
        settleEvents();
        if (screen) {
            activateScreen(screen);
            visit(name, screen);
        }
        registry.unload(name);
        settleEvents();
    }
}

void reveal(QWidget *w, QWidget *screen)
{
    for (QWidget *at = w; at && at != screen; at = at->parentWidget()) {
        at->setEnabled(true);
        if (at->isHidden())
            at->show();
    }
}

} // namespace zepo::test

#include "shell/screen_parts.h"

#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace zepo::shell {

QPushButton *captionButton(QWidget *parent, const QString &objectName, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(objectName);
    b->setAutoDefault(true);
    return b;
}

QToolButton *closeButton(QWidget *screen, QWidget *parent, const QString &objectName)
{
    QToolButton *b = pictureButton(parent, objectName, QStringLiteral("kapat.ico"), QStringLiteral("KAPAT"));
    QObject::connect(b, &QToolButton::clicked, screen, [screen] { closeScreen(screen); });
    return b;
}

void closeScreen(QWidget *screen)
{
    // Later, so a key handler of the screen is not left running in a deleted object.
    QMetaObject::invokeMethod(
        screen,
        [screen] {
            ScreenRegistry &r = ScreenRegistry::instance();
            if (r.find(screen->objectName()) == screen)
                r.unload(screen->objectName());
            else
                screen->close();
        },
        Qt::QueuedConnection);
}

} // namespace zepo::shell

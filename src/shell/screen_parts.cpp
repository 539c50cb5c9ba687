#include "shell/screen_parts.h"

#include "core/login_state.h"
#include "core/paths.h"
#include "core/screen_registry.h"

#include <QFileInfo>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QToolButton>
#include <QWidget>

namespace zepo::shell {

int twips(int value)
{
    return value / 15;
}

QToolButton *pictureButton(QWidget *parent, const QString &objectName, const QString &iconFile,
                           const QString &toolTip)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setToolTip(toolTip);
    b->setAutoRaise(true);
    const QString path = programFile(QStringLiteral("resimler/ikonlar/") + iconFile);
    if (QFileInfo::exists(path))
        b->setIcon(QIcon(path));
    else
        b->setText(toolTip);
    b->setIconSize(QSize(32, 32));
    return b;
}

void applyFormBackground(QWidget *screen)
{
    QPalette p = screen->palette();
    const QString colour = loginState().formBackColor;
    bool number = false;
    const qlonglong bgr = colour.toLongLong(&number);
    if (number) {
        // Colours are kept as the old colour numbers: blue, green, red from the high byte down.
        p.setColor(QPalette::Window,
                   QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF)));
    } else if (!colour.isEmpty() && QColor::isValidColorName(colour)) {
        p.setColor(QPalette::Window, QColor::fromString(colour));
    } else {
        const QPixmap picture(programFile(QStringLiteral("resimler/form.jpg")));
        if (picture.isNull())
            return;
        p.setBrush(QPalette::Window, QBrush(picture));
    }
    screen->setAutoFillBackground(true);
    screen->setPalette(p);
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

#include "ui/form_background.h"

#include "core/form_back_color.h"
#include "core/login_state.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace zepo {

void applyFormBackColor(QWidget *screen, const Session &session)
{
    if (!screen)
        return;
    QPalette pal = screen->palette();
    const QColor color = colorOfBackValue(session.formBackColor);
    if (color.isValid()) {
        pal.setColor(QPalette::Window, color);
    } else {
        // A picture that cannot be loaded leaves the default look.
        const QPixmap picture(backgroundPicture(QStringLiteral("form.jpg")));
        if (picture.isNull())
            return;
        pal.setBrush(QPalette::Window, QBrush(picture));
    }
    screen->setAutoFillBackground(true);
    screen->setPalette(pal);
}

} // namespace zepo

#include "core/form_back_color.h"

#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

namespace zepo {

QColor colorOfBackValue(const QString &value)
{
    bool ok = false;
    const qint64 v = value.trimmed().toLongLong(&ok);
    if (!ok || v < 0 || v > 0xFFFFFF)
        return {};
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

QString backValueOfColor(const QColor &color)
{
    return QString::number(color.red() + 256 * color.green() + 65536 * color.blue());
}

QString storedFormBackColor()
{
    return ReadIniValue(QStringLiteral("Parametreler"), QStringLiteral("Form_Zemin_Rengi"), optionsIni())
        .trimmed();
}

QString backgroundPicture(const QString &fileName)
{
    return programFile(QStringLiteral("resimler/") + fileName);
}

void applyFormBackColor(QWidget *screen)
{
    if (!screen)
        return;
    QPalette pal = screen->palette();
    const QColor color = colorOfBackValue(loginState().formBackColor);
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

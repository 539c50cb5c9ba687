#include "core/form_back_color.h"

#include "core/ini.h"
#include "core/paths.h"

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

} // namespace zepo

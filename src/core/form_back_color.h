// The background every screen takes: a colour number, or the background picture.
#pragma once

#include <QColor>
#include <QString>

namespace zepo {

// red + 256 x green + 65536 x blue as decimal text; invalid for empty or unreadable text.
QColor colorOfBackValue(const QString &value);
QString backValueOfColor(const QColor &color);

// The stored choice (Form_Zemin_Rengi of secenekler.ini), read at start-up.
QString storedFormBackColor();

// A background picture of the program folder ("menu.jpg", "toolbar.jpg", "form.jpg").
QString backgroundPicture(const QString &fileName);

} // namespace zepo

// The background themes of the main window's "Zepo Zemin Rengi" menu.
#pragma once

#include <QList>
#include <QString>

namespace zepo {
struct Session;
}

namespace zepo::shell {

struct BackColorItem
{
    QString item; // menu item name
    QString caption;
    QString value; // decimal colour number; empty for the pictures
};

// "Resim Kullan" first, then the nineteen colours in menu order.
const QList<BackColorItem> &backColorItems();

// Stores the choice in secenekler.ini and makes it the session's formBackColor.
void storeFormBackColor(Session &session, const QString &value);

// The item that is disabled for a background value ("zrssec" for the pictures); empty when
// no item has that value.
QString currentBackColorItem(const QString &formBackColor);

} // namespace zepo::shell

// The navigation tree of the main window: groups and nodes by the user's menu row, plus the
// firms the user may switch to. Its keys are the commands the dispatcher knows.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::shell {

struct MenuNode
{
    QString key;
    QString caption;
    QString parent; // empty for a root
    int icon = -1; // roots only
};

// The switches m1..m25 of a user's `menu` row.
class MenuGroupFlags
{
public:
    MenuGroupFlags() = default;
    // Column name ("m1", "M1" ...) -> value, as read from the row.
    static MenuGroupFlags fromMap(const QVariantMap &row);
    // The row a user without one gets: every group on, every logistics kind.
    static MenuGroupFlags newUserRow();
    QVariantMap toMap() const;

    int value(int index) const; // 1..25; 0 outside
    void set(int index, int value);

private:
    int m_values[25] = {};
};

struct FirmRow
{
    QString firkod;
    QString girissif;
};

struct MenuTreeInput
{
    MenuGroupFlags flags;
    QString executableName; // file name without extension
    QList<FirmRow> firms; // in firkod order
    QString firmCode;
    QString currentUserName;
    int firmAccessByUserName = 0;
    bool supportLogin = false;
};

// The nodes in the order they are added (a parent always before its children).
QList<MenuNode> buildMainMenuTree(const MenuTreeInput &input);

// Every fixed node, as for a user with all groups on (no firm nodes).
QList<MenuNode> allFixedMenuNodes();

// Toolbar pictures ("Image3" ...) that the menu row switches off.
QStringList disabledToolbarPictures(const MenuGroupFlags &flags);

// The executable that shows no fuel-station and logistics groups.
inline QString accountingOnlyExecutable()
{
    return QStringLiteral("zepo_Muhasebe");
}

// The user's menu row; a user without one gets the new-user row written first.
MenuGroupFlags loadMenuRow(const Database &master, const QString &userCode);
// The firm register in firkod order.
QList<FirmRow> readFirmRows(const Database &master);

} // namespace zepo::shell

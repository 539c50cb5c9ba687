// The program's users in the master database: card and rights in `kliste`, menu groups in `menu`.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zepo::shell {

// The scope texts a right is stored with.
QStringList rightScopes(); // "HEPSİNDE", "SADECE ANA FİRMADA", "SADECE DİĞER FİRMADA"

struct UserRightSetting
{
    bool granted = false;
    QString scope = QStringLiteral("HEPSİNDE");
};
// "1" or "0" followed by the scope, and back.
QString userRightText(const UserRightSetting &right);
UserRightSetting readUserRight(const QVariant &stored);

// Which firms the user may open, kept as a prefix of the stored name.
enum class FirmKindAccess { All, MainOnly, OtherOnly };
QString storedUserName(const QString &name, FirmKindAccess access);
// The name without its prefix; `access` gets what the prefix says (All when there is none).
QString splitUserName(const QString &stored, FirmKindAccess *access, bool *hadPrefix = nullptr);

struct UserListRow
{
    QString code;
    QString name; // as stored
};
QList<UserListRow> userList(const Database &master);
// The user's `kliste` row by column name: `kod`, `ad` as stored and the rights `h1` .. `h20`
// (never the password).
NamedRow loadUser(const Database &master, const QString &code);
// The user's `menu` row: the group switches `m1` .. `m17` and the logistics kind `m18`.
NamedRow loadUserMenuRow(const Database &master, const QString &code);

// Saves the `kliste` row (`kod`, `ad` as stored, the rights) and the `menu` row (`m1` .. `m18`;
// the unused `m19` .. `m25` are written 0) in one transaction. A new user needs a free code and
// a password; an existing one keeps the stored password unless `newPassword` is given. Without a
// code or a name nothing is saved and nothing said. False with the message to show (empty when
// nothing is to be said) when nothing was saved.
bool saveUser(const Database &master, const QVariantMap &user, QVariantMap menu, bool isNew,
              const QString &newPassword, QString *message);
bool deleteUser(const Database &master, const QString &code);

} // namespace zepo::shell

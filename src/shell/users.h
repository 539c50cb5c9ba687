// The program's users in the master database: card and rights in `kliste`, menu groups in `menu`.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace zepo {
class Database;
}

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

struct UserCard
{
    QString code;
    QString name; // without prefix
    FirmKindAccess access = FirmKindAccess::All;
    bool hadPrefix = false;
    std::array<UserRightSetting, 20> rights;
};

// The user's menu-group switches: m1..m17 and the logistics kind of m18 (0, 2, 3, 4 or 5).
struct MenuRow
{
    std::array<bool, 17> groups {};
    int logisticsKind = 0;
};

struct UserListRow
{
    QString code;
    QString name; // as stored
};
QList<UserListRow> userList(const Database &master);
std::optional<UserCard> loadUser(const Database &master, const QString &code);
std::optional<MenuRow> loadUserMenuRow(const Database &master, const QString &code);

// Saves the card and the menu row in one transaction. A new user needs a free code and a
// password; an existing one keeps the stored password unless `newPassword` is given. False
// with the message to show (empty when nothing is to be said) when nothing was saved.
bool saveUser(const Database &master, const UserCard &card, const MenuRow &menu, bool isNew,
              const QString &newPassword, QString *message);
bool deleteUser(const Database &master, const QString &code);

} // namespace zepo::shell

#include "shell/users.h"

#include "core/db/database.h"
#include "core/money.h"
#include "core/passwords.h"

namespace zepo::shell {

namespace {

QString rightColumns()
{
    QStringList names;
    for (int i = 1; i <= 20; ++i)
        names << QStringLiteral("h%1").arg(i);
    return names.join(QStringLiteral(", "));
}

// h1 .. h20
QVariantMap rightValues(const UserCard &card)
{
    QVariantMap values;
    int i = 0;
    for (const UserRightSetting &r : card.rights)
        values.insert(QStringLiteral("h%1").arg(++i), userRightText(r));
    return values;
}

// m1 .. m25
QVariantMap menuValues(const MenuRow &menu)
{
    QVariantList values;
    for (bool on : menu.groups)
        values << QVariant::fromValue(Money::fromInt(on ? 1 : 0));
    values << QVariant::fromValue(Money::fromInt(menu.logisticsKind));
    for (int i = 19; i <= 25; ++i)
        values << QVariant::fromValue(Money());
    QVariantMap row;
    for (int i = 0; i < values.size(); ++i)
        row.insert(QStringLiteral("m%1").arg(i + 1), values[i]);
    return row;
}

QStringList menuColumns()
{
    QStringList names;
    for (int i = 1; i <= 25; ++i)
        names << QStringLiteral("m%1").arg(i);
    return names;
}

} // namespace

QStringList rightScopes()
{
    return {QStringLiteral("HEPSİNDE"), QStringLiteral("SADECE ANA FİRMADA"),
            QStringLiteral("SADECE DİĞER FİRMADA")};
}

QString userRightText(const UserRightSetting &right)
{
    return (right.granted ? QStringLiteral("1") : QStringLiteral("0")) + right.scope;
}

UserRightSetting readUserRight(const QVariant &stored)
{
    const QString text = stored.toString();
    return UserRightSetting {text.startsWith(QLatin1Char('1')), text.mid(1)};
}

QString storedUserName(const QString &name, FirmKindAccess access)
{
    switch (access) {
    case FirmKindAccess::MainOnly:
        return QStringLiteral("A-") + name;
    case FirmKindAccess::OtherOnly:
        return QStringLiteral("D-") + name;
    case FirmKindAccess::All:
        break;
    }
    return name;
}

QString splitUserName(const QString &stored, FirmKindAccess *access, bool *hadPrefix)
{
    FirmKindAccess a = FirmKindAccess::All;
    if (stored.startsWith(QLatin1String("A-")))
        a = FirmKindAccess::MainOnly;
    else if (stored.startsWith(QLatin1String("D-")))
        a = FirmKindAccess::OtherOnly;
    if (access)
        *access = a;
    if (hadPrefix)
        *hadPrefix = a != FirmKindAccess::All;
    return a == FirmKindAccess::All ? stored : stored.mid(2);
}

QList<UserListRow> userList(const Database &master)
{
    QList<UserListRow> out;
    for (const Row &r : master.rows(QStringLiteral("SELECT kod, ad FROM kliste ORDER BY kod")))
        out << UserListRow {r.value(0).toString(), r.value(1).toString()};
    return out;
}

std::optional<UserCard> loadUser(const Database &master, const QString &code)
{
    const QList<Row> rows = master.rows(
        QStringLiteral("SELECT kod, ad, %1 FROM kliste WHERE kod = ?").arg(rightColumns()), {code});
    if (rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    UserCard card;
    card.code = r.value(0).toString();
    card.name = splitUserName(r.value(1).toString(), &card.access, &card.hadPrefix);
    for (int i = 0; i < 20; ++i)
        card.rights[i] = readUserRight(r.value(2 + i));
    return card;
}

std::optional<MenuRow> loadUserMenuRow(const Database &master, const QString &code)
{
    const QList<Row> rows = master.rows(
        QStringLiteral("SELECT %1 FROM menu WHERE kod = ?").arg(menuColumns().join(QStringLiteral(", "))),
        {code});
    if (rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    MenuRow menu;
    for (int i = 0; i < 17; ++i)
        menu.groups[i] = ToMoney(r.value(i)) == Money::fromInt(1);
    const qint64 kind = ToMoney(r.value(17)).wholePart();
    menu.logisticsKind = kind >= 2 && kind <= 5 ? int(kind) : 0;
    return menu;
}

bool saveUser(const Database &master, const UserCard &card, const MenuRow &menu, bool isNew,
              const QString &newPassword, QString *message)
{
    auto refuse = [message](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    const Scalar count = master.scalar(QStringLiteral("SELECT COUNT(*) FROM kliste WHERE kod = ?"), {card.code});
    if (!count.ok())
        return refuse(QStringLiteral("Kullanıcı Kaydedilemedi!\n") + count.error);
    const bool exists = count.toInt() > 0;
    if (isNew && exists)
        return refuse(QStringLiteral("Kullanıcı Kodunu Değiştirin!"));
    if (card.code.isEmpty() || card.name.isEmpty())
        return refuse(QString());
    if (isNew && newPassword.isEmpty())
        return refuse(QStringLiteral("Yeni Kullanıcı İçin Şifre Giriniz!"));

    const QVariantMap key {{QStringLiteral("kod"), card.code}};
    const QString failed = transact(master, [&] {
        QVariantMap user = rightValues(card);
        user.insert(QStringLiteral("ad"), storedUserName(card.name, card.access));
        if (!newPassword.isEmpty())
            user.insert(QStringLiteral("sifre"), hashPassword(newPassword));
        ExecResult r;
        if (isNew) {
            user.insert(key);
            r = master.insertRow(QStringLiteral("kliste"), user);
        } else {
            r = master.updateRow(QStringLiteral("kliste"), user, key);
        }
        if (!r)
            return r.error;
        const Scalar menus = master.scalar(QStringLiteral("SELECT COUNT(*) FROM menu WHERE kod = ?"), {card.code});
        if (!menus.ok())
            return menus.error;
        QVariantMap row = menuValues(menu);
        if (menus.toInt() > 0)
            return master.updateRow(QStringLiteral("menu"), row, key).error;
        row.insert(key);
        return master.insertRow(QStringLiteral("menu"), row).error;
    });
    if (!failed.isEmpty())
        return refuse(QStringLiteral("Kullanıcı Kaydedilemedi!\n") + failed);
    return true;
}

bool deleteUser(const Database &master, const QString &code)
{
    return transact(master, [&] {
        QString e = master.exec(QStringLiteral("DELETE FROM kliste WHERE kod = ?"), {code}).error;
        if (e.isEmpty())
            e = master.exec(QStringLiteral("DELETE FROM menu WHERE kod = ?"), {code}).error;
        return e;
    }).isEmpty();
}

} // namespace zepo::shell

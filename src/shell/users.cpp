#include "shell/users.h"

#include "core/db/database.h"
#include "core/money.h"
#include "core/passwords.h"

namespace zepo::shell {

namespace {

const QString codeColumn = QStringLiteral("kod");

// Columns `prefix`1 .. `prefix`n.
QStringList numbered(const QString &prefix, int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names << prefix + QString::number(i);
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

NamedRow loadUser(const Database &master, const QString &code)
{
    return master.selectRow(QStringLiteral("kliste"), {{codeColumn, code}},
                            QStringList {codeColumn, QStringLiteral("ad")}
                                + numbered(QStringLiteral("h"), 20));
}

NamedRow loadUserMenuRow(const Database &master, const QString &code)
{
    return master.selectRow(QStringLiteral("menu"), {{codeColumn, code}}, numbered(QStringLiteral("m"), 18));
}

bool saveUser(const Database &master, const QVariantMap &user, QVariantMap menu, bool isNew,
              const QString &newPassword, QString *message)
{
    auto refuse = [message](const QString &text) {
        if (message)
            *message = text;
        return false;
    };
    const QString code = user.value(codeColumn).toString();
    const Scalar count = master.scalar(QStringLiteral("SELECT COUNT(*) FROM kliste WHERE kod = ?"), {code});
    if (!count.ok())
        return refuse(QStringLiteral("Kullanıcı Kaydedilemedi!\n") + count.error);
    if (isNew && count.toInt() > 0)
        return refuse(QStringLiteral("Kullanıcı Kodunu Değiştirin!"));
    if (code.isEmpty() || splitUserName(user.value(QStringLiteral("ad")).toString(), nullptr).isEmpty())
        return refuse(QString());
    if (isNew && newPassword.isEmpty())
        return refuse(QStringLiteral("Yeni Kullanıcı İçin Şifre Giriniz!"));

    for (const QString &unused : numbered(QStringLiteral("m"), 25).mid(18))
        menu.insert(unused, QVariant::fromValue(Money()));
    const QVariantMap key {{codeColumn, code}};
    const QString failed = transact(master, [&] {
        QVariantMap row = user;
        if (!newPassword.isEmpty())
            row.insert(QStringLiteral("sifre"), hashPassword(newPassword));
        const ExecResult written = isNew ? master.insertRow(QStringLiteral("kliste"), row)
                                         : master.updateRow(QStringLiteral("kliste"), row, key);
        if (!written)
            return written.error;
        const Scalar menus = master.scalar(QStringLiteral("SELECT COUNT(*) FROM menu WHERE kod = ?"), {code});
        if (!menus.ok())
            return menus.error;
        if (menus.toInt() > 0)
            return master.updateRow(QStringLiteral("menu"), menu, key).error;
        menu.insert(key);
        return master.insertRow(QStringLiteral("menu"), menu).error;
    });
    if (!failed.isEmpty())
        return refuse(QStringLiteral("Kullanıcı Kaydedilemedi!\n") + failed);
    return true;
}

bool deleteUser(const Database &master, const QString &code)
{
    return transact(master,
                    [&] {
                        QString e
                            = master.exec(QStringLiteral("DELETE FROM kliste WHERE kod = ?"), {code}).error;
                        if (e.isEmpty())
                            e = master.exec(QStringLiteral("DELETE FROM menu WHERE kod = ?"), {code}).error;
                        return e;
                    })
        .isEmpty();
}

} // namespace zepo::shell

#include "shell/login.h"

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/passwords.h"
#include "core/paths.h"
#include "core/services.h"
#include "core/session_parameters.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QSqlRecord>

namespace zepo::shell {

namespace {

QString setting(const QString &key, const QString &fallback)
{
    const QString value = ReadIniValue(QStringLiteral("Ayar"), key, settingsIni());
    return value.isEmpty() ? fallback : value;
}

// The support password's default, kept only as its hash.
const QString defaultSupportPasswordHash = QStringLiteral(
    "pbkdf2-sha256$60000$ZSY6rrIFVVjEJPD6ulWn7Q==$T8mBgZ/hdEqe7krHbRGF+b9O4I7aC9pVqvABiEazpZs=");

} // namespace

QString supportUserCode()
{
    return setting(QStringLiteral("Destek_Kodu"), QStringLiteral("086"));
}

bool isSupportPassword(const QString &typed)
{
    return !typed.isEmpty()
        && passwordMatches(typed, setting(QStringLiteral("Destek_Sifre"), defaultSupportPasswordHash));
}

QString posUserCode()
{
    return setting(QStringLiteral("Pos_Kodu"), QStringLiteral("7416"));
}
QString posPassword()
{
    return setting(QStringLiteral("Pos_Sifre"), QStringLiteral("640271358"));
}

FirmList loginFirmList(const Database &master, const QString &lastFirm)
{
    FirmList list;
    const Rows rows = master.rows(QStringLiteral("select girissif, firkod from firma"));
    list.error = rows.error;
    for (const Row &r : rows) {
        const QString kind = r.value(0).toString();
        if (kind == QLatin1String("G") || kind == QLatin1String("AG"))
            continue;
        const QString code = r.value(1).toString();
        if (code == lastFirm && !lastFirm.isEmpty())
            list.selected = int(list.codes.size());
        list.codes << code;
    }
    return list;
}

QStringList allFirmCodes(const Database &master, QString *error)
{
    QStringList codes;
    const Rows rows = master.rows(QStringLiteral("select firkod from firma"));
    if (error)
        *error = rows.error;
    for (const Row &r : rows)
        codes << r.value(0).toString();
    return codes;
}

bool isYearEndReminderDay(const QDate &day)
{
    return day.month() == 12 && day.day() >= 29;
}

QString yearEndReminderText()
{
    return QStringLiteral("Yılsonu Bakım-Güncelleme-Devir İşlemlerini Unutmayınız!\n"
                          "Destek için Servisden Bilgi Alabilirsiniz.\n"
                          "Yılsonu İşlemleri Hakkında Detaylı Bilgi İçin Yardım Menüsüne Bakın.\n"
                          "İyi Çalışmalar...");
}

std::optional<UserRow> findUser(const Database &master, const QString &code, QString *error)
{
    QString why;
    QSqlQuery q = master.query(QStringLiteral("select * from kliste where kod = ?"), {code}, &why);
    if (!why.isEmpty()) {
        say(why, Icon::Critical, QStringLiteral("UYARI"));
        if (error)
            *error = why;
        return std::nullopt;
    }
    if (!q.next())
        return std::nullopt;
    const QSqlRecord r = q.record();
    UserRow user;
    user.kod = r.value(QStringLiteral("kod")).toString();
    user.ad = r.value(QStringLiteral("ad")).toString();
    user.sifre = r.value(QStringLiteral("sifre"));
    for (int i = 1; i <= 20; ++i) {
        const QVariant v = r.value(QStringLiteral("h%1").arg(i));
        user.rights << (v.isNull() ? QString() : v.toString());
    }
    return user;
}

QString displayNameOf(const QString &ad)
{
    const QString p = ad.left(2);
    return (p == QLatin1String("A-") || p == QLatin1String("D-")) ? ad.mid(2) : ad;
}

FirmChoice LoginSession::enterFirm(const QString &firmBoxText)
{
    firmAccepted = false;
    const FirmChoice choice = chooseFirm(m_session, firmBoxText);
    firmAccepted = choice == FirmChoice::Accepted;
    return choice;
}

LoginSession::UserResult LoginSession::enterUserCode(const QString &code, const QString &firmBoxText)
{
    UserResult result;
    if (code.isEmpty())
        return result;
    const Session &s = m_session;
    if (code == supportUserCode()) {
        result.userName = QStringLiteral("ADMIN");
        result.storedCode = code;
    } else {
        const std::optional<UserRow> user = findUser(s.masterConnection, code);
        if (!user) {
            result.step = UserStep::NotFound;
            return result;
        }
        if (!userMayEnterFirmKind(user->ad, s.firmIsMain)) {
            result.step = UserStep::WrongFirmKind;
            return result;
        }
        if (!firmAllowedByName(user->ad, firmBoxText, s.firmAccessByUserName == 1)) {
            result.step = UserStep::NoFirmAccess;
            return result;
        }
        result.userName = user->ad;
        result.storedCode = user->kod;
    }
    result.step = UserStep::Accepted;
    userCodeAccepted = true;
    return result;
}

LoginSession::PasswordStep LoginSession::enterPassword(const QString &code, const QString &name,
                                                       const QString &password, const QString &firmBoxText)
{
    if (code.isEmpty() || name.isEmpty() || password.isEmpty() || !userCodeAccepted || !firmAccepted)
        return PasswordStep::Ignored;
    Session &s = m_session;
    if (code == supportUserCode() && name == QLatin1String("ADMIN")) {
        if (!isSupportPassword(password))
            return PasswordStep::Ignored;
        s.currentUserCode = code;
        s.currentUserName = QStringLiteral("ADMIN");
        s.userDisplayName = QStringLiteral("ADMIN");
        s.supportLogin = true;
        s.rightTexts.clear();
        s.grantAllRights();
        return PasswordStep::LoggedIn;
    }

    // The row of the code now in the box, under the rules its code step applied.
    const std::optional<UserRow> user = findUser(s.masterConnection, code);
    if (!user || !userMayEnterFirmKind(user->ad, s.firmIsMain)
        || !firmAllowedByName(user->ad, firmBoxText, s.firmAccessByUserName == 1))
        return PasswordStep::Ignored;
    if (!passwordMatches(password, user->sifre)) {
        say(QStringLiteral("Yanlış Şifre"), Icon::Critical, QStringLiteral("UYARI"));
        ++wrongPasswordCount;
        services().wait(wrongPasswordCount * 1000);
        if (wrongPasswordCount > 3) {
            services().endProgram();
            return PasswordStep::ProgramEnds;
        }
        return PasswordStep::Wrong;
    }
    s.userDisplayName = displayNameOf(user->ad);
    s.applyRights(user->rights, s.firmIsMain);
    s.currentUserCode = code;
    s.currentUserName = name;
    s.supportLogin = false;
    return PasswordStep::LoggedIn;
}

QString programVersion()
{
    const QString version = QCoreApplication::applicationVersion();
    return version.count(QLatin1Char('.')) >= 2 ? version : QStringLiteral("6.0.0");
}

QString loginCaption(const Session &s)
{
    return QStringLiteral("ZEPO YAZILIM 6.") + programVersion().section(QLatin1Char('.'), 2, 2)
        + QStringLiteral(" - ") + s.firmName + QStringLiteral(" (Kullanıcı:") + s.currentUserName
        + QLatin1Char(')');
}

AfterLoginScreens readPasswordStepParameters(Session &s, const QString &executableName)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        s.screenScale = screen->geometry().width() / 1000.0;
    const BoundedLockWait bounded(s.firmConnection);
    readSessionParameters(s);
    QSqlQuery q = s.firmConnection.query(QStringLiteral("select * from parametre"));
    AfterLoginScreens screens;
    if (!q.next())
        return screens;
    const QSqlRecord r = q.record();
    const bool pos = s.posTerminalMode != 0;
    screens.vehicleDocuments = ToMoney(r.value(QStringLiteral("s9"))) == Money::fromInt(1) && !pos
        && executableName != QLatin1String("zepo_Muhasebe");
    screens.collectionsAndPayments = ToMoney(r.value(QStringLiteral("plan"))) == Money::fromInt(1) && !pos;
    return screens;
}

int cashierNumberOf(const QString &userCode)
{
    bool ok = false;
    const int n = userCode.trimmed().toInt(&ok);
    return ok && n >= -32768 && n <= 32767 ? n : 0;
}

} // namespace zepo::shell

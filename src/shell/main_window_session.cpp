#include "shell/main_window_session.h"

#include "core/backup/backups.h"
#include "core/backup_file.h"
#include "core/login_state.h"
#include "shell/login.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace zepo::shell {

namespace {

// The first `parametre` row by column name; empty when there is none.
QVariantMap parameterRow(const Session &s)
{
    QVariantMap row;
    QSqlQuery q = s.firmConnection.query(u"select * from parametre"_s);
    if (!q.next())
        return row;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        row.insert(rec.fieldName(i).toLower(), q.value(i));
    return row;
}

} // namespace

bool salaryReminderDue(const Session &s, const QDate &today)
{
    if (ToMoney(parameterRow(s).value(u"s8"_s)) <= Money() || today.day() >= 6 || today.month() <= 1)
        return false;
    const QDate earlier = today.addDays(-10);
    const QDate from(earlier.year(), earlier.month(), 1);
    QSqlQuery q = s.sharedConnection.query(
        u"select 1 from personelhareket where fis = ? and tarih >= ? and tarih < ? limit 1"_s,
        {u"MAAŞ"_s, from, from.addMonths(1)});
    return q.isActive() && !q.next();
}

void rescopeRights(Session &s, bool mainFirm)
{
    s.firmIsMain = mainFirm;
    if (s.supportLogin)
        s.grantAllRights();
    else
        s.applyRights(s.rightTexts, mainFirm);
}

FirmChoice switchToFirm(Session &s, const QString &firmCode)
{
    const FirmChoice choice = chooseFirm(s, firmCode);
    if (choice == FirmChoice::Accepted)
        rescopeRights(s, s.firmIsMain);
    return choice;
}

QString mainWindowCaption(const Session &s)
{
    return u"Zepo "_s + programVersion() + u"  "_s + s.firmName + u" (Kullanıcı:"_s + s.currentUserName
        + u')';
}

QString backupOnExit(const Session &s, const QDateTime &at)
{
    if (s.isServerMachine == 0 || s.backupOnExit != 1 || s.firmCode.isEmpty())
        return {};
    Database firm = s.firmConnection;
    if (!firm.isOpen() && s.masterConnection.isOpen())
        firm = Database::open(s.masterConnection.server(), firmDatabaseName(s.firmCode));
    if (!firm.isOpen())
        return {};
    // As "Yedek Al" writes it (a complete copy or none), in "prg" when the firm's folder fails.
    for (const QString &folder : {s.backupFolder, fallbackBackupFolder()}) {
        const QString file = backupFirmDatabase(firm, s.firmCode, folder, at);
        if (!file.isEmpty())
            return file;
    }
    return {};
}

void closeFirmConnections(Session &s)
{
    s.firmConnection.close();
    s.sharedConnection.close();
}

} // namespace zepo::shell

#include "shell/firm_session.h"

#include "core/db/database.h"
#include "core/db/refusals.h"
#include "core/dialogs.h"
#include "core/einvoice/integrator_client.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/schema/creation.h"
#include "core/schema/firm_state.h"
#include "core/session_parameters.h"

#include <QSqlRecord>

namespace zepo::shell {

namespace {

int wholeOf(const QVariant &v)
{
    return int(ToMoney(v).wholePart());
}

Database openFirmDatabase(const Session &s, const QString &code, Refusal *error = nullptr)
{
    if (!isValidFirmCode(code))
        return {};
    return Database::open(ServerSpec::fromServerName(s.serverName, s.sqlPassword), firmDatabaseName(code),
                          error);
}

void loadBranches(Session &s)
{
    s.branchList.clear();
    s.branchCount = 0;
    if (s.firmBranch == QLatin1String("-"))
        return;
    const QList<Row> rows
        = s.sharedConnection.rows(QStringLiteral("select b1 from musteri group by b1 order by b1 asc"));
    for (const Row &r : rows) {
        const QVariant b = r.value(0);
        if (b.isNull() || b.toString().isEmpty() || b.toString() == QLatin1String("-"))
            continue;
        s.branchList << b.toString();
    }
    s.branchCount = int(s.branchList.size());
}

} // namespace

namespace {

// Firm `firmCode`'s row of the register. One that could not be read, held by another session past
// the bound say, is said with why (left in `*held`), not taken for a firm that is not there.
QSqlQuery firmRow(const Session &s, const QString &firmCode, QString *held)
{
    QSqlQuery q
        = s.masterConnection.query(QStringLiteral("select * from firma where firkod = ?"), {firmCode}, held);
    if (!held->isEmpty() && !toldAsHeld(*held))
        say(*held, Icon::Critical, QStringLiteral("UYARI"));
    return q;
}

} // namespace

bool firmRegisterReadable(const Session &s, const QString &firmCode)
{
    QString held;
    firmRow(s, firmCode, &held);
    return held.isEmpty();
}

FirmChoice chooseFirm(Session &s, const QString &firmCode, QString *message)
{
    s.firmIsMain = false;
    QString held;
    QSqlQuery q = firmRow(s, firmCode, &held);
    if (!held.isEmpty()) {
        if (message)
            *message = held;
        return FirmChoice::DatabaseUnavailable;
    }
    if (!q.next())
        return FirmChoice::NotFound;
    const QSqlRecord r = q.record();
    auto value = [&](const char *column) { return r.value(QLatin1String(column)); };
    const QString code = value("firkod").toString();
    if (code != firmCode)
        return FirmChoice::CodeDiffers;
    s.firmIsMain = value("girissif").toString().startsWith(QLatin1Char('A'));

    s.firmLocked = wholeOf(value("s1"));
    s.firmCode = code;
    s.firmName = value("firisim").toString();
    s.firmAddress = value("adres").toString();
    s.firmPhone = value("tel").toString();
    s.smsOriginator = value("sehir").toString();
    s.smsUserName = value("vdaire").toString();
    s.smsPassword = value("vno").toString();
    QString *epdk[] = {&s.firmEpdkNo1, &s.firmEpdkNo2, &s.firmEpdkNo3, &s.firmEpdkNo4};
    for (int i = 0; i < 4; ++i) {
        const QVariant v = r.value(QStringLiteral("epdk%1").arg(i + 1));
        if (!v.isNull())
            *epdk[i] = v.toString();
    }
    s.firmTitle = value("unvan").isNull() ? QStringLiteral("-") : value("unvan").toString();
    rememberLastFirm(code);

    s.firmConnection.close();
    s.sharedConnection.close();
    const QString b1 = value("b1").toString().trimmed();
    s.firmBranch = (b1.isEmpty() || b1 == QLatin1String("0")) ? QStringLiteral("-") : value("b1").toString();

    // A database made empty to restore the firm into, another's restored into it, or one a restore is
    // loading is not opened as the firm to post into.
    if (const QString refused
        = firmRefusal(ServerSpec::fromServerName(s.serverName, s.sqlPassword), s.masterConnection, code).text;
        !refused.isEmpty()) {
        say(refused, Icon::Critical, QStringLiteral("UYARI"));
        if (message)
            *message = refused;
        return FirmChoice::DatabaseUnavailable;
    }
    Refusal why;
    s.firmConnection = openFirmDatabase(s, code, &why);
    if (!s.firmConnection.isOpen()) {
        const QString shown
            = why.byServer() ? why.text : QStringLiteral("Veritabanı ile Bağlantı Yapılamıyor!");
        say(shown, Icon::Critical, QStringLiteral("UYARI"));
        if (message)
            *message = shown;
        return FirmChoice::DatabaseUnavailable;
    }
    // The firm's reads here wait a bounded time for a table another session holds.
    const BoundedLockWait boundedFirm(s.firmConnection);
    const QString shared = value("b2").toString();
    if (namesSharedDatabase(shared, value("sermaye").toString())) {
        why = {};
        s.sharedConnection = openFirmDatabase(s, shared, &why);
        if (!s.sharedConnection.isOpen()) {
            const QString local = QStringLiteral("Server'a Bağlantı Yapılamıyor! Sistem Lokal Çalışacaktır.");
            say(why.byServer() ? why.text + u'\n' + local : local, Icon::Critical, QStringLiteral("UYARI"));
            s.sharedConnection = s.firmConnection;
            s.firmBranch = QStringLiteral("-");
        } else {
            // A posting a crash left half done between the two databases is finished before
            // anything reads them.
            resolveUnfinishedPostings(s.sharedConnection);
            resolveUnfinishedPostings(s.firmConnection);
        }
    } else {
        // The same database through one connection, so one transaction can span both uses.
        s.sharedConnection = s.firmConnection;
    }
    const BoundedLockWait boundedShared(s.sharedConnection);
    loadBranches(s);
    readSessionParameters(s);
    einvoice::installClientFor(s.firmConnection);
    return FirmChoice::Accepted;
}

bool SelectFirm(Session &session, const QString &firmCode, QString *error)
{
    QString shown;
    const FirmChoice choice = chooseFirm(session, firmCode, &shown);
    if (error) {
        switch (choice) {
        case FirmChoice::Accepted:
            error->clear();
            break;
        case FirmChoice::NotFound:
        case FirmChoice::CodeDiffers:
            *error = QStringLiteral("Firma bulunamadı.");
            break;
        case FirmChoice::DatabaseUnavailable:
            *error = shown;
            break;
        }
    }
    return choice == FirmChoice::Accepted;
}

} // namespace zepo::shell

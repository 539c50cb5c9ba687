#include "shell/firm_cards.h"

#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "core/db/server_admin.h"

namespace zepo::shell {

namespace {

const QString firmTable = QStringLiteral("firma");
const QString codeColumn = QStringLiteral("firkod");

// What the register writes besides the card's own boxes.
QVariantMap withRegisterColumns(QVariantMap card)
{
    const int phoneWidth = schema::table(firmTable).column(QStringLiteral("tel1"))->type.length;
    card.insert(QStringLiteral("tel1"), card.value(QStringLiteral("tel")).toString().left(phoneWidth));
    card.insert(QStringLiteral("tel2"), QStringLiteral("0"));
    card.insert(QStringLiteral("s2"), QVariant::fromValue(Money()));
    card.insert(QStringLiteral("s3"), QVariant::fromValue(Money()));
    return card;
}

} // namespace

QString firmKindText(bool main, bool hidden)
{
    if (main && hidden)
        return QStringLiteral("AG");
    if (main)
        return QStringLiteral("A");
    if (hidden)
        return QStringLiteral("G");
    return QStringLiteral("0");
}

void readFirmKind(const QString &stored, bool *main, bool *hidden)
{
    *main = stored == QLatin1String("A") || stored == QLatin1String("AG");
    *hidden = stored == QLatin1String("G") || stored == QLatin1String("AG");
}

QList<FirmListRow> firmList(const Database &master)
{
    QList<FirmListRow> out;
    for (const Row &r : master.rows(QStringLiteral("SELECT firkod, firisim FROM firma")))
        out << FirmListRow {r.value(0).toString(), r.value(1).toString()};
    return out;
}

NamedRow loadFirmCard(const Database &master, const QString &code)
{
    NamedRow card = master.selectRow(firmTable, {{codeColumn, code}});
    const QString phone = QStringLiteral("tel");
    if (card.found && card.value(phone).toString().isEmpty())
        card.values.insert(phone, card.value(QStringLiteral("tel1")));
    return card;
}

QString firmCodeProblem(const Database &master, const QString &code)
{
    if (code.trimmed().isEmpty())
        return QStringLiteral("Firma Kodu Boş Olamaz!");
    if (!isValidFirmCode(code) || code.size() > schema::table(firmTable).column(codeColumn)->type.length)
        return invalidFirmCodeMessage(code);
    const Scalar taken = master.scalar(QStringLiteral("SELECT COUNT(*) FROM firma WHERE firkod = ?"), {code});
    // A count that could not be read says nothing about the code being free.
    if (!taken.ok())
        return QStringLiteral("Firma kodu denetlenemedi!\n") + taken.error;
    if (taken.toInt() > 0)
        return QStringLiteral("BU KODLA FİRMA VAR, FİRMA KODUNU DEĞİŞTİRİN!");
    return QString();
}

bool createFirm(const Database &master, const QVariantMap &card, QString *message)
{
    const QString code = card.value(codeColumn).toString();
    const QString problem = firmCodeProblem(master, code);
    if (!problem.isEmpty()) {
        if (message)
            *message = problem;
        return false;
    }
    const ServerSpec &server = master.server();
    const QString databaseName = firmDatabaseName(code);
    const bool existedBefore = ServerAdmin::create(master.engine())->databaseExists(server, databaseName);
    QString error, unmade;
    if (!sqldbyarat(code, server, false, &error, &unmade)) {
        if (message)
            *message = QStringLiteral("Firma Veritabanı Oluşturulamadı!\n") + error;
        return false;
    }
    const ExecResult r = master.insertRow(firmTable, withRegisterColumns(card));
    if (!r.ok) {
        // A database without its card could never be opened or deleted from the program.
        if (!existedBefore)
            ServerAdmin::create(master.engine())->dropDatabase(server, databaseName, &error);
        if (message)
            *message = QStringLiteral("Firma Kaydedilemedi!\n") + r.error;
        return false;
    }
    if (message)
        *message = unmade;
    return true;
}

bool updateFirm(const Database &master, const QVariantMap &card, QString *message)
{
    QVariantMap row = withRegisterColumns(card);
    const QVariantMap key {{codeColumn, row.take(codeColumn)}};
    const ExecResult r = master.updateRow(firmTable, row, key);
    // A card another workstation deleted meanwhile is not "saved".
    const QString error = !r.ok ? r.error
        : r.rowsAffected == 0   ? QStringLiteral("Firma kartı bulunamadı.")
                                : QString();
    if (!error.isEmpty() && message)
        *message = QStringLiteral("Firma Kaydedilemedi!\n") + error;
    return error.isEmpty();
}

FirmDelete deleteFirm(const Database &master, const ServerSpec &server, const QString &code,
                      const QString &loggedFirmCode, QString *error)
{
    if (code.isEmpty() || code == loggedFirmCode)
        return FirmDelete::Refused;
    const Scalar firms = master.scalar(QStringLiteral("SELECT COUNT(*) FROM firma"));
    if (!firms.ok() || firms.toInt() <= 1)
        return FirmDelete::Refused;
    const auto admin = ServerAdmin::create(master.engine());
    const QString databaseName = firmDatabaseName(code);
    // A firm whose card names this one's database as its shared one keeps tables there.
    const Rows others
        = master.rows(QStringLiteral("SELECT firkod, b2, sermaye FROM firma WHERE firkod <> ?"), {code});
    if (!others.ok()) {
        if (error)
            *error = others.error;
        return FirmDelete::DropFailed;
    }
    for (const Row &f : others) {
        const QString shared = f.value(1).toString().trimmed();
        if (namesSharedDatabase(f.value(1).toString(), f.value(2).toString())
            && firmDatabaseName(shared) == databaseName) {
            if (error)
                *error = QStringLiteral("%1 firması silinmedi: %2 firması ortak bilgilerini (cari, stok ve "
                                        "diğer ortak kayıtlar) bu firmanın veritabanında tutuyor. Önce %2 "
                                        "firmasının kartındaki Merkez Firma Kodu'nu değiştirin.")
                             .arg(code, f.value(0).toString().trimmed());
            return FirmDelete::InUse;
        }
    }
    bool dropped = false;
    // Another workstation may still be leaving the database; a few quick tries give it time.
    for (int attempt = 0; attempt < 21 && !dropped; ++attempt)
        dropped = admin->dropDatabase(server, databaseName, error);
    // Nothing is removed while a station has it open; the refusal names who.
    if (!dropped && admin->sessionsOn(server, databaseName) > 0)
        return FirmDelete::InUse;
    // A firm whose database is already gone can still lose its card, but only when the server
    // answers: it must still see the master database.
    if (!dropped)
        dropped
            = !admin->databaseExists(server, databaseName) && admin->databaseExists(server, master.name());
    if (!dropped)
        return FirmDelete::DropFailed;
    const QString failed = transact(master, [&] {
        QString e = master.exec(QStringLiteral("DELETE FROM kul_firma WHERE firkod = ?"), {code}).error;
        if (e.isEmpty())
            e = master.exec(QStringLiteral("DELETE FROM firma WHERE firkod = ?"), {code}).error;
        return e;
    });
    if (!failed.isEmpty()) {
        if (error)
            *error = QStringLiteral("Firma kartı silinemedi.");
        return FirmDelete::DropFailed;
    }
    return FirmDelete::Deleted;
}

} // namespace zepo::shell

#include "shell/firm_cards.h"

#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/creation.h"

#include <algorithm>

namespace zepo::shell {

namespace {

const QString selectColumns = QStringLiteral(
    "firkod, firisim, unvan, adres, ilce, il, ulke, vda, vkn, ticno, mersisno, hizmetno, web, mail, "
    "tel, tel1, yetkili, epdk1, epdk2, epdk3, epdk4, sehir, vdaire, vno, kurtarih, sermaye, b1, b2, s1, "
    "girissif");

// The written columns in the order the card stores them, with their widths.
struct Written
{
    const char *column;
    int width;
};
constexpr Written writtenColumns[] = {
    {"firisim", 150}, {"adres", 300},   {"sehir", 100}, {"vdaire", 20},   {"vno", 100},     {"sermaye", 100},
    {"b1", 50},       {"b2", 50},       {"unvan", 300}, {"vda", 50},      {"vkn", 20},      {"ilce", 50},
    {"il", 50},       {"ulke", 50},     {"ticno", 50},  {"mersisno", 50}, {"hizmetno", 50}, {"web", 150},
    {"mail", 150},    {"tel1", 20},     {"tel2", 20},   {"yetkili", 100}, {"epdk1", 30},    {"epdk2", 30},
    {"epdk3", 30},    {"epdk4", 30},    {"s1", 0},      {"s2", 0},        {"s3", 0},        {"girissif", 100},
    {"tel", 100},     {"kurtarih", 100}};

QString orDefault(const QString &value, const QString &fallback)
{
    return value.isEmpty() ? fallback : value;
}

// The values of writtenColumns for a card, empty fields replaced as the register keeps them.
QVariantList writtenValues(const FirmCard &c)
{
    const QString zero = QStringLiteral("0");
    const QString dash = QStringLiteral("-");
    const QVariantList raw {c.shortName,
                            orDefault(c.address, zero),
                            orDefault(c.smsOriginator, zero),
                            orDefault(c.smsUser, zero),
                            orDefault(c.smsPassword, zero),
                            orDefault(c.centralPath, zero),
                            orDefault(c.poolName, dash),
                            orDefault(c.centralFirmCode, dash),
                            c.title,
                            c.taxOffice,
                            c.taxNumber,
                            c.district,
                            c.province,
                            c.country,
                            c.tradeRegistryNo,
                            c.mersisNo,
                            c.serviceNo,
                            c.web,
                            c.mail,
                            c.phone,
                            zero,
                            c.authorised,
                            c.epdk[0],
                            c.epdk[1],
                            c.epdk[2],
                            c.epdk[3],
                            QVariant::fromValue(Money::fromInt(c.locked ? 1 : 0)),
                            QVariant::fromValue(Money()),
                            QVariant::fromValue(Money()),
                            firmKindText(c.main, c.hidden),
                            c.phone,
                            c.branchPath};
    QVariantList out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const int width = writtenColumns[i].width;
        out << (width > 0 ? QVariant(raw[i].toString().left(width)) : raw[i]);
    }
    return out;
}

QVariantMap writtenRow(const FirmCard &c)
{
    const QVariantList values = writtenValues(c);
    QVariantMap row;
    for (qsizetype i = 0; i < values.size(); ++i)
        row.insert(QString::fromLatin1(writtenColumns[i].column), values[i]);
    return row;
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

void sortFirmList(QList<FirmListRow> &rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const FirmListRow &a, const FirmListRow &b) {
        bool aNumber = false, bNumber = false;
        const double x = a.code.toDouble(&aNumber);
        const double y = b.code.toDouble(&bNumber);
        if (aNumber && bNumber)
            return x < y;
        if (aNumber != bNumber)
            return aNumber;
        return a.code < b.code;
    });
}

std::optional<FirmCard> loadFirmCard(const Database &master, const QString &code)
{
    const QList<Row> rows
        = master.rows(QStringLiteral("SELECT %1 FROM firma WHERE firkod = ?").arg(selectColumns), {code});
    if (rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    auto text = [&r](int i) { return r.value(i).toString(); };
    FirmCard c;
    c.code = text(0);
    c.shortName = text(1);
    c.title = text(2);
    c.address = text(3);
    c.district = text(4);
    c.province = text(5);
    c.country = text(6);
    c.taxOffice = text(7);
    c.taxNumber = text(8);
    c.tradeRegistryNo = text(9);
    c.mersisNo = text(10);
    c.serviceNo = text(11);
    c.web = text(12);
    c.mail = text(13);
    // tel keeps the whole text; tel1 is the same text cut to its narrower column.
    c.phone = text(14).isEmpty() ? text(15) : text(14);
    c.authorised = text(16);
    for (int i = 0; i < 4; ++i)
        c.epdk[i] = text(17 + i);
    c.smsOriginator = text(21);
    c.smsUser = text(22);
    c.smsPassword = text(23);
    c.branchPath = text(24);
    c.centralPath = text(25);
    c.poolName = text(26);
    c.centralFirmCode = text(27);
    c.locked = ToMoney(r.value(28)) == Money::fromInt(1);
    readFirmKind(text(29), &c.main, &c.hidden);
    return c;
}

QString firmCodeProblem(const Database &master, const QString &code)
{
    if (code.trimmed().isEmpty())
        return QStringLiteral("Firma Kodu Boş Olamaz!");
    if (!isValidFirmCode(code) || code.size() > 50)
        return invalidFirmCodeMessage(code);
    const Scalar taken = master.scalar(QStringLiteral("SELECT COUNT(*) FROM firma WHERE firkod = ?"), {code});
    // A count that could not be read says nothing about the code being free.
    if (!taken.ok())
        return QStringLiteral("Firma kodu denetlenemedi!\n") + taken.error;
    if (taken.toInt() > 0)
        return QStringLiteral("BU KODLA FİRMA VAR, FİRMA KODUNU DEĞİŞTİRİN!");
    return QString();
}

bool createFirm(const Database &master, const QString &serverName, const FirmCard &card, QString *message)
{
    const QString problem = firmCodeProblem(master, card.code);
    if (!problem.isEmpty()) {
        if (message)
            *message = problem;
        return false;
    }
    const ServerSpec &server = master.server();
    const QString databaseName = firmDatabaseName(card.code);
    const bool existedBefore = master.dialect().databaseExists(server, databaseName);
    QString error;
    if (!sqldbyarat(card.code, serverName, false, &error)) {
        if (message)
            *message = QStringLiteral("Firma Veritabanı Oluşturulamadı!\n") + error;
        return false;
    }
    QVariantMap row = writtenRow(card);
    row.insert(QStringLiteral("firkod"), card.code);
    const ExecResult r = master.insertRow(QStringLiteral("firma"), row);
    if (!r.ok) {
        // A database without its card could never be opened or deleted from the program.
        if (!existedBefore)
            master.dialect().dropDatabase(server, databaseName, &error);
        if (message)
            *message = QStringLiteral("Firma Kaydedilemedi!\n") + r.error;
        return false;
    }
    return true;
}

bool updateFirm(const Database &master, const FirmCard &card, QString *message)
{
    const ExecResult r
        = master.updateRow(QStringLiteral("firma"), writtenRow(card), {{QStringLiteral("firkod"), card.code}});
    // A card another workstation deleted meanwhile is not "saved".
    const QString error = !r.ok ? r.error : r.rowsAffected == 0 ? QStringLiteral("Firma kartı bulunamadı.") : QString();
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
    const Dialect &dialect = master.dialect();
    const QString databaseName = firmDatabaseName(code);
    bool dropped = false;
    // Another workstation may still be leaving the database; a few quick tries give it time.
    for (int attempt = 0; attempt < 21 && !dropped; ++attempt)
        dropped = dialect.dropDatabase(server, databaseName, error);
    // A firm whose database is already gone can still lose its card, but only when the server
    // answers: it must still see the master database.
    if (!dropped)
        dropped
            = !dialect.databaseExists(server, databaseName) && dialect.databaseExists(server, master.name());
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

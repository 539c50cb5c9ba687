#include "core/schema/firm_state.h"

#include "core/db/database.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/creation.h"

namespace zepo {

namespace {

// The tables every firm holds rows in from its making on.
const QStringList &rowsEveryFirmHolds()
{
    static const QStringList tables {QStringLiteral("kno"), QStringLiteral("pkno"),
                                     QStringLiteral("parametre")};
    return tables;
}

// How many of `tables` of `db` hold a row; unset with why in *why where that could not be looked at.
std::optional<int> tablesWithRows(const Database &db, const QStringList &tables, QString *why)
{
    if (tables.isEmpty())
        return 0;
    const Dialect &d = db.dialect();
    QStringList any;
    for (const QString &table : tables)
        any << QStringLiteral("(SELECT count(*) FROM (SELECT 1 FROM %1 LIMIT 1) AS r)").arg(d.quote(table));
    const BoundedLockWait bounded(db);
    const Scalar counted = db.scalar(QStringLiteral("SELECT ") + any.join(QStringLiteral(" + ")));
    if (!counted.ok()) {
        *why = counted.error.trimmed();
        return std::nullopt;
    }
    return counted.toInt();
}

QString named(const ServerSpec &server, const QString &name)
{
    return server.engine == Engine::SQLite ? name + QStringLiteral(".sqlite") : name;
}

// What the administrator does once a restore of firm `name` is over or has stopped midway.
QString restoreAgain(const ServerSpec &server, const QString &name)
{
    return server.engine == Engine::SQLite
        ? beforePuttingABackupInPlace(named(server, name))
            + QStringLiteral(" Sonra firmanın yedeğini %1 dosyasının yerine koyun ve firmayı yeniden seçin.")
                  .arg(named(server, name))
        : QStringLiteral("Yarıda kaldıysa sunucunun yöneticisi firmanın yedeğini boş bir %1 veritabanına "
                         "bütün olarak yeniden geri yüklesin, sonra firmayı yeniden seçin.")
              .arg(name);
}

// Another session restoring into firm `code`'s database, whatever it holds yet.
FirmRefusal beingRestored(const Database &master, const QString &code)
{
    const QString name = firmDatabaseName(code);
    const QString restoring = restoringSessions(master, name);
    if (!restoring.isEmpty())
        return {
            QStringLiteral("%1 Firmasının veritabanına (%2) şu anda geri yükleme yapılıyor: %3. Geri yükleme "
                           "sürerken firma açılmaz ve veritabanında hiçbir şey değiştirilmez: yazılan her "
                           "kayıt yedeğin kayıtlarına karışırdı.\n\nGeri yükleme bittikten sonra firmayı "
                           "yeniden seçin.")
                .arg(code, name, restoring),
            QStringLiteral("veritabanına geri yükleme yapılıyor")};
    return {};
}

// A firm's database holding a firm's tables: whether they stand as a restore loading them leaves them.
FirmRefusal atRest(const ServerSpec &server, const QString &code, const SurveyedDatabase &db)
{
    for (const QString &table : rowsEveryFirmHolds())
        if (!db.tables.contains(table))
            return {};
    const Database firm = Database::open(server, db.name, nullptr, Database::For::Update);
    if (!firm.isOpen())
        return {};
    QString why;
    const std::optional<int> withRows = tablesWithRows(firm, rowsEveryFirmHolds(), &why);
    if (!withRows)
        return {
            QStringLiteral("%1 Firmasının veritabanının (%2) kayıtlarına bakılamadı: %3\nFirma açılmadı ve "
                           "veritabanında hiçbir şey değiştirilmedi.")
                .arg(code, named(server, db.name), why),
            QStringLiteral("kayıtlarına bakılamadı")};
    if (*withRows > 0)
        return {};
    return {
        QStringLiteral("%1 Firmasının veritabanında (%2) firmanın tabloları var, ama her firmanın tuttuğu "
                       "kayıtlar yok: %3 tablolarının üçü de boş. Bir geri yükleme sürüyor ya da yarıda "
                       "kalmış olabilir. Firma açılmadı ve veritabanında hiçbir şey değiştirilmedi: boş "
                       "tablolara yazılan başlangıç kayıtları geri yüklenen kayıtlara karışırdı.\n\nGeri "
                       "yükleme sürüyorsa bitmesini bekleyin. ")
                .arg(code, named(server, db.name), rowsEveryFirmHolds().join(QStringLiteral(", ")))
            + restoreAgain(server, db.name),
        QStringLiteral("veritabanında her firmanın tuttuğu kayıtlar yok")};
}

FirmRefusal notTheFirmsRefusal(const QString &text, const SurveyedDatabase *db)
{
    return {text,
            db && db->holding == Holding::MasterCopy
                ? QStringLiteral("veritabanında ana veritabanının tabloları var")
                : QStringLiteral("veritabanı boş")};
}

} // namespace

FirmRefusal firmRefusal(const ServerSurvey &survey, const Database &master, const QString &code)
{
    if (FirmRefusal restoring = beingRestored(master, code); !restoring.isEmpty())
        return restoring;
    const SurveyedDatabase *db = survey.find(firmDatabaseName(code));
    if (const QString text = emptyFirmRefusal(survey, code); !text.isEmpty())
        return notTheFirmsRefusal(text, db);
    if (!db || db->holding != Holding::Firm)
        return {};
    return atRest(survey.server, code, *db);
}

FirmRefusal firmRefusal(const ServerSpec &server, const Database &master, const QString &code)
{
    if (!isValidFirmCode(code))
        return {};
    if (FirmRefusal restoring = beingRestored(master, code); !restoring.isEmpty())
        return restoring;
    const SurveyedDatabase db = surveyDatabase(server, firmDatabaseName(code));
    if (db.holding != Holding::Firm) {
        const QString text = emptyFirmRefusal(server, master, code);
        return text.isEmpty() ? FirmRefusal {} : notTheFirmsRefusal(text, &db);
    }
    return atRest(server, code, db);
}

QString restoringSessions(const Database &any, const QString &database)
{
    if (!any.isOpen() || any.engine() != Engine::PostgreSQL)
        return {};
    // Another role's statements are hidden from the program's; its program's name is not.
    const Rows rows = any.rows(
        QStringLiteral("SELECT pid, COALESCE(application_name, ''), COALESCE(usename::text, ''), "
                       "COALESCE(host(client_addr), '') FROM pg_catalog.pg_stat_activity WHERE datname = ? "
                       "AND pid <> pg_catalog.pg_backend_pid() AND (application_name = ? OR "
                       "ltrim(query) ILIKE ?) ORDER BY pid"),
        {database, QStringLiteral("pg_restore"), QStringLiteral("copy % from stdin%")});
    QStringList said;
    for (const Row &r : rows) {
        QString one
            = QStringLiteral("%1 (oturum %2")
                  .arg(r.value(1).toString().isEmpty() ? QStringLiteral("COPY") : r.value(1).toString(),
                       r.value(0).toString());
        if (!r.value(2).toString().isEmpty())
            one += QStringLiteral(", kullanıcı %1").arg(r.value(2).toString());
        if (!r.value(3).toString().isEmpty())
            one += QStringLiteral(", %1 adresinden").arg(r.value(3).toString());
        said << one + u')';
    }
    return said.join(QStringLiteral("; "));
}

QString unlistedFirmsRefusal(const ServerSurvey &survey, const QStringList &listed)
{
    const QString master = masterDatabaseName();
    QStringList unlisted;
    for (const SurveyedDatabase &db : survey.databases) {
        if (db.holding != Holding::Firm || !db.name.startsWith(master))
            continue;
        const QString code = db.name.mid(master.size());
        // A copy kept of a listed firm bears its name with more after it, not a digit: "zepo2_eski".
        const bool keptOrListed = std::any_of(listed.cbegin(), listed.cend(), [&](const QString &c) {
            return code == c
                || (code.size() > c.size() && code.startsWith(c) && !code.at(c.size()).isDigit());
        });
        if (keptOrListed)
            continue;
        QString why;
        const Database firm = Database::open(survey.server, db.name, nullptr, Database::For::Update);
        QStringList counted;
        for (const QString &table : rowsEveryFirmHolds())
            if (db.tables.contains(table))
                counted << table;
        // One that could not be looked at may hold them.
        if (!firm.isOpen() || tablesWithRows(firm, counted, &why).value_or(1) > 0)
            unlisted << db.name;
    }
    if (unlisted.isEmpty())
        return {};
    for (QString &name : unlisted)
        name = named(survey.server, name);
    const bool files = survey.server.engine == Engine::SQLite;
    return QStringLiteral(
               "Firmaların kayıtlarını tutan, ama ana veritabanının firma listesinde (firma) olmayan "
               "veritabanları var: %1. Ana veritabanı bu firmalardan daha eski bir yedekten geri "
               "yüklenmiş olabilir: bu firmalar ve kullanıcıları onda görünmez. Tablolar "
               "güncellenmedi: hiçbir veritabanında hiçbir şey değiştirilmedi.\n\n")
               .arg(unlisted.join(QStringLiteral(", ")))
        + (files
               ? beforePuttingABackupInPlace(named(survey.server, master))
                   + QStringLiteral(" Sonra ana veritabanının bu firmaları listeleyen yedeğini %1 dosyasının "
                                    "yerine koyun.")
                         .arg(named(survey.server, master))
               : QStringLiteral("Sunucunun yöneticisi ana veritabanının bu firmaları listeleyen yedeğini %1 "
                                "veritabanına geri yüklesin.")
                     .arg(master))
        + QStringLiteral(" Bu veritabanları artık kullanılmayan firmalarınsa onları başka bir yere taşıyın. "
                         "Sonra giriş ekranında şifre kutusunda F2 ile tabloları yeniden güncelleyin.");
}

void leaveOutOtherInstallations(ServerSurvey &survey)
{
    const QString master = masterDatabaseName();
    QStringList others;
    for (const SurveyedDatabase &db : std::as_const(survey.databases)) {
        if (db.holding != Holding::MasterCopy || db.name == master
            || !db.tables.contains(QStringLiteral("firma")))
            continue;
        // A kept copy is only read: a SQLite one as a file kept, never switched to the program's journal.
        QStringList codes;
        if (survey.server.engine == Engine::SQLite) {
            for (const QStringList &r : readKeptSqliteFile(survey.server.sqliteFile(db.name),
                                                           QStringLiteral("SELECT firkod FROM firma"))
                                            .value_or(QList<QStringList> {}))
                codes << r.value(0);
        } else {
            const Database copy = Database::open(survey.server, db.name, nullptr, Database::For::Update);
            for (const Row &r : copy.rows(QStringLiteral("SELECT firkod FROM firma")))
                codes << r.value(0).toString();
        }
        for (const QString &firkod : std::as_const(codes)) {
            const QString code = firkod.trimmed();
            if (!code.isEmpty() && survey.find(db.name + code)) {
                others << db.name;
                break;
            }
        }
    }
    if (others.isEmpty())
        return;
    survey.databases.removeIf([&](const SurveyedDatabase &db) {
        return std::any_of(others.cbegin(), others.cend(),
                           [&](const QString &other) { return db.name.startsWith(other); });
    });
}

} // namespace zepo

#include "core/schema/firm_state.h"

#include "core/db/database.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/creation.h"
#include "core/schema/ownership.h"

#include <QCoreApplication>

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
                         "tek işlemde (pg_restore --single-transaction) bütün olarak yeniden geri yüklesin, "
                         "sonra firmayı yeniden seçin.")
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
    if (*withRows > 0 && db.unindexed)
        return {
            QStringLiteral("%1 Firmasının veritabanında (%2) firmanın tabloları var, ama program onları "
                           "oluştururken yaptığı anahtarların ve dizinlerin hiçbiri yok: bir geri yükleme "
                           "sürüyor ya da kayıtlar yüklendikten sonra yarıda kalmış. Firma açılmadı ve "
                           "veritabanında hiçbir şey değiştirilmedi.\n\nGeri yükleme sürüyorsa bitmesini "
                           "bekleyin. ")
                    .arg(code, named(server, db.name))
                + restoreAgain(server, db.name),
            QStringLiteral("veritabanına geri yükleme bitmemiş")};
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
    // Another role's statements are hidden from the program's; its program's name is not, nor whether
    // it is in a transaction: every transaction holds a lock, which every role may see. A session idle
    // since its last statement, a COPY or any, is restoring nothing.
    const Rows rows = any.rows(
        QStringLiteral("SELECT a.pid, COALESCE(a.application_name, ''), COALESCE(a.usename::text, ''), "
                       "COALESCE(host(a.client_addr), ''), COALESCE(a.query, '') FROM "
                       "pg_catalog.pg_stat_activity a WHERE "
                       "a.datname = ? AND a.pid <> pg_catalog.pg_backend_pid() AND EXISTS (SELECT 1 FROM "
                       "pg_catalog.pg_locks l WHERE l.pid = a.pid) AND (a.application_name = ? OR "
                       "ltrim(a.query) ILIKE ? OR (a.query = ? AND COALESCE(a.application_name, '') NOT "
                       "LIKE ?)) ORDER BY a.pid"),
        {database, QStringLiteral("pg_restore"), QStringLiteral("copy % from stdin%"),
         QStringLiteral("<insufficient privilege>"),
         QCoreApplication::applicationName() + QStringLiteral(" %")});
    QStringList said;
    for (const Row &r : rows) {
        QString one
            = QStringLiteral("%1 (oturum %2")
                  .arg(!r.value(1).toString().isEmpty()             ? r.value(1).toString()
                           : r.value(4).toString().startsWith(u'<') ? QStringLiteral("başka bir oturum")
                                                                    : QStringLiteral("COPY"),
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
        const bool keptOrListed = std::any_of(listed.cbegin(), listed.cend(), [&](const QString &c) {
            return db.name == firmDatabaseName(c) || isKeptCopyOf(db.name, firmDatabaseName(c));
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

} // namespace zepo

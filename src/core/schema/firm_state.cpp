#include "core/schema/firm_state.h"

#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/owners.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/creation.h"
#include "core/schema/ownership.h"
#include "core/schema/survey_parts.h"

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

// A firm's database holding a firm's tables: whether they stand as a restore loading them leaves them.
// Told by what the database holds alone: a restore run in one transaction shows nothing until it
// commits, and whatever other sessions do there is no sign of one.
FirmRefusal atRest(const ServerSpec &server, const QString &code, const SurveyedDatabase &db)
{
    for (const QString &table : rowsEveryFirmHolds())
        if (!db.tables.contains(table))
            return {};
    // The keys come after every table's rows: without them the restore has not ended, whatever the
    // rows are yet.
    if (db.unindexed)
        return {
            QStringLiteral("%1 Firmasının veritabanında (%2) firmanın tabloları var, ama program onları "
                           "oluştururken yaptığı anahtarların ve dizinlerin hiçbiri yok: bir geri yükleme "
                           "sürüyor ya da kayıtlar yüklendikten sonra yarıda kalmış. Firma açılmadı ve "
                           "veritabanında hiçbir şey değiştirilmedi.\n\nGeri yükleme sürüyorsa bitmesini "
                           "bekleyin. ")
                    .arg(code, named(server, db.name))
                + restoreAgain(server, db.name),
            QStringLiteral("veritabanına geri yükleme bitmemiş")};
    const Database firm = Database::open(server, db.name, nullptr, Database::For::Update);
    if (!firm.isOpen())
        return {};
    // Tables restored as another role's are handed over before their rows can be looked at.
    if (const RoleShortfall shortfall = roleShortfall(firm); !shortfall.unusable().isEmpty())
        return {tablesRefusal(shortfall), QStringLiteral("tabloları programın kullanıcısının değil")};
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

// What firm `code`'s database says it is, where that is not this installation's firm `code` in a layout
// this program knows; `ours` is this installation's identity, empty where it has none yet.
FirmRefusal markRefusal(const ServerSpec &server, const QString &ours, const SurveyedDatabase &db,
                        const QString &code)
{
    if (db.mark.isEmpty())
        return {};
    const bool files = server.engine == Engine::SQLite;
    if (db.otherInstallation || isAnotherInstallations(ours, db.mark))
        return {
            QStringLiteral("%1 Firmasının veritabanı (%2) bu kurulumun değil: %3 (içine yazılmış kimlik öyle "
                           "diyor). Firma açılmadı ve veritabanında hiçbir şey değiştirilmedi.\n\nO "
                           "veritabanı öteki kurulumundur: adını değiştirmeyin, üzerine geri yükleme "
                           "yapmayın. İki kurulum aynı adları kullanamaz: kurulumlardan birine başka bir "
                           "önek seçin (ZEPO_DB_PREFIX).")
                .arg(code, named(server, db.name), survey::markedAs(db)),
            QStringLiteral("veritabanı başka bir kurulumun")};
    // The master's own mark in a firm's place is told by the tables it holds (emptyFirmRefusal).
    if (!db.mark.isMaster && db.mark.firm != code)
        return {
            QStringLiteral("%1 Firmasının veritabanında (%2) bu kurulumun %3 kayıtları var (içine yazılmış "
                           "kimlik öyle diyor): onun yedeği bu adla geri yüklenmiş ya da %4 bu adla "
                           "kopyalanmış olabilir. Firma açılmadı ve veritabanında hiçbir şey "
                           "değiştirilmedi.\n\n")
                    .arg(code, named(server, db.name),
                         db.mark.isMaster ? QStringLiteral("ana veritabanının")
                                          : QStringLiteral("%1 Firmasının").arg(db.mark.firm),
                         files ? QStringLiteral("dosyası") : QStringLiteral("veritabanı"))
                + (files ? beforePuttingABackupInPlace(named(server, db.name))
                           + QStringLiteral(" Sonra %1 Firmasının yedeğini %2 dosyasının yerine koyun ve "
                                            "firmayı yeniden seçin.")
                                 .arg(code, named(server, db.name))
                         : QStringLiteral("Sunucunun yöneticisi o veritabanını başka bir adla saklasın, %1 "
                                          "Firmasının yedeğini boş bir %2 veritabanına tek işlemde "
                                          "(pg_restore --single-transaction) geri yüklesin, sonra firmayı "
                                          "yeniden seçin.")
                               .arg(code, db.name)),
            QStringLiteral("veritabanında başka bir firmanın kayıtları var")};
    if (const QString newer
        = survey::newerLayoutRefusal(server, db, QStringLiteral("%1 Firmasının veritabanı").arg(code));
        !newer.isEmpty())
        return {newer, QStringLiteral("veritabanı programın daha yeni bir sürümüyle güncellenmiş")};
    return {};
}

FirmRefusal notTheFirmsRefusal(const QString &text, const SurveyedDatabase *db)
{
    return {text,
            db && db->holding == Holding::MasterCopy
                ? QStringLiteral("veritabanında ana veritabanının tabloları var")
                : QStringLiteral("veritabanı boş")};
}

} // namespace

FirmRefusal firmRefusal(const ServerSurvey &survey, const QString &code)
{
    const SurveyedDatabase *db = survey.find(firmDatabaseName(code));
    if (db)
        if (FirmRefusal marked = markRefusal(survey.server, installationIdentityOf(survey), *db, code);
            !marked.isEmpty())
            return marked;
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
    const SurveyedDatabase db = surveyDatabase(server, firmDatabaseName(code));
    if (FirmRefusal marked = markRefusal(server, installationIdentity(master, false), db, code);
        !marked.isEmpty())
        return marked;
    if (db.holding != Holding::Firm) {
        const QString text = emptyFirmRefusal(server, master, code);
        return text.isEmpty() ? FirmRefusal {} : notTheFirmsRefusal(text, &db);
    }
    return atRest(server, code, db);
}

QString unlistedFirmsRefusal(const ServerSurvey &survey, const QStringList &listed)
{
    const QString master = masterDatabaseName();
    QStringList unlisted;
    for (const SurveyedDatabase &db : survey.databases) {
        if (db.holding != Holding::Firm || !db.name.startsWith(master))
            continue;
        const bool keptOrListed = std::any_of(listed.cbegin(), listed.cend(), [&](const QString &c) {
            return db.name == firmDatabaseName(c) || isKeptCopyOfFirm(survey, db, c);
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

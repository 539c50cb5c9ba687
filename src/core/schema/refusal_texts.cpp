// What the start tells the user and the administrator when it refuses, and what it advises.

#include "core/schema/server_survey.h"

#include "core/schema/survey_parts.h"
#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/lock_holders.h"
#include "core/db/owners.h"
#include "core/db/search_path.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "core/schema/firm_state.h"
#include "core/schema/ownership.h"
#include "core/schema/schema.h"
#include "core/schema/table_fills.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace zepo {

using namespace survey;

namespace {

// Whether `error` says the server went away or is not taking sessions: restarted or stopped, not a
// right the role lacks.
bool serverWentAway(const QString &error)
{
    static const char *const words[] = {"server closed the connection",
                                        "terminating connection",
                                        "connection refused",
                                        "could not connect to server",
                                        "is the server running",
                                        "no connection to the server",
                                        "the database system is starting up",
                                        "the database system is shutting down",
                                        "the database system is in recovery mode",
                                        "not yet accepting connections",
                                        "connection to server"};
    return std::any_of(std::begin(words), std::end(words),
                       [&](const char *w) { return error.contains(QLatin1String(w), Qt::CaseInsensitive); });
}

} // namespace

namespace survey {

// Why a database that opened could not be looked into, for the administrator: a file SQLite cannot
// read as a database is damaged, and kept.
QString damagedFileWhy(const QString &name)
{
    return QStringLiteral("dosya hasarlı, SQLite veritabanı olarak okunamıyor. Hasarlı dosyayı silmeyin "
                          "ve üzerine yazmayın: adını değiştirerek (örneğin %1-hasarli.sqlite) saklayın, "
                          "yedeğini %1.sqlite adıyla bu klasöre koyun.")
        .arg(name);
}

QString unreadWhy(const ServerSpec &server, const QString &name, const QString &error)
{
    // SQLite's own words for a file it cannot read as a database.
    if (server.engine == Engine::SQLite
        && error.contains(QStringLiteral("not a database"), Qt::CaseInsensitive))
        return damagedFileWhy(name);
    // The server's own sentence, without the driver's code and words.
    QString reason = error.section(u'\n', 0, 0).trimmed();
    if (reason.startsWith(QStringLiteral("ERROR:")))
        reason = reason.mid(6).trimmed();
    return QStringLiteral("içindekiler okunamadı: %1").arg(reason.isEmpty() ? error.trimmed() : reason);
}

// What is said of each database by its holding, for the refusals.
QString listed(const ServerSpec &server, QStringList names)
{
    if (server.engine == Engine::SQLite)
        for (QString &name : names)
            name += QStringLiteral(".sqlite");
    return names.join(QStringLiteral(", "));
}

QString where(const ServerSpec &server)
{
    return server.engine == Engine::SQLite
        ? QStringLiteral("%1 klasöründe").arg(QDir::toNativeSeparators(server.sqliteDir()))
        : QStringLiteral("%1 sunucusunda").arg(server.serverName);
}

// Nothing is made on a server that could not be looked at in full.
QString notSeenRefusal(const ServerSurvey &survey, const QList<SurveyedDatabase> &unseen)
{
    QString text = QStringLiteral("%1 programın veritabanlarına bakılamadı; bakılamayanda firmaların ya da "
                                  "kullanıcıların kayıtları olabilir. Program göremediğini yok saymaz: "
                                  "hiçbir şey oluşturulmadı.\n")
                       .arg(where(survey.server));
    for (const SurveyedDatabase &db : unseen)
        text += QStringLiteral("\n%1: %2").arg(listed(survey.server, {db.name}), db.why.trimmed());
    return text
        + QStringLiteral("\n\nBunlar giderildikten sonra programı yeniden başlatın; sunucuda var olanlar "
                         "olduğu gibi korunur.");
}

QString unlistedRefusal(const ServerSurvey &survey)
{
    const bool files = survey.server.engine == Engine::SQLite;
    if (!files && serverWentAway(survey.unlisted))
        return QStringLiteral("%1 veritabanlarının listesi okunamadı: sunucu bağlantıyı kesti ya da yeni "
                              "oturum kabul etmiyor; sunucu yeniden başlatılmış ya da durdurulmuş olabilir "
                              "(%2). Hiçbir şey oluşturulmadı ve hiçbir şey değiştirilmedi.\n\nSunucu "
                              "yeniden çalıştığında programı yeniden başlatın.")
            .arg(where(survey.server), survey.unlisted.section(u'\n', 0, 0).trimmed());
    return QStringLiteral("%1 veritabanlarının listesi okunamadı: %2\nProgram hangi veritabanlarının "
                          "olduğunu göremeden hiçbir şey oluşturmaz: hiçbir şey oluşturulmadı.\n\n")
               .arg(where(survey.server), survey.unlisted.trimmed())
        + (files ? QStringLiteral("Klasörü programın kullanıcısına okunur yapın, sonra programı yeniden "
                                  "başlatın.")
                 : QStringLiteral(
                       "Sunucunun yöneticisi programın kullanıcısına (%1) veritabanlarının listesini "
                       "okuyabileceği bir veritabanına bağlanma izni versin, örneğin:\nGRANT "
                       "CONNECT ON DATABASE template1 TO %2;\nsonra programı yeniden başlatın.")
                       .arg(survey.server.user, Dialect::quote(survey.server.user)));
}

QString markedAs(const SurveyedDatabase &db)
{
    return db.mark.isMaster
        ? QStringLiteral("başka bir kurulumun ana veritabanı (o kurulumun ana veritabanının adı %1)")
              .arg(db.mark.master)
        : QStringLiteral("başka bir kurulumun (ana veritabanı %1) %2 Firmasının veritabanı")
              .arg(db.mark.master, db.mark.firm);
}

QString otherInstallationRefusal(const ServerSurvey &survey)
{
    QStringList clashes;
    for (const SurveyedDatabase &db : survey.databases) {
        if (!db.otherInstallation)
            continue;
        const QString need = db.name == masterDatabaseName()
            ? QStringLiteral("bu kurulumun ana veritabanının adı")
            : QStringLiteral("bu kurulumun %1 Firmasının veritabanının adı")
                  .arg(db.name.mid(masterDatabaseName().size()));
        clashes
            << QStringLiteral("%1: %2, ama o %3.").arg(listed(survey.server, {db.name}), need, markedAs(db));
    }
    if (clashes.isEmpty())
        return {};
    const bool files = survey.server.engine == Engine::SQLite;
    return QStringLiteral("%1 bu kurulumun kullanacağı adlarda başka bir kurulumun %2 var (içlerine yazılmış "
                          "kimlik öyle diyor):\n%3\nHiçbir şey oluşturulmadı ve hiçbir şey "
                          "değiştirilmedi.\n\nBunlar öteki kurulumundur: adlarını değiştirmeyin, üzerlerine "
                          "geri yükleme yapmayın, silmeyin. İki kurulum aynı adları kullanamaz: bu kurulumun "
                          "%4 adları için başka bir önek seçin (ZEPO_DB_PREFIX), sonra programı yeniden "
                          "başlatın.")
        .arg(where(survey.server), files ? QStringLiteral("dosyaları") : QStringLiteral("veritabanları"),
             clashes.join(u'\n'),
             files ? QStringLiteral("dosyalarının") : QStringLiteral("veritabanlarının"));
}

QString newerLayoutRefusal(const ServerSpec &server, const SurveyedDatabase &db, const QString &whose)
{
    if (db.mark.isEmpty() || db.mark.layout <= schemaLayout())
        return {};
    return QStringLiteral(
               "%1 (%2) programın daha yeni bir sürümüyle güncellenmiş: tablolarının düzeni %3, bu "
               "sürümünki %4. Bu sürüm onu açmaz ve içinde hiçbir şey değiştirmez: yeni düzenin "
               "kayıtlarını eksik okur ya da bozardı.\n\nProgramı bu bilgisayarda da yeni sürüme "
               "güncelleyin (Zepo Güncelle...), sonra yeniden deneyin.")
        .arg(whose, listed(server, {db.name}))
        .arg(db.mark.layout)
        .arg(schemaLayout());
}

// A master lacking its register or its users: told as a master to restore, never completed.
QString incompleteRefusal(const ServerSurvey &survey, const SurveyedDatabase &master)
{
    const bool files = survey.server.engine == Engine::SQLite;
    QStringList lacks;
    for (const QString &table : {firmRegister, usersTable}) {
        if (!master.tables.contains(table))
            lacks << QStringLiteral("%1 tablosu yok").arg(table);
        else if (master.unfilled.contains(table))
            lacks << QStringLiteral("%1 tablosu boş").arg(table);
    }
    const QStringList firms = survey.named(Holding::Firm), copies = survey.named(Holding::MasterCopy);
    QString text = QStringLiteral("%1 programın ana veritabanı (%2) eksik: %3. Ana veritabanı firmaların "
                                  "(firma) ve kullanıcıların (kliste) listesini tutar: eksiği boş olarak "
                                  "tamamlansaydı firmalar ve kullanıcılar görünmez, kimse giriş yapamazdı.")
                       .arg(where(survey.server), listed(survey.server, {master.name}),
                            lacks.join(QStringLiteral(", ")));
    if (!firms.isEmpty())
        text += QStringLiteral(" Firma veritabanları var: %1.").arg(listed(survey.server, firms));
    text += QStringLiteral(" Hiçbir şey oluşturulmadı.\n\n");
    if (!copies.isEmpty())
        text += QStringLiteral("Ana veritabanının başka adla saklanmış kopyaları da var: %1. Geri yüklenecek "
                               "olan bunlardan biri olabilir.\n\n")
                    .arg(listed(survey.server, copies));
    return text
        + (files ? beforePuttingABackupInPlace(listed(survey.server, {master.name}))
                   + QStringLiteral(" Sonra ana veritabanını yedeğinden bütün olarak %1 dosyasının yerine "
                                    "koyun ve programı yeniden başlatın.")
                         .arg(listed(survey.server, {master.name}))
                 : QStringLiteral("Bir geri yükleme sürüyorsa bitmesini bekleyin. Sürmüyorsa sunucunun "
                                  "yöneticisi ana veritabanını yedeğinden tablolarıyla ve kayıtlarıyla "
                                  "bütün olarak %1 veritabanına tek işlemde (pg_restore "
                                  "--single-transaction) geri yüklesin, sonra programı yeniden başlatın.")
                       .arg(master.name));
}

// A master whose tables stand without the keys and indexes made with them: a restore's, under way or
// stopped before its last step. Whatever it holds yet, nothing is made, marked or written in it.
QString restoreUnfinishedRefusal(const ServerSurvey &survey, const SurveyedDatabase &db)
{
    const QString master = masterDatabaseName();
    if (!db.unindexed)
        return QStringLiteral(
                   "%1 programın ana veritabanında (%2) firmalar ve kullanıcılar var, ama programın "
                   "kurulurken doldurduğu tablolar boş: %3. Bir geri yükleme sürüyor ya da yarıda "
                   "kalmış. Hiçbir şey oluşturulmadı ve hiçbir şey değiştirilmedi.\n\nGeri yükleme "
                   "sürüyorsa bitmesini bekleyin, sonra programı yeniden başlatın. Yarıda kaldıysa ")
                   .arg(where(survey.server), listed(survey.server, {master}),
                        db.emptySeeded.join(QStringLiteral(", ")))
            + (survey.server.engine == Engine::SQLite
                   ? beforePuttingABackupInPlace(listed(survey.server, {master}))
                       + QStringLiteral(
                             " Sonra ana veritabanını yedeğinden bütün olarak %1 dosyasının yerine "
                             "koyun ve programı yeniden başlatın.")
                             .arg(listed(survey.server, {master}))
                   : QStringLiteral(
                         "sunucunun yöneticisi ana veritabanını yedeğinden boş bir %1 veritabanına "
                         "tek işlemde (pg_restore --single-transaction) bütün olarak yeniden geri "
                         "yüklesin.")
                         .arg(master));
    return QStringLiteral("%1 programın ana veritabanında (%2) programın tabloları var, ama program onları "
                          "oluştururken yaptığı anahtarların ve dizinlerin hiçbiri yok: bir geri yükleme "
                          "sürüyor ya da kayıtlar yüklendikten sonra yarıda kalmış. Hiçbir şey "
                          "oluşturulmadı ve hiçbir şey değiştirilmedi.\n\nGeri yükleme sürüyorsa bitmesini "
                          "bekleyin, sonra programı yeniden başlatın. Yarıda kaldıysa sunucunun yöneticisi "
                          "ana veritabanını yedeğinden boş bir %3 veritabanına tek işlemde (pg_restore "
                          "--single-transaction) bütün olarak yeniden geri yüklesin.")
        .arg(where(survey.server), listed(survey.server, {master}), master);
}

// A master where the queries find another program's tables of the program's names.
QString othersRefusal(const ServerSurvey &survey)
{
    const QString master = masterDatabaseName();
    const QString text
        = QStringLiteral("%1 programın ana veritabanında (%2) programın tablolarının adlarını taşıyan, ama "
                         "başka bir programın düzeninde tablolar var: bu veritabanı başka bir programın "
                         "olabilir. İçinde hiçbir şey oluşturulmadı.\n\n")
              .arg(where(survey.server), listed(survey.server, {master}));
    if (survey.server.engine == Engine::SQLite)
        return text
            + QStringLiteral("O dosyanın adını değiştirin, programın ana veritabanını yedeğinden %1 adıyla "
                             "bu klasöre koyun, sonra programı yeniden başlatın.")
                  .arg(listed(survey.server, {master}));
    return text
        + QStringLiteral("Sunucunun yöneticisi o veritabanının adını değiştirsin, programın ana veritabanını "
                         "yedeğinden %1 adıyla geri yüklesin, sonra programı yeniden başlatın.")
              .arg(master);
}

// An empty master with nothing of the program's beside it: made by hand to restore into, since a
// first start makes firm 1's database before it. One in another encoding is refused beside a stopped
// first start's firm database too.
QString emptyMasterRefusal(const ServerSurvey &survey)
{
    const QString master = masterDatabaseName();
    const QStringList firms = survey.named(Holding::Firm);
    const QString beside = firms.isEmpty()
        ? QStringLiteral("içinde yok ve yanında firma veritabanı yok. Program kurulumda ana veritabanını "
                         "firmanınkinden sonra oluşturur: yalnız başına boş duran, bir yedeği geri yüklemek "
                         "için oluşturulmuş olabilir.")
        : QStringLiteral("içinde yok. Yanındaki firma veritabanı (%1) yarıda kalmış bir ilk kurulumdan "
                         "kalmış olabilir.")
              .arg(listed(survey.server, firms));
    const QString text
        = QStringLiteral("%1 programın ana veritabanı (%2) boş: programın tablolarından hiçbiri "
                         "%3 Hiçbir şey oluşturulmadı.\n\n")
              .arg(where(survey.server), listed(survey.server, {master}), beside);
    if (survey.server.engine == Engine::SQLite)
        return text
            + QStringLiteral(
                  "Yedek geri konacaksa ana veritabanını yedeğinden boş %1 dosyasının yerine koyun. "
                  "Yeni bir kurulum isteniyorsa boş %1 dosyasını silin. Sonra programı yeniden "
                  "başlatın.")
                  .arg(listed(survey.server, {master}));
    const QString drop = adminCommand(survey.server, QStringLiteral("postgres"),
                                      QStringLiteral("DROP DATABASE %1;").arg(Dialect::quote(master)));
    const QString create
        = adminCommand(survey.server, QStringLiteral("postgres"),
                       QStringLiteral("CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING "
                                      "'UTF8' LC_COLLATE 'C' LC_CTYPE 'C';")
                           .arg(Dialect::quote(master), Dialect::quote(survey.server.user)));
    if (const SurveyedDatabase *empty = survey.find(master); empty && !empty->encoding.isEmpty())
        // The program uses only UTF8 databases: a backup restored into this one would be refused again.
        return text
            + QStringLiteral("Boş veritabanı %1 kodlamasında; program yalnızca UTF8 kodlamasındaki "
                             "veritabanlarını kullanır. Yedek geri yüklenecekse sunucunun yöneticisi boş "
                             "veritabanını silip UTF8 olarak yeniden oluştursun ve yedeği ona tek işlemde "
                             "(pg_restore --single-transaction) geri yüklesin:\n%2\n%3\n%4Sonra programı "
                             "yeniden başlatın.")
                  .arg(empty->encoding, drop, create,
                       // A stopped first start is finished in a master made anew; alone, none is needed.
                       firms.isEmpty()
                           ? QStringLiteral(
                                 "Yeni bir kurulum isteniyorsa boş veritabanını silmesi yeter:\n%1\n")
                                 .arg(drop)
                           : QStringLiteral("Yarıda kalan kurulumun bitirilmesi isteniyorsa boş veritabanını "
                                            "silip UTF8 olarak yeniden oluşturması yeter:\n%1\n%2\n")
                                 .arg(drop, create));
    return text
        + QStringLiteral("Yedek geri yüklenecekse sunucunun yöneticisi ana veritabanını yedeğinden boş %1 "
                         "veritabanına tek işlemde (pg_restore --single-transaction) geri yüklesin. Yeni "
                         "bir kurulum isteniyorsa boş veritabanını silsin:\n%2\nSonra programı yeniden "
                         "başlatın.")
              .arg(master, drop);
}

} // namespace survey

QString firmDatabaseMissingText(const ServerSpec &server, const QString &code)
{
    if (server.engine == Engine::SQLite) {
        const QString file = server.sqliteFile(firmDatabaseName(code));
        return QStringLiteral("%1 dosyası yok. ").arg(QDir::toNativeSeparators(file))
            + beforePuttingABackupInPlace(file)
            + QStringLiteral(
                   " Sonra firmanın yedeğini bu adla klasöre koyun ve giriş ekranında şifre kutusunda "
                   "F2 ile tabloları yeniden güncelleyin.");
    }
    return QStringLiteral(
               "%1 veritabanı sunucuda yok. Firmanın yedeğini sunucuya bu adla geri yükleyin, sonra "
               "giriş ekranında şifre kutusunda F2 ile tabloları yeniden güncelleyin.")
        .arg(firmDatabaseName(code));
}

QString masterMissingMessage(const ServerSpec &server, const QStringList &firms, const QStringList &copies,
                             bool masterEmpty)
{
    const QString master = masterDatabaseName();
    const bool files = server.engine == Engine::SQLite;
    const QString masterNamed = listed(server, {master});
    const QString beside = !firms.isEmpty()
        ? QStringLiteral(", ama firma veritabanları var: %1").arg(listed(server, firms))
        : !copies.isEmpty()
        ? QStringLiteral(", ama başka adla saklanmış kopyası var: %1").arg(listed(server, copies))
        : QString();
    QString text = masterEmpty
        ? QStringLiteral(
            "%1 programın ana veritabanı (%2) boş: programın tablolarından hiçbiri içinde yok%3. "
            "Ana veritabanı firmaların ve kullanıcıların listesini tutar: boş veritabanında yeni "
            "bir liste kurulsaydı bu firmalar ve kullanıcılar görünmezdi. Hiçbir şey "
            "oluşturulmadı.\n\n")
        : QStringLiteral(
            "%1 programın ana veritabanı (%2) yok%3. Ana veritabanı firmaların ve kullanıcıların "
            "listesini tutar: yenisi oluşturulsaydı bu firmalar ve kullanıcılar görünmezdi. Hiçbir "
            "şey oluşturulmadı.\n\n");
    text = text.arg(where(server), masterNamed, beside);
    if (!copies.isEmpty() && !firms.isEmpty())
        text += QStringLiteral("Ana veritabanının başka adla saklanmış kopyaları da var: %1. Geri yüklenecek "
                               "olan bunlardan biri olabilir.\n\n")
                    .arg(listed(server, copies));
    if (files)
        return text + beforePuttingABackupInPlace(masterNamed)
            + (masterEmpty
                   ? QStringLiteral(" Sonra ana veritabanını yedeğinden boş %1 dosyasının yerine koyun ve "
                                    "programı yeniden başlatın.")
                   : QStringLiteral(" Sonra ana veritabanını yedeğinden %1 adıyla bu klasöre geri koyun ve "
                                    "programı yeniden başlatın."))
                  .arg(masterNamed);
    return text
        + (masterEmpty
               ? QStringLiteral("Sunucunun yöneticisi ana veritabanını yedeğinden boş %1 veritabanına "
                                "tek işlemde (pg_restore --single-transaction) geri yüklesin (ya da boş "
                                "veritabanını silip eski ana veritabanına %1 adını geri versin), sonra "
                                "programı yeniden başlatın.")
               : QStringLiteral("Sunucunun yöneticisi ana veritabanını yedeğinden %1 adıyla tek işlemde "
                                "(pg_restore --single-transaction) geri yüklesin (adı değiştirildiyse eski "
                                "adını geri versin), sonra programı yeniden başlatın."))
              .arg(master);
}

} // namespace zepo

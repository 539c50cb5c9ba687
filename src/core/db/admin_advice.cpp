#include "core/db/admin_advice.h"

#include "core/db/database.h"
#include "core/db/refusals.h"
#include "core/db/search_path.h"
#include "core/schema/catalog.h"

#include <QCryptographicHash>
#include <QRegularExpression>

namespace zepo {

namespace {

// The words that tell a refusal of the tables' owner apart from any other failure to open.
const QString &onlyUsableTables()
{
    static const QString words
        = QStringLiteral("; program yalnızca kendi kullanıcısının kullanabildiği tablolarla çalışır.");
    return words;
}

// A word a POSIX shell takes as it is written: quoted unless it holds only characters no shell
// gives a meaning to.
QString shellWord(const QString &word)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:,+@%=-]+$"));
    if (plain.match(word).hasMatch())
        return word;
    return u'\'' + QString(word).replace(u'\'', QStringLiteral("'\\''")) + u'\'';
}

// A database's name as psql, pg_dump and pg_restore take it after -d: they read a name that holds
// "=" or starts as a URI as connection parameters.
QString databaseWord(const QString &name)
{
    if (!name.contains(u'=') && !name.startsWith(QLatin1String("postgresql://"))
        && !name.startsWith(QLatin1String("postgres://")))
        return shellWord(name);
    QString value = name;
    value.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return shellWord(QStringLiteral("dbname='") + value + u'\'');
}

// The name the old database is kept under, within PostgreSQL's 63 bytes: a base too long for the
// suffix is cut on a character and marked by its full name, so two long names keep apart.
QString keptName(const QString &database)
{
    const QString suffix = QStringLiteral("_eski");
    constexpr qsizetype limit = 63;
    if (database.toUtf8().size() + suffix.size() <= limit)
        return database + suffix;
    const QString mark
        = u'_'
        + QString::fromLatin1(
              QCryptographicHash::hash(database.toUtf8(), QCryptographicHash::Sha1).toHex().left(6));
    QString base = database;
    while (base.toUtf8().size() + mark.size() + suffix.size() > limit)
        base.chop(base.size() >= 2 && base.at(base.size() - 1).isLowSurrogate() ? 2 : 1);
    return base + mark + suffix;
}

// The words that tell a server's (or a pool's) refusal of the login apart from a server that did
// not answer.
const QString &refusedLogin()
{
    static const QString words = QStringLiteral(" bağlanmayı reddetti: ");
    return words;
}

// Whether libpq's text holds what the server or a pool answered: it writes each answer as
// "SEVERITY:  message", in whatever language the server speaks, and nothing of its own so.
bool answeredBy(const QString &libpqText)
{
    return libpqText.contains(QStringLiteral(":  "));
}

// The server's own words from libpq's text, without the address libpq puts before them.
QString serverReason(const QString &libpqText)
{
    static const QRegularExpression lead(QStringLiteral("^.*? failed: "));
    return QString(libpqText).remove(lead).trimmed();
}

// What the administrator or the user does about a login refused for `reason`, by the words a server
// and PgBouncer use; a reason in other words gets the general advice.
QString loginAdvice(const ServerSpec &server, const QString &name, const QString &reason)
{
    const auto has = [&reason](const char *words) { return reason.contains(QLatin1String(words)); };
    if (has("password authentication failed") || has("authentication failed"))
        return QStringLiteral(
                   "Programın ayar dosyasındaki şifre (Password1) sunucudaki %1 kullanıcısının şifresi "
                   "değil: ayar dosyasındaki şifreyi düzeltin ya da sunucunun yöneticisi kullanıcının "
                   "şifresini ona göre değiştirsin (aradaki bağlantı havuzunun kullanıcı listesi de).")
            .arg(server.user);
    if (has("no pg_hba.conf entry"))
        return QStringLiteral("Sunucunun yöneticisi pg_hba.conf dosyasına bu bilgisayardan %1 kullanıcısıyla "
                              "%2 veritabanına girişi ekleyip sunucuya ayarları yeniden okutsun "
                              "(SELECT pg_reload_conf();).")
            .arg(server.user, name);
    if (has("permission denied for database") || has("CONNECT privilege"))
        return QStringLiteral("Sunucunun yöneticisi olarak şu komutla bağlanma yetkisini verin:\n")
            + adminCommand(server, QStringLiteral("postgres"),
                           QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2;")
                               .arg(Dialect::quote(name), Dialect::quote(server.user)));
    if (has("max_client_conn") || has("too many connections") || has("connection slots")
        || has("too many clients") || has("no more connections"))
        return QStringLiteral(
            "Sunucunun ya da aradaki bağlantı havuzunun bağlantı sınırı dolu: başka bilgisayarlarda "
            "açık olan programlardan birini kapatıp yeniden deneyin. Sürerse sunucunun yöneticisi sınırı "
            "artırsın (sunucunun max_connections ayarı, veritabanının ya da kullanıcının CONNECTION LIMIT "
            "değeri, havuzun max_client_conn ayarı).");
    if (has("does not exist") && reason.contains(QStringLiteral("database \"%1\"").arg(name)))
        return QStringLiteral("%1 veritabanı bu sunucuda yok: sunucunun adını (Server1) denetleyin ya da "
                              "veritabanını yedeğinden geri yükleyin.")
            .arg(name);
    return QStringLiteral("Sunucunun yöneticisi bu nedeni giderdikten sonra yeniden deneyin.");
}

// The words that tell a refusal of the encoding apart from any other failure to open.
const QString &onlyUtf8()
{
    static const QString words
        = QStringLiteral("; program yalnızca UTF8 kodlamasındaki veritabanlarını kullanır.");
    return words;
}

// The words that tell the refusal of a session apart from any other failure to open.
const QString &onlySettings()
{
    static const QString words = QStringLiteral("; program yalnızca kendi oturum ayarlarıyla çalışır.");
    return words;
}

} // namespace

QString serverArguments(const ServerSpec &server)
{
    const QString host = server.namesThisComputer() ? QStringLiteral("127.0.0.1") : server.host;
    return QStringLiteral("-h %1 -p %2").arg(shellWord(host)).arg(server.port);
}

QString adminCommand(const ServerSpec &server, const QString &database, const QString &statements)
{
    return QStringLiteral("psql %1 -U postgres -d %2 -c %3")
        .arg(serverArguments(server), databaseWord(database), shellWord(statements));
}

QString handOverAdvice(const RoleShortfall &s)
{
    if (!s.any())
        return {};
    QStringList block = s.statements;
    // All of them or none: one that fails leaves the database as it was.
    if (block.size() > 1) {
        block.prepend(QStringLiteral("BEGIN;"));
        block.append(QStringLiteral("COMMIT;"));
    }
    return QStringLiteral(
               "Sunucunun yöneticisi olarak veritabanına bağlanıp (psql %1 -U postgres -d %2) şunları "
               "çalıştırın:\n\n")
               .arg(serverArguments(s.server), databaseWord(s.database))
        + block.join(u'\n') + QStringLiteral("\n\nYa da ")
        + recreateAdvice(s.server, s.database, s.role, u"\n");
}

QString recreateAdvice(const ServerSpec &server, const QString &database, const QString &role,
                       QStringView gap)
{
    const QString file = shellWord(database + QStringLiteral(".dump"));
    const QString at = serverArguments(server);
    const QStringList commands = {
        QStringLiteral("pg_dump %1 -U postgres -Fc -f %2 -d %3").arg(at, file, databaseWord(database)),
        adminCommand(server, QStringLiteral("postgres"),
                     QStringLiteral("ALTER DATABASE %1 RENAME TO %2;")
                         .arg(Dialect::quote(database), Dialect::quote(keptName(database)))),
        QStringLiteral("createdb %1 -U postgres -T template0 -E UTF8 --locale=C -O %2 %3")
            .arg(at, shellWord(role), shellWord(database)),
        QStringLiteral("pg_restore %1 -U postgres --no-owner --role=%2 -d %3 %4")
            .arg(at, shellWord(role), databaseWord(database), file),
    };
    return QStringLiteral("program bütün bilgisayarlarda kapalıyken veritabanını şu komutlarla sırayla "
                          "yedekleyin, eskisini %1 adıyla saklayın, UTF8 olarak, programın kullanıcısı %2 "
                          "sahibi olacak biçimde yeniden oluşturun ve yedeği onun adına geri yükleyin. "
                          "Böylece veritabanının tamamı, programın dışındaki tablolar da, %2 kullanıcısının "
                          "olur:")
               .arg(keptName(database), role)
        + gap.toString() + commands.join(u'\n');
}

QString tablesRefusal(const RoleShortfall &s)
{
    const QStringList unusable = s.unusable();
    constexpr int named = 3;
    QString names = unusable.mid(0, named).join(QStringLiteral(", "));
    if (unusable.size() > named)
        names += QStringLiteral(" ve %1 tablo daha").arg(unusable.size() - named);
    return QStringLiteral(
               "%1 veritabanındaki %2 tabloyu (%3) programın kullanıcısı %4 kullanamıyor: tabloların "
               "sahibi başka bir kullanıcı (%5)")
               .arg(s.database, QString::number(unusable.size()), names, s.role,
                    s.owners().join(QStringLiteral(", ")))
        + onlyUsableTables() + u'\n' + handOverAdvice(s);
}

bool isTablesRefusal(const QString &error)
{
    return error.contains(onlyUsableTables());
}

QString splitTablesRefusal(const Database &db, const QStringList &missing)
{
    if (missing.isEmpty() || !db.isOpen())
        return {};
    const Dialect &d = db.dialect();
    QMap<QString, QStringList> bySchema;
    const QMap<QString, QString> elsewhere = tablesFoundElsewhere(db);
    for (auto it = elsewhere.cbegin(); it != elsewhere.cend(); ++it)
        if (schema::catalog().find(it.key()))
            bySchema[it.value()] << it.key();
    const QString target = creationSchema(db);
    // With no schema to make tables in, the creation's own failure says why.
    if (bySchema.isEmpty() || target.isEmpty())
        return {};
    QStringList found, moves;
    for (auto it = bySchema.cbegin(); it != bySchema.cend(); ++it) {
        found << QStringLiteral("%1 şemasında %2 tablo").arg(it.key()).arg(it->size());
        for (const QString &table : *it)
            moves << QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA %3;")
                         .arg(d.quote(it.key()), d.quote(table), d.quote(target));
    }
    moves.prepend(QStringLiteral("BEGIN;"));
    moves.append(QStringLiteral("COMMIT;"));
    const QString role = db.scalar(QStringLiteral("SELECT current_user")).toString();
    return QStringLiteral("%1 veritabanında programın tabloları arama yolunun (search_path) başka bir "
                          "şemasında (%2), programın kullanıcısı %3 ise yeni tabloları %4 şemasında "
                          "oluşturur: eksik tablolar (%5) orada oluşturulsaydı programın verileri iki "
                          "şemaya bölünürdü. Hiçbir şey değiştirilmedi.\n\nSunucunun yöneticisi "
                          "veritabanına bağlanıp (psql %9 -U postgres -d %6) ya tabloları %4 şemasına "
                          "taşısın:\n\n%7\n\nya da %4 şeması boşsa onu kaldırsın, tablolar "
                          "bulundukları yerde kalır:\n\nDROP SCHEMA %8;")
        .arg(db.name(), found.join(QStringLiteral(", ")), role, target, missing.join(QStringLiteral(", ")),
             databaseWord(db.name()), moves.join(u'\n'), d.quote(target),
             serverArguments(db.reachedServer()));
}

QString tableCreationHint(const QString &role, const QString &reason)
{
    if (reason.contains(QLatin1String("tablespace"), Qt::CaseInsensitive))
        return QStringLiteral("\nProgramın kullanıcısının (%1) bu veritabanının tablo alanında (tablespace) "
                              "tablo oluşturma (CREATE) yetkisi olduğunu denetleyin.")
            .arg(role);
    if (reason.contains(QLatin1String("schema"), Qt::CaseInsensitive))
        return QStringLiteral("\nProgramın kullanıcısının (%1) bu veritabanında, arama yolunun (search_path) "
                              "ilk şemasında tablo oluşturabildiğini denetleyin.")
            .arg(role);
    return {};
}

QString connectionFailure(const ServerSpec &server, const QString &name, const QSqlError &error)
{
    const QString detail = error.databaseText().trimmed();
    if (answeredBy(detail)) {
        const QString reason = serverReason(detail);
        return QStringLiteral("%1:%2 sunucusu %3 veritabanına").arg(server.host).arg(server.port).arg(name)
            + refusedLogin() + reason + u'\n' + loginAdvice(server, name, reason);
    }
    QString reason = error.driverText().trimmed();
    if (!detail.isEmpty() && detail != reason)
        reason = reason.isEmpty() ? detail : reason + QStringLiteral(": ") + detail;
    return QStringLiteral("%1:%2 sunucusundaki %3 veritabanına bağlanılamadı: %4")
        .arg(server.host)
        .arg(server.port)
        .arg(name, reason);
}

QString encodingRefusal(const ServerSpec &server, const QString &database, const QString &encoding)
{
    // The role the program logs in as, which the new database is to belong to.
    const QString role = databaseRole();
    return QStringLiteral("%1 veritabanı %2 kodlamasında").arg(database, encoding) + onlyUtf8()
        + QStringLiteral("\nSunucunun yöneticisi olarak, ") + recreateAdvice(server, database, role, u"\n\n");
}

bool isEncodingRefusal(const QString &error)
{
    return error.contains(onlyUtf8());
}

QString sessionRefusal(const QString &database, const QString &setting, const QString &wanted,
                       const QString &why)
{
    return QStringLiteral("%1 veritabanının oturumunda %2 ayarı '%3' yapılamadı (%4)")
               .arg(database, setting, wanted, why)
        + onlySettings();
}

QString settingRefusedByServer(const QString &database, const QString &setting, const QString &wanted,
                               const QString &why)
{
    return sessionRefusal(database, setting, wanted, why)
        + QStringLiteral(" Sunucunun sürümünü denetleyin: program PostgreSQL 13 ve sonraki sürümlerle "
                         "çalışır.");
}

// A pool between the program and the server that refuses the start-up options, or drops them, leaves
// the server's defaults. Setting them after connecting would not do: Qt's driver escapes bound texts
// by what the session said on opening, and a pool may hand each transaction another session or reset
// a session between its clients. What the server gives the role at the start of each of its sessions
// holds through any pool.
QString poolAdvice(const QString &role, const QList<SettingValue> &given)
{
    const QString quoted = Dialect::quote(role);
    QStringList statements;
    for (const SettingValue &s : given)
        statements << QStringLiteral("ALTER ROLE %1 SET %2 = '%3';").arg(quoted, s.first, s.second);
    return QStringLiteral(
               " Program oturum ayarlarını bağlantı başında options parametresiyle verir. Araya bir "
               "bağlantı havuzu (pgbouncer gibi) konduysa havuz oturum kipinde çalışmalı (pool_mode = "
               "session) ve options parametresini sunucuya geçirmelidir. Geçiremiyorsa onu yok "
               "saydırıp (pgbouncer'da ignore_startup_parameters = options) ayarları sunucuda "
               "programın kullanıcısına şunlarla verin, sonra havuzu yeniden başlatın:\n")
        + statements.join(u'\n');
}

QString optionsRefusal(const QString &database, const QString &role, const QString &why,
                       const QList<SettingValue> &given)
{
    return QStringLiteral(
               "%1 veritabanına bağlanırken sunucu ya da aradaki bağlantı havuzu, bağlantı başında "
               "verilen oturum ayarlarını (options) kabul etmedi (%2)")
               .arg(database, why)
        + onlySettings() + poolAdvice(role, given);
}

QString settingsUnread(const QString &database, const QString &why)
{
    return QStringLiteral("%1 veritabanının oturum ayarları okunamadı (%2)").arg(database, why)
        + onlySettings();
}

bool isSettingsRefusal(const QString &error)
{
    return error.contains(onlySettings());
}

namespace {

// The words that tell the refusal apart from any other failure to open.
const QString &nothingChanged()
{
    static const QString words
        = QStringLiteral(" Program bu veritabanını açmadı, orada hiçbir tablo oluşturmadı ve değiştirmedi.");
    return words;
}

// A few names of a list, and how many more there are.
QString someOf(const QStringList &names)
{
    constexpr int named = 3;
    QString out = names.mid(0, named).join(QStringLiteral(", "));
    if (names.size() > named)
        out += QStringLiteral(" ve %1 tablo daha").arg(names.size() - named);
    return out;
}

// Statements run together: all of them or none.
QString block(QStringList statements)
{
    if (statements.size() > 1) {
        statements.prepend(QStringLiteral("BEGIN;"));
        statements.append(QStringLiteral("COMMIT;"));
    }
    return statements.join(u'\n');
}

} // namespace

QString hiddenTablesRefusal(const HiddenTables &h)
{
    const QString q = Dialect::quote(h.role);
    QStringList where, behind, moves, drops;
    for (auto it = h.bySchema.cbegin(); it != h.bySchema.cend(); ++it) {
        QStringList apart, shadowed;
        for (const QString &table : *it) {
            if (!h.foundInstead.contains(table)) {
                apart << table;
                moves << QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA %3;")
                             .arg(Dialect::quote(it.key()), Dialect::quote(table),
                                  Dialect::quote(h.creationSchema));
                continue;
            }
            shadowed << table;
            if (h.emptyInstead.contains(table))
                drops << QStringLiteral("DROP TABLE %1.%2;")
                             .arg(Dialect::quote(h.foundInstead.value(table)), Dialect::quote(table));
        }
        if (!apart.isEmpty())
            where << QStringLiteral("%1 şemasında %2 tablo (%3)")
                         .arg(it.key())
                         .arg(apart.size())
                         .arg(someOf(apart));
        if (!shadowed.isEmpty())
            behind << QStringLiteral("%1 şemasında kayıtlı %2 tablo (%3)")
                          .arg(it.key())
                          .arg(shadowed.size())
                          .arg(someOf(shadowed));
    }
    QString text = QStringLiteral("%1 veritabanında programın tabloları, programın kullanıcısı %2 için "
                                  "arama yolunun (search_path = %3) bulmadığı yerde:")
                       .arg(h.database, h.role, h.searchPath.isEmpty() ? QStringLiteral("''") : h.searchPath);
    if (!where.isEmpty())
        text += u' ' + where.join(QStringLiteral(", ")) + QStringLiteral(" arama yolunun dışında");
    if (!behind.isEmpty())
        text += (where.isEmpty() ? QStringLiteral(" ") : QStringLiteral("; "))
            + behind.join(QStringLiteral(", "))
            + QStringLiteral(" arama yolunun önce bulduğu aynı adlı tabloların arkasında kalıyor");
    text += u'.' + nothingChanged();

    const QString connect = QStringLiteral("psql %1 -U postgres -d %2")
                                .arg(serverArguments(h.server), databaseWord(h.database));
    QStringList ways;
    const QString database = Dialect::quote(h.database);
    QString reset;
    if (h.pathSource == QLatin1String("user"))
        reset = QStringLiteral("ALTER ROLE %1 RESET search_path;").arg(q);
    else if (h.pathSource == QLatin1String("database"))
        reset = QStringLiteral("ALTER DATABASE %1 RESET search_path;").arg(database);
    else if (h.pathSource == QLatin1String("database user"))
        reset = QStringLiteral("ALTER ROLE %1 IN DATABASE %2 RESET search_path;").arg(q, database);
    if (!reset.isEmpty() && !where.isEmpty())
        ways << QStringLiteral("arama yolunu sunucunun varsayılanına döndürün (bütün iş istasyonlarında "
                               "program kapalıyken):\n\n")
                + adminCommand(h.server, h.database, reset);
    if (!moves.isEmpty() && !h.creationSchema.isEmpty())
        ways << QStringLiteral("tabloları arama yolunun %1 şemasına taşıyın (%2):\n\n%3")
                    .arg(h.creationSchema, connect, block(moves));
    if (!drops.isEmpty())
        ways << QStringLiteral("arama yolunun önce bulduğu boş aynı adlı tabloları kaldırın (%1):\n\n%2")
                    .arg(connect, block(drops));
    if (ways.isEmpty())
        return text
            + QStringLiteral("\n\nSunucunun yöneticisi tabloları programın kullanıcısının arama yolunda "
                             "bulunacağı yere koysun; aynı adlı tablolardan hangisinin kalacağına o karar "
                             "verir.");
    text += QStringLiteral("\n\nSunucunun yöneticisi olarak ");
    text += ways.join(QStringLiteral("\n\nya da "));
    return text + QStringLiteral("\n\nSonra programı yeniden başlatın.");
}

bool isHiddenTablesRefusal(const QString &error)
{
    return error.contains(nothingChanged());
}

bool isRefusal(const QString &error)
{
    return isEncodingRefusal(error) || isSettingsRefusal(error) || isTablesRefusal(error)
        || isHiddenTablesRefusal(error);
}

bool refusedByServer(const QString &error)
{
    return isRefusal(error) || error.contains(refusedLogin());
}

} // namespace zepo

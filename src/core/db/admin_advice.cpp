#include "core/db/admin_advice.h"

#include "core/db/database.h"
#include "core/db/login_answer.h"
#include "core/db/refusals.h"
#include "core/db/owners.h"
#include "core/db/search_path.h"
#include "core/db/sqlite_journal.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include <pwd.h>
#include <unistd.h>

namespace zepo {

namespace {

// Statements run together: all of them or none, so one that fails leaves the
// database as it was.
QString block(QStringList statements)
{
    if (statements.size() > 1) {
        statements.prepend(QStringLiteral("BEGIN;"));
        statements.append(QStringLiteral("COMMIT;"));
    }
    return statements.join(u'\n');
}

// Said at the end of a refusal of the tables' owner.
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

// Where Debian's psql looks for a server on this computer when no folder is named.
const QString &standardSocketFolder()
{
    static const QString folder = QStringLiteral("/var/run/postgresql");
    return folder;
}

QString socketPath(const QString &folder, int port)
{
    return folder + QStringLiteral("/.s.PGSQL.") + QString::number(port);
}

// The folders of the sockets listening for `port`, as the kernel lists them: a server set up with a
// folder of its own is found too.
QStringList listeningFolders(int port)
{
    QStringList folders;
    QFile sockets(QStringLiteral("/proc/net/unix"));
    if (!sockets.open(QIODevice::ReadOnly))
        return folders;
    const QByteArray tail = "/.s.PGSQL." + QByteArray::number(port);
    for (const QByteArray &line : sockets.readAll().split('\n')) {
        const QByteArray path = line.mid(line.indexOf('/')).trimmed();
        if (path.startsWith('/') && path.endsWith(tail))
            folders << QFile::decodeName(path.chopped(tail.size()));
    }
    return folders;
}

// The account this process runs as.
QString currentAccount()
{
    const passwd *me = getpwuid(geteuid());
    return me ? QString::fromLocal8Bit(me->pw_name) : QString();
}

// Said between the database and the server's reason where the server (or a pool) refused the login.
const QString &refusedLogin()
{
    static const QString words = QStringLiteral(" bağlanmayı reddetti: ");
    return words;
}

// The server's own words from libpq's text, without the address libpq puts before them.
QString serverReason(const QString &libpqText)
{
    // The severity ("FATAL:  ") tells the reader nothing a refused login does not.
    static const QRegularExpression lead(QStringLiteral("^.*? failed: (\\S+:  )?"));
    return QString(libpqText).remove(lead).trimmed();
}

// A name as pg_hba.conf reads it: quoted where it is not a plain word or is one of its keywords.
QString hbaWord(const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.-]+$"));
    static const QStringList keywords
        = {QStringLiteral("all"), QStringLiteral("sameuser"), QStringLiteral("samerole"),
           QStringLiteral("samegroup"), QStringLiteral("replication")};
    if (plain.match(name).hasMatch() && !keywords.contains(name))
        return name;
    return u'"' + name + u'"';
}

// The databases the program opens on `server`: the server's own, the master and each firm's the
// master lists; where the master cannot be read, the first firm's, which the first start makes.
QStringList programDatabases(const ServerSpec &server)
{
    QStringList names = {QStringLiteral("postgres"), masterDatabaseName()};
    QStringList firms;
    // Asked with no error wanted: a master refused in turn is not looked into.
    const Database master = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
    if (master.isOpen() && master.hasTable(QStringLiteral("firma")))
        for (const Row &r : master.rows(QStringLiteral("SELECT firkod FROM firma ORDER BY firkod")))
            if (const QString code = r.value(0).toString().trimmed(); !code.isEmpty())
                firms << firmDatabaseName(code);
    if (firms.isEmpty())
        firms << firmDatabaseName(QStringLiteral("1"));
    for (const QString &firm : std::as_const(firms))
        if (!names.contains(firm))
            names << firm;
    return names;
}

// pg_hba.conf has no way to write a double quote, nor a line break, in a name.
bool hbaCannotName(const QString &name)
{
    return name.contains(u'"') || name.contains(u'\n') || name.contains(u'\r');
}

// The group the role joins where pg_hba.conf cannot name the role itself.
const QString &hbaGroup()
{
    static const QString group = QStringLiteral("zepo_giris");
    return group;
}

// Where no line of the server's pg_hba.conf lets the role into `database` from this computer: the one
// line that lets it into every database the program opens, and how the server named is made to read
// it. A name the file cannot hold is left out of the line: a database by `all` (the line still lets
// only the role in), the role by a group of its own that the line names instead.
QString hbaAdvice(const ServerSpec &server, const QString &database, const QString &reason)
{
    // The server names the address it saw this computer by.
    static const QRegularExpression seenAs(QStringLiteral("host \"([^\"]+)\""));
    const QString address = seenAs.match(reason).captured(1);
    // A login over the socket is let in by a local line, which names no address.
    const bool local = address == QLatin1String("[local]");
    const QString kind = local ? QStringLiteral("local") : QStringLiteral("host");
    const QString from = local   ? QStringLiteral("    ")
        : address.isEmpty()      ? QStringLiteral("    samenet    ")
        : address.contains(u':') ? QStringLiteral("    %1/128    ").arg(address)
                                 : QStringLiteral("    %1/32    ").arg(address);
    QStringList databases = programDatabases(server);
    if (!databases.contains(database))
        databases << database;
    QStringList words;
    bool allDatabases = false;
    for (const QString &database : databases) {
        allDatabases = allDatabases || hbaCannotName(database);
        words << hbaWord(database);
    }
    if (allDatabases)
        words = QStringList {QStringLiteral("all")};
    const bool byGroup = hbaCannotName(server.user);
    QString before;
    if (allDatabases)
        before += QStringLiteral(
            "Veritabanlarından birinin adı pg_hba.conf dosyasına yazılamaz (PostgreSQL orada "
            "çift tırnağı ve satır sonunu okuyamaz): satır veritabanlarını all ile anar, "
            "yalnız programın kullanıcısını içeri alır.\n");
    if (byGroup)
        before += QStringLiteral(
                      "Programın kullanıcısının adı pg_hba.conf dosyasına yazılamaz (PostgreSQL orada "
                      "çift tırnağı ve satır sonunu okuyamaz): satır onun yerine, yalnız bu "
                      "kullanıcının üyesi olduğu %1 grubunu anar. Grubu önce şu komutla "
                      "oluşturun:\n")
                      .arg(hbaGroup())
            + adminCommand(server, QStringLiteral("postgres"),
                           // Made only where missing: the line is run again for a second
                           // role, or twice, and must still grant.
                           QStringLiteral("DO $$BEGIN IF NOT EXISTS (SELECT 1 FROM pg_catalog.pg_roles "
                                          "WHERE rolname = '%1') THEN CREATE ROLE %1 NOLOGIN; END IF; "
                                          "END$$; GRANT %1 TO %2;")
                               .arg(hbaGroup(), Dialect::quote(server.user)))
            + QStringLiteral("\n");
    if (!before.isEmpty())
        before += u'\n';
    return before
        + QStringLiteral("Sunucunun yöneticisi, programın kullanıcısı %1 bu bilgisayardan programın bütün "
                         "veritabanlarına (%2) girebilsin diye sunucunun pg_hba.conf dosyasına, öteki %3 "
                         "satırlarından önce şu satırı eklesin:\n\n")
              .arg(server.user, databases.join(QStringLiteral(", ")), kind)
        + QStringLiteral("%1    %2    %3%4scram-sha-256")
              .arg(kind, words.join(u','), byGroup ? u'+' + hbaGroup() : hbaWord(server.user), from)
        + QStringLiteral("\n\nsonra sunucuya ayarları şu komutla yeniden okutsun (ya da sunucuda: sudo "
                         "systemctl reload postgresql):\n")
        + adminCommand(server, QStringLiteral("postgres"), QStringLiteral("SELECT pg_reload_conf();"));
}

// The server as the messages name it: its address and port, or this computer's socket.
QString serverNamed(const ServerSpec &server)
{
    if (server.host.startsWith(u'/'))
        return QStringLiteral("Bu bilgisayardaki sunucu (%1 klasöründeki soketten, port %2)")
            .arg(server.host)
            .arg(server.port);
    return QStringLiteral("%1:%2 sunucusu").arg(server.host).arg(server.port);
}

// The connections of this program that a full server or pool counts, as the advice names them.
QString ownConnections(const ServerSpec &server)
{
    QStringList databases = openDatabasesAt(server);
    if (databases.isEmpty())
        return {};
    databases.sort();
    QStringList held;
    for (qsizetype i = 0; i < databases.size();) {
        const qsizetype count = databases.count(databases[i]);
        held << (count == 1 ? QStringLiteral("%1 veritabanına").arg(databases[i])
                            : QStringLiteral("%1 veritabanına %2").arg(databases[i]).arg(count));
        i += count;
    }
    return QStringLiteral("Sınıra bu bilgisayardaki programın kendi bağlantıları da sayılır: program bu "
                          "sunucuda %1 bağlantı açık tutuyor (%2). Program her bilgisayarda ana "
                          "veritabanına ve açılan firmanın veritabanına birer bağlantı açar; sınır her "
                          "bilgisayar için bunlara yetmelidir.")
        .arg(databases.size())
        .arg(held.join(QStringLiteral(", ")));
}

// A role named with letters outside ASCII, made by psql connected to a database that is not in
// UTF-8 (the `postgres` of a LATIN5 server), is stored in that database's encoding, and the name the
// program sends in UTF-8 then matches no role: the server says the password is wrong, and setting it
// again changes nothing. The statement renames it so that it is stored as the program sends it; run
// where it was made, it changes nothing on a UTF-8 server.
QString storedNameAdvice(const ServerSpec &server)
{
    const QString &name = server.user;
    if (std::all_of(name.cbegin(), name.cend(), [](QChar c) { return c.unicode() < 128; }))
        return {};
    // Written in ASCII alone, the line means the same whatever encoding psql sends it in.
    QString literal = QStringLiteral("U&'");
    for (const char32_t c : name.toUcs4()) {
        if (c == U'\'')
            literal += QStringLiteral("''");
        else if (c == U'\\')
            literal += QStringLiteral("\\\\");
        else if (c < 128)
            literal += QChar(char16_t(c));
        else
            literal += c > 0xFFFF ? QStringLiteral("\\+%1").arg(uint(c), 6, 16, QChar(u'0'))
                                  : QStringLiteral("\\%1").arg(uint(c), 4, 16, QChar(u'0'));
    }
    literal += u'\'';
    const QString rename
        = QStringLiteral("DO $$ BEGIN IF current_setting('server_encoding') <> 'UTF8' THEN EXECUTE "
                         "format('ALTER ROLE %I RENAME TO %I', %1, convert_from(convert_to(%1, 'UTF8'), "
                         "current_setting('server_encoding'))); END IF; END $$;")
              .arg(literal);
    return QStringLiteral(
               "\n\nKullanıcının adında Türkçe harfler var: kullanıcı UTF8 olmayan bir veritabanına "
               "(LATIN5 kurulmuş bir sunucunun postgres veritabanı gibi) bağlı psql ile "
               "oluşturulduysa adı o kodlamada saklanmıştır ve program onu bulamaz; şifreyi "
               "yeniden vermek bunu değiştirmez. Sunucunun yöneticisi adı programın gönderdiği "
               "gibi saklanacak biçimde şu komutla yeniden adlandırsın (kullanıcı UTF8 bir "
               "sunucuda ya da veritabanında oluşturulduysa komut bir şey değiştirmez):\n")
        + adminCommand(server, QStringLiteral("postgres"), rename);
}

// What the administrator or the user does about a login refused as `answer`.
QString loginAdvice(const ServerSpec &server, const QString &name, LoginAnswer answer, const QString &reason)
{
    switch (answer) {
    case LoginAnswer::WrongPassword:
        return QStringLiteral(
                   "Programın ayar dosyasındaki şifre (Password1) sunucudaki %1 kullanıcısının şifresi "
                   "değil: ayar dosyasındaki şifreyi düzeltin ya da sunucunun yöneticisi kullanıcının "
                   "şifresini ona göre değiştirsin (aradaki bağlantı havuzunun kullanıcı listesi de).")
                   .arg(server.user)
            + storedNameAdvice(server);
    case LoginAnswer::NotAuthorized:
        return hbaAdvice(server, name, reason);
    case LoginAnswer::NoConnectRight:
        // Run in the database it names, which the program made in UTF-8: psql in a terminal sends
        // the role's name in the terminal's encoding, and `postgres` may be in another, as LATIN5.
        return QStringLiteral("Sunucunun yöneticisi olarak şu komutla bağlanma yetkisini verin:\n")
            + adminCommand(server, name,
                           QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2;")
                               .arg(Dialect::quote(name), Dialect::quote(server.user)));
    case LoginAnswer::TooManyConnections:
    case LoginAnswer::PoolFull: {
        // The workstation's own connections count too: blaming only the others would mislead.
        const QString own = ownConnections(server);
        return (own.isEmpty() ? QStringLiteral("Sunucunun ya da aradaki bağlantı havuzunun bağlantı sınırı "
                                               "dolu: başka bilgisayarlarda açık olan programlardan birini "
                                               "kapatıp yeniden deneyin.")
                              : QStringLiteral("Sunucunun ya da aradaki bağlantı havuzunun bağlantı sınırı "
                                               "dolu. ")
                        + own)
            + QStringLiteral(
                   " Sürerse sunucunun yöneticisi sınırı artırsın (sunucunun max_connections ayarı, "
                   "veritabanının ya da kullanıcının CONNECTION LIMIT değeri, havuzun "
                   "max_client_conn ayarı).");
    }
    case LoginAnswer::MissingDatabase:
        return QStringLiteral("%1 veritabanı bu sunucuda yok: sunucunun adını (Server1) denetleyin ya da "
                              "veritabanını yedeğinden geri yükleyin.")
            .arg(name);
    default:
        return QStringLiteral("Sunucunun yöneticisi bu nedeni giderdikten sonra yeniden deneyin.");
    }
}

// Said in a refusal of the encoding.
const QString &onlyUtf8()
{
    static const QString words
        = QStringLiteral("; program yalnızca UTF8 kodlamasındaki veritabanlarını kullanır.");
    return words;
}

// Said in every refusal of a session's settings.
const QString &onlySettings()
{
    static const QString words = QStringLiteral("; program yalnızca kendi oturum ayarlarıyla çalışır.");
    return words;
}

} // namespace

QString socketFolder(int port, const QString &connectedBy)
{
    QStringList candidates;
    if (connectedBy.startsWith(u'/'))
        candidates << connectedBy;
    candidates << standardSocketFolder() << QStringLiteral("/tmp") << listeningFolders(port);
    for (const QString &folder : std::as_const(candidates))
        if (QFileInfo::exists(socketPath(folder, port)))
            return folder;
    return {};
}

QString asAdministrator(const ServerSpec &server, const QString &program)
{
    const bool byFolder = server.host.startsWith(u'/');
    const QString folder
        = byFolder || server.namesThisComputer() ? socketFolder(server.port, server.host) : QString();
    if (folder.isEmpty()) {
        // By TCP, where the server is elsewhere or this computer's listens on no socket.
        const QString host
            = !byFolder && server.namesThisComputer() ? QStringLiteral("127.0.0.1") : server.host;
        return QStringLiteral("%1 -h %2 -p %3 -U postgres").arg(program, shellWord(host)).arg(server.port);
    }
    // The account the server runs as owns its socket, and is let in over it as its superuser.
    QString account = QFileInfo(socketPath(folder, server.port)).owner();
    if (account.isEmpty())
        account = QStringLiteral("postgres");
    const QString as
        = account == currentAccount() ? QString() : QStringLiteral("sudo -u %1 ").arg(shellWord(account));
    const bool standard
        = QFileInfo(folder).canonicalFilePath() == QFileInfo(standardSocketFolder()).canonicalFilePath();
    const QString at = standard ? QString() : QStringLiteral("-h %1 ").arg(shellWord(folder));
    return QStringLiteral("%1%2 %3-p %4 -U postgres").arg(as, program, at).arg(server.port);
}

QString adminCommand(const ServerSpec &server, const QString &database, const QString &statements)
{
    return QStringLiteral("%1 -d %2 -c %3")
        .arg(asAdministrator(server, QStringLiteral("psql")), databaseWord(database), shellWord(statements));
}

QString handOverAdvice(const RoleShortfall &s)
{
    if (!s.any())
        return {};
    return QStringLiteral("Sunucunun yöneticisi olarak veritabanına bağlanıp (%1 -d %2) şunları "
                          "çalıştırın:\n\n")
               .arg(asAdministrator(s.server, QStringLiteral("psql")), databaseWord(s.database))
        + block(s.statements) + QStringLiteral("\n\nYa da ")
        + recreateAdvice(s.server, s.database, s.role, u"\n");
}

QString recreateAdvice(const ServerSpec &server, const QString &database, const QString &role,
                       QStringView gap)
{
    // The dump goes through the administrator's own shell, in the folder they are in: the account
    // the commands run as may not write there. In UTF-8, so that the role's name given to pg_restore
    // is read as it is written whatever the old database's encoding.
    const QString file = shellWord(database + QStringLiteral(".dump"));
    const QStringList commands = {
        QStringLiteral("%1 -E UTF8 -Fc -d %2 > %3")
            .arg(asAdministrator(server, QStringLiteral("pg_dump")), databaseWord(database), file),
        adminCommand(server, QStringLiteral("postgres"),
                     QStringLiteral("ALTER DATABASE %1 RENAME TO %2;")
                         .arg(Dialect::quote(database), Dialect::quote(keptName(database)))),
        QStringLiteral("%1 -T template0 -E UTF8 --locale=C -O %2 %3")
            .arg(asAdministrator(server, QStringLiteral("createdb")), shellWord(role), shellWord(database)),
        QStringLiteral("%1 --single-transaction --no-owner --role=%2 -d %3 < %4")
            .arg(asAdministrator(server, QStringLiteral("pg_restore")), shellWord(role),
                 databaseWord(database), file),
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

QString splitTablesRefusal(const Database &db, const QStringList &missing)
{
    if (missing.isEmpty() || !db.isOpen())
        return {};
    const Dialect &d = db.dialect();
    QMap<QString, QStringList> bySchema;
    const QMap<QString, QString> elsewhere = tablesFoundElsewhere(db);
    for (auto it = elsewhere.cbegin(); it != elsewhere.cend(); ++it)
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
                          "veritabanına bağlanıp (%9 -d %6) ya tabloları %4 şemasına "
                          "taşısın:\n\n%7\n\nya da %4 şeması boşsa onu kaldırsın, tablolar "
                          "bulundukları yerde kalır:\n\nDROP SCHEMA %8;")
        .arg(db.name(), found.join(QStringLiteral(", ")), role, target, missing.join(QStringLiteral(", ")),
             databaseWord(db.name()), moves.join(u'\n'), d.quote(target),
             asAdministrator(db.reachedServer(), QStringLiteral("psql")));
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

namespace {

// What libpq says of a connection it could not make, in Turkish before its own words, which stay
// for the administrator.
QString inTurkish(const QString &libpq)
{
    static const struct
    {
        const char *says;
        const char *meaning;
    } known[] = {
        {"Connection refused",
         "sunucu bu adreste bağlantı kabul etmiyor; çalışmıyor ya da bu adresi ve portu "
         "dinlemiyor olabilir"},
        {"No such file or directory", "bu bilgisayarda bu portta soketten bağlantı bekleyen bir sunucu yok"},
        {"could not translate host name", "sunucunun adı bir adrese çevrilemedi"},
        {"Name or service not known", "sunucunun adı bir adrese çevrilemedi"},
        {"timeout expired", "sunucu zamanında yanıt vermedi"},
        {"timed out", "sunucu zamanında yanıt vermedi"},
        {"No route to host", "sunucuya ağ üzerinden ulaşılamıyor"},
        {"Network is unreachable", "sunucuya ağ üzerinden ulaşılamıyor"},
        {"server closed the connection unexpectedly", "sunucu bağlantıyı beklenmedik biçimde kapattı"},
    };
    for (const auto &k : known)
        if (libpq.contains(QLatin1String(k.says), Qt::CaseInsensitive))
            return QString::fromUtf8(k.meaning) + QStringLiteral(" (") + libpq + u')';
    return libpq;
}

} // namespace

Refusal connectionFailure(const ServerSpec &server, const QString &name, const QSqlError &error,
                          const QSqlError &bySocket)
{
    const QString detail = error.databaseText().trimmed();
    if (answeredBy(detail)) {
        const QString reason = serverReason(detail);
        // The code where libpq gives one: the words follow the server's lc_messages.
        const LoginAnswer answer = loginAnswer(loginReply(server, name).sqlState, reason);
        if (answer == LoginAnswer::PoolServerSilent)
            return unreached(poolServerSilent(server, name, reason));
        if (answer == LoginAnswer::NotReady)
            return unreached(QStringLiteral("%1:%2 sunucusundaki %3 veritabanına bağlanılamadı: %4")
                                 .arg(server.host)
                                 .arg(server.port)
                                 .arg(name, reason));
        return {RefusalKind::LoginRefused,
                QStringLiteral("%1 %2 veritabanına").arg(serverNamed(server), name) + refusedLogin() + reason
                    + u'\n' + loginAdvice(server, name, answer, reason)};
    }
    QString reason = error.driverText().trimmed();
    if (!detail.isEmpty() && detail != reason)
        reason = reason.isEmpty() ? detail : reason + QStringLiteral(": ") + detail;
    // libpq indents its hint on a line of its own.
    reason.replace(QStringLiteral("\n\t"), QStringLiteral(" "));
    QString said = QStringLiteral("%1:%2 sunucusundaki %3 veritabanına bağlanılamadı: %4")
                       .arg(server.host)
                       .arg(server.port)
                       .arg(name, inTurkish(reason));
    // This computer's server was looked for by its socket as well.
    if (const QString socket = bySocket.databaseText().trimmed(); !socket.isEmpty())
        said += QStringLiteral("\nYerel soketten de bağlanılamadı: ")
            + inTurkish(QString(socket).replace(QStringLiteral("\n\t"), QStringLiteral(" ")));
    return unreached(said);
}

QString poolServerSilent(const ServerSpec &server, const QString &name, const QString &reason)
{
    return QStringLiteral("%1:%2 adresindeki bağlantı havuzu yanıt verdi, ancak arkasındaki veritabanı "
                          "sunucusu yanıt vermiyor; %3 veritabanına bağlanılamadı: %4\nSunucunun "
                          "yöneticisi havuzun bağlandığı sunucunun çalıştığını denetlesin.")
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

namespace {

// Said in every refusal of hidden tables.
const QString &nothingChanged()
{
    static const QString words
        = QStringLiteral(" Program bu veritabanını açmadı, orada hiçbir tablo oluşturmadı ve değiştirmedi.");
    return words;
}

// A body in dollar quotes whose tag it does not hold.
QString dollarQuoted(const QString &body)
{
    QString tag = QStringLiteral("$z$");
    while (body.contains(tag))
        tag.insert(1, u'z');
    return tag + body + tag;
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

} // namespace

QString hiddenTablesRefusal(const HiddenTables &h)
{
    const QString q = Dialect::quote(h.role);
    // A name hidden in several schemas is not moved: which copy stays is the administrator's choice.
    QMap<QString, int> copies;
    for (const QStringList &tables : h.bySchema)
        for (const QString &table : tables)
            ++copies[table];
    QStringList where, behind, moves, drops;
    for (auto it = h.bySchema.cbegin(); it != h.bySchema.cend(); ++it) {
        QStringList apart, shadowed;
        for (const QString &table : *it) {
            if (!h.foundInstead.contains(table)) {
                apart << table;
                if (copies.value(table) == 1)
                    moves << QStringLiteral("ALTER TABLE %1.%2 SET SCHEMA %3;")
                                 .arg(Dialect::quote(it.key()), Dialect::quote(table),
                                      Dialect::quote(h.creationSchema));
                continue;
            }
            shadowed << table;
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
    QStringList emptyFound;
    for (auto it = h.foundInstead.cbegin(); it != h.foundInstead.cend(); ++it) {
        const QString found = it.value() + u'.' + it.key();
        if (!emptyFound.contains(found))
            emptyFound << found;
        if (!h.emptyInstead.contains(it.key()))
            continue;
        // Locked and looked at again in the same transaction: a row written since the program
        // looked stops the drop.
        const QString table = Dialect::quote(it.value()) + u'.' + Dialect::quote(it.key());
        const QString check
            = QStringLiteral("BEGIN IF EXISTS (SELECT 1 FROM %1) THEN RAISE EXCEPTION '%2 boş "
                             "değil'; END IF; END")
                  .arg(table,
                       QString(found)
                           .replace(u'\'', QStringLiteral("''"))
                           .replace(u'%', QStringLiteral("%%")));
        drops << QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE;").arg(table)
              << QStringLiteral("DO %1;").arg(dollarQuoted(check))
              << QStringLiteral("DROP TABLE %1;").arg(table);
    }
    QString text = QStringLiteral("%1 veritabanında programın tabloları, programın kullanıcısı %2 için "
                                  "arama yolunun (search_path = %3) bulmadığı yerde:")
                       .arg(h.database, h.role, h.searchPath.isEmpty() ? QStringLiteral("''") : h.searchPath);
    if (!where.isEmpty())
        text += u' ' + where.join(QStringLiteral(", ")) + QStringLiteral(" arama yolunun dışında");
    if (!behind.isEmpty())
        text += (where.isEmpty() ? QStringLiteral(" ") : QStringLiteral("; "))
            + behind.join(QStringLiteral(", "))
            + QStringLiteral(" arama yolunun önce bulduğu aynı adlı boş tabloların (%1) arkasında kalıyor")
                  .arg(someOf(emptyFound));
    text += u'.';
    // What could not be looked at is not advised on: the administrator would drop or move a table on
    // a guess.
    if (!h.locked.isEmpty())
        return text
            + QStringLiteral(" Başka bir oturumun kilidi yüzünden satırlarına beklemeden bakılamayan "
                             "tablolar (%1) dolu sayıldı.")
                  .arg(someOf(h.locked))
            + nothingChanged()
            + QStringLiteral(
                  "\n\nBu tablolar başka bir oturumun kilidinde%1. O oturumun işi bitince programı "
                  "yeniden başlatın; sunucuda bir şey değiştirmeden önce tabloların kayıtlarına yeniden "
                  "bakılır.")
                  .arg(h.lockedBy.isEmpty()
                           ? QString()
                           : QStringLiteral(" (%1)").arg(h.lockedBy.join(QStringLiteral("; "))));
    text += nothingChanged();
    // A path from the server's configuration (postgresql.conf or ALTER SYSTEM) holds for every role
    // and database: the program's role gets one of its own.
    const bool fromConfiguration = h.pathSource == QLatin1String("configuration file")
        || h.pathSource == QLatin1String("command line");
    if (fromConfiguration)
        text += QStringLiteral(" Arama yolu sunucunun yapılandırmasından (postgresql.conf ya da ALTER "
                               "SYSTEM) geliyor.");

    const QString connect
        = QStringLiteral("%1 -d %2")
              .arg(asAdministrator(h.server, QStringLiteral("psql")), databaseWord(h.database));
    QStringList ways;
    const QString database = Dialect::quote(h.database);
    QString reset, resetWords = QStringLiteral("arama yolunu sunucunun varsayılanına döndürün");
    if (h.pathSource == QLatin1String("user"))
        reset = QStringLiteral("ALTER ROLE %1 RESET search_path;").arg(q);
    else if (h.pathSource == QLatin1String("database"))
        reset = QStringLiteral("ALTER DATABASE %1 RESET search_path;").arg(database);
    else if (h.pathSource == QLatin1String("database user"))
        reset = QStringLiteral("ALTER ROLE %1 IN DATABASE %2 RESET search_path;").arg(q, database);
    else if (fromConfiguration) {
        QStringList path = {QStringLiteral("\"$user\""), QStringLiteral("public")};
        for (auto it = h.bySchema.cbegin(); it != h.bySchema.cend(); ++it)
            if (it.key() != QLatin1String("public") && it.key() != h.role)
                path << Dialect::quote(it.key());
        reset = QStringLiteral("ALTER ROLE %1 SET search_path = %2;").arg(q, path.join(QStringLiteral(", ")));
        resetWords = QStringLiteral("programın kullanıcısına kendi arama yolunu verin");
    }
    if (!reset.isEmpty() && !where.isEmpty())
        ways << resetWords + QStringLiteral(" (bütün iş istasyonlarında program kapalıyken):\n\n")
                + adminCommand(h.server, h.database, reset);
    if (!moves.isEmpty() && !h.creationSchema.isEmpty())
        ways << QStringLiteral("tabloları arama yolunun %1 şemasına taşıyın (%2):\n\n%3")
                    .arg(h.creationSchema, connect, block(moves));
    if (!drops.isEmpty())
        ways << QStringLiteral("arama yolunun önce bulduğu boş aynı adlı tabloları kaldırın (%1):\n\n%2")
                    .arg(connect, block(drops));
    // Where two tables of a name are left standing, which one stays is the administrator's choice.
    bool undecided = std::any_of(copies.cbegin(), copies.cend(), [](int n) { return n > 1; });
    for (auto it = h.foundInstead.cbegin(); it != h.foundInstead.cend(); ++it)
        undecided = undecided || !h.emptyInstead.contains(it.key());
    if (ways.isEmpty())
        return text
            + QStringLiteral("\n\nSunucunun yöneticisi tabloları programın kullanıcısının arama yolunda "
                             "bulunacağı yere koysun")
            + (undecided ? QStringLiteral("; aynı adlı tablolardan hangisinin kalacağına o karar verir.")
                         : QStringLiteral("."));
    text += QStringLiteral("\n\nSunucunun yöneticisi olarak ");
    text += ways.join(QStringLiteral("\n\nya da "));
    if (undecided)
        text += QStringLiteral("\n\nAynı adlı tablolardan hangisinin kalacağına sunucunun yöneticisi karar "
                               "verir.");
    return text + QStringLiteral("\n\nSonra programı yeniden başlatın.");
}

} // namespace zepo

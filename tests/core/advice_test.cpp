// What the program tells the server's administrator to run, run as given: the statements in psql
// as `postgres`, the commands in bash. Afterwards the program's role opens the database.
#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/owners.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class AdviceTest : public ::testing::Test
{
protected:
    test::ProgramDir dir;
    ServerSpec server = test::testServer();
    const QString lanRole = qEnvironmentVariable("ZEPO_TEST_LAN_ROLE");

    void SetUp() override
    {
        if (server.engine != Engine::PostgreSQL || lanRole.isEmpty())
            GTEST_SKIP() << "scripts/test gives the PostgreSQL server and a role that is not its superuser";
        m_postgres = Database::open(server, u"postgres"_s);
        ASSERT_TRUE(m_postgres.isOpen());
    }

    void TearDown() override
    {
        for (const QString &name : std::as_const(m_databases))
            m_postgres.exec(u"DROP DATABASE IF EXISTS "_s + Dialect::quote(name));
        for (const QString &role : std::as_const(m_roles))
            m_postgres.exec(u"DROP ROLE IF EXISTS "_s + Dialect::quote(role));
    }

    // Names that a shell splits or expands and SQL's quoting ends on, the process's own so that
    // parallel runs do not meet.
    static QString oddName(const QString &lead)
    {
        return lead + u" $$ a'b\"c=$HOME\\;%1 "_s + QString::number(QCoreApplication::applicationPid());
    }

    // The program's role of a case: the run's own, or one made for the test.
    ServerSpec roleServer(const QString &role)
    {
        ServerSpec asRole = server;
        asRole.user = role;
        asRole.password = qEnvironmentVariable("ZEPO_TEST_LAN_PASSWORD");
        if (role != lanRole && !m_roles.contains(role)) {
            m_roles << role;
            exec(m_postgres,
                 u"CREATE ROLE %1 LOGIN PASSWORD '%2'"_s.arg(Dialect::quote(role), asRole.password));
        }
        return asRole;
    }

    void dropLater(const QString &database) { m_databases << database; }

    // The four commands of a recreation, each in bash in a folder of their own, as long as they
    // end well.
    static ::testing::AssertionResult runInOrder(const QStringList &commands)
    {
        if (commands.size() != 4)
            return ::testing::AssertionFailure() << commands.size() << " commands";
        QTemporaryDir folder;
        for (const QString &command : commands) {
            const test::ShellRun run = test::runInBash(command, {}, folder.path());
            if (!run.ok)
                return ::testing::AssertionFailure() << command.toStdString() << "\n"
                                                     << run.errors.toStdString();
        }
        return ::testing::AssertionSuccess();
    }

    static void exec(const Database &db, const QString &sql)
    {
        const ExecResult r = db.exec(sql);
        ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
    }

    static QString ownerOf(const Database &db, const QString &schemaName, const QString &table)
    {
        return db
            .scalar(u"SELECT pg_get_userbyid(c.relowner) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                    "c.relnamespace WHERE n.nspname = ? AND c.relname = ?"_s,
                    {schemaName, table})
            .toString();
    }

    Database m_postgres;

private:
    QStringList m_databases, m_roles;
};

// A firm restored by the server's administrator into the schema given to the program's role keeps
// the tables the administrator's. Run as given in psql, the statements hand over the program's
// tables there, and only those, whatever the names hold; the login then opens the firm. A table
// gone meanwhile leaves everything as it was. The other way, the commands that make the database
// anew, run as given in bash, opens the firm too.
TEST_F(AdviceTest, TheHandOverRunAsGivenGivesTheRoleItsTablesAndNothingElse)
{
    enum class Way { Statements, StatementsAfterATableWent, Commands };
    struct Case
    {
        const char *what;
        QString role, database;
        Way way = Way::Statements;
    };
    const QString plain = databaseNamePrefix() + u"_devir"_s;
    const QString odd = oddName(databaseNamePrefix());
    for (const Case &c :
         {Case {"the program's role in a schema of its own", lanRole, plain},
          Case {"names holding $$, blanks, quotes and $", oddName(u"zepo"_s), odd},
          Case {"a table gone before the statements run", lanRole, plain, Way::StatementsAfterATableWent},
          Case {"the database made anew", oddName(u"zepo"_s), odd, Way::Commands}}) {
        SCOPED_TRACE(c.what);
        const ServerSpec asRole = roleServer(c.role);
        test::FreshDatabase restored(test::Contents::Firm, c.database);
        Database &administrator = restored.db();
        const QString schemaName = Dialect::quote(c.role);
        exec(administrator, u"CREATE SCHEMA %1 AUTHORIZATION %1"_s.arg(schemaName));
        for (const QString &table : administrator.dialect().tables(administrator))
            exec(administrator,
                 u"ALTER TABLE public.%1 SET SCHEMA %2"_s.arg(Dialect::quote(table), schemaName));
        // Another table of the same name, and one the program does not know, keep their owners.
        exec(administrator, u"CREATE TABLE public.musteri (kod varchar(20))"_s);
        exec(administrator, u"CREATE TABLE %1.notlar (metin text)"_s.arg(schemaName));

        Refusal refused;
        EXPECT_FALSE(Database::open(asRole, c.database, &refused).isOpen());
        QString error = refused.text;
        ASSERT_EQ(refused.kind, RefusalKind::TablesNotUsable) << error.toStdString();
        if (c.way == Way::Commands) {
            // The old database is renamed: nobody may be on it.
            administrator.close();
            dropLater(c.database + u"_eski"_s);
            ASSERT_TRUE(runInOrder(error.section(u"\n\nYa da "_s, 1).split(u'\n').mid(1)))
                << error.toStdString();
            const Database opened = Database::open(asRole, c.database, &error);
            ASSERT_TRUE(opened.isOpen()) << error.toStdString();
            EXPECT_FALSE(roleShortfall(opened).any());
            EXPECT_EQ(ownerOf(opened, c.role, u"notlar"_s), c.role);
            continue;
        }
        if (c.way == Way::StatementsAfterATableWent)
            exec(administrator, u"DROP TABLE %1.sms_senaryolar"_s.arg(schemaName));
        const test::ShellRun run = test::runHandOverAdvice(error);

        const Database opened = Database::open(asRole, c.database, &refused);
        error = refused.text;
        if (c.way == Way::StatementsAfterATableWent) {
            EXPECT_TRUE(run.errors.contains(u"sms_senaryolar"_s)) << run.errors.toStdString();
            EXPECT_FALSE(opened.isOpen());
            EXPECT_EQ(refused.kind, RefusalKind::TablesNotUsable) << error.toStdString();
            EXPECT_EQ(administrator
                          .scalar(u"SELECT pg_get_userbyid(datdba) FROM pg_database WHERE datname "
                                  "= current_database()"_s)
                          .toString(),
                      server.user);
            EXPECT_EQ(ownerOf(administrator, c.role, u"musteri"_s), server.user);
            continue;
        }
        EXPECT_TRUE(run.ok && run.errors.isEmpty()) << run.errors.toStdString();
        ASSERT_TRUE(opened.isOpen()) << error.toStdString();
        EXPECT_FALSE(roleShortfall(opened).any())
            << roleShortfall(opened).statements.join(u'\n').toStdString();
        EXPECT_EQ(ownerOf(opened, c.role, u"musteri"_s), c.role);
        EXPECT_EQ(ownerOf(opened, u"public"_s, u"musteri"_s), server.user);
        EXPECT_EQ(ownerOf(opened, c.role, u"notlar"_s), server.user);
    }
}

// A firm database in LATIN5 is refused with the commands that make it anew in UTF-8 as the program's
// role's. Run as given in bash, in order, on a copy, they keep the old database under another name
// and the login opens the new one with every row, whatever the names hold.
TEST_F(AdviceTest, TheEncodingAdviceRunInBashMakesTheFirmAnewWithEveryRow)
{
    struct Case
    {
        const char *what;
        QString role, database;
    };
    for (const Case &c : {Case {"plain names", lanRole, databaseNamePrefix() + u"_l5"_s},
                          Case {"names holding $$, blanks, quotes and $", oddName(u"zepo"_s),
                                oddName(databaseNamePrefix())}}) {
        SCOPED_TRACE(c.what);
        const ServerSpec asRole = roleServer(c.role);
        // The firm as it was before it went to LATIN5.
        test::FreshDatabase source(databaseNamePrefix() + u"_kaynak"_s);
        schema::Table musteri = schema::table(u"musteri"_s);
        musteri.seedRows.clear();
        QString error;
        ASSERT_TRUE(schema::createTable(source.db(), musteri, false, false, &error)) << error.toStdString();
        exec(source.db(),
             u"INSERT INTO musteri (sehir, grup1, risklimiti) VALUES ('İSTANBUL', 'Çiğdem Şahin', 1250.5), "
             "('ığüşöç', NULL, 0), ('a''b \"c\" \\ $$', 'x', -3)"_s);
        const QStringList rows = test::dumpTables(source.db(), {}, {u"musteri"_s});

        // Restored by hand into a database in LATIN5, then given its name.
        const QString made = databaseNamePrefix() + u"_l5yap"_s;
        dropLater(made);
        dropLater(c.database);
        dropLater(c.database + u"_eski"_s);
        exec(m_postgres,
             u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN5' LC_COLLATE 'C' LC_CTYPE 'C'"_s.arg(
                 Dialect::quote(made)));
        QProcess dump, restore;
        dump.setStandardOutputProcess(&restore);
        const QStringList common
            = {u"-h"_s, server.host, u"-p"_s, QString::number(server.port), u"-U"_s, u"postgres"_s};
        dump.start(u"pg_dump"_s, common + QStringList {u"-d"_s, source.name()});
        restore.start(u"psql"_s,
                      common + QStringList {u"-q"_s, u"-v"_s, u"ON_ERROR_STOP=1"_s, u"-d"_s, made});
        ASSERT_TRUE(dump.waitForFinished(60000) && dump.exitCode() == 0)
            << dump.readAllStandardError().toStdString();
        ASSERT_TRUE(restore.waitForFinished(60000) && restore.exitCode() == 0)
            << restore.readAllStandardError().toStdString();
        exec(m_postgres,
             u"ALTER DATABASE %1 RENAME TO %2"_s.arg(Dialect::quote(made), Dialect::quote(c.database)));

        // The program logs in as the case's role.
        const QString testRole = ReadIniValue(u"Ayar"_s, u"Veritabani_Kullanici"_s, settingsIni());
        WriteIniValue(u"Ayar"_s, u"Veritabani_Kullanici"_s, c.role, settingsIni());
        EXPECT_FALSE(Database::open(asRole, c.database, &error).isOpen());
        const QString refusal = encodingRefusal(test::testServer(), c.database, u"LATIN5"_s);
        WriteIniValue(u"Ayar"_s, u"Veritabani_Kullanici"_s, testRole, settingsIni());
        ASSERT_EQ(error, refusal);
        EXPECT_TRUE(refusal.contains(c.role)) << refusal.toStdString();
        const qsizetype commandsAt = error.indexOf(u"\n\n"_s);
        ASSERT_GT(commandsAt, 0) << error.toStdString();
        ASSERT_TRUE(runInOrder(error.mid(commandsAt + 2).split(u'\n'))) << error.toStdString();

        const Database opened = Database::open(asRole, c.database, &error);
        ASSERT_TRUE(opened.isOpen()) << error.toStdString();
        EXPECT_EQ(test::dumpTables(opened, {}, {u"musteri"_s}), rows);
        EXPECT_FALSE(roleShortfall(opened).any())
            << roleShortfall(opened).statements.join(u'\n').toStdString();
        // The firm takes new rows as its own.
        const ExecResult added = opened.exec(u"INSERT INTO musteri (sehir) VALUES (?)"_s, {u"Ağrı"_s});
        EXPECT_TRUE(added.ok) << added.error.toStdString();
        // The old one is kept under another name.
        EXPECT_FALSE(Database::open(server, c.database + u"_eski"_s, &error).isOpen());
        EXPECT_EQ(error, encodingRefusal(test::testServer(), c.database + u"_eski"_s, u"LATIN5"_s));
    }
}

} // namespace

namespace {

// The name a recreation keeps the old database under, as its advice says it.
QString keptNameIn(const QString &advice)
{
    const QString before = u"eskisini "_s, after = u" adıyla"_s;
    const qsizetype from = advice.indexOf(before) + before.size();
    return advice.mid(from, advice.indexOf(after, from) - from);
}

} // namespace

// PostgreSQL cuts a longer name to 63 bytes: the name kept fits, on a whole character, and two
// long names that differ only past the cut keep apart.
TEST(RecreateAdvice, TheOldDatabasesNameFitsWithinTheServersLimit)
{
    const ServerSpec server = ServerSpec::fromServerName(u"sunucu:5433"_s, {});
    const QString longName = QString(30, u'ş') + u"a"_s; // 61 bytes
    const QStringList kept = {keptNameIn(recreateAdvice(server, longName, u"zepo"_s, u"\n"_s)),
                              keptNameIn(recreateAdvice(server, longName + u"b"_s, u"zepo"_s, u"\n"_s))};
    for (const QString &name : kept) {
        EXPECT_LE(name.toUtf8().size(), 63) << name.toStdString();
        EXPECT_TRUE(name.endsWith(u"_eski"_s)) << name.toStdString();
        EXPECT_TRUE(name.startsWith(QString(20, u'ş'))) << name.toStdString();
        EXPECT_EQ(QString::fromUtf8(name.toUtf8()), name);
    }
    EXPECT_NE(kept[0], kept[1]);
    EXPECT_EQ(keptNameIn(recreateAdvice(server, u"zepo5"_s, u"zepo"_s, u"\n"_s)), u"zepo5_eski"_s);
}

// The hint after a refused table names what the server's reason is about, and nothing else.
TEST(TableCreationHint, NamesTheSchemaOrTheTablespaceAsTheReasonDoes)
{
    EXPECT_TRUE(
        tableCreationHint(u"zepo"_s, u"permission denied for schema public"_s).contains(u"şemasında"_s));
    const QString tablespace = tableCreationHint(u"zepo"_s, u"permission denied for tablespace hizli"_s);
    EXPECT_TRUE(tablespace.contains(u"tablo alanında (tablespace)"_s)) << tablespace.toStdString();
    EXPECT_FALSE(tablespace.contains(u"şema"_s));
    EXPECT_TRUE(tableCreationHint(u"zepo"_s, u"disk full"_s).isEmpty());
}

namespace {

// A PostgreSQL cluster set up as Debian sets one up: `postgres` logs in by peer over the socket with
// no password, every other login by password over TCP; on a port and in a socket folder of its own.
// Made and run by the account postgres, as root can and a developer with sudo rights may.
class StockCluster
{
public:
    // Listening by TCP on loopback too, or only on its socket.
    enum class Listens { AlsoOnLoopback, OnlyOnItsSocket };
    StockCluster(const QString &encoding, const QString &locale, Listens listens = Listens::AlsoOnLoopback)
    {
        m_bin = postgresPrograms();
        if (m_bin.isEmpty()) {
            unavailable = u"no PostgreSQL programs (initdb) on this computer"_s;
            return;
        }
        if (geteuid() != 0 && !asPostgres({u"true"_s})) {
            unavailable = u"the account postgres cannot be taken without a password (sudo -n -u postgres)"_s;
            return;
        }
        {
            QTcpServer free;
            free.listen(QHostAddress::LocalHost);
            port = free.serverPort();
        }
        // The account postgres makes its files in the folder, as root or not.
        if (geteuid() == 0) {
            const passwd *pg = getpwnam("postgres");
            if (!pg || ::chown(QFile::encodeName(m_dir.path()), pg->pw_uid, pg->pw_gid) != 0)
                unavailable = u"cannot give the cluster's folder to postgres"_s;
        } else {
            ::chmod(QFile::encodeName(m_dir.path()), 0777);
        }
        const QString data = m_dir.filePath(u"data"_s);
        if (unavailable.isEmpty()
            && !asPostgres({m_bin + u"/initdb"_s, u"-D"_s, data, u"-U"_s, u"postgres"_s,
                            u"--auth-local=peer"_s, u"--auth-host=scram-sha-256"_s, u"-E"_s, encoding,
                            u"--locale="_s + locale, u"-N"_s}))
            unavailable = u"initdb failed: "_s + m_said;
        if (unavailable.isEmpty()
            && !asPostgres({m_bin + u"/pg_ctl"_s, u"-D"_s, data, u"-l"_s, m_dir.filePath(u"log"_s), u"-w"_s,
                            u"-o"_s,
                            u"-p %1 -k %2 -c listen_addresses=%3 -c fsync=off"_s.arg(port).arg(
                                m_dir.path(), listens == Listens::OnlyOnItsSocket ? u"''"_s : u"127.0.0.1"_s),
                            u"start"_s}))
            unavailable = u"pg_ctl start failed: "_s + m_said;
        m_running = unavailable.isEmpty();
    }
    ~StockCluster()
    {
        closeAllConnections();
        if (m_running)
            asPostgres({m_bin + u"/pg_ctl"_s, u"-D"_s, m_dir.filePath(u"data"_s), u"-m"_s, u"immediate"_s,
                        u"stop"_s});
    }
    StockCluster(const StockCluster &) = delete;
    StockCluster &operator=(const StockCluster &) = delete;

    // Runs `sql` on `database` in psql as postgres over the socket, sent in UTF-8.
    ::testing::AssertionResult sql(const QString &statements, const QString &database = u"postgres"_s)
    {
        if (asPostgres({u"env"_s, u"PGCLIENTENCODING=UTF8"_s, m_bin + u"/psql"_s, u"-X"_s, u"-q"_s, u"-v"_s,
                        u"ON_ERROR_STOP=1"_s, u"-h"_s, m_dir.path(), u"-p"_s, QString::number(port), u"-U"_s,
                        u"postgres"_s, u"-d"_s, database, u"-c"_s, statements}))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << statements.toStdString() << ": " << m_said.toStdString();
    }
    // The cluster by loopback, as the program reaches it, logging in as `role`.
    ServerSpec server(const QString &role, const QString &password) const
    {
        ServerSpec s = ServerSpec::fromServerName(u"127.0.0.1:%1"_s.arg(port), password);
        s.engine = Engine::PostgreSQL;
        s.user = role;
        return s;
    }
    QString configFile(const QString &name) const { return m_dir.filePath(u"data/"_s + name); }
    QString socketFolder() const { return m_dir.path(); }

    QString unavailable; // why the test cannot have the cluster
    int port = 0;

private:
    // The newest PostgreSQL's programs: those on PATH, else Debian's folder of them.
    static QString postgresPrograms()
    {
        if (const QString initdb = QStandardPaths::findExecutable(u"initdb"_s); !initdb.isEmpty())
            return QFileInfo(initdb).absolutePath();
        QStringList versions = QDir(u"/usr/lib/postgresql"_s).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        for (auto it = versions.crbegin(); it != versions.crend(); ++it)
            if (QFileInfo::exists(u"/usr/lib/postgresql/%1/bin/initdb"_s.arg(*it)))
                return u"/usr/lib/postgresql/%1/bin"_s.arg(*it);
        return {};
    }
    bool asPostgres(const QStringList &command)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.setWorkingDirectory(m_dir.path());
        if (geteuid() == 0)
            p.start(u"runuser"_s, QStringList {u"-u"_s, u"postgres"_s, u"--"_s} + command);
        else
            p.start(u"sudo"_s, QStringList {u"-n"_s, u"-u"_s, u"postgres"_s, u"--"_s} + command);
        const bool ok
            = p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        m_said = QString::fromLocal8Bit(p.readAll());
        return ok;
    }

    QTemporaryDir m_dir;
    QString m_bin, m_said;
    bool m_running = false;
};

} // namespace

// On a server set up as Debian sets one up, where `postgres` has no password and logs in only by
// peer over the socket, each command of the advice runs as given in bash, and the program's role,
// named in Turkish, then opens the database. The cluster is LATIN5 in Turkish, as older Turkish
// servers are: the database made anew restores as the role's.
TEST(StockServerAdvice, EveryCommandRunsAsGivenOnAServerAtDebiansDefaults)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the PostgreSQL run tries the advice on a cluster of its own";
    test::ProgramDir dir;
    StockCluster cluster(u"LATIN5"_s, u"tr_TR.ISO-8859-9"_s);
    if (!cluster.unavailable.isEmpty())
        GTEST_SKIP() << cluster.unavailable.toStdString();
    const QString role = u"muhasebe_kullanıcısı"_s, password = u"gizli-parola"_s;
    // Made where names are kept in UTF-8, as the program sends its role's name.
    ASSERT_TRUE(cluster.sql(u"CREATE DATABASE yardim TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'"_s));
    ASSERT_TRUE(cluster.sql(
        u"CREATE ROLE %1 LOGIN CREATEDB PASSWORD '%2'"_s.arg(Dialect::quote(role), password), u"yardim"_s));
    WriteIniValue(u"Ayar"_s, u"Veritabani_Kullanici"_s, role, settingsIni());
    const ServerSpec server = cluster.server(role, password);
    const QString utf8 = u" TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'"_s;

    enum class Fault { NoConnect, AdministratorsTables, Latin5 };
    struct Case
    {
        const char *what;
        Fault fault;
        QString database;
    };
    for (const Case &c : {Case {"CONNECT revoked", Fault::NoConnect, u"izinsiz"_s},
                          Case {"tables left the administrator's", Fault::AdministratorsTables, u"devir"_s},
                          Case {"a LATIN5 database made anew", Fault::Latin5, u"latin"_s}}) {
        SCOPED_TRACE(c.what);
        const QString quoted = Dialect::quote(c.database);
        ASSERT_TRUE(cluster.sql(
            u"CREATE DATABASE "_s + quoted
            + (c.fault == Fault::Latin5 ? u" TEMPLATE template0 ENCODING 'LATIN5' LOCALE 'C'"_s : utf8)));
        if (c.fault == Fault::NoConnect)
            ASSERT_TRUE(cluster.sql(u"REVOKE CONNECT ON DATABASE %1 FROM PUBLIC"_s.arg(quoted)));
        else
            // Laid out as the program's, as a restore leaves it.
            ASSERT_TRUE(cluster.sql(
                schema::createTableSql(*Dialect::create(Engine::PostgreSQL), schema::table(u"musteri"_s),
                                       false)
                    + u"; INSERT INTO musteri (musterino, sehir) VALUES ('1', 'Iğdır'), ('2', 'Şırnak')"_s,
                c.database));
        Refusal refused;
        EXPECT_FALSE(Database::open(server, c.database, &refused).isOpen());
        QString error = refused.text;
        QStringList lines;
        if (c.fault == Fault::AdministratorsTables) {
            ASSERT_EQ(refused.kind, RefusalKind::TablesNotUsable) << error.toStdString();
            const test::ShellRun run = test::runHandOverAdvice(error);
            EXPECT_TRUE(run.ok) << run.errors.toStdString();
        } else {
            lines = c.fault == Fault::NoConnect ? QStringList {error.section(u'\n', -1)}
                                                : error.section(u"\n\n"_s, 1).split(u'\n');
            ASSERT_EQ(lines.size(), c.fault == Fault::NoConnect ? 1 : 4) << error.toStdString();
            QTemporaryDir folder;
            for (const QString &line : std::as_const(lines)) {
                EXPECT_TRUE(line.startsWith(u"sudo -u postgres "_s)) << line.toStdString();
                // Typed in a terminal, where psql sends names in the terminal's encoding.
                const test::ShellRun run = test::runInBash(
                    u"script -qec '%1' /dev/null"_s.arg(QString(line).replace(u"'"_s, u"'\\''"_s)), {},
                    folder.path());
                ASSERT_TRUE(run.ok) << line.toStdString() << "\n" << run.output.toStdString();
            }
        }
        const Database opened = Database::open(server, c.database, &error);
        ASSERT_TRUE(opened.isOpen()) << error.toStdString();
        if (c.fault != Fault::NoConnect) {
            QStringList rows;
            for (const Row &r : opened.rows(u"SELECT musterino, sehir FROM musteri ORDER BY musterino"_s))
                rows << r.value(0).toString() + u'|' + r.value(1).toString();
            EXPECT_EQ(rows, (QStringList {u"1|Iğdır"_s, u"2|Şırnak"_s}));
            EXPECT_EQ(
                opened.scalar(u"SELECT pg_get_userbyid(relowner) FROM pg_class WHERE relname = 'musteri'"_s)
                    .toString(),
                role);
        }
    }
}

// On a LATIN5 server a role named in Turkish and made in a terminal by psql on `postgres` is stored
// in LATIN5, and its login is refused as a wrong password: the advice's line, run in bash or typed
// in a terminal, renames it so that the program's login goes in; made as the README says, it goes in
// at once.
TEST(StockServerAdvice, ARoleNamedInTurkishOnALatin5ServerIsRenamedByTheLineGiven)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the PostgreSQL run tries the advice on a cluster of its own";
    test::ProgramDir dir;
    StockCluster cluster(u"LATIN5"_s, u"tr_TR.ISO-8859-9"_s);
    if (!cluster.unavailable.isEmpty())
        GTEST_SKIP() << cluster.unavailable.toStdString();
    const QString password = u"gizli-parola"_s;
    const auto inTerminal = [](const QString &line) {
        return u"LC_ALL=C.UTF-8 script -qec '%1' /dev/null"_s.arg(QString(line).replace(u"'"_s, u"'\\''"_s));
    };
    const auto psql = [&](const QString &options) {
        return u"sudo -u postgres psql -h %1 -p %2 %3"_s.arg(cluster.socketFolder())
            .arg(cluster.port)
            .arg(options);
    };
    struct Case
    {
        const char *how;
        QString role;
        bool inTerminal;
    };
    for (const Case &c : {Case {"renamed in bash", u"muhasebe_kullanıcısı"_s, false},
                          Case {"renamed in a terminal", u"satış_kullanıcısı"_s, true}}) {
        SCOPED_TRACE(c.how);
        const QString create = psql(u"-c \"CREATE ROLE %1 LOGIN PASSWORD '%2'\""_s.arg(c.role, password));
        ASSERT_TRUE(test::runInBash(inTerminal(create)).ok);
        const ServerSpec server = cluster.server(c.role, password);
        QString error;
        EXPECT_FALSE(Database::open(server, u"postgres"_s, &error).isOpen());
        const QString line = error.section(u'\n', -1);
        ASSERT_TRUE(line.startsWith(u"sudo -u postgres psql "_s)) << error.toStdString();
        const test::ShellRun run = test::runInBash(c.inTerminal ? inTerminal(line) : line);
        ASSERT_TRUE(run.ok) << line.toStdString() << "\n" << run.output.toStdString();
        EXPECT_TRUE(Database::open(server, u"postgres"_s, &error).isOpen()) << error.toStdString();
        closeAllConnections();
    }

    // The README's step 2, typed in a terminal.
    const QString role = u"depo_sorumlusu_ığüşöç"_s;
    for (
        const QString &step :
        {u"sudo -u postgres createdb -h %1 -p %2 -T template0 -E UTF8 --locale=C.UTF-8 zepo_roller"_s,
         u"sudo -u postgres psql -h %1 -p %2 -d zepo_roller -c \"CREATE ROLE %3 LOGIN CREATEDB PASSWORD '%4'\""_s}) {
        const QString line = QString(step)
                                 .replace(u"%3"_s, role)
                                 .replace(u"%4"_s, password)
                                 .arg(cluster.socketFolder(), QString::number(cluster.port));
        const test::ShellRun run = test::runInBash(inTerminal(line));
        ASSERT_TRUE(run.ok) << line.toStdString() << "\n" << run.output.toStdString();
    }
    QString error;
    EXPECT_TRUE(Database::open(cluster.server(role, password), u"postgres"_s, &error).isOpen())
        << error.toStdString();
}

// A search path set in the server's configuration (ALTER SYSTEM here, postgresql.conf alike) that
// leaves out the schema of a firm's tables is said to come from there, with the line that gives the
// program's role a path of its own; run as given, the firm opens with its rows. No table of that name
// stands anywhere else, so nothing is said of choosing between two.
TEST(StockServerAdvice, APathFromTheServersConfigurationGetsTheRolesOwnPath)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the PostgreSQL run tries the advice on a cluster of its own";
    test::ProgramDir dir;
    StockCluster cluster(u"UTF8"_s, u"C.UTF-8"_s);
    if (!cluster.unavailable.isEmpty())
        GTEST_SKIP() << cluster.unavailable.toStdString();
    const QString role = u"muhasebe"_s, password = u"gizli-parola"_s, firm = firmDatabaseName(u"3"_s);
    ASSERT_TRUE(cluster.sql(u"CREATE ROLE %1 LOGIN PASSWORD '%2'"_s.arg(role, password)));
    ASSERT_TRUE(
        cluster.sql(u"CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'"_s.arg(
            Dialect::quote(firm), role)));
    WriteIniValue(u"Ayar"_s, u"Veritabani_Kullanici"_s, role, settingsIni());
    const ServerSpec server = cluster.server(role, password);
    {
        const Database made = Database::open(server, firm);
        ASSERT_TRUE(made.isOpen());
        ASSERT_TRUE(schema::createTable(made, schema::table(u"musteri"_s), false, false));
        ASSERT_TRUE(made.exec(u"INSERT INTO musteri (musterino) VALUES ('120.01')"_s).ok);
    }
    closeAllConnections();
    ASSERT_TRUE(cluster.sql(u"ALTER SYSTEM SET search_path = 'rapor'"_s));
    ASSERT_TRUE(cluster.sql(u"SELECT pg_reload_conf()"_s));
    // The server reads its files again on its own time: new sessions take the path once it has.
    QElapsedTimer waited;
    waited.start();
    while (Database::open(server, u"postgres"_s).scalar(u"SHOW search_path"_s).toString() != u"rapor"_s)
        ASSERT_LT(waited.elapsed(), 30000) << "the server did not read its configuration again";
    closeAllConnections();

    QString error;
    EXPECT_FALSE(Database::open(server, firm, &error).isOpen());
    EXPECT_TRUE(
        error.contains(u"Arama yolu sunucunun yapılandırmasından (postgresql.conf ya da ALTER SYSTEM) "
                       "geliyor."_s))
        << error.toStdString();
    EXPECT_FALSE(error.contains(u"aynı adlı"_s)) << error.toStdString();
    QString line;
    for (const QString &l : error.split(u'\n'))
        if (l.startsWith(u"sudo -u postgres "_s) && l.contains(u"ALTER ROLE"_s))
            line = l;
    EXPECT_TRUE(line.endsWith(u"'ALTER ROLE \"muhasebe\" SET search_path = \"$user\", public;'"_s))
        << error.toStdString();
    const test::ShellRun run = test::runInBash(
        u"script -qec '%1' /dev/null"_s.arg(QString(line).replace(u"'"_s, u"'\\''"_s)), {}, dir.path());
    ASSERT_TRUE(run.ok) << line.toStdString() << "\n" << run.output.toStdString();
    const Database opened = Database::open(server, firm, &error);
    ASSERT_TRUE(opened.isOpen()) << error.toStdString();
    EXPECT_EQ(opened.scalar(u"SELECT musterino FROM musteri"_s).toString(), u"120.01"_s);
}

// A server whose pg_hba.conf lets the role into its own database and the master but not into a
// firm's: one message names every database the program opens, with the line that lets them in and
// the command that makes the server read it; added as given and run as given, every firm opens. A
// role whose name the file cannot hold (a double quote) is let in through a group the line names,
// made by the command given, and the server reads the line without an error. The group's command
// runs as given twice and for a second such role, and every role the line names still gets in.
TEST(StockServerAdvice, ThePgHbaAdviceNamesEveryDatabaseAndReloadsTheServerNamed)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the PostgreSQL run tries the advice on a cluster of its own";
    test::ProgramDir dir;
    StockCluster cluster(u"UTF8"_s, u"C.UTF-8"_s);
    if (!cluster.unavailable.isEmpty())
        GTEST_SKIP() << cluster.unavailable.toStdString();
    const QString password = u"gizli-parola"_s;
    const QString master = masterDatabaseName();
    const QStringList firms = {firmDatabaseName(u"1"_s), firmDatabaseName(u"7"_s)};
    for (const QString &database : QStringList {master} + firms)
        ASSERT_TRUE(cluster.sql(u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'"_s.arg(
            Dialect::quote(database))));
    ASSERT_TRUE(cluster.sql(
        u"CREATE TABLE firma (firkod varchar(10)); INSERT INTO firma VALUES ('1'), ('7')"_s, master));
    // Only the server's own database and the master are let in by TCP.
    QFile hba(cluster.configFile(u"pg_hba.conf"_s));
    ASSERT_TRUE(hba.open(QIODevice::ReadOnly));
    QStringList kept;
    for (const QString &line : QString::fromUtf8(hba.readAll()).split(u'\n'))
        if (!line.startsWith(u"host"_s))
            kept << line;
    hba.close();
    kept << u"host postgres,%1 all 127.0.0.1/32 scram-sha-256"_s.arg(master);
    const auto writeHba = [&](const QStringList &lines) {
        ASSERT_TRUE(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
        hba.write(lines.join(u'\n').toUtf8() + '\n');
        hba.close();
    };

    QStringList grouped;
    for (const QString &role : {u"muhasebe"_s, u"mu\"hasebe"_s, u"sa\"tis"_s}) {
        SCOPED_TRACE(role.toStdString());
        writeHba(kept);
        ASSERT_TRUE(cluster.sql(u"SELECT pg_reload_conf()"_s));
        ASSERT_TRUE(cluster.sql(u"CREATE ROLE %1 LOGIN PASSWORD '%2'"_s.arg(Dialect::quote(role), password)));
        for (const QString &database : QStringList {master} + firms)
            ASSERT_TRUE(cluster.sql(
                u"ALTER DATABASE %1 OWNER TO %2"_s.arg(Dialect::quote(database), Dialect::quote(role))));
        ASSERT_TRUE(cluster.sql(u"ALTER TABLE firma OWNER TO %1"_s.arg(Dialect::quote(role)), master));
        const ServerSpec server = cluster.server(role, password);
        ASSERT_TRUE(Database::open(server, master).isOpen());

        QString error;
        EXPECT_FALSE(Database::open(server, firms.last(), &error).isOpen());
        ASSERT_TRUE(error.contains(u"no pg_hba.conf entry"_s)) << error.toStdString();
        const bool byGroup = role.contains(u'"');
        QStringList parts = error.split(u"\n\n"_s);
        ASSERT_EQ(parts.size(), byGroup ? 4 : 3) << error.toStdString();
        if (byGroup) {
            const QString group = parts.takeFirst().section(u'\n', -1);
            for (int run = 0; run < 2; ++run) {
                const test::ShellRun made = test::runInBash(group);
                ASSERT_TRUE(made.ok) << group.toStdString() << "\n" << made.errors.toStdString();
            }
            grouped << role;
        }
        const QString line = parts[1], reload = parts[2].section(u'\n', -1);
        EXPECT_EQ(line,
                  u"host    postgres,%1,%2,%3    %4    127.0.0.1/32    scram-sha-256"_s.arg(
                      master, firms[0], firms[1], byGroup ? u"+zepo_giris"_s : role));
        writeHba(QStringList {line} + kept);
        EXPECT_TRUE(reload.startsWith(u"sudo -u postgres "_s)) << reload.toStdString();
        const test::ShellRun run = test::runInBash(reload);
        ASSERT_TRUE(run.ok) << reload.toStdString() << "\n" << run.errors.toStdString();
        for (const QString &firm : firms)
            EXPECT_TRUE(Database::open(server, firm, &error).isOpen()) << error.toStdString();
        for (const QString &member : grouped)
            EXPECT_TRUE(
                Database::open(cluster.server(member, password), firms.last(), &error, Database::For::Update)
                    .isOpen())
                << member.toStdString() << ": " << error.toStdString();
        ASSERT_TRUE(
            cluster.sql(u"DO $$ BEGIN IF EXISTS (SELECT 1 FROM pg_hba_file_rules WHERE error IS NOT NULL) "
                        "THEN RAISE 'pg_hba.conf'; END IF; END $$"_s));
        closeAllConnections();
    }
}

// Each command reaches the server it names as that server lets its administrator in: one elsewhere
// by name and port, one here over the socket it listens on, found in its own folder too, and one
// here listening on no socket by loopback.
TEST(AdministratorsCommand, ReachesTheServerAsItListens)
{
    QTemporaryDir folder;
    QTcpServer free;
    ASSERT_TRUE(free.listen(QHostAddress::LocalHost));
    const int port = free.serverPort();
    QLocalServer socket;
    const QString path = folder.filePath(u".s.PGSQL.%1"_s.arg(port));
    const ServerSpec here = ServerSpec::fromServerName(u"127.0.0.1:%1"_s.arg(port), {});
    EXPECT_EQ(asAdministrator(here, u"psql"_s), u"psql -h 127.0.0.1 -p %1 -U postgres"_s.arg(port));
    // The socket is this process's own: its commands need no other account.
    ASSERT_TRUE(socket.listen(path)) << socket.errorString().toStdString();
    EXPECT_EQ(socketFolder(port), folder.path());
    EXPECT_EQ(asAdministrator(here, u"pg_dump"_s),
              u"pg_dump -h %1 -p %2 -U postgres"_s.arg(folder.path()).arg(port));
    EXPECT_EQ(
        asAdministrator(ServerSpec::fromServerName(u"muhasebe-sunucu:%1"_s.arg(port), {}), u"createdb"_s),
        u"createdb -h muhasebe-sunucu -p %1 -U postgres"_s.arg(port));
}

// A server on this computer that the program reaches only by its socket, in a folder libpq was told
// of, logging in as a role that may not read the server's settings: the advice names that folder,
// and run as given the hand-over lets the role open the database.
TEST(StockServerAdvice, TheSocketTheSessionCameByIsNamedWithoutTheServersSettings)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the PostgreSQL run tries the advice on a cluster of its own";
    test::ProgramDir dir;
    StockCluster cluster(u"UTF8"_s, u"C.UTF-8"_s, StockCluster::Listens::OnlyOnItsSocket);
    if (!cluster.unavailable.isEmpty())
        GTEST_SKIP() << cluster.unavailable.toStdString();
    // Let in by peer as the account the test runs as.
    const passwd *me = getpwuid(geteuid());
    ASSERT_TRUE(me);
    const QString role = QString::fromLocal8Bit(me->pw_name);
    ASSERT_TRUE(cluster.sql(u"CREATE ROLE %1 LOGIN"_s.arg(Dialect::quote(role))));
    ASSERT_TRUE(cluster.sql(u"CREATE DATABASE devir TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'"_s));
    ASSERT_TRUE(cluster.sql(
        schema::createTableSql(*Dialect::create(Engine::PostgreSQL), schema::table(u"musteri"_s), false),
        u"devir"_s));
    const QByteArray before = qgetenv("PGHOST");
    qputenv("PGHOST", QFile::encodeName(cluster.socketFolder()));
    const auto restore = qScopeGuard([&before] {
        if (before.isNull())
            qunsetenv("PGHOST");
        else
            qputenv("PGHOST", before);
    });
    Refusal refused;
    EXPECT_FALSE(Database::open(cluster.server(role, {}), u"devir"_s, &refused).isOpen());
    QString error = refused.text;
    ASSERT_EQ(refused.kind, RefusalKind::TablesNotUsable) << error.toStdString();
    EXPECT_TRUE(
        error.contains(u"-h %1 -p %2 -U postgres -d devir"_s.arg(cluster.socketFolder()).arg(cluster.port)))
        << error.toStdString();
    const test::ShellRun run = test::runHandOverAdvice(error);
    EXPECT_TRUE(run.ok) << run.errors.toStdString();
    EXPECT_TRUE(Database::open(cluster.server(role, {}), u"devir"_s, &error).isOpen()) << error.toStdString();
}

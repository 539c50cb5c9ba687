// What the program tells the server's administrator to run, run as given: the statements in psql
// as `postgres`, the commands in bash. Afterwards the program's role opens the database.
#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/owners.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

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

        QString error;
        EXPECT_FALSE(Database::open(asRole, c.database, &error).isOpen());
        ASSERT_TRUE(isTablesRefusal(error)) << error.toStdString();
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

        const Database opened = Database::open(asRole, c.database, &error);
        if (c.way == Way::StatementsAfterATableWent) {
            EXPECT_TRUE(run.errors.contains(u"sms_senaryolar"_s)) << run.errors.toStdString();
            EXPECT_FALSE(opened.isOpen());
            EXPECT_TRUE(isTablesRefusal(error)) << error.toStdString();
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

#include "core/ini.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include "core/login_state.h"
#include "core/paths.h"
#include "core/schema/creation.h"
#include "login_fixture.h"
#include "shell/firm_session.h"
#include "shell/login.h"
#include "shell/startup.h"

#include <csignal>
#include <unistd.h>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

void setting(const QString &key, const QString &value)
{
    WriteIniValue(QStringLiteral("Ayar"), key, value, settingsIni());
}
QString setting(const QString &key)
{
    return ReadIniValue(QStringLiteral("Ayar"), key, settingsIni());
}

// A server that does not answer, quickly, on the engine under test.
QString deadServer()
{
    return test::testingPostgres() ? QStringLiteral("127.0.0.1:1\\zepo") : QStringLiteral("UZAKPC\\zepo");
}

} // namespace

class StartupTest : public test::LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        createMaster();
        session().serverName.clear();
        setting(QStringLiteral("Ondalik_sayisi"), QStringLiteral("2"));
        setting(QStringLiteral("Fiyat_ondalik"), QStringLiteral("4"));
        setting(QStringLiteral("Password1"), server.password);
        setting(QStringLiteral("Password2"), server.password);
    }
};

TEST_F(StartupTest, ServerListFollowsPositionsAndPasswordsFollowTheList)
{
    setting(QStringLiteral("Server1"), QStringLiteral("SRV1\\A"));
    setting(QStringLiteral("Server3"), QStringLiteral("SRV3\\B"));
    setting(QStringLiteral("Server4"), QStringLiteral("abc"));
    setting(QStringLiteral("Password2"), QStringLiteral("ikinci"));
    setting(QStringLiteral("Fiyat_ondalik"), QStringLiteral("3"));
    EXPECT_EQ(configuredServers(), (QStringList {QStringLiteral("SRV1\\A"), QStringLiteral("SRV3\\B")}));
    LoadLocalSettings(session(), 1);
    EXPECT_EQ(session().sqlPassword, QStringLiteral("ikinci"));
    EXPECT_EQ(session().priceDecimals, 3);
    EXPECT_EQ(session().amountDecimals, 2);
}

TEST_F(StartupTest, Password1IsReadWhateverElseIsSetAndPassCfgStandsInOnlyForAMissingOne)
{
    // A workstation whose ayar.ini gives only the server and its password.
    setting(QStringLiteral("Ondalik_sayisi"), QString());
    setting(QStringLiteral("Password1"), QStringLiteral("birinci"));
    dir.write(QStringLiteral("pass.cfg"), "\"dosyadan\",x\n");
    LoadLocalSettings(session(), 0);
    EXPECT_EQ(session().sqlPassword, QStringLiteral("birinci"));
    setting(QStringLiteral("Password1"), QString());
    LoadLocalSettings(session(), 0);
    EXPECT_EQ(session().sqlPassword, QStringLiteral("dosyadan"));
    QFile::remove(dir.file(QStringLiteral("pass.cfg")));
    LoadLocalSettings(session(), 0);
    EXPECT_EQ(session().sqlPassword, QStringLiteral("71"));
}

TEST(ServerMachine, NameAgainstThisComputer)
{
    qputenv("ZEPO_COMPUTER_NAME", "PC01");
    EXPECT_EQ(serverMachineFlag(QStringLiteral("PC01\\ZEPO"), 0), -1);
    EXPECT_EQ(serverMachineFlag(QStringLiteral("PC01\\SQLEXPRESS"), 0), 0);
    EXPECT_EQ(serverMachineFlag(QStringLiteral("."), 0), -1);
    EXPECT_EQ(serverMachineFlag(QStringLiteral("PC02\\ZEPO"), -1), -1); // left as it was
    qunsetenv("ZEPO_COMPUTER_NAME");
}

TEST_F(StartupTest, ConfiguredServerConnectsAndFillsTheBox)
{
    setting(QStringLiteral("Server1"), test::testServerName());
    setting(QStringLiteral("Server2"), QStringLiteral("YEDEK\\ZEPO"));
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_TRUE(session().masterConnection.isOpen());
    EXPECT_EQ(box.items, (QStringList {test::testServerName(), QStringLiteral("YEDEK\\ZEPO")}));
    EXPECT_EQ(box.currentIndex, 0);
    EXPECT_EQ(session().dateMask, QStringLiteral("##/##/####"));
    // Loaded again in the same process: nothing more happens.
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::AlreadyLoaded);
}

TEST_F(StartupTest, ServerDownFallsBackToBserverWithoutOverwritingServer1)
{
    setting(QStringLiteral("Server1"), deadServer());
    dir.write(QStringLiteral("bserver.cfg"), test::testServerName().toUtf8() + "\n");
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_EQ(session().serverName, test::testServerName());
    EXPECT_EQ(box.text, test::testServerName());
    EXPECT_EQ(setting(QStringLiteral("Server1")), deadServer());
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(StartupTest, ServerNameFileIsUsedAndNotWritten)
{
    QFile f(dir.systemPath() + QStringLiteral("/secure32.dll"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(test::testServerName().toUtf8());
    f.close();
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_EQ(session().serverName, test::testServerName());
    EXPECT_TRUE(setting(QStringLiteral("Server1")).isEmpty());
}

TEST_F(StartupTest, ServerDownWithoutFallbackSaysTheBusIsNotFound)
{
    if (test::testingPostgres())
        qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1:1");
    setting(QStringLiteral("Server1"), deadServer());
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::NotConnected);
    ASSERT_EQ(dialogs->entries.size(), 1);
    // The Turkish sentence first, the driver's text after it.
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(QStringLiteral(
        "Veriyolu Bulunamadı! Ana Bilgisayar Kapalı Olabilir veya Ağ Bağlantılarında Sorun Olabilir!\n")));
    EXPECT_GT(dialogs->entries[0].text.size(), 95);
    EXPECT_EQ(dialogs->entries[0].title, QStringLiteral("Uyarı"));
    EXPECT_FALSE(session().masterConnection.isOpen());
}

TEST_F(StartupTest, FirstRunWithoutLocalServerAsksForTheHost)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the local SQLite instance always answers";
    qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1:1");
    dialogs->inputs = {QStringLiteral("127.0.0.1:2"), test::testServerName()};
    ServerBox box;
    // A host that does not answer is asked for again; the one that answers is stored and the
    // load step runs again from it, creating nothing.
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    const QString stored = test::testServerName() + QStringLiteral("\\ZEPO");
    EXPECT_EQ(setting(QStringLiteral("Server1")), stored);
    EXPECT_EQ(session().serverName, stored);
    EXPECT_EQ(dialogs->texts().count(QStringLiteral("Ana Makine İsmini Girin..:")), 2);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Programınız Kullanıma Hazırdır.")));
    EXPECT_EQ(programEnds, 0);
}

TEST_F(StartupTest, FirstRunEndsOnAnEmptyHostName)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the local SQLite instance always answers";
    qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1:1");
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::ProgramEnds);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Server Bulunamıyor!")));
    EXPECT_EQ(programEnds, 1);
    EXPECT_TRUE(setting(QStringLiteral("Server1")).isEmpty());
}

namespace {

// A program folder and a server that hold nothing yet: the first start sets them up.
class FirstSetUpTest : public test::LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        session().serverName.clear();
        qputenv("ZEPO_COMPUTER_NAME",
                test::testingPostgres() ? test::testServerName().toUtf8() : QByteArray("PC01"));
        setting(QStringLiteral("Password1"), server.password);
        dropLater(masterDatabaseName());
        dropLater(firmDatabaseName(QStringLiteral("1")));
    }

    // The program folder's database login: `role` with its password.
    static void logInAs(const test::OwnRole &role)
    {
        setting(u"Veritabani_Kullanici"_s, role.name());
        setting(u"Password1"_s, role.password());
    }

    // A start after one that could not finish: it says what it found, when a master database was
    // there, finishes the set-up and ends ready, with firm 1 in the firm box and user 1 logged in.
    void startAgainAndFinish(bool masterWasThere)
    {
        resetLoginState();
        dialogs->entries.clear();
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        QStringList expected {u"Database Tabloları Güncellendi."_s, u"Programınız Kullanıma Hazırdır."_s};
        if (masterWasThere)
            expected.prepend(
                masterDatabaseName()
                + u" veritabanında programın tabloları yok: programın ilk kurulumu yarım kalmış. "
                  "Kurulum şimdi tamamlanacak; sunucuda var olan veritabanları ve tablolar olduğu "
                  "gibi korunur."_s);
        EXPECT_EQ(dialogs->texts(), expected);
        ASSERT_TRUE(session().masterConnection.isOpen());
        EXPECT_EQ(loginFirmList(session().masterConnection, {}).codes, QStringList {u"1"_s});
        LoginSession login(session());
        ASSERT_EQ(login.enterFirm(u"1"_s), FirmChoice::Accepted)
            << dialogs->texts().join(u" | "_s).toStdString();
        const LoginSession::UserResult user = login.enterUserCode(u"1"_s, u"1"_s);
        ASSERT_EQ(user.step, LoginSession::UserStep::Accepted);
        EXPECT_EQ(login.enterPassword(u"1"_s, user.userName, u"1"_s, u"1"_s),
                  LoginSession::PasswordStep::LoggedIn);
        EXPECT_EQ(session().firmConnection.scalar(u"SELECT count(*) FROM parametre"_s).toInt(), 1);
    }
};

} // namespace

// The child of a first start killed on its way: the first start of the program folder it is
// given, killed as it comes to the statement that ZEPO_KILL_AT begins.
TEST(FirstSetUpKillChild, Run)
{
    const QString at = qEnvironmentVariable("ZEPO_KILL_AT");
    if (at.isEmpty())
        GTEST_SKIP() << "run by FirstSetUpTest in a child process";
    resetLoginState();
    test::ServicesScope services;
    services->wait = [](int) {};
    test::DialogsScope dialogs;
    watchStatements([&](const QString &sql, bool done) {
        if (!done && sql.startsWith(at))
            ::kill(::getpid(), SIGKILL);
    });
    ServerBox box;
    runLoadStep(session(), box);
    watchStatements({});
    ADD_FAILURE() << "the first start did not come to " << at.toStdString() << ": "
                  << dialogs->texts().join(u" | "_s).toStdString();
}

// A first start killed on its way once the databases are being made: the next start takes up what
// it left, says so where it finds the master database without its tables, and finishes the
// set-up, keeping what there is.
TEST_F(FirstSetUpTest, AFirstStartKilledOnItsWayIsFinishedByTheNext)
{
    const auto dialect = Dialect::create(server.engine);
    // The master database is made after the firm's; each engine's creation of a database is a
    // statement only on PostgreSQL.
    QStringList stops;
    if (test::testingPostgres())
        stops << u"CREATE DATABASE "_s + Dialect::quote(masterDatabaseName());
    stops << u"CREATE TABLE \"aciklamalar\""_s << u"CREATE TABLE \"pkasa\""_s << u"CREATE TABLE \"firma\""_s;
    for (const QString &at : std::as_const(stops)) {
        SCOPED_TRACE(at.toStdString());
        resetLoginState();
        setting(u"Server1"_s, QString());
        for (const QString &name : {masterDatabaseName(), firmDatabaseName(u"1"_s)})
            if (dialect->databaseExists(server, name))
                dialect->dropDatabase(server, name, nullptr);

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZEPO_KILL_AT"_s, at);
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=FirstSetUpKillChild.Run"_s});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

        // A card written meanwhile into a firm database that has its tables stays.
        const Database firm
            = Database::open(server, firmDatabaseName(u"1"_s), nullptr, Database::For::Update);
        ASSERT_TRUE(firm.isOpen());
        const bool card = firm.hasTable(u"musteri"_s);
        if (card) {
            ASSERT_TRUE(firm.exec(u"INSERT INTO musteri (musterino) VALUES ('K1')"_s).ok);
        }
        const bool masterWasThere = dialect->databaseExists(server, masterDatabaseName());
        startAgainAndFinish(masterWasThere);
        if (card) {
            EXPECT_EQ(firm.scalar(u"SELECT count(*) FROM musteri WHERE musterino = 'K1'"_s).toInt(), 1);
        }
    }
}

// A first start whose role may make the databases but no table in them says why, with what the
// administrator does, and nothing after it; once the role may, the next start finds the master
// database without its tables, says so and finishes the set-up.
TEST_F(FirstSetUpTest, AFirstStartThatCouldNotMakeTheTablesIsFinishedByTheNextOnceTheRoleMay)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "what a role may is the PostgreSQL server's";
    // The role makes its tables in a schema of its own, which a new database does not have.
    const test::OwnRole role(u"_kurulum"_s, u"CREATEDB"_s);
    ASSERT_TRUE(role.asSuperuser(u"ALTER ROLE %1 SET search_path = calisma"_s).ok);
    logInAs(role);
    {
        test::ExpectedSqlFailures refused;
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Told);
        EXPECT_EQ(box.text, test::testServerName() + u"\\zepo"_s);
    }
    ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    const QString told = dialogs->entries[0].text;
    const QString head
        = u"Veritabanları Oluşturulamadı! Sunucunun yöneticisi aşağıdaki nedeni giderdikten "
          "sonra programı yeniden başlatın: kurulum kaldığı yerden sürer, sunucuda oluşturulmuş "
          "olanlar korunur.\n\n"_s
        + firmDatabaseName(u"1"_s) + u" veritabanında aciklamalar tablosu oluşturulamadı: "_s;
    EXPECT_TRUE(told.startsWith(head)) << told.toStdString();
    EXPECT_TRUE(told.endsWith(u"\nProgramın kullanıcısının ("_s + role.name()
                              + u") bu veritabanında, arama yolunun (search_path) ilk şemasında tablo "
                                "oluşturabildiğini denetleyin."_s))
        << told.toStdString();
    EXPECT_FALSE(session().masterConnection.isOpen());
    EXPECT_EQ(setting(u"Server1"_s), test::testServerName() + u"\\zepo"_s);

    // The administrator gives the role its schema in both databases.
    for (const QString &name : {masterDatabaseName(), firmDatabaseName(u"1"_s)})
        ASSERT_TRUE(role.asSuperuser(u"CREATE SCHEMA calisma AUTHORIZATION %1"_s, name).ok);
    startAgainAndFinish(true);
}

// A server that refuses the role its own database, as hardened servers do, answers through the
// program's master database: a first start in a new program folder finds the installation there
// and does not call the server missing.
TEST_F(FirstSetUpTest, AServerThatRefusesTheRoleItsOwnDatabaseIsFoundThroughTheProgramsDatabase)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the server's own database is PostgreSQL's";
    const test::OwnRole role(u"_sert"_s, u"CREATEDB"_s);
    QString error;
    ASSERT_TRUE(sqldbyarat(u"1"_s, role.server(), true, &error)) << error.toStdString();
    // Refused to this role alone: a library it cannot load at the start of its sessions there.
    ASSERT_TRUE(
        role.asSuperuser(u"ALTER ROLE %1 IN DATABASE postgres SET session_preload_libraries = 'zepo_yok'"_s)
            .ok);
    ASSERT_FALSE(Database::open(role.server(), u"postgres"_s).isOpen());
    logInAs(role);
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_EQ(setting(u"Server1"_s), test::testServerName() + u"\\zepo"_s);
    EXPECT_EQ(dialogs->texts(),
              (QStringList {u"Database Tabloları Güncellendi."_s, u"Programınız Kullanıma Hazırdır."_s}));
    EXPECT_EQ(programEnds, 0);
}

// A first start whose table update could not make everything tells what it could not and does
// not say the program is ready.
TEST_F(FirstSetUpTest, ATableTheUpdateCannotMakeIsToldAndTheProgramIsNotSaidToBeReady)
{
    // Something else takes the name of a table the update makes, as the creation comes to it.
    bool taken = false;
    watchStatements([&](const QString &sql, bool done) {
        if (done || taken || !sql.startsWith(QStringLiteral("CREATE TABLE \"sms_senaryolar\"")))
            return;
        taken = true;
        const Database firm = Database::open(server, firmDatabaseName(QStringLiteral("1")));
        firm.exec(test::testingPostgres() ? QStringLiteral("CREATE TYPE sms_senaryolar AS (a integer)")
                                          : QStringLiteral("CREATE VIEW sms_senaryolar AS SELECT 1 AS a"));
    });
    LoadResult loaded;
    {
        test::ExpectedSqlFailures refused;
        ServerBox box;
        loaded = runLoadStep(session(), box);
    }
    watchStatements({});
    EXPECT_TRUE(taken);
    EXPECT_EQ(loaded, LoadResult::Connected);
    const QStringList said = dialogs->texts();
    ASSERT_EQ(said.size(), 3) << said.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(said[0].startsWith(firmDatabaseName(QStringLiteral("1"))
                                   + QStringLiteral(" veritabanında yapılamayanlar:\nsms_senaryolar tablosu "
                                                    "oluşturulamadı: ")))
        << said[0].toStdString();
    EXPECT_EQ(said[1],
              QStringLiteral("Tablo Güncellemesi Tamamlanamadı! Güncellenemeyenler:\n1 Firması: bazı "
                             "tablolar güncellenemedi\nAna veritabanının (%1) tabloları güncellendi.")
                  .arg(masterDatabaseName()));
    EXPECT_TRUE(said[2].startsWith(QStringLiteral("Programınız kullanıma hazır değil: ")));
    EXPECT_FALSE(dialogs->said(QStringLiteral("Programınız Kullanıma Hazırdır.")));
}

#include "core/ini.h"

#include <QFile>
#include "core/login_state.h"
#include "core/paths.h"
#include "login_fixture.h"
#include "shell/startup.h"

using namespace zepo;
using namespace zepo::shell;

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
};

} // namespace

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
                             "tablolar güncellenemedi\nDiğer veritabanlarının tabloları güncellendi."));
    EXPECT_TRUE(said[2].startsWith(QStringLiteral("Programınız kullanıma hazır değil: ")));
    EXPECT_FALSE(dialogs->said(QStringLiteral("Programınız Kullanıma Hazırdır.")));
}

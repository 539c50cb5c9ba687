// Why a start or the firm box found no database to use, told once with the reason of the server,
// of the pool in front of it, or of the silence where nothing answered.
#include "core/ini.h"
#include "core/login_state.h"
#include "core/passwords.h"
#include "core/paths.h"
#include "login_fixture.h"
#include "shell/firm_session.h"
#include "shell/login.h"
#include "shell/startup.h"

#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

void setting(const QString &key, const QString &value)
{
    WriteIniValue(u"Ayar"_s, key, value, settingsIni());
}

// A port of this computer where nothing listens.
int silentPort()
{
    QTcpServer free;
    free.listen(QHostAddress::LocalHost);
    return free.serverPort();
}

// The settings the program's sessions need, given to `database` for every session: the pool in
// front of the server drops the start-up options that carry them.
void giveSessionSettings(const ServerSpec &server, const QString &database)
{
    const Database postgres = Database::open(server, u"postgres"_s);
    for (const QString &setting :
         {u"standard_conforming_strings = 'on'"_s, u"default_transaction_isolation = 'read committed'"_s,
          u"DateStyle = 'ISO, MDY'"_s, u"IntervalStyle = 'postgres'"_s, u"TimeZone = 'UTC'"_s,
          u"extra_float_digits = '1'"_s, u"client_min_messages = 'warning'"_s,
          u"plan_cache_mode = 'force_custom_plan'"_s}) {
        const ExecResult r
            = postgres.exec(u"ALTER DATABASE %1 SET "_s.arg(Dialect::quote(database)) + setting);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
}

class StartRefusalsTest : public test::LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (!test::testingPostgres())
            GTEST_SKIP() << "only a PostgreSQL server or a pool in front of it refuses a login";
        session().serverName.clear();
    }
    QString said() { return dialogs->texts().join(u" | "_s); }
};

} // namespace

// A server on this computer reached only by its local socket, as one that listens on no address:
// a wrong Password1 is said once with the server's reason, at a configured start as at a first
// one, naming the socket, and no host is asked for.
TEST_F(StartRefusalsTest, ARefusalOverTheLocalSocketIsSaidOnceWithItsReason)
{
    const test::OwnCluster cluster(test::OwnCluster::SetUp {.socketOnly = true});
    ASSERT_TRUE(cluster.running());
    ASSERT_TRUE(cluster.asSuperuser(u"CREATE ROLE zepo_soket LOGIN CREATEDB PASSWORD 'soket-parola'"_s).ok);
    ASSERT_TRUE(cluster.letIn(u"local all all scram-sha-256"_s));
    const QString local = u"127.0.0.1:%1"_s.arg(cluster.port());
    const struct
    {
        const char *what;
        QString server1;
    } cases[] = {{"a configured start", local}, {"a first start", QString()}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetLoginState();
        dialogs->entries.clear();
        qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1");
        setting(u"Yerel_Port"_s, QString::number(cluster.port()));
        setting(u"Veritabani_Kullanici"_s, u"zepo_soket"_s);
        setting(u"Password1"_s, u"yanlış-şifre"_s);
        setting(u"Server1"_s, c.server1);
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Told);
        ASSERT_EQ(dialogs->entries.size(), 1) << said().toStdString();
        const QString told = dialogs->entries[0].text;
        EXPECT_TRUE(
            told.startsWith(u"Bu bilgisayardaki sunucu (/var/run/postgresql klasöründeki soketten, port "
                            "%1) postgres veritabanına bağlanmayı reddetti: "_s.arg(cluster.port())))
            << told.toStdString();
        EXPECT_TRUE(told.contains(u"password authentication failed for user \"zepo_soket\""_s))
            << told.toStdString();
        EXPECT_TRUE(told.contains(u"(Password1)"_s)) << told.toStdString();
        EXPECT_FALSE(told.contains(u"Bulunam"_s)) << told.toStdString();
        EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
        EXPECT_EQ(programEnds, 0);
    }
}

// A first start whose server on this computer does not answer names the address, the port and
// the reason, by loopback and by the socket, before it asks for the host of another computer.
TEST_F(StartRefusalsTest, AFirstStartWhoseLocalServerIsSilentSaysWhereAndWhyBeforeAskingForAHost)
{
    const int port = silentPort();
    qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1");
    setting(u"Yerel_Port"_s, QString::number(port));
    setting(u"Password1"_s, server.password);
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::ProgramEnds);
    ASSERT_EQ(dialogs->entries.size(), 3) << said().toStdString();
    const QString told = dialogs->entries[0].text;
    EXPECT_TRUE(told.startsWith(u"Bu bilgisayarda veritabanı sunucusu bulunamadı: 127.0.0.1:%1 sunucusundaki "
                                "postgres veritabanına bağlanılamadı: "_s.arg(port)))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"Connection refused"_s)) << told.toStdString();
    // libpq's words come after the program's own in Turkish.
    EXPECT_TRUE(told.contains(u"bağlanılamadı: sunucu bu adreste bağlantı kabul etmiyor; çalışmıyor ya da bu "
                              "adresi ve portu dinlemiyor olabilir ("_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"\nYerel soketten de bağlanılamadı: "_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(u".s.PGSQL.%1"_s.arg(port))) << told.toStdString();
    EXPECT_TRUE(told.endsWith(u"Yerel_Port değerinin (%1) sunucunun portu olduğunu denetleyin; başka bir "
                              "bilgisayardaysa şimdi o bilgisayarın adını girin."_s.arg(port)))
        << told.toStdString();
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Warning);
    EXPECT_EQ(dialogs->entries[1].kind, u"input"_s);
    EXPECT_EQ(dialogs->entries[1].text, u"Ana Makine İsmini Girin..:"_s);
    EXPECT_EQ(dialogs->entries[2].text, u"Server Bulunamıyor!"_s);
    EXPECT_EQ(programEnds, 1);
}

// A pool that answers for a server that does not is no refusal: the start goes on to the next
// server, and with none says the pool's reason after the network's.
TEST_F(StartRefusalsTest, APoolWhoseServerIsSilentIsPassedForTheNextServer)
{
    const test::Bouncer pool(ServerSpec::fromServerName(u"127.0.0.1:%1"_s.arg(silentPort()), {}), server.user,
                             server.password,
                             u"ignore_startup_parameters = options\nquery_wait_timeout = 1"_s);
    const QString atPool = u"127.0.0.1:%1"_s.arg(pool.before(server).port);
    setting(u"Server1"_s, atPool);
    setting(u"Password1"_s, server.password);
    createMaster();
    addFirm(u"1"_s);
    addUser(u"1"_s, u"ADMİN"_s, hashPassword(u"1"_s));
    session().masterConnection.close();
    session().serverName.clear();
    QFile::remove(dir.file(u"bserver.cfg"_s));
    dir.write(u"bserver.cfg"_s, test::testServerName().toUtf8() + "\n");
    {
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected) << said().toStdString();
        EXPECT_EQ(session().serverName, test::testServerName());
        EXPECT_TRUE(dialogs->entries.isEmpty()) << said().toStdString();
    }

    resetLoginState();
    QFile::remove(dir.file(u"bserver.cfg"_s));
    qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1:1");
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::NotConnected);
    ASSERT_EQ(dialogs->entries.size(), 1) << said().toStdString();
    const QString told = dialogs->entries[0].text;
    EXPECT_TRUE(
        told.startsWith(u"Veriyolu Bulunamadı! Ana Bilgisayar Kapalı Olabilir veya Ağ Bağlantılarında "
                        "Sorun Olabilir!\n"_s
                        + atPool
                        + u" adresindeki bağlantı havuzu yanıt verdi, ancak arkasındaki veritabanı "
                          "sunucusu yanıt vermiyor; "_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"query_wait_timeout"_s) || told.contains(u"(server_login_retry)"_s))
        << told.toStdString();
    EXPECT_FALSE(told.contains(u"reddetti"_s)) << told.toStdString();
}

// A pool full with the workstation's own master connection: the firm box names that connection as
// what holds the pool's slot, rather than blaming other computers.
TEST_F(StartRefusalsTest, AFullPoolAtTheFirmBoxNamesTheConnectionsThatHoldIt)
{
    createMaster();
    addFirm(u"M"_s);
    addUser(u"1"_s, u"ADMİN"_s, hashPassword(u"1"_s));
    createFirmDatabase(u"M"_s);
    session().masterConnection.close();
    for (const QString &database : {masterDatabaseName(), firmDatabaseName(u"M"_s)})
        giveSessionSettings(server, database);
    const test::Bouncer pool(server, server.user, server.password,
                             u"ignore_startup_parameters = options\nmax_client_conn = 1"_s);
    setting(u"Server1"_s, u"127.0.0.1:%1"_s.arg(pool.before(server).port));
    setting(u"Password1"_s, server.password);
    ServerBox box;
    ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected) << said().toStdString();

    LoginSession login(session());
    EXPECT_EQ(login.enterFirm(u"M"_s), FirmChoice::DatabaseUnavailable);
    ASSERT_EQ(dialogs->entries.size(), 1) << said().toStdString();
    const QString told = dialogs->entries[0].text;
    EXPECT_TRUE(told.contains(u"no more connections allowed (max_client_conn)"_s)) << told.toStdString();
    EXPECT_TRUE(told.contains(
        u"program bu sunucuda 1 bağlantı açık tutuyor (%1 veritabanına)"_s.arg(masterDatabaseName())))
        << told.toStdString();
    EXPECT_FALSE(told.contains(u"başka bilgisayarlarda"_s)) << told.toStdString();
}

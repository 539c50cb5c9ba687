// The several-workstation set-up as README.md gives it, on the PostgreSQL server of the test
// run: the server machine's first run creates the databases through the local search, and a
// second program folder, configured as a workstation, logs in to firm 1 as user 1.
#include "core/db/database.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "shell/login.h"
#include "shell/startup.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

void settings(const QList<QPair<QString, QString>> &keys)
{
    for (const auto &[key, value] : keys)
        WriteIniValue(u"Ayar"_s, key, value, settingsIni());
}

} // namespace

TEST(LanSetup, TheServerMachineSetsUpAndAWorkstationLogsIn)
{
    const QString role = qEnvironmentVariable("ZEPO_TEST_LAN_ROLE");
    const QString password = qEnvironmentVariable("ZEPO_TEST_LAN_PASSWORD");
    if (!test::testingPostgres() || role.isEmpty())
        GTEST_SKIP() << "scripts/test gives the PostgreSQL server and its role for the workstations";
    const ServerSpec cluster = test::testServer();
    const QString port = QString::number(cluster.port);
    resetLoginState();
    test::ServicesScope services;
    services->wait = [](int) {};
    int ends = 0;
    services->endProgram = [&] { ++ends; };
    const QByteArray oldComputer = qgetenv("ZEPO_COMPUTER_NAME");

    // The server machine: only the engine, the role, its password and the server's port.
    test::ProgramDir serverMachine;
    const QByteArray prefix = qgetenv("ZEPO_DB_PREFIX");
    qputenv("ZEPO_COMPUTER_NAME", "SUNUCU");
    settings({{u"Motor"_s, u"postgresql"_s},
              {u"Veritabani_Kullanici"_s, role},
              {u"Password1"_s, password},
              {u"Yerel_Port"_s, port}});
    {
        test::DialogsScope dialogs;
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        EXPECT_TRUE(dialogs->said(u"Programınız Kullanıma Hazırdır."_s))
            << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_EQ(ReadIniValue(u"Ayar"_s, u"Server1"_s, settingsIni()), u"SUNUCU:"_s + port + u"\\zepo"_s);
    }
    resetLoginState();

    // A workstation: the server by address and port, the role and its password.
    {
        test::ProgramDir workstation;
        qputenv("ZEPO_DB_PREFIX", prefix);
        qputenv("ZEPO_COMPUTER_NAME", "KASA1");
        settings({{u"Motor"_s, u"postgresql"_s},
                  {u"Server1"_s, cluster.host + u":"_s + port},
                  {u"Password1"_s, password},
                  {u"Veritabani_Kullanici"_s, role}});
        test::DialogsScope dialogs;
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
            << dialogs->texts().join(u" | "_s).toStdString();
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"1"_s), FirmChoice::Accepted);
        const LoginSession::UserResult user = login.enterUserCode(u"1"_s, u"1"_s);
        ASSERT_EQ(user.step, LoginSession::UserStep::Accepted);
        EXPECT_EQ(login.enterPassword(u"1"_s, user.userName, u"1"_s, u"1"_s),
                  LoginSession::PasswordStep::LoggedIn);
        EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();

        // A workstation whose server does not answer names the server it tried and why.
        resetLoginState();
        settings({{u"Server1"_s, cluster.host + u":1"_s}});
        ServerBox unreachable;
        EXPECT_EQ(runLoadStep(session(), unreachable), LoadResult::NotConnected);
        ASSERT_FALSE(dialogs->entries.isEmpty());
        EXPECT_TRUE(dialogs->entries.last().text.contains(cluster.host + u":1"_s))
            << dialogs->entries.last().text.toStdString();
    }
    EXPECT_EQ(ends, 0);
    resetLoginState();
    QString error;
    const auto admin = ServerAdmin::create(Engine::PostgreSQL);
    for (const QString &name : {masterDatabaseName(), firmDatabaseName(u"1"_s)})
        admin->dropDatabase(cluster, name, &error);
    qputenv("ZEPO_COMPUTER_NAME", oldComputer);
}

#include "core/ini.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/passwords.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "login_fixture.h"
#include "shell/Form20.h"
#include "shell/shell.h"
#include "shell/startup.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "core/db/server_admin.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTest>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

void setting(const QString &key, const QString &value)
{
    WriteIniValue(QStringLiteral("Ayar"), key, value, settingsIni());
}

template<typename T> T *child(QWidget *form, const char *name)
{
    T *w = form->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

void enter(QWidget *w)
{
    QTest::keyClick(w, Qt::Key_Return);
}

QStringList items(QComboBox *box)
{
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

} // namespace

class Form20Test : public test::LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        session().serverName.clear();
        registerScreens();
        ScreenRegistry::instance().registerScreen(QStringLiteral("Form41"),
                                                  [](Session &) { return new QWidget; });
        ScreenRegistry::instance().registerScreen(QStringLiteral("Form504"),
                                                  [](Session &) { return new QWidget; });
        // The home screen reads tables these firms do not have; it has tests of its own.
        ScreenRegistry::instance().registerScreen(QStringLiteral("Form330"),
                                                  [](Session &) { return new QWidget; });
    }
    void TearDown() override
    {
        // Unloading a main window that came up asks the exit question.
        if (ScreenRegistry::instance().find(QStringLiteral("MDIForm1")))
            dialogs->answers << Answer::Yes;
        LoginTest::TearDown();
    }

    // The login window as the program starts it, after its load and activation steps.
    Form20 *startLogin()
    {
        EXPECT_TRUE(start());
        QPointer<Form20> form
            = qobject_cast<Form20 *>(ScreenRegistry::instance().find(QStringLiteral("Form20")));
        EXPECT_NE(form, nullptr);
        if (form)
            form->activateWindow();
        // The load and activation steps run once the window is shown; an automatic login
        // may unload it on the way.
        (void)QTest::qWaitFor([&] { return !form || form->isActiveWindow(); }, 30000);
        QCoreApplication::processEvents();
        return form;
    }

    // A configured server with a master database, firms "M" (main, parameters asking for
    // both due-items screens) and "D", user "1" and the point-of-sale user.
    void configuredInstallation()
    {
        createMaster();
        addFirm(QStringLiteral("M"), {{QStringLiteral("girissif"), QStringLiteral("A")}});
        addFirm(QStringLiteral("D"));
        addFirm(QStringLiteral("GİZLİ"), {{QStringLiteral("girissif"), QStringLiteral("G")}});
        createFirmDatabase(QStringLiteral("M"), {{QStringLiteral("s9"), 1}, {QStringLiteral("plan"), 1}});
        createFirmDatabase(QStringLiteral("D"));
        addUser(QStringLiteral("1"), QStringLiteral("Ali"), hashPassword(QStringLiteral("doğru")));
        addUser(QStringLiteral("7416"), QStringLiteral("KASA"), hashPassword(QStringLiteral("640271358")));
        session().masterConnection.close();
        session().serverName.clear();
        setting(QStringLiteral("Server1"), test::testServerName());
        setting(QStringLiteral("Password1"), server.password);
        setting(QStringLiteral("Ondalik_sayisi"), QStringLiteral("2"));
        setting(QStringLiteral("Fiyat_ondalik"), QStringLiteral("4"));
    }

    bool loggedIn()
    {
        QCoreApplication::processEvents();
        return ScreenRegistry::instance().find(QStringLiteral("MDIForm1")) != nullptr
            && ScreenRegistry::instance().find(QStringLiteral("Form20")) == nullptr;
    }
};

TEST_F(Form20Test, FirstRunOnAnEmptyProgramFolderEndsInTheFirmListAndUserOneLogsIn)
{
    const schema::Table *users = schema::catalog().find(QStringLiteral("kliste"));
    ASSERT_TRUE(users && !users->seedRows.isEmpty());
    qputenv("ZEPO_COMPUTER_NAME",
            test::testingPostgres() ? test::testServerName().toUtf8() : QByteArray("PC01"));
    const QString password = qEnvironmentVariable("ZEPO_TEST_PG_PASSWORD");
    if (!password.isEmpty())
        dir.write(QStringLiteral("pass.cfg"), password.toUtf8());
    dropLater(masterDatabaseName());
    dropLater(firmDatabaseName(QStringLiteral("1")));

    Form20 *form = startLogin();
    ASSERT_NE(form, nullptr);
    const QString local = computerName() + QStringLiteral("\\zepo");
    EXPECT_EQ(ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Server1"), settingsIni()), local);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Programınız Kullanıma Hazırdır.")));
    EXPECT_TRUE(waits.isEmpty()) << "the set-up waits only for its own work";
    EXPECT_EQ(session().isServerMachine, -1);
    auto *firms = child<QComboBox>(form, "Combo1");
    EXPECT_EQ(items(firms), QStringList {QStringLiteral("1")});
    EXPECT_EQ(items(child<QComboBox>(form, "Combo2")), QStringList {local});

    firms->setEditText(QStringLiteral("1"));
    enter(firms);
    auto *code = child<QLineEdit>(form, "Text3");
    code->setText(QStringLiteral("1"));
    enter(code);
    EXPECT_EQ(child<QLineEdit>(form, "Text4")->text(), QStringLiteral("Admin"));
    auto *pass = child<QLineEdit>(form, "Text5");
    pass->setText(users->seedRows.first().value(QStringLiteral("sifre")).toString());
    enter(pass);
    EXPECT_TRUE(loggedIn());
    EXPECT_EQ(session().currentUserCode, QStringLiteral("1"));
    EXPECT_EQ(session().firmCode, QStringLiteral("1"));
    // The seeded password was hashed by the upgrade.
    EXPECT_TRUE(isPasswordHash(
        session()
            .masterConnection.scalar(QStringLiteral("select sifre from kliste where kod = '1'"))
            .toString()));
}

TEST_F(Form20Test, BoxesOneAfterTheOtherToTheMainWindowAndDueScreens)
{
    configuredInstallation();
    rememberLastFirm(QStringLiteral("D"));
    Form20 *form = startLogin();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("ZEPO TİCARİ v6"));
    auto *firms = child<QComboBox>(form, "Combo1");
    auto *code = child<QLineEdit>(form, "Text3");
    auto *pass = child<QLineEdit>(form, "Text5");
    EXPECT_EQ(items(firms), (QStringList {QStringLiteral("M"), QStringLiteral("D")}));
    EXPECT_EQ(firms->currentText(), QStringLiteral("D"));
    EXPECT_TRUE(firms->hasFocus());
    EXPECT_EQ(firms->palette().color(QPalette::Base), QColor(255, 255, 128));
    EXPECT_FALSE(code->isEnabled());

    // F4 lists hidden firms too; picking one only fills the box.
    QTest::keyClick(firms, Qt::Key_F4);
    auto *list = child<Grid>(form, "MSFlexGrid1");
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(list->rows(), 4);
    list->setRow(1);
    enter(list);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(firms->currentText(), QStringLiteral("M"));
    EXPECT_FALSE(code->isEnabled());

    today = QDate(2026, 12, 30);
    enter(firms);
    EXPECT_TRUE(dialogs->said(yearEndReminderText()));
    EXPECT_TRUE(code->hasFocus());
    EXPECT_EQ(firms->palette().color(QPalette::Base), QColor(Qt::white));
    QTest::keyClicks(code, QStringLiteral("1"));
    enter(code);
    EXPECT_TRUE(pass->hasFocus());
    pass->setText(QStringLiteral("doğru"));
    enter(pass);
    EXPECT_TRUE(loggedIn());
    QWidget *main = ScreenRegistry::instance().find(QStringLiteral("MDIForm1"));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("ZEPO YAZILIM 6.0 - Firma M (Kullanıcı:Ali)"));
    EXPECT_NE(ScreenRegistry::instance().find(QStringLiteral("Form504")), nullptr);
    EXPECT_NE(ScreenRegistry::instance().find(QStringLiteral("Form41")), nullptr);
    EXPECT_EQ(lastFirmCode(), QStringLiteral("M"));
    EXPECT_EQ(session().cashierNumber, 1);
}

TEST_F(Form20Test, PointOfSaleTerminalLogsInByItself)
{
    configuredInstallation();
    rememberLastFirm(QStringLiteral("M"));
    dir.write(QStringLiteral("poskasa.cfg"), "1\n");
    startLogin();
    EXPECT_TRUE(loggedIn());
    EXPECT_EQ(session().posTerminalMode, 1);
    EXPECT_EQ(session().currentUserCode, QStringLiteral("7416"));
    EXPECT_EQ(session().cashierNumber, 7416);
    // No due-items screens on a point-of-sale terminal.
    EXPECT_EQ(ScreenRegistry::instance().find(QStringLiteral("Form41")), nullptr);
    EXPECT_EQ(ScreenRegistry::instance().find(QStringLiteral("Form504")), nullptr);
}

TEST_F(Form20Test, PointOfSaleWithoutAPreselectedFirmStopsAtThePassword)
{
    configuredInstallation();
    rememberLastFirm(QStringLiteral("GİZLİ"));
    dir.write(QStringLiteral("poskasa.cfg"), "1\n");
    Form20 *form = startLogin();
    EXPECT_FALSE(loggedIn());
    EXPECT_TRUE(child<QComboBox>(form, "Combo1")->currentText().isEmpty());
    EXPECT_TRUE(session().currentUserCode.isEmpty());
}

TEST_F(Form20Test, AnEmptyHostNameAtTheFirstRunSaysServerNotFoundOnceAndEnds)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "the local SQLite instance always answers";
    qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1:1"); // no local server, no settings: the first run
    startLogin();
    EXPECT_EQ(dialogs->texts().count(QStringLiteral("Ana Makine İsmini Girin..:")), 1);
    EXPECT_EQ(dialogs->texts().count(QStringLiteral("Server Bulunamıyor!")), 1);
    EXPECT_EQ(programEnds, 1);
}

// A load step that said why the master database did not open is not followed by "Server
// Bulunamıyor!": a first start that could not make the databases, and a master database the
// server has but the program refuses. The server box waits for another server.
TEST_F(Form20Test, AFailureToldByTheLoadStepIsToldOnce)
{
    const struct
    {
        const char *what;
        bool postgresOnly;
        QString told; // what the one message says
        std::function<void()> arrange;
    } cases[] = {
        {"a first start that could not make the databases", false, u"Veritabanları Oluşturulamadı! "_s,
         [this] {
             qputenv("ZEPO_COMPUTER_NAME",
                     test::testingPostgres() ? test::testServerName().toUtf8() : QByteArray("PC01"));
             dropLater(masterDatabaseName());
             dropLater(firmDatabaseName(u"1"_s));
             // Something else holds the name of a table of the firm's database.
             ASSERT_TRUE(ServerAdmin::create(server.engine)
                             ->createDatabase(server, firmDatabaseName(u"1"_s), nullptr));
             Database::open(server, firmDatabaseName(u"1"_s))
                 .exec(test::testingPostgres() ? u"CREATE TYPE aciklamalar AS (a integer)"_s
                                               : u"CREATE VIEW aciklamalar AS SELECT 1 AS a"_s);
         }},
        {"a master database in another encoding", true, u"Boş veritabanı LATIN5 kodlamasında"_s,
         [this] {
             qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1:1");
             dropLater(masterDatabaseName());
             ServerAdmin::create(server.engine)->dropDatabase(server, masterDatabaseName(), nullptr);
             Database::open(server, u"postgres"_s)
                 .exec(
                     u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN5' LC_COLLATE 'C' LC_CTYPE 'C'"_s
                         .arg(Dialect::quote(masterDatabaseName())));
             setting(u"Server1"_s, test::testServerName());
         }},
    };
    setting(u"Password1"_s, server.password);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (c.postgresOnly && !test::testingPostgres())
            continue;
        resetLoginState();
        dialogs->entries.clear();
        c.arrange();
        Form20 *form = nullptr;
        {
            test::ExpectedSqlFailures refused;
            form = startLogin();
        }
        ASSERT_NE(form, nullptr);
        ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogs->entries[0].text.contains(c.told)) << dialogs->entries[0].text.toStdString();
        EXPECT_TRUE(child<QComboBox>(form, "Combo2")->hasFocus());
        EXPECT_FALSE(child<QComboBox>(form, "Combo1")->isEnabled());
        ScreenRegistry::instance().unload(u"Form20"_s);
    }
}

TEST_F(Form20Test, NoServerSaysSoAndEscEndsTheProgram)
{
    if (test::testingPostgres())
        qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1:1");
    setting(QStringLiteral("Server1"),
            test::testingPostgres() ? QStringLiteral("127.0.0.1:1\\zepo") : QStringLiteral("UZAKPC\\zepo"));
    Form20 *form = startLogin();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Server Bulunamıyor!")));
    auto *servers = child<QComboBox>(form, "Combo2");
    EXPECT_TRUE(servers->hasFocus());
    EXPECT_FALSE(child<QComboBox>(form, "Combo1")->isEnabled());
    QTest::keyClick(servers, Qt::Key_Escape);
    EXPECT_EQ(programEnds, 1);

    // Another server typed into the box and Enter: loaded from it, the firm list comes.
    createMaster();
    addFirm(QStringLiteral("K1"));
    addUser(QStringLiteral("1"), QStringLiteral("ADMİN"), hashPassword(QStringLiteral("1")));
    session().masterConnection.close();
    setting(QStringLiteral("Password1"), server.password);
    setting(QStringLiteral("Ondalik_sayisi"), QStringLiteral("2"));
    setting(QStringLiteral("Fiyat_ondalik"), QStringLiteral("4"));
    servers->setEditText(test::testServerName());
    enter(servers);
    EXPECT_EQ(session().serverName, test::testServerName());
    EXPECT_EQ(items(child<QComboBox>(form, "Combo1")), QStringList {QStringLiteral("K1")});
    EXPECT_TRUE(child<QComboBox>(form, "Combo1")->hasFocus());
}

TEST_F(Form20Test, CtrlF12OpensTheSupportLoginWhoseSupporterTypesThePassword)
{
    configuredInstallation();
    Form20 *form = startLogin();
    ASSERT_NE(form, nullptr);
    auto *firms = child<QComboBox>(form, "Combo1");
    firms->setEditText(QStringLiteral("D"));
    enter(firms);
    auto *code = child<QLineEdit>(form, "Text3");
    QTest::keyClick(code, Qt::Key_F12, Qt::ControlModifier);
    EXPECT_EQ(code->text(), QStringLiteral("086"));
    EXPECT_EQ(child<QLineEdit>(form, "Text4")->text(), QStringLiteral("ADMIN"));
    auto *pass = child<QLineEdit>(form, "Text5");
    EXPECT_TRUE(pass->hasFocus());
    EXPECT_TRUE(pass->text().isEmpty());
    pass->setText(QStringLiteral("862093"));
    enter(pass);
    EXPECT_TRUE(loggedIn());
    EXPECT_TRUE(session().supportLogin);
    EXPECT_EQ(session().currentUserName, QStringLiteral("ADMIN"));
}

TEST_F(Form20Test, BackupCfgLimitsFirmsToTheUserName)
{
    configuredInstallation();
    dir.write(QStringLiteral("backup.cfg"), "1\n");
    Form20 *form = startLogin();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(session().firmAccessByUserName, 1);
    auto *firms = child<QComboBox>(form, "Combo1");
    firms->setEditText(QStringLiteral("D"));
    enter(firms);
    auto *code = child<QLineEdit>(form, "Text3");
    code->setText(QStringLiteral("7416")); // named KASA
    enter(code);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Firma Yetkiniz Yok")));
    EXPECT_TRUE(firms->hasFocus());
    EXPECT_TRUE(child<QLineEdit>(form, "Text4")->text().isEmpty());
}

namespace {

// A start on a server, through a pool in front of it, that answers with a refusal.
class RefusedStartTest : public Form20Test
{
protected:
    // Starts the login on the pool with `password`; what the start said, each message once.
    QStringList startThrough(const test::Bouncer &pool, const QString &password)
    {
        configuredInstallation();
        setting(u"Server1"_s, u"127.0.0.1:%1"_s.arg(pool.before(server).port));
        setting(u"Password1"_s, password);
        dialogs->entries.clear();
        startLogin();
        return dialogs->texts();
    }
};

// A server that answered was found: its reason and what to do are said once, and neither the
// network nor the server is said to be missing.
::testing::AssertionResult saidOnceWithReason(const QStringList &said, const QString &reason,
                                              const QString &advice)
{
    if (said.size() != 1)
        return ::testing::AssertionFailure() << said.join(u" | "_s).toStdString();
    if (!said.first().contains(reason) || !said.first().contains(advice)
        || said.first().contains(u"Bulunam"_s))
        return ::testing::AssertionFailure() << said.first().toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

TEST_F(RefusedStartTest, AWrongPasswordIsSaidWithWhatToDo)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "only a server refuses a login";
    const test::Bouncer pool(server, server.user, server.password, u"ignore_startup_parameters = options"_s);
    EXPECT_TRUE(saidOnceWithReason(startThrough(pool, u"yanlış-şifre"_s), u"password authentication failed"_s,
                                   u"(Password1)"_s));
    EXPECT_FALSE(session().masterConnection.isOpen());
    EXPECT_EQ(programEnds, 0);
}

TEST_F(RefusedStartTest, AFullPoolIsSaidWithWhatToDo)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "only a server refuses a login";
    const test::Bouncer pool(server, server.user, server.password,
                             u"ignore_startup_parameters = options\nmax_client_conn = 1"_s);
    // The pool's one client, held while the program starts.
    QSqlDatabase holder = QSqlDatabase::addDatabase(u"QPSQL"_s, u"havuzu-tutan"_s);
    holder.setHostName(u"127.0.0.1"_s);
    holder.setPort(pool.before(server).port);
    holder.setUserName(server.user);
    holder.setPassword(server.password);
    holder.setDatabaseName(u"postgres"_s);
    ASSERT_TRUE(holder.open()) << holder.lastError().text().toStdString();
    EXPECT_TRUE(saidOnceWithReason(startThrough(pool, server.password),
                                   u"no more connections allowed (max_client_conn)"_s,
                                   u"max_client_conn ayarı"_s));
    EXPECT_EQ(programEnds, 0);
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase(u"havuzu-tutan"_s);
}

// A hardened server lets the role into no database it is not given: the first start says the
// server's reason with the administrator's line instead of asking for another host, and once the
// line has been run as given the next start sets the program up.
TEST_F(Form20Test, AFirstStartWhereTheRoleMayNotConnectToPostgresSaysWhyThenFinishesOnceAllowed)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "only a server refuses a login";
    const test::OwnCluster cluster;
    ASSERT_TRUE(cluster.running());
    const QString role = databaseNamePrefix() + u"_ilk"_s;
    ASSERT_TRUE(
        cluster
            .asSuperuser(u"CREATE ROLE %1 LOGIN CREATEDB PASSWORD 'ilk-parola'"_s.arg(Dialect::quote(role)))
            .ok);
    ASSERT_TRUE(cluster.asSuperuser(u"REVOKE CONNECT ON DATABASE postgres FROM PUBLIC"_s).ok);
    qputenv("ZEPO_COMPUTER_NAME", "127.0.0.1");
    setting(u"Yerel_Port"_s, QString::number(cluster.port()));
    setting(u"Veritabani_Kullanici"_s, role);
    setting(u"Password1"_s, u"ilk-parola"_s);

    startLogin();
    const QStringList said = dialogs->texts();
    ASSERT_TRUE(
        saidOnceWithReason(said, u"permission denied for database \"postgres\""_s, u"GRANT CONNECT"_s));
    EXPECT_EQ(programEnds, 0);
    const QString line = said.first().section(u'\n', -1);
    // Over the cluster's socket, as its administrator logs in with no password.
    EXPECT_TRUE(line.contains(u" -p %1 -U postgres "_s.arg(cluster.port()))) << line.toStdString();
    EXPECT_FALSE(line.contains(u"127.0.0.1"_s)) << line.toStdString();
    const test::ShellRun granted = test::runInBash(line);
    ASSERT_TRUE(granted.ok) << granted.errors.toStdString();

    dialogs->entries.clear();
    session().serverName.clear();
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected)
        << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->said(u"Programınız Kullanıma Hazırdır."_s))
        << dialogs->texts().join(u" | "_s).toStdString();
}

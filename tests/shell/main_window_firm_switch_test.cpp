#include "core/ini.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "login_fixture.h"
#include "main_window_fixture.h"
#include "shell/MDIForm1.h"
#include "shell/firm_session.h"
#include "ui/screen_registry.h"

#include <QCloseEvent>
#include <QTreeWidget>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

// A screen whose close is always answered No, counting the times it was asked.
class Staying : public QWidget
{
public:
    explicit Staying(int *asked)
        : m_asked(asked)
    {
    }

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++*m_asked;
        event->ignore();
    }

private:
    int *m_asked;
};

class FirmSwitch : public test::LoginTest
{
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        createMaster();
        addFirm(u"1"_s, {{u"girissif"_s, u"A"_s}});
        addFirm(u"2"_s, {{u"firisim"_s, u"İKİNCİ"_s}});
        addFirm(u"3"_s); // no database
        createFirmDatabase(u"1"_s);
        createFirmDatabase(u"2"_s);
        test::registerStandIns({u"Form1"_s, u"Form330"_s, u"Form335"_s});

        Session &s = session();
        s.currentUserCode = u"5"_s;
        s.currentUserName = u"KASA1"_s;
        QStringList rights(20, u"1HEPSİNDE"_s);
        rights[2] = u"1SADECE ANA FİRMADA"_s; // rightDelete
        rights[16] = u"1SADECE DİĞER FİRMADA"_s; // rightMeterAndTill
        ASSERT_EQ(shell::chooseFirm(session(), u"1"_s), FirmChoice::Accepted);
        s.applyRights(rights, s.firmIsMain);
        window = std::make_unique<MDIForm1>(session());
        services->endProgram = [this] { ++ended; };
        window->load();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        LoginTest::TearDown();
    }
    QString firmNodeKey(const QString &code) const
    {
        QTreeWidgetItem *firms = window->findNode(u"sistem"_s);
        for (int i = 0; firms && i < firms->childCount(); ++i) {
            if (firms->child(i)->text(0) == code)
                return firms->child(i)->data(0, Qt::UserRole).toString();
        }
        return {};
    }

    test::ServicesScope services;
    std::unique_ptr<MDIForm1> window;
    int ended = 0;
};

} // namespace

TEST_F(FirmSwitch, RebuildsTheWindowOnTheNewFirmAndScopesTheRights)
{
    const Session &s = session();
    EXPECT_EQ(s.rightDelete, 1);
    EXPECT_EQ(s.rightMeterAndTill, 0);
    EXPECT_EQ(firmNodeKey(u"2"_s), u"sistem2"_s);
    EXPECT_TRUE(firmNodeKey(u"1"_s).isEmpty()); // the open firm is not offered
    window->dispatchKey(u"chf"_s);
    ASSERT_NE(ScreenRegistry::instance().find(u"Form1"_s), nullptr);

    window->dispatchKey(u"sistem2"_s);

    EXPECT_TRUE(dialogs->entries.isEmpty()); // no question, no backup, no message
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(s.firmCode, u"2"_s);
    EXPECT_EQ(s.firmConnection.name(), firmDatabaseName(u"2"_s));
    EXPECT_TRUE(s.sharedConnection.isOpen());
    EXPECT_EQ(lastFirmCode(), u"2"_s);
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form1"_s), nullptr); // screens of the old firm closed
    EXPECT_NE(ScreenRegistry::instance().find(u"Form330"_s), nullptr); // home screen again
    EXPECT_EQ(window->findChild<QLabel *>(u"Label1"_s)->text(), u"İKİNCİ"_s);
    EXPECT_TRUE(window->windowTitle().startsWith(u"Zepo "_s));
    EXPECT_TRUE(window->windowTitle().endsWith(u"  İKİNCİ (Kullanıcı:KASA1)"_s));
    EXPECT_EQ(firmNodeKey(u"1"_s), u"sistem1"_s);
    EXPECT_TRUE(firmNodeKey(u"2"_s).isEmpty());

    // Rights limited to main firms stay behind; those for other firms come into force.
    EXPECT_EQ(s.rightDelete, 0);
    EXPECT_EQ(s.rightMeterAndTill, 1);
    EXPECT_EQ(s.rightSettings, 1);
    window->dispatchKey(u"brpp5"_s);
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form335"_s), nullptr);

    window->dispatchKey(u"sistem1"_s);
    EXPECT_EQ(s.firmCode, u"1"_s);
    EXPECT_EQ(s.rightDelete, 1);
    EXPECT_EQ(s.rightMeterAndTill, 0);
}

TEST_F(FirmSwitch, AFirmWhoseDatabaseDoesNotOpenLeavesTheOpenFirm)
{
    window->dispatchKey(firmNodeKey(u"3"_s));
    // A server says which database it does not have.
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(
        test::testingPostgres()
            ? dialogs->texts().first().contains(firmDatabaseName(u"3"_s) + u" veritabanı bu sunucuda yok"_s)
            : dialogs->texts().first() == u"Veritabanı ile Bağlantı Yapılamıyor!"_s)
        << dialogs->texts().first().toStdString();
    const Session &s = session();
    EXPECT_EQ(s.firmCode, u"1"_s);
    EXPECT_EQ(s.firmConnection.name(), firmDatabaseName(u"1"_s));
    EXPECT_TRUE(s.firmConnection.isOpen());
    EXPECT_EQ(s.rightDelete, 1);
    EXPECT_EQ(lastFirmCode(), u"1"_s);
    EXPECT_FALSE(firmNodeKey(u"3"_s).isEmpty());
}

// The firm switch says why a firm database is refused as the login says it, naming its
// encoding and what to do, and stays on the firm that was open.
TEST_F(FirmSwitch, AFirmDatabaseInAnotherEncodingIsRefusedNamingIt)
{
    if (server.engine != Engine::PostgreSQL)
        GTEST_SKIP() << "a SQLite file is always UTF-8";
    addFirm(u"4"_s);
    const QString name = firmDatabaseName(u"4"_s);
    dropLater(name);
    const Database postgres = Database::open(server, u"postgres"_s);
    const ExecResult made = postgres.exec(
        u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN5' LC_COLLATE 'C' LC_CTYPE 'C'"_s.arg(
            postgres.dialect().quote(name)));
    ASSERT_TRUE(made.ok) << made.error.toStdString();

    window->switchFirm(u"4"_s);
    EXPECT_EQ(dialogs->texts(), QStringList {encodingRefusal(test::testServer(), name, u"LATIN5"_s)});
    EXPECT_EQ(session().firmCode, u"1"_s);
    EXPECT_TRUE(session().firmConnection.isOpen());
}

TEST_F(FirmSwitch, AScreenThatWouldStayGoesWithItsFirmAskedOnlyOnce)
{
    int asked = 0;
    ScreenRegistry::instance().registerScreen(u"Form7"_s,
                                              [&asked](Session &) { return new Staying(&asked); });
    ASSERT_TRUE(ScreenRegistry::instance().show(u"Form7"_s));
    window->dispatchKey(u"sistem2"_s);
    EXPECT_EQ(session().firmCode, u"2"_s);
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form7"_s), nullptr);
    EXPECT_EQ(asked, 1);
}

// A firm register another session holds keeps the firm change waiting no longer than the bound: it
// is told once, naming the table and its holder, and the window stays on the open firm as it was.
TEST_F(FirmSwitch, AHeldFirmRegisterIsToldAfterTheBoundAndTheOpenFirmStays)
{
    if (server.engine != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
    session().masterConnection = Database::open(server, masterDatabaseName());
    ASSERT_TRUE(ScreenRegistry::instance().show(u"Form1"_s));
    Database holder = Database::open(server, masterDatabaseName());
    ASSERT_TRUE(holder.begin());
    ASSERT_TRUE(holder.exec(u"LOCK TABLE firma IN ACCESS EXCLUSIVE MODE"_s).ok);
    const int holderPid = holder.scalar(u"SELECT pg_backend_pid()"_s).toInt();
    {
        const test::ExpectedSqlFailures held;
        window->dispatchKey(u"sistem2"_s);
    }
    holder.rollback();
    ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    const QString said = dialogs->texts().first();
    EXPECT_TRUE(said.contains(u"firma tablosu başka bir oturumun kilidinde ve 0,2 saniye beklendiği hâlde "
                              "bırakılmadı. Kilidi tutan:\nfirma tablosu: "_s)
                && said.contains(u"oturum %1, "_s.arg(holderPid)) && said.contains(u"saatinden beri"_s)
                && said.endsWith(u"O iş bitince yeniden deneyin."_s))
        << said.toStdString();
    const Session &s = session();
    EXPECT_EQ(s.firmCode, u"1"_s);
    EXPECT_EQ(s.firmConnection.name(), firmDatabaseName(u"1"_s));
    EXPECT_TRUE(s.firmConnection.isOpen());
    EXPECT_TRUE(s.sharedConnection.isOpen());
    EXPECT_NE(ScreenRegistry::instance().find(u"Form1"_s), nullptr); // nothing of the firm closed
}

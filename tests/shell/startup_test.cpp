#include "core/ini.h"

#include <QCoreApplication>
#include <QFile>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QCryptographicHash>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include "core/login_state.h"
#include "core/passwords.h"
#include "core/schema/catalog.h"
#include "core/paths.h"
#include "core/schema/creation.h"
#include "core/schema/server_survey.h"
#include "core/schema/set_up.h"
#include "core/db/pg_session.h"
#include "login_fixture.h"
#include "shell/firm_session.h"
#include "shell/login.h"
#include "shell/startup.h"
#include "core/schema_upgrade_boxes.h"
#include "core/db/server_admin.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <latch>
#include <optional>
#include <thread>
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
        // A master in use lists a firm and a user.
        addFirm(QStringLiteral("1"));
        addUser(QStringLiteral("1"), QStringLiteral("ADMİN"), hashPassword(QStringLiteral("1")));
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

// A wait ayar.ini gives that the program cannot take as written is told in the start's first box,
// where a desktop user reads it, and the start goes on with what it uses instead.
TEST_F(StartupTest, AWaitSettingThatCannotBeTakenAsWrittenIsToldInTheFirstBox)
{
    setting(QStringLiteral("Server1"), test::testServerName());
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"on saniye"_s, settingsIni());
    WriteIniValue(u"Ayar"_s, u"Kurulum_Bekleme"_s, u"100000"_s, settingsIni());
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_EQ(dialogs->entries[0].text,
              u"ayar.ini dosyasında [Ayar] Kilit_Bekleme = on saniye: saniye olarak okunamadı; 10 saniye "
              "kullanılıyor.\nayar.ini dosyasında [Ayar] Kurulum_Bekleme = 100000: en çok 86400 saniye "
              "olabilir; 86400 saniye kullanılıyor."_s);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    EXPECT_EQ(dialogs->entries.size(), 1);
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
    // SQLite's files are on this computer: the name to write is its own.
    if (!test::testingPostgres()) {
        EXPECT_TRUE(dialogs->entries[0].text.endsWith(u"sunucu olarak bu bilgisayarın adını yazın: "_s
                                                      + computerName() + u"\\zepo"_s))
            << dialogs->entries[0].text.toStdString();
    }
}

// On SQLite a key typed into the server box and Enter: the server is refused by the name to type,
// nothing is made or stored, and the box then offers this computer's own server, which opens.
TEST_F(StartupTest, ATypedServerElsewhereIsRefusedByTheNameToTypeAndTheBoxOffersThisComputers)
{
    if (test::testingPostgres())
        GTEST_SKIP() << "SQLite's files are on this computer";
    setting(QStringLiteral("Server1"), test::testServerName());
    ServerBox box;
    ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    const QDir data(ServerSpec::fromServerName(box.text, QString()).sqliteDir());
    const QStringList files = data.entryList({u"*.sqlite"_s}, QDir::Files);
    for (const QString &typed : {u"1"_s, u"UZAKPC\\zepo"_s}) {
        SCOPED_TRACE(typed.toStdString());
        dialogs->entries.clear();
        session().serverName.clear();
        box.text = typed;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Told);
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].text,
                  u"Server bulunamadı: "_s + typed
                      + u"\nBu kurulumun verileri bu bilgisayarda tutulur; sunucu olarak bu bilgisayarın "
                        "adını yazın: "_s
                      + computerName() + u"\\zepo"_s);
        EXPECT_FALSE(session().masterConnection.isOpen());
        EXPECT_EQ(box.text, computerName() + u"\\zepo"_s);
        EXPECT_EQ(setting(QStringLiteral("Server1")), test::testServerName());
        EXPECT_EQ(data.entryList({u"*.sqlite"_s}, QDir::Files), files);
    }
    // Enter on what the box offers opens this computer's databases.
    dialogs->entries.clear();
    session().serverName.clear();
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_TRUE(session().masterConnection.isOpen());
    EXPECT_TRUE(dialogs->entries.isEmpty());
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

    // A finished installation, made by the first start on `role`'s login, with firms 1 and 2.
    void installWithTwoFirms(const test::OwnRole &role)
    {
        logInAs(role);
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        ASSERT_TRUE(sqldbyarat(u"2"_s, role.server(), false));
        addFirm(u"2"_s);
    }

    // The same updated as F2 leaves it, every connection closed: the scene the administrator's commands
    // then change.
    void installWithTwoFirmsUpdated(const test::OwnRole &role)
    {
        installWithTwoFirms(role);
        ASSERT_TRUE(UpgradeSchema(session(), QString()));
        resetLoginState();
        closeAllConnections();
    }
    // The arguments by which pg_dump, pg_restore and psql reach the test server as its superuser.
    static QString superuserArguments()
    {
        const ServerSpec su = test::superuserServer();
        return u"-h %1 -p %2 -U %3"_s.arg(su.host).arg(su.port).arg(su.user);
    }

    // A finished installation, made by the first start on `target`, with the firms `codes` beside firm 1,
    // updated as F2 leaves it.
    void installWithFirms(const ServerSpec &target, const QStringList &codes)
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        for (const QString &code : codes) {
            ASSERT_TRUE(sqldbyarat(code, target, false));
            addFirm(code);
        }
        ASSERT_TRUE(UpgradeSchema(session(), QString()));
    }

    // The tables in the schema named after `role`, in each of `databases`.
    static int tablesInSchemaOf(const test::OwnRole &role, const QStringList &databases)
    {
        int made = 0;
        for (const QString &name : databases)
            made += Database::open(test::testServer(), name, nullptr, Database::For::Update)
                        .scalar(u"SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = "
                                "c.relnamespace WHERE n.nspname = ? AND c.relkind = 'r'"_s,
                                {role.name()})
                        .toInt();
        return made;
    }

    // The program started again in the same program folder, what was said before forgotten.
    LoadResult startAgain()
    {
        resetLoginState();
        dialogs->entries.clear();
        ServerBox box;
        return runLoadStep(session(), box);
    }

    // What a start found of an earlier one that could not finish.
    enum class Left { Nothing, MasterWithoutTables, TablesNotUpdated };

    // A start after one that could not finish: it says what it found, finishes the set-up and
    // ends ready, with firm 1 in the firm box and user 1 logged in.
    void startAgainAndFinish(Left left)
    {
        resetLoginState();
        dialogs->entries.clear();
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        QStringList expected {u"Database Tabloları Güncellendi."_s, u"Programınız Kullanıma Hazırdır."_s};
        if (left == Left::MasterWithoutTables)
            expected.prepend(
                masterDatabaseName()
                + u" veritabanında programın tabloları yok: programın ilk kurulumu yarım kalmış. "
                  "Kurulum şimdi tamamlanacak; sunucuda var olan veritabanları ve tablolar olduğu "
                  "gibi korunur."_s);
        if (left == Left::TablesNotUpdated)
            expected.prepend(masterDatabaseName()
                             + u" veritabanında programın ilk kurulumu yarım kalmış: tabloların "
                               "güncellenmesi bitmeden durmuş. Kurulum şimdi tamamlanacak; sunucuda var "
                               "olan veritabanları, tablolar ve kayıtlar olduğu gibi korunur."_s);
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
    void startAgainAndFinish(bool masterWasThere)
    {
        startAgainAndFinish(masterWasThere ? Left::MasterWithoutTables : Left::Nothing);
    }
};

// Counts the statements of a start that change what a killed one leaves behind: those outside a
// transaction, and each transaction as the statement that begins it; a read changes nothing.
class KillPoints
{
public:
    // True as the statement begins that is the next such point.
    bool next(const QString &sql, bool done)
    {
        const bool opens = sql.startsWith(u"BEGIN"_s, Qt::CaseInsensitive);
        if (done) {
            if (opens)
                ++m_depth;
            else if (m_depth > 0
                     && (sql.startsWith(u"COMMIT"_s, Qt::CaseInsensitive)
                         || sql.startsWith(u"ROLLBACK"_s, Qt::CaseInsensitive)))
                --m_depth;
            return false;
        }
        if (m_depth > 0 || sql.startsWith(u"SELECT"_s, Qt::CaseInsensitive))
            return false;
        ++m_seen;
        return true;
    }
    int seen() const { return m_seen; }

private:
    int m_depth = 0, m_seen = 0;
};

// Each table with its columns and its rows, in an order of their own: what an installation holds
// apart from record numbers, the salt of a password's hash and the day the set-up ended.
QStringList installation(const Database &db)
{
    QStringList out;
    const Dialect &d = db.dialect();
    for (const QString &table : d.tables(db)) {
        const QStringList columns = d.columns(db, table);
        out << table + u'(' + columns.join(u',') + u')';
        const schema::Table *declared = schema::catalog().find(table);
        QStringList rows;
        for (const Row &r : db.rows(u"SELECT * FROM "_s + d.quote(table))) {
            QStringList values;
            for (int i = 0; i < r.size() && i < columns.size(); ++i) {
                const schema::Column *c = declared ? declared->column(columns[i]) : nullptr;
                // The installation's identity is drawn at random.
                if ((c && c->identity) || table == u"kurulum"_s
                    || (table == u"kurulum_kimligi"_s && columns[i] == u"kimlik"_s)
                    || (table == u"firma_kimligi"_s && columns[i] == u"kurulum"_s))
                    values << u"*"_s;
                else if (table == u"kliste"_s && columns[i] == u"sifre"_s)
                    values << (passwordMatches(u"1"_s, r[i]) ? u"hash of 1"_s : r[i].toString());
                else
                    values << r[i].toString();
            }
            rows << table + u": "_s + values.join(u'|');
        }
        rows.sort();
        out << rows;
    }
    return out;
}

} // namespace

// The child of a first start killed on its way: the first start of the program folder it is
// given, killed as it comes to the ZEPO_KILL_AT'th point that KillPoints counts.
TEST(FirstSetUpKillChild, Run)
{
    const int at = qEnvironmentVariableIntValue("ZEPO_KILL_AT");
    if (at <= 0)
        GTEST_SKIP() << "run by FirstSetUpTest in a child process";
    resetLoginState();
    test::ServicesScope services;
    services->wait = [](int) {};
    // The parent's day: the set-up writes it into firm 1.
    services->now = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    test::DialogsScope dialogs;
    KillPoints points;
    watchStatements([&](const QString &sql, bool done) {
        if (points.next(sql, done) && points.seen() == at)
            ::kill(::getpid(), SIGKILL);
    });
    ServerBox box;
    runLoadStep(session(), box);
    watchStatements({});
    ADD_FAILURE() << "the first start did not come to point " << at << ": "
                  << dialogs->texts().join(u" | "_s).toStdString();
}

// A first start killed at any point is found by the next, which finishes the set-up: the master
// database and firm 1 hold what a start that ran through makes, with the rows written meanwhile.
// The points are dealt out to several tests, which run side by side.
class FirstSetUpKillTest : public FirstSetUpTest, public ::testing::WithParamInterface<int>
{
public:
    static constexpr int shares = 16;
};

TEST_P(FirstSetUpKillTest, AFirstStartKilledAtAnyPointIsFinishedByTheNext)
{
    const auto admin = ServerAdmin::create(server.engine);
    const auto dropBoth = [&] {
        for (const QString &name : {masterDatabaseName(), firmDatabaseName(u"1"_s)})
            if (admin->databaseExists(server, name))
                admin->dropDatabase(server, name, nullptr);
    };
    // A start that runs through, counted.
    KillPoints clean;
    watchStatements([&](const QString &sql, bool done) { clean.next(sql, done); });
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    watchStatements({});
    ASSERT_GT(clean.seen(), 10);
    const QStringList cleanMaster = installation(session().masterConnection);
    const QStringList cleanFirm
        = installation(Database::open(server, firmDatabaseName(u"1"_s), nullptr, Database::For::Update));
    ASSERT_FALSE(cleanFirm.isEmpty());

    // A run of the suite stops at a spread of the points, PostgreSQL's starts being slower;
    // ZEPO_KILL_EVERY=1 stops at every one.
    const int every = qEnvironmentVariableIsSet("ZEPO_KILL_EVERY")
        ? std::max(1, qEnvironmentVariableIntValue("ZEPO_KILL_EVERY"))
        : (test::testingPostgres() ? 24 : 8);
    for (int at = 1 + GetParam() * every; at <= clean.seen(); at += shares * every) {
        SCOPED_TRACE(at);
        resetLoginState();
        setting(u"Server1"_s, QString());
        dropBoth();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZEPO_KILL_AT"_s, QString::number(at));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=FirstSetUpKillChild.Run"_s});
        ASSERT_TRUE(child.waitForFinished(60000));
        ASSERT_EQ(child.exitStatus(), QProcess::CrashExit);

        // A card and a user written meanwhile where their tables are stay. A card beside a master
        // without its tables would be a firm in use whose master was lost: no start makes one then.
        Left left = Left::Nothing;
        const Database firm = admin->databaseExists(server, firmDatabaseName(u"1"_s))
            ? Database::open(server, firmDatabaseName(u"1"_s), nullptr, Database::For::Update)
            : Database();
        bool user = false, card = false;
        if (admin->databaseExists(server, masterDatabaseName())) {
            const Database master = Database::open(server, masterDatabaseName());
            left = setUpFinished(master)      ? Left::Nothing
                : master.hasTable(u"firma"_s) ? Left::TablesNotUpdated
                                              : Left::MasterWithoutTables;
            user = master.hasTable(u"kliste"_s);
            card = user && firm.isOpen() && firm.hasTable(u"musteri"_s);
            if (card) {
                ASSERT_TRUE(firm.exec(u"INSERT INTO musteri (musterino) VALUES ('K1')"_s).ok);
            }
            if (user) {
                ASSERT_TRUE(master
                                .exec(u"INSERT INTO kliste (kod, ad, sifre) VALUES ('7', 'ARA', ?)"_s,
                                      {hashPassword(u"7"_s)})
                                .ok);
            }
        }
        startAgainAndFinish(left);

        QStringList master = installation(session().masterConnection);
        if (user) {
            EXPECT_EQ(master.removeIf([](const QString &r) { return r.startsWith(u"kliste: 7|ARA|"_s); }), 1);
        }
        EXPECT_EQ(master, cleanMaster);
        QStringList firmNow = installation(
            firm.isOpen() ? firm
                          : Database::open(server, firmDatabaseName(u"1"_s), nullptr, Database::For::Update));
        if (card) {
            EXPECT_EQ(firmNow.removeIf([](const QString &r) {
                return r.startsWith(u"musteri: "_s) && r.contains(u"|K1|"_s);
            }),
                      1);
        }
        EXPECT_EQ(firmNow, cleanFirm);
        if (HasFailure())
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Shares, FirstSetUpKillTest, ::testing::Range(0, FirstSetUpKillTest::shares));

// One of two first starts at once, as at two workstations: it waits until the other has come as far
// (ZEPO_RACE_DIR holds a file for each), starts, and prints how it ended and what it said.
TEST(FirstSetUpRaceChild, Run)
{
    const QString meeting = qEnvironmentVariable("ZEPO_RACE_DIR");
    if (meeting.isEmpty())
        GTEST_SKIP() << "run by FirstSetUpTest in a child process";
    resetLoginState();
    test::ServicesScope services;
    services->wait = [](int) {};
    test::DialogsScope dialogs;
    QFile mine(QDir(meeting).filePath(QString::number(QCoreApplication::applicationPid())));
    ASSERT_TRUE(mine.open(QIODevice::WriteOnly));
    QDeadlineTimer bound(60000);
    while (QDir(meeting).entryList(QDir::Files).size() < 2 && !bound.hasExpired())
        QThread::yieldCurrentThread();
    ServerBox box;
    const LoadResult loaded = runLoadStep(session(), box);
    std::printf("ENDED %d\n", int(loaded));
    for (const QString &said : dialogs->texts())
        std::printf("SAID %s\n", qPrintable(QString(said).replace(u'\n', u' ')));
    std::fflush(stdout);
    resetLoginState();
    closeAllConnections();
}

// Two first starts at once on one server: the one that comes second waits for the other, finds
// what it made and connects to it without a word, making nothing; neither blames the server's encoding
// or the role's rights nor falls back to another server, the set-up is made once, and the next start
// opens it as any other. Each start's output is kept in a file of its own and printed where it failed.
TEST_F(FirstSetUpTest, TwoFirstStartsAtOnceEachGoOnAndTheSetUpIsMadeOnce)
{
    QTemporaryDir meeting, outputs;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZEPO_RACE_DIR"_s, meeting.path());
    std::array<QProcess, 2> starts;
    for (int i = 0; i < 2; ++i) {
        starts[i].setProcessEnvironment(env);
        starts[i].setStandardOutputFile(outputs.filePath(u"start%1.out"_s.arg(i)));
        starts[i].setStandardErrorFile(outputs.filePath(u"start%1.err"_s.arg(i)));
        starts[i].start(QCoreApplication::applicationFilePath(),
                        {u"--gtest_filter=FirstSetUpRaceChild.Run"_s});
    }
    int ready = 0;
    for (int i = 0; i < 2; ++i) {
        QProcess &start = starts[i];
        const bool finished = start.waitForFinished(180000);
        const auto read = [&](const QString &name) {
            QFile file(outputs.filePath(name.arg(i)));
            return file.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(file.readAll()) : QString();
        };
        const QString out = read(u"start%1.out"_s);
        SCOPED_TRACE(
            u"start %1 output:\n%2\nerrors:\n%3"_s.arg(i).arg(out, read(u"start%1.err"_s)).toStdString());
        ASSERT_TRUE(finished);
        EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start.exitCode(), 0);
        EXPECT_TRUE(out.contains(u"ENDED %1\n"_s.arg(int(LoadResult::Connected))));
        ready += out.count(u"SAID Programınız Kullanıma Hazırdır.\n"_s);
        for (const QString &blame :
             {u"CREATEDB"_s, u"kodlama"_s, u"Oluşturulamadı"_s, u"yetki"_s, u"HATA"_s, u"Veriyolu"_s})
            EXPECT_FALSE(out.contains(blame, Qt::CaseInsensitive)) << blame.toStdString();
    }
    // The set-up is said ready by the one that made it; the other found it made.
    EXPECT_EQ(ready, 1);
    EXPECT_EQ(startAgain(), LoadResult::Connected);
    EXPECT_EQ(dialogs->texts(), QStringList {});
    const Database &master = session().masterConnection;
    EXPECT_EQ(loginFirmList(master, {}).codes, QStringList {u"1"_s});
    EXPECT_EQ(master.scalar(u"SELECT count(*) FROM kliste"_s).toInt(), 1);
    const Database firm = Database::open(server, firmDatabaseName(u"1"_s));
    EXPECT_EQ(firm.scalar(u"SELECT count(*) FROM parametre"_s).toInt(), 1);
}

// A database two sessions make at once, as two workstations' first starts do, is made once; the
// other hears that it is there, not that the server's encoding or the role's rights failed it.
TEST_F(FirstSetUpTest, ADatabaseTwoMakeAtOnceIsMadeOnceAndTheOtherHearsItIsThere)
{
    const QString name = firmDatabaseName(u"1"_s);
    const auto admin = ServerAdmin::create(server.engine);
    test::ExpectedSqlFailures lost;
    for (int round = 0; round < 4; ++round) {
        std::latch ready(2);
        std::array<QString, 2> why;
        std::array<bool, 2> made {};
        {
            std::array<std::jthread, 2> makers;
            for (int i = 0; i < 2; ++i)
                makers[i] = std::jthread([&, i] {
                    const auto own = ServerAdmin::create(server.engine);
                    ready.arrive_and_wait();
                    made[i] = own->createDatabase(server, name, &why[i]);
                });
        }
        ASSERT_EQ(int(made[0]) + int(made[1]), 1) << why[0].toStdString() << why[1].toStdString();
        EXPECT_EQ(why[made[0] ? 1 : 0], u"Veritabanı zaten var: "_s + name);
        ASSERT_TRUE(admin->dropDatabase(server, name, nullptr));
    }
}

// An installed program whose role the administrator later gives a schema of its own, in the master
// database and in a firm's, goes on with the tables its queries find: a start and the table update
// make no table there and hide no firm or user; a table either would make is refused with what the
// administrator does, as it would part the program's data.
TEST_F(FirstSetUpTest, ASchemaGivenToTheRoleLaterHidesNothingAndNoTableIsMadeApart)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "schemas are PostgreSQL's";
    const test::OwnRole role(u"_sema"_s, u"CREATEDB"_s);
    ASSERT_NO_FATAL_FAILURE(installWithTwoFirms(role));
    ASSERT_TRUE(session()
                    .masterConnection
                    .exec(u"UPDATE kliste SET sifre = ? WHERE kod = '1'"_s, {hashPassword(u"gizli"_s)})
                    .ok);
    const QStringList databases {masterDatabaseName(), firmDatabaseName(u"1"_s)};
    for (const QString &name : databases)
        ASSERT_TRUE(role.asSuperuser(u"CREATE SCHEMA %1 AUTHORIZATION %1"_s, name).ok);
    // The tables in the role's schema, in each database.
    const auto madeApart = [&] { return tablesInSchemaOf(role, databases); };
    const auto start = [&] { return startAgain(); };

    ASSERT_EQ(start(), LoadResult::Connected);
    EXPECT_EQ(dialogs->texts(), QStringList());
    EXPECT_EQ(loginFirmList(session().masterConnection, {}).codes, (QStringList {u"1"_s, u"2"_s}));
    {
        LoginSession login(session());
        ASSERT_EQ(login.enterFirm(u"1"_s), FirmChoice::Accepted);
        const LoginSession::UserResult user = login.enterUserCode(u"1"_s, u"1"_s);
        ASSERT_EQ(user.step, LoginSession::UserStep::Accepted);
        EXPECT_EQ(login.enterPassword(u"1"_s, user.userName, u"1"_s, u"1"_s),
                  LoginSession::PasswordStep::Wrong);
        EXPECT_EQ(login.enterPassword(u"1"_s, user.userName, u"gizli"_s, u"1"_s),
                  LoginSession::PasswordStep::LoggedIn);
    }
    dialogs->entries.clear();
    EXPECT_TRUE(UpgradeSchema(session(), QString()));
    EXPECT_EQ(dialogs->texts(), QStringList {u"Database Tabloları Güncellendi."_s});
    EXPECT_EQ(madeApart(), 0);

    // A table the update would make in a firm, and a set-up the start would finish, are refused.
    ASSERT_TRUE(role.asSuperuser(u"DROP TABLE public.sms_senaryolar"_s, databases[1]).ok);
    ASSERT_TRUE(
        role.asSuperuser(u"DELETE FROM public.kurulum; DROP TABLE public.mesajlar"_s, databases[0]).ok);
    dialogs->entries.clear();
    EXPECT_FALSE(UpgradeSchema(session(), QString()));
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_TRUE(dialogs->texts().join(u'\n').contains(
        u" şemasında oluşturur: eksik tablolar (sms_senaryolar) orada oluşturulsaydı programın verileri iki "
        "şemaya bölünürdü. Hiçbir şey değiştirilmedi."_s))
        << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_EQ(madeApart(), 0);

    EXPECT_EQ(start(), LoadResult::Told);
    ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    const QString told = dialogs->entries[0].text;
    EXPECT_TRUE(told.startsWith(databases[0]
                                + u" veritabanında programın tabloları arama yolunun (search_path) başka bir "
                                  "şemasında (public şemasında "_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"eksik tablolar (mesajlar)"_s)) << told.toStdString();
    EXPECT_TRUE(
        told.contains(u"ALTER TABLE \"public\".\"firma\" SET SCHEMA %1;"_s.arg(Dialect::quote(role.name()))))
        << told.toStdString();
    EXPECT_TRUE(told.endsWith(u"DROP SCHEMA %1;"_s.arg(Dialect::quote(role.name())))) << told.toStdString();
    EXPECT_EQ(madeApart(), 0);
    EXPECT_EQ(Database::open(role.server(), databases[0]).scalar(u"SELECT count(*) FROM firma"_s).toInt(), 2);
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
    // Something else takes the name of a table the update makes, once the creation has made the
    // firm's last table and before the update comes to it.
    bool taken = false;
    watchStatements([&](const QString &sql, bool done) {
        if (!done || taken || sql != QStringLiteral("COMMIT"))
            return;
        const Database firm = Database::open(server, firmDatabaseName(QStringLiteral("1")));
        if (!firm.hasTable(schema::firmLateCreationOrder().last()))
            return;
        taken = true;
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

// A start that finds databases of the program's firms on the server beside a master database that is
// missing or holds none of the program's tables (an empty database made to restore into, a 0-byte
// file) makes no master over them: the firms and users it lists would be hidden. It names them, a
// copy of the master kept under a firm-like name as such, says to restore the master database and
// changes nothing. What a first start stopped on its way leaves, firm 1's database alone holding
// only what that start writes, is finished by the next start.
TEST_F(FirstSetUpTest, AMissingMasterDatabaseIsNotMadeAgainBesideTheFirmsDatabases)
{
    const auto serverAdmin = ServerAdmin::create(server.engine);
    const QString master = masterDatabaseName();
    const QString moved = u"y"_s + master, kept = master + u"_eski"_s;
    // A copy named as people and file managers name one: known by what it holds.
    const QString copied = master + (server.engine == Engine::SQLite ? u" - Kopya"_s : u"-eski"_s);
    const QString firmCopied
        = firmDatabaseName(u"1"_s) + (server.engine == Engine::SQLite ? u" - Kopya"_s : u"-eski"_s);
    const QStringList databases {master,    kept, copied, firmDatabaseName(u"1"_s), firmDatabaseName(u"2"_s),
                                 firmCopied};
    for (const QString &name : {moved, kept, copied, firmDatabaseName(u"2"_s), firmCopied})
        dropLater(name);
    const auto install = [&](bool secondFirm) {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        if (secondFirm) {
            ASSERT_TRUE(sqldbyarat(u"2"_s, server, false));
            addFirm(u"2"_s);
        }
    };
    // The master database taken away as a move of it does, off the server or out of the folder, or
    // kept beside the firms under `to`.
    const auto takeMasterAway = [&](const QString &to) {
        resetLoginState();
        closeAllConnections();
        if (server.engine == Engine::SQLite) {
            ASSERT_TRUE(QFile::rename(server.sqliteFile(master),
                                      to == moved ? dir.file(moved + u".sqlite"_s) : server.sqliteFile(to)));
            return;
        }
        ASSERT_TRUE(Database::open(server, u"postgres"_s)
                        .exec(to == moved ? u"DROP DATABASE %1"_s.arg(Dialect::quote(master))
                                          : u"ALTER DATABASE %1 RENAME TO %2"_s.arg(Dialect::quote(master),
                                                                                    Dialect::quote(to)))
                        .ok);
    };
    // An empty master in its place: `createdb` before a restore, or a 0-byte file.
    const auto emptyMaster = [&] {
        if (server.engine == Engine::SQLite) {
            QFile file(server.sqliteFile(master));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            return;
        }
        ASSERT_TRUE(serverAdmin->createDatabase(server, master, nullptr));
    };
    const auto oneCustomer = [&] {
        ASSERT_TRUE(Database::open(server, firmDatabaseName(u"1"_s), nullptr, Database::For::Update)
                        .exec(u"INSERT INTO musteri (musterino) VALUES ('K1')"_s)
                        .ok);
    };
    // A SQLite copy left in SQLite's own journal mode, as a tool that copies it leaves it.
    const auto asCopiedByATool = [&](const QString &name) {
        if (server.engine != Engine::SQLite)
            return;
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"kopya"_s);
            raw.setDatabaseName(server.sqliteFile(name));
            ASSERT_TRUE(raw.open());
            QSqlQuery mode(raw);
            ASSERT_TRUE(mode.exec(u"PRAGMA journal_mode=DELETE"_s));
            mode = QSqlQuery();
            raw.close();
        }
        QSqlDatabase::removeDatabase(u"kopya"_s);
    };
    // Which of the databases are there, with what each holds.
    const auto onServer = [&] {
        QStringList out;
        for (const QString &name : databases) {
            if (!serverAdmin->databaseExists(server, name))
                continue;
            out << name;
            out << installation(Database::open(server, name, nullptr, Database::For::Update));
        }
        return out;
    };
    const struct
    {
        const char *what;
        std::function<void()> leave;
        QStringList firms; // the firms' databases the start names; none where it finishes the set-up
        QStringList copies = {};
        bool empty = false; // the master there, without the program's tables
        Left finished = Left::Nothing;
    } cases[] = {
        {"the master database renamed beside firms 1 and 2",
         [&] {
             install(true);
             takeMasterAway(moved);
         },
         {firmDatabaseName(u"1"_s), firmDatabaseName(u"2"_s)}},
        {"the master database kept under a firm-like name beside firms 1 and 2",
         [&] {
             install(true);
             takeMasterAway(kept);
         },
         {firmDatabaseName(u"1"_s), firmDatabaseName(u"2"_s)},
         {kept}},
        {"an empty master database beside firms 1 and 2 and the master's copy",
         [&] {
             install(true);
             takeMasterAway(kept);
             emptyMaster();
         },
         {firmDatabaseName(u"1"_s), firmDatabaseName(u"2"_s)},
         {kept},
         true},
        {"an empty master database beside firm 1 holding what a first start writes and the master's copy",
         [&] {
             install(false);
             takeMasterAway(copied);
             asCopiedByATool(copied);
             emptyMaster();
         },
         {firmDatabaseName(u"1"_s)},
         {copied},
         true},
        {"an empty master database beside firm 1 alone, holding one customer",
         [&] {
             install(false);
             oneCustomer();
             takeMasterAway(moved);
             emptyMaster();
         },
         {firmDatabaseName(u"1"_s)},
         {},
         true},
        {"a firm's copy beside its emptied database, the master gone",
         [&] {
             install(false);
             takeMasterAway(moved);
             const QString one = firmDatabaseName(u"1"_s);
             if (server.engine == Engine::SQLite) {
                 ASSERT_TRUE(QFile::copy(server.sqliteFile(one), server.sqliteFile(firmCopied)));
                 QFile emptied(server.sqliteFile(one));
                 ASSERT_TRUE(emptied.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 return;
             }
             const Database admin = Database::open(test::superuserServer(), u"postgres"_s);
             ASSERT_TRUE(admin
                             .exec(u"CREATE DATABASE %1 TEMPLATE %2"_s.arg(Dialect::quote(firmCopied),
                                                                           Dialect::quote(one)))
                             .ok);
             ASSERT_TRUE(serverAdmin->dropDatabase(server, one, nullptr));
             ASSERT_TRUE(serverAdmin->createDatabase(server, one, nullptr));
         },
         {firmCopied}},
        {"a first start stopped between making the firm's database and the master's",
         [&] { ASSERT_TRUE(serverAdmin->createDatabase(server, firmDatabaseName(u"1"_s), nullptr)); },
         {}},
        {"an empty master database beside firm 1 holding what a first start writes",
         [&] {
             install(false);
             takeMasterAway(moved);
             emptyMaster();
         },
         {},
         {},
         true,
         Left::MasterWithoutTables},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.leave();
        if (HasFatalFailure())
            return;
        if (c.firms.isEmpty()) {
            startAgainAndFinish(c.finished);
        } else {
            resetLoginState();
            closeAllConnections();
            const QStringList before = onServer();
            // A copy kept is only read: not a byte of it changes.
            QHash<QString, QByteArray> keptBytes;
            if (server.engine == Engine::SQLite)
                for (const QString &copy : c.copies) {
                    if (copy == copied)
                        asCopiedByATool(copy);
                    QFile f(server.sqliteFile(copy));
                    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                    keptBytes[copy] = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
                }
            dialogs->entries.clear();
            ServerBox box;
            EXPECT_EQ(runLoadStep(session(), box), LoadResult::Told);
            for (auto it = keptBytes.cbegin(); it != keptBytes.cend(); ++it) {
                QFile f(server.sqliteFile(it.key()));
                ASSERT_TRUE(f.open(QIODevice::ReadOnly));
                EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256), it.value())
                    << it.key().toStdString();
                EXPECT_FALSE(QFileInfo::exists(server.sqliteFile(it.key()) + u"-wal"_s));
            }
            ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
            const QString told = dialogs->entries[0].text;
            const auto named = [&](QStringList names) {
                if (server.engine == Engine::SQLite)
                    for (QString &name : names)
                        name += u".sqlite"_s;
                return names.join(u", "_s);
            };
            const QString masterNamed = server.engine == Engine::SQLite ? master + u".sqlite"_s : master;
            EXPECT_TRUE(
                told.contains(u"ana veritabanı (%1) %2"_s.arg(masterNamed,
                                                              c.empty ? u"boş: programın tablolarından "
                                                                        "hiçbiri içinde yok, ama "_s
                                                                      : u"yok, ama "_s)
                              + u"firma veritabanları var: "_s + named(c.firms) + u". "_s))
                << told.toStdString();
            EXPECT_EQ(told.contains(u"Ana veritabanının başka adla saklanmış kopyaları da var: "_s
                                    + named(c.copies) + u". Geri yüklenecek olan bunlardan biri olabilir."_s),
                      !c.copies.isEmpty())
                << told.toStdString();
            EXPECT_TRUE(told.contains(u"Hiçbir şey oluşturulmadı."_s)) << told.toStdString();
            EXPECT_TRUE(told.contains(u"yedeğinden"_s)) << told.toStdString();
            EXPECT_EQ(dialogs->entries[0].title, u"HATA"_s);
            EXPECT_FALSE(session().masterConnection.isOpen());
            resetLoginState();
            closeAllConnections();
            EXPECT_EQ(onServer(), before);
        }
        resetLoginState();
        closeAllConnections();
        for (const QString &name : databases + QStringList {moved})
            if (serverAdmin->databaseExists(server, name))
                serverAdmin->dropDatabase(server, name, nullptr);
        QFile::remove(dir.file(moved + u".sqlite"_s));
    }
}

// A search path set on the role or on a database, leaving out the schema that holds the program's
// tables, hides them: the start and the login open no database whose tables it hides, and neither
// they nor the table update make a table anywhere. What is refused is said once, naming the schema
// and the path, with the statement that mends it; once it has run, all opens as before.
TEST_F(FirstSetUpTest, TablesASearchPathHidesAreNeitherOpenedNorMadeAgain)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "search paths are PostgreSQL's";
    const test::OwnRole role(u"_yol"_s, u"CREATEDB"_s);
    ASSERT_NO_FATAL_FAILURE(installWithTwoFirms(role));
    const QString master = masterDatabaseName(), firm1 = firmDatabaseName(u"1"_s),
                  firm2 = firmDatabaseName(u"2"_s);
    const QString q = Dialect::quote(role.name());
    const auto madeApart = [&] { return tablesInSchemaOf(role, {master, firm1, firm2}); };
    const auto start = [&] { return startAgain(); };
    const struct
    {
        const char *what;
        QList<QPair<QString, QString>> set; // statement, database
        QString reset; // the statement the advice gives
        QString firm; // the firm refused; the master database where empty
    } cases[] = {
        {"on the role, with its schema in every database",
         {{u"CREATE SCHEMA %1 AUTHORIZATION %1"_s, master},
          {u"CREATE SCHEMA %1 AUTHORIZATION %1"_s, firm1},
          {u"CREATE SCHEMA %1 AUTHORIZATION %1"_s, firm2},
          {u"ALTER ROLE %1 SET search_path = %1"_s, u"postgres"_s}},
         u"ALTER ROLE %1 RESET search_path;"_s.arg(q),
         {}},
        {"on the role, with its schema in the master database only",
         {{u"CREATE SCHEMA %1 AUTHORIZATION %1"_s, master},
          {u"ALTER ROLE %1 SET search_path = %1"_s, u"postgres"_s}},
         u"ALTER ROLE %1 RESET search_path;"_s.arg(q),
         {}},
        {"on the role in a firm's database, without a schema of that name",
         {{u"ALTER ROLE %1 IN DATABASE %2 SET search_path = %1"_s.arg(u"%1"_s, Dialect::quote(firm1)),
           u"postgres"_s}},
         u"ALTER ROLE %1 IN DATABASE %2 RESET search_path;"_s.arg(q, Dialect::quote(firm1)),
         u"1"_s},
        {"on a firm's database, with the role's schema there",
         {{u"CREATE SCHEMA %1 AUTHORIZATION %1"_s, firm2},
          {u"ALTER DATABASE %2 SET search_path = %1"_s.arg(u"%1"_s, Dialect::quote(firm2)), u"postgres"_s}},
         u"ALTER DATABASE %1 RESET search_path;"_s.arg(Dialect::quote(firm2)),
         u"2"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto &[sql, database] : c.set)
            ASSERT_TRUE(role.asSuperuser(sql, database).ok) << sql.toStdString();
        const QString refusedDatabase = c.firm.isEmpty() ? master : firmDatabaseName(c.firm);
        const auto saysWhatMendsIt = [&](const QString &told) {
            EXPECT_TRUE(told.contains(
                refusedDatabase
                + u" veritabanında programın tabloları, programın kullanıcısı %1 için "
                  "arama yolunun (search_path = %1) bulmadığı yerde: public şemasında "_s.arg(role.name())))
                << told.toStdString();
            EXPECT_TRUE(told.contains(u"Program bu veritabanını açmadı, orada hiçbir tablo oluşturmadı ve "
                                      "değiştirmedi."_s))
                << told.toStdString();
            EXPECT_TRUE(told.contains(c.reset)) << told.toStdString();
        };
        if (c.firm.isEmpty()) {
            EXPECT_EQ(start(), LoadResult::Told);
            ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
            saysWhatMendsIt(dialogs->entries[0].text);
        } else {
            ASSERT_EQ(start(), LoadResult::Connected);
            EXPECT_EQ(dialogs->texts(), QStringList());
            {
                LoginSession login(session());
                EXPECT_EQ(login.enterFirm(c.firm), FirmChoice::DatabaseUnavailable);
                ASSERT_EQ(dialogs->entries.size(), 1);
                saysWhatMendsIt(dialogs->entries[0].text);
            }
            dialogs->entries.clear();
            EXPECT_FALSE(UpgradeSchema(session(), QString()));
            ASSERT_FALSE(dialogs->entries.isEmpty());
            saysWhatMendsIt(dialogs->entries[0].text);
            EXPECT_FALSE(dialogs->said(u"Database Tabloları Güncellendi."_s));
        }
        EXPECT_EQ(madeApart(), 0);

        ASSERT_TRUE(role.asSuperuser(c.reset).ok);
        ASSERT_EQ(start(), LoadResult::Connected);
        EXPECT_EQ(dialogs->texts(), QStringList());
        EXPECT_TRUE(UpgradeSchema(session(), QString()));
        EXPECT_EQ(dialogs->texts(), QStringList {u"Database Tabloları Güncellendi."_s});
        EXPECT_EQ(loginFirmList(session().masterConnection, {}).codes, (QStringList {u"1"_s, u"2"_s}));
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(c.firm.isEmpty() ? u"1"_s : c.firm), FirmChoice::Accepted);
        EXPECT_EQ(madeApart(), 0);
        resetLoginState();
        closeAllConnections();
        for (const QString &name : {master, firm1, firm2})
            role.asSuperuser(u"DROP SCHEMA IF EXISTS %1"_s, name);
        if (HasFailure())
            break;
    }
}

// Tables other programs keep beside the program's, named as its tables are, are theirs: a reporting
// tool's copies with rows beside a new firm's empty tables, a web application's quoted name, an
// archive copy of another layout, a master table's name in a firm, a table the role may not read.
// The start, the firm box and the table update open every database as usual and leave them as they
// were, and none of them waits while another program holds a lock on its table. A copy laid out as
// the program's table, with rows beside the firm's empty one, is still refused, naming both, and a
// lock on it does not hold the refusal either.
TEST_F(FirstSetUpTest, OtherProgramsTablesOfTheSameNamesAreTheirsAndTheirLocksHoldNothing)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "schemas are PostgreSQL's";
    // The other programs' own role, which owns their schemas and tables; it goes after the databases.
    const test::OwnRole other(u"_rapor"_s);
    const test::OwnRole role(u"_diger"_s, u"CREATEDB"_s);
    ASSERT_NO_FATAL_FAILURE(installWithTwoFirms(role));
    const QString master = masterDatabaseName(), firm1 = firmDatabaseName(u"1"_s),
                  firm2 = firmDatabaseName(u"2"_s);
    const QString firmaLayout
        = schema::createTableSql(*Dialect::create(Engine::PostgreSQL), schema::table(u"firma"_s), false);
    const QList<QPair<QString, QString>> made = {
        {u"CREATE TABLE rapor.musteri (musterino varchar(20), unvan varchar(100), bakiye numeric); INSERT "
         "INTO rapor.musteri VALUES ('120.01', 'Akın Gıda', 1500); CREATE TABLE rapor.stok (stokkodu "
         "varchar(30), stokismi varchar(150), kalan numeric); INSERT INTO rapor.stok VALUES ('S1', 'Çay', 40)"_s,
         firm1},
        {u"CREATE TABLE web.\"Menu\" (LIKE public.menu)"_s, master},
        {u"CREATE TABLE arsiv.stok (kod varchar(30), ad varchar(150), yil integer); INSERT INTO arsiv.stok "
         "VALUES ('S1', 'Çay', 2023)"_s,
         firm2},
        {QString(firmaLayout).replace(u"CREATE TABLE \"firma\""_s, u"CREATE TABLE eski.firma"_s)
             + u"; INSERT INTO eski.firma (firkod) VALUES ('9')"_s,
         firm1},
        {u"REVOKE ALL ON SCHEMA gizli FROM PUBLIC; CREATE TABLE gizli.musteri (LIKE public.musteri INCLUDING "
         "IDENTITY); INSERT INTO gizli.musteri (musterino) VALUES ('120.02')"_s,
         firm2},
    };
    // Each made by the superuser in a schema of the other role's, then handed to it.
    const auto ofTheOther = [&](const QString &sql, const QString &database) {
        const QString schemaName = sql.section(u"TABLE "_s, 1, 1).section(u'.', 0, 0);
        QString all = u"CREATE SCHEMA IF NOT EXISTS %1 AUTHORIZATION "_s.arg(schemaName)
            + Dialect::quote(other.name()) + u"; "_s + sql;
        for (const QString &table : sql.split(u"CREATE TABLE "_s).mid(1))
            all += u"; ALTER TABLE "_s + table.section(u' ', 0, 0) + u" OWNER TO "_s
                + Dialect::quote(other.name());
        return role.asSuperuser(all, database).ok;
    };
    for (const auto &[sql, database] : made)
        ASSERT_TRUE(ofTheOther(sql, database)) << sql.toStdString();
    // Each of those tables as it stands: where, whose, how many rows.
    const auto othersNow = [&] {
        QStringList out;
        for (const QString &name : {master, firm1, firm2})
            for (const Row &r :
                 Database::open(other.server(), name, nullptr, Database::For::Update)
                     .rows(
                         u"SELECT n.nspname || '.' || c.relname || ' ' || pg_get_userbyid(c.relowner) || ' ' "
                         "|| (xpath('/row/c/text()', query_to_xml(format('SELECT count(*) AS c FROM %I.%I', "
                         "n.nspname, c.relname), false, true, '')))[1]::text FROM pg_class c JOIN "
                         "pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname IN ('rapor', 'web', "
                         "'arsiv', 'eski', 'gizli') AND c.relkind = 'r' ORDER BY 1"_s))
                out << name + u' ' + r.value(0).toString();
        return out;
    };
    const QStringList othersTables = othersNow();
    ASSERT_EQ(othersTables.size(), 6) << othersTables.join(u" | "_s).toStdString();
    const auto unchanged = [&] { return othersNow() == othersTables; };
    // The start, both firms in the firm box and the table update, as on any day.
    const auto aDay = [&] {
        EXPECT_EQ(startAgain(), LoadResult::Connected);
        EXPECT_EQ(dialogs->texts(), QStringList());
        for (const QString &code : {u"1"_s, u"2"_s}) {
            LoginSession login(session());
            EXPECT_EQ(login.enterFirm(code), FirmChoice::Accepted)
                << dialogs->texts().join(u" | "_s).toStdString();
        }
        dialogs->entries.clear();
        EXPECT_TRUE(UpgradeSchema(session(), QString()));
        EXPECT_EQ(dialogs->texts(), QStringList {u"Database Tabloları Güncellendi."_s});
        EXPECT_TRUE(unchanged());
        EXPECT_EQ(tablesInSchemaOf(role, {master, firm1, firm2}), 0);
    };
    {
        SCOPED_TRACE("no lock");
        aDay();
    }

    // Another program refreshing its tables in one transaction. Were anything to wait on its locks,
    // the server would end its session once it stood idle that long, and its locks would be gone.
    const auto holding = [&other](const QString &database, const QString &statement) {
        Database locker = Database::open(other.server(), database, nullptr, Database::For::Update);
        EXPECT_TRUE(locker.begin());
        EXPECT_TRUE(locker.exec(u"SET LOCAL idle_in_transaction_session_timeout = '60s'"_s).ok);
        EXPECT_TRUE(locker.exec(statement).ok) << statement.toStdString();
        return locker;
    };
    const auto stillHeld = [](const Database &locker) {
        return locker
                   .scalar(u"SELECT count(*) FROM pg_locks WHERE pid = pg_backend_pid() AND mode = "
                           "'AccessExclusiveLock' AND granted"_s)
                   .toInt()
            > 0;
    };
    {
        SCOPED_TRACE("other programs' tables locked");
        const Database reports = holding(firm1, u"TRUNCATE rapor.stok, rapor.musteri"_s);
        const Database web = holding(master, u"LOCK TABLE web.\"Menu\" IN ACCESS EXCLUSIVE MODE"_s);
        const Database archive = holding(firm2, u"TRUNCATE arsiv.stok"_s);
        const Database hidden = holding(firm2, u"LOCK TABLE gizli.musteri IN ACCESS EXCLUSIVE MODE"_s);
        const auto allHeld
            = [&] { return stillHeld(reports) && stillHeld(web) && stillHeld(archive) && stillHeld(hidden); };
        EXPECT_EQ(startAgain(), LoadResult::Connected);
        EXPECT_TRUE(allHeld());
        for (const QString &code : {u"1"_s, u"2"_s}) {
            LoginSession login(session());
            EXPECT_EQ(login.enterFirm(code), FirmChoice::Accepted);
        }
        EXPECT_TRUE(allHeld());
        dialogs->entries.clear();
        EXPECT_TRUE(UpgradeSchema(session(), QString()));
        EXPECT_EQ(dialogs->texts(), QStringList {u"Database Tabloları Güncellendi."_s});
        EXPECT_TRUE(allHeld());
        for (const Database *locker : {&reports, &web, &archive, &hidden})
            locker->rollback();
    }
    resetLoginState();
    closeAllConnections();

    // A copy laid out as the firm's stock table, with a row, beside the firm's empty one.
    // Made by the other role itself: the superuser may read every table, and is refused the firm.
    const QString o = Dialect::quote(other.name());
    ASSERT_TRUE(role.asSuperuser(u"GRANT CREATE ON DATABASE %1 TO "_s.arg(Dialect::quote(firm2)) + o).ok);
    {
        const Database own = Database::open(other.server(), firm2, nullptr, Database::For::Update);
        for (const QString &sql :
             {u"CREATE SCHEMA dwh"_s,
              schema::createTableSql(*Dialect::create(Engine::PostgreSQL), schema::table(u"stok"_s), true)
                  .replace(u"CREATE TABLE \"stok\""_s, u"CREATE TABLE dwh.stok"_s),
              u"INSERT INTO dwh.stok (stokkodu) VALUES ('S1')"_s,
              u"GRANT USAGE ON SCHEMA dwh TO "_s + Dialect::quote(role.name()),
              u"GRANT SELECT ON dwh.stok TO "_s + Dialect::quote(role.name())})
            ASSERT_TRUE(own.exec(sql).ok) << sql.toStdString();
    }
    for (const bool locked : {true, false}) {
        SCOPED_TRACE(locked ? "the copy locked" : "the copy free");
        const Database refresh = locked ? holding(firm2, u"TRUNCATE dwh.stok"_s) : Database();
        // The look at the locked copy gives up at once.
        std::optional<test::ExpectedSqlFailures> timedOut;
        if (locked)
            timedOut.emplace();
        EXPECT_EQ(startAgain(), LoadResult::Connected);
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::DatabaseUnavailable);
        ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
        const QString told = dialogs->entries[0].text;
        EXPECT_TRUE(
            told.contains(u"dwh şemasında kayıtlı 1 tablo (stok) arama yolunun önce bulduğu aynı adlı "
                          "boş tabloların (public.stok) arkasında kalıyor."_s))
            << told.toStdString();
        EXPECT_EQ(told.contains(u"(dwh.stok) dolu sayıldı."_s), locked) << told.toStdString();
        // What could not be looked at is said to be held, by whom, with no drop or move advised on it.
        EXPECT_EQ(told.contains(u"Bu tablolar başka bir oturumun kilidinde ("_s), locked)
            << told.toStdString();
        EXPECT_EQ(told.contains(u"DROP TABLE"_s), !locked) << told.toStdString();
        EXPECT_FALSE(told.contains(u"SET SCHEMA"_s)) << told.toStdString();
        // The other programs' schemas are not named; their role may be, as the lock's holder.
        EXPECT_FALSE(told.contains(u"arsiv"_s) || told.contains(u"gizli"_s) || told.contains(u"rapor."_s)
                     || told.contains(u"rapor şema"_s))
            << told.toStdString();
        if (locked) {
            EXPECT_TRUE(stillHeld(refresh));
            refresh.rollback();
        }
        resetLoginState();
        closeAllConnections();
    }
}

// An empty stock table made in the role's own schema, which the path finds first, hides the firm's
// stock with its rows: the firm is refused, naming both, with the statements that drop the empty one.
// Run as given they drop nothing that holds a row by then, and once it is empty again they drop it and
// the firm opens with its stock.
TEST_F(FirstSetUpTest, TheEmptyTableInFrontIsDroppedAsAdvisedOnlyWhileItIsEmpty)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "schemas are PostgreSQL's";
    const test::OwnRole role(u"_on"_s, u"CREATEDB"_s);
    ASSERT_NO_FATAL_FAILURE(installWithTwoFirms(role));
    const QString firm2 = firmDatabaseName(u"2"_s);
    ASSERT_TRUE(role.asSuperuser(u"INSERT INTO public.stok (stokkodu) VALUES ('S1'); CREATE SCHEMA %1 "
                                 "AUTHORIZATION %1; CREATE TABLE %1.stok (LIKE public.stok INCLUDING "
                                 "IDENTITY); ALTER TABLE %1.stok OWNER TO %1"_s,
                                 firm2)
                    .ok);
    ASSERT_EQ(startAgain(), LoadResult::Connected);
    dialogs->entries.clear();
    {
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::DatabaseUnavailable);
    }
    const QString told = dialogs->texts().join(u'\n');
    EXPECT_TRUE(
        told.contains(u"public şemasında kayıtlı 1 tablo (stok) arama yolunun önce bulduğu aynı adlı boş "
                      "tabloların (%1.stok) arkasında kalıyor."_s.arg(role.name())))
        << told.toStdString();
    const QString opening = u"boş aynı adlı tabloları kaldırın ("_s;
    const qsizetype from = told.indexOf(opening) + opening.size(), to = told.indexOf(u"):\n\n"_s, from);
    ASSERT_GT(from, opening.size()) << told.toStdString();
    const QString line = told.mid(from, to - from);
    const QString statements = told.mid(to + 4).section(u"\n\n"_s, 0, 0);
    EXPECT_TRUE(statements.startsWith(u"BEGIN;\nLOCK TABLE "_s)) << statements.toStdString();
    const QString inFront = Dialect::quote(role.name()) + u".stok"_s;
    for (const bool written : {true, false}) {
        SCOPED_TRACE(written ? "a row written since" : "still empty");
        ASSERT_TRUE(role.asSuperuser((written ? u"INSERT INTO %1.stok (stokkodu) VALUES ('S2')"_s
                                              : u"DELETE FROM %1.stok"_s),
                                     firm2)
                        .ok);
        const test::ShellRun run = test::runInBash(line, (statements + u'\n').toUtf8());
        const int left = Database::open(test::superuserServer(), firm2, nullptr, Database::For::Update)
                             .scalar(u"SELECT count(*) FROM pg_class WHERE oid = to_regclass(?)"_s, {inFront})
                             .toInt();
        EXPECT_EQ(left, written ? 1 : 0) << run.errors.toStdString();
        EXPECT_EQ(run.errors.contains(u"boş değil"_s), written) << run.errors.toStdString();
    }
    resetLoginState();
    closeAllConnections();
    ASSERT_EQ(startAgain(), LoadResult::Connected);
    LoginSession login(session());
    ASSERT_EQ(login.enterFirm(u"2"_s), FirmChoice::Accepted) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_EQ(session().firmConnection.scalar(u"SELECT stokkodu FROM stok"_s).toString(), u"S1"_s);
}

// The table update makes every table a firm lacks as a first start makes it, those the start makes
// late included, and says the tables were updated only then.
TEST_F(FirstSetUpTest, TheUpdateMakesEveryTableAFirmLacksAsAFirstStartMakesIt)
{
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    const Database firm = Database::open(server, firmDatabaseName(u"1"_s), nullptr, Database::For::Update);
    const QStringList clean = installation(firm);
    const struct
    {
        const char *what;
        QStringList dropped;
    } cases[] = {
        {"tables the first start makes late", {u"tankana"_s, u"pompaana"_s, u"vardiye"_s}},
        {"one of the first tables, with its seed row", {u"kno"_s}},
        {"a table the update made in older versions", {u"defter"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &table : c.dropped)
            ASSERT_TRUE(firm.exec(u"DROP TABLE "_s + table).ok);
        dialogs->entries.clear();
        EXPECT_TRUE(UpgradeSchema(session(), QString()));
        EXPECT_EQ(dialogs->texts(), QStringList {u"Database Tabloları Güncellendi."_s});
        EXPECT_EQ(installation(firm), clean);
    }
}

// A first start stopped after a firm's first tables, then a schema given to the role in the firm's
// database: the late tables would go apart from the others, so the next start makes none, says so
// and does not mark the set-up finished. Once the administrator has moved the tables, the update
// makes them beside the others and only then says the tables were updated.
TEST_F(FirstSetUpTest, ASetUpIsNotFinishedWhileAFirmLacksTablesASplitSchemaKeepsFromIt)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "schemas are PostgreSQL's";
    const test::OwnRole role(u"_gec"_s, u"CREATEDB"_s);
    logInAs(role);
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    const QString master = masterDatabaseName(), firm = firmDatabaseName(u"1"_s);
    // What the start left where it stopped: the firm without its late tables, the master database
    // without its own.
    resetLoginState();
    closeAllConnections();
    QStringList drops;
    for (const QString &table : schema::firmLateCreationOrder())
        drops << u"DROP TABLE public."_s + table;
    ASSERT_TRUE(role.asSuperuser(drops.join(u"; "_s), firm).ok);
    drops.clear();
    for (const QString &table : schema::masterCreationOrder())
        drops << u"DROP TABLE public."_s + table;
    ASSERT_TRUE(role.asSuperuser(drops.join(u"; "_s), master).ok);
    ASSERT_TRUE(role.asSuperuser(u"CREATE SCHEMA %1 AUTHORIZATION %1"_s, firm).ok);

    dialogs->entries.clear();
    ServerBox box;
    {
        test::ExpectedSqlFailures refused;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    const QString said = dialogs->texts().join(u" | "_s);
    EXPECT_TRUE(said.contains(u"eksik tablolar (%1)"_s.arg(schema::firmLateCreationOrder().join(u", "_s))))
        << said.toStdString();
    EXPECT_FALSE(dialogs->said(u"Database Tabloları Güncellendi."_s)) << said.toStdString();
    EXPECT_FALSE(dialogs->said(u"Programınız Kullanıma Hazırdır."_s)) << said.toStdString();
    EXPECT_FALSE(setUpFinished(Database::open(role.server(), master)));

    // The administrator moves the firm's tables into the role's schema, where new ones go.
    const Rows tables
        = Database::open(role.server(), firm)
              .rows(u"SELECT relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                    "WHERE n.nspname = 'public' AND c.relkind = 'r'"_s);
    QStringList moves;
    for (const Row &r : tables)
        moves << u"ALTER TABLE public.%1 SET SCHEMA %2"_s.arg(r.value(0).toString(), u"%1"_s);
    ASSERT_TRUE(role.asSuperuser(moves.join(u"; "_s), firm).ok);
    resetLoginState();
    dialogs->entries.clear();
    ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_TRUE(dialogs->said(u"Database Tabloları Güncellendi."_s))
        << dialogs->texts().join(u" | "_s).toStdString();
    const Database moved = Database::open(role.server(), firm);
    for (const QString &table : schema::firmLateCreationOrder())
        EXPECT_TRUE(moved.hasTable(table)) << table.toStdString();
    EXPECT_EQ(moved
                  .scalar(u"SELECT count(*) FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
                          "WHERE n.nspname = 'public' AND c.relkind = 'r'"_s)
                  .toInt(),
              0);
    EXPECT_TRUE(setUpFinished(Database::open(role.server(), master)));
    resetLoginState();
    dialogs->entries.clear();
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_EQ(dialogs->texts(), QStringList());
}

// An installation made before the set-up had its mark stays finished whatever stops its first
// update: here another workstation holds the master database's lock once the update has made the
// mark's table, and the next start opens it as before, saying nothing of a set-up.
TEST_F(FirstSetUpTest, AnInstallationOlderThanTheMarkStaysFinishedWhenItsUpdateIsStopped)
{
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    Database &master = session().masterConnection;
    ASSERT_TRUE(master.exec(u"DROP TABLE kurulum"_s).ok);
    // The session does not wait for a lock: the other workstation keeps it.
    ASSERT_TRUE(
        master.exec(test::testingPostgres() ? u"SET lock_timeout = 1"_s : u"PRAGMA busy_timeout = 0"_s).ok);
    const Database other = Database::open(server, masterDatabaseName());
    bool locked = false;
    watchStatements([&](const QString &sql, bool done) {
        if (!done || locked || sql != u"COMMIT"_s || !other.hasTable(u"kurulum"_s))
            return;
        locked = true;
        if (test::testingPostgres()) {
            other.exec(u"BEGIN"_s);
            other.exec(u"LOCK TABLE kurulum, firma, kliste IN ACCESS EXCLUSIVE MODE"_s);
        } else {
            other.exec(u"BEGIN IMMEDIATE"_s);
        }
    });
    {
        test::ExpectedSqlFailures stopped;
        EXPECT_FALSE(UpgradeSchema(session(), QString()));
    }
    watchStatements({});
    EXPECT_TRUE(locked);
    other.exec(u"ROLLBACK"_s);

    resetLoginState();
    dialogs->entries.clear();
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_EQ(dialogs->texts(), QStringList());
    EXPECT_EQ(loginFirmList(session().masterConnection, {}).codes, QStringList {u"1"_s});
}

namespace {

// A file of the meeting folder two starts share: made, or waited for while the bound lasts.
void touch(const QString &meeting, const QString &name)
{
    QFile file(QDir(meeting).filePath(name));
    file.open(QIODevice::WriteOnly);
}
bool cameTo(const QString &meeting, const QString &name, int milliseconds = 120000)
{
    QDeadlineTimer bound(milliseconds);
    while (!QFileInfo::exists(QDir(meeting).filePath(name)))
        if (bound.hasExpired())
            return false;
        else
            QThread::yieldCurrentThread();
    return true;
}

// A wait that asks again until the other lets go, as the wait window does, within a bound that only
// a hang reaches.
WaitEnd askUntilDone(const std::function<bool()> &done)
{
    QDeadlineTimer bound(120000);
    while (!done())
        if (bound.hasExpired())
            return WaitEnd::TimedOut;
        else
            QThread::yieldCurrentThread();
    return WaitEnd::Done;
}

// Records what is said, and runs `heard` as each box comes up: a box held open holds the start.
class HeldBoxes : public test::ScriptedDialogs
{
public:
    std::function<void(const QString &)> heard;
    void say(const QString &text, Icon icon, const QString &title) override
    {
        ScriptedDialogs::say(text, icon, title);
        if (heard)
            heard(text);
    }
};

} // namespace

// One of two workstations' first starts (ZEPO_PAIR_DIR the folder they meet in). ZEPO_PAIR_ROLE
// "box": the first, whose closing box stays open until the second has ended; "work": the first,
// stopped in the middle of its work for the parent to kill; "second": the one that comes second,
// which prints what its wait said and goes on once it may.
TEST(FirstSetUpPairChild, Run)
{
    const QString meeting = qEnvironmentVariable("ZEPO_PAIR_DIR");
    const QString role = qEnvironmentVariable("ZEPO_PAIR_ROLE");
    if (meeting.isEmpty())
        GTEST_SKIP() << "run by FirstSetUpTest in a child process";
    resetLoginState();
    test::ServicesScope services;
    services->wait = [](int) {};
    auto boxes = std::make_unique<HeldBoxes>();
    HeldBoxes &said = *boxes;
    std::unique_ptr<Dialogs> previous = Dialogs::install(std::move(boxes));
    if (role == u"box"_s)
        said.heard = [&](const QString &text) {
            if (text != u"Database Tabloları Güncellendi."_s)
                return;
            touch(meeting, u"first-in-box"_s);
            EXPECT_TRUE(cameTo(meeting, u"second-done"_s));
        };
    if (role == u"work"_s)
        watchStatements([&](const QString &sql, bool done) {
            if (!done && sql.startsWith(u"CREATE TABLE"_s, Qt::CaseInsensitive)) {
                touch(meeting, u"first-working"_s);
                cameTo(meeting, u"never"_s);
            }
        });
    if (role == u"second"_s)
        services->waitUntil = [&](const QString &text, const std::function<bool()> &done, int) {
            std::printf("WAITED %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
            std::fflush(stdout);
            touch(meeting, u"second-waiting"_s);
            return askUntilDone(done);
        };
    ServerBox box;
    const LoadResult loaded = runLoadStep(session(), box);
    watchStatements({});
    std::printf("ENDED %d\n", int(loaded));
    for (const QString &text : said.texts())
        std::printf("SAID %s\n", qPrintable(QString(text).replace(u'\n', u' ')));
    std::fflush(stdout);
    if (role == u"second"_s)
        touch(meeting, u"second-done"_s);
    Dialogs::install(std::move(previous));
    resetLoginState();
    closeAllConnections();
}

namespace {

// A start of the pair in its own process.
struct PairStart
{
    QProcess process;
    PairStart(const QString &meeting, const QString &role)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZEPO_PAIR_DIR"_s, meeting);
        env.insert(u"ZEPO_PAIR_ROLE"_s, role);
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=FirstSetUpPairChild.Run"_s});
    }
    // What it printed once it ended by itself.
    QString ended()
    {
        EXPECT_TRUE(process.waitForFinished(180000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        return QString::fromLocal8Bit(process.readAllStandardOutput());
    }
};

} // namespace

// The first workstation lets the set-up's lock go once its work is done: the second goes on to its
// login while the first's closing box still waits for its user, and neither waits for the other.
TEST_F(FirstSetUpTest, TheSecondStartGoesOnWhileTheFirstsClosingBoxIsOpen)
{
    QTemporaryDir meeting;
    PairStart first(meeting.path(), u"box"_s);
    ASSERT_TRUE(cameTo(meeting.path(), u"first-in-box"_s));
    PairStart second(meeting.path(), u"second"_s);
    const QString secondSaid = second.ended();
    SCOPED_TRACE(secondSaid.toStdString());
    // The set-up was finished before the box came up: the second finds it and says nothing.
    EXPECT_TRUE(secondSaid.contains(u"ENDED %1\n"_s.arg(int(LoadResult::Connected))));
    EXPECT_FALSE(secondSaid.contains(u"WAITED"_s));
    EXPECT_FALSE(secondSaid.contains(u"SAID"_s));
    const QString firstSaid = first.ended();
    EXPECT_TRUE(firstSaid.contains(u"SAID Programınız Kullanıma Hazırdır.\n"_s)) << firstSaid.toStdString();
}

// A workstation whose settings name the server, as the first start wrote them, comes second: its
// wait says at once who sets the server up, and when the first is killed in the middle of its work
// the second finishes the set-up.
TEST_F(FirstSetUpTest, TheSecondSaysItWaitsAndFinishesWhenTheFirstIsKilled)
{
    QTemporaryDir meeting;
    PairStart first(meeting.path(), u"work"_s);
    ASSERT_TRUE(cameTo(meeting.path(), u"first-working"_s));
    ASSERT_FALSE(setting(u"Server1"_s).isEmpty());
    PairStart second(meeting.path(), u"second"_s);
    ASSERT_TRUE(cameTo(meeting.path(), u"second-waiting"_s));
    const qint64 firstPid = first.process.processId();
    first.process.kill();
    ASSERT_TRUE(first.process.waitForFinished(30000));
    const QString said = second.ended();
    SCOPED_TRACE(said.toStdString());
    const QString waited = said.section(u"WAITED "_s, 1).section(u'\n', 0, 0);
    if (test::testingPostgres()) {
        EXPECT_TRUE(waited.startsWith(
            u"Sunucuda programın ilk kurulumunu şu anda başka bir iş istasyonu yapıyor: "_s))
            << waited.toStdString();
        EXPECT_TRUE(waited.contains(u" (127.0.0.1 adresinden"_s)
                    || waited.contains(u"kendi bilgisayarından"_s));
    } else {
        EXPECT_TRUE(waited.startsWith(u"Programın ilk kurulumunu şu anda bu bilgisayarda programın başka bir "
                                      "penceresi (işlem numarası %1) yapıyor."_s.arg(firstPid)))
            << waited.toStdString();
    }
    EXPECT_TRUE(said.contains(u"ENDED %1\n"_s.arg(int(LoadResult::Connected))));
    EXPECT_TRUE(said.contains(u"SAID Programınız Kullanıma Hazırdır.\n"_s));
    EXPECT_EQ(startAgain(), LoadResult::Connected);
    EXPECT_EQ(dialogs->texts(), QStringList {});
    EXPECT_EQ(loginFirmList(session().masterConnection, {}).codes, QStringList {u"1"_s});
}

// A wait for another set-up says at once what it waits for, and ends as soon as the other lets go;
// one that ends unfinished, or that the user gives up, says why without the driver's words: the
// holder, and on PostgreSQL the administrator's line that ends a holder that is gone, which run as
// given lets the next start in. A folder on this computer never speaks of another computer.
TEST_F(FirstSetUpTest, TheWaitForAnotherSetUpIsSaidAndItsEndNamesTheHolder)
{
    const bool pg = test::testingPostgres();
    const QString program = QCoreApplication::applicationName();
    {
        SetUpLock first(server);
        ASSERT_TRUE(first.refusal().isEmpty());
        QStringList told;
        services->waitUntil = [&](const QString &text, const std::function<bool()> &done, int) {
            told << text;
            EXPECT_FALSE(done());
            first.release();
            return askUntilDone(done);
        };
        const SetUpLock second(server);
        EXPECT_EQ(second.refusal(), QString());
        ASSERT_EQ(told.size(), 1);
        if (pg)
            EXPECT_TRUE(told[0].contains(u"başka bir iş istasyonu yapıyor: "_s + program))
                << told[0].toStdString();
        else
            EXPECT_TRUE(told[0].contains(u"programın başka bir penceresi (işlem numarası %1) yapıyor"_s.arg(
                QCoreApplication::applicationPid())))
                << told[0].toStdString();
    }

    const struct
    {
        WaitEnd end;
        QString said;
    } ends[] = {
        {WaitEnd::TimedOut,
         pg ? u"Sunucuda programın ilk kurulumunu başka bir iş istasyonu yapıyor ve 5 dakikadır bitmedi: "_s
            : u"Programın ilk kurulumunu bu bilgisayarda programın başka bir penceresi (işlem "
              "numarası %1) yapıyor ve 5 dakikadır bitmedi."_s.arg(QCoreApplication::applicationPid())},
        {WaitEnd::GaveUp, u"İlk kurulumun bitmesi beklenmedi."_s},
    };
    for (const auto &e : ends) {
        SCOPED_TRACE(e.said.toStdString());
        SetUpLock first(server);
        ASSERT_TRUE(first.refusal().isEmpty());
        services->waitUntil = [&](const QString &, const std::function<bool()> &, int) { return e.end; };
        const SetUpLock second(server);
        const QString refusal = second.refusal();
        EXPECT_TRUE(refusal.startsWith(e.said)) << refusal.toStdString();
        for (const QString &driver : {u"55P03"_s, u"QPSQL"_s, u"lock timeout"_s, u"başka bir bilgisayar"_s})
            EXPECT_FALSE(refusal.contains(driver)) << driver.toStdString();
        if (!pg || e.end != WaitEnd::TimedOut)
            continue;
        EXPECT_TRUE(refusal.contains(u"başka bir iş istasyonu yapıyor ve 5 dakikadır bitmedi: "_s + program));
        // The holder's session ended by the line given, the next start goes on.
        const QString line = refusal.section(u'\n', -1);
        ASSERT_TRUE(line.contains(u"pg_terminate_backend("_s)) << refusal.toStdString();
        const test::ShellRun ended = test::runInBash(line);
        ASSERT_TRUE(ended.ok) << line.toStdString() << "\n" << ended.errors.toStdString();
        services->waitUntil
            = [](const QString &, const std::function<bool()> &done, int) { return askUntilDone(done); };
        EXPECT_EQ(SetUpLock(server).refusal(), QString());
    }
}

// What a start stopped by a power cut leaves (an empty lock file), or a folder copied from another
// computer (a lock file written there), holds nobody: the first start goes on at once.
TEST_F(FirstSetUpTest, ALockFileNobodyHoldsLetsTheFirstStartGoOnAtOnce)
{
    if (test::testingPostgres())
        GTEST_SKIP() << "the lock file is SQLite's";
    for (const QByteArray &left : {QByteArray(), QByteArray("4242\nBASKAPC\nZepo\n")}) {
        SCOPED_TRACE(left.toStdString());
        resetLoginState();
        setting(u"Server1"_s, QString());
        for (const QString &name : {masterDatabaseName(), firmDatabaseName(u"1"_s)})
            ServerAdmin::create(server.engine)->dropDatabase(server, name, nullptr);
        dialogs->entries.clear();
        QDir().mkpath(server.sqliteDir());
        QFile file(QDir(server.sqliteDir()).filePath(masterDatabaseName() + u".kurulum.lock"_s));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(left);
        file.close();
        services->waitUntil = [](const QString &text, const std::function<bool()> &, int) {
            ADD_FAILURE() << "waited: " << text.toStdString();
            return WaitEnd::GaveUp;
        };
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        EXPECT_TRUE(dialogs->said(u"Programınız Kullanıma Hazırdır."_s))
            << dialogs->texts().join(u" | "_s).toStdString();
    }
}

// A table another session holds keeps the start, the firm box, the login window and the table
// update waiting no longer than their bound: each then says which table is held, by whom, and to
// try again when that ends. On SQLite the readers go on beside a writer; the update's writes wait
// for it and name the database it holds.
TEST_F(FirstSetUpTest, ATableAnotherSessionHoldsIsWaitedForABoundedTimeAndNamed)
{
    const bool pg = test::testingPostgres();
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    setting(u"Kilit_Bekleme"_s, u"0.3"_s);
    const QString master = masterDatabaseName(), firm = firmDatabaseName(u"1"_s);
    QString listRefused; // the firm list's reason, which the login window says
    const auto loggedInTo
        = [&](LoginSession &login) { return login.enterFirm(u"1"_s) == FirmChoice::Accepted; };
    const struct
    {
        const char *step;
        QString database, table;
        bool readOnly; // SQLite lets it go on beside the holder
        std::function<bool()> run; // whether it went through
    } steps[] = {
        {"the start and its firm list", master, u"firma"_s, true,
         [&] {
             const bool started = startAgain() == LoadResult::Connected;
             listRefused = loginFirmList(session().masterConnection, {}).error;
             return started && listRefused.isEmpty();
         }},
        {"the firm box", master, u"firma"_s, true,
         [&] {
             LoginSession login(session());
             return loggedInTo(login);
         }},
        {"the password", master, u"kliste"_s, true,
         [&] {
             LoginSession login(session());
             const bool firmIn = loggedInTo(login);
             const LoginSession::UserResult user = login.enterUserCode(u"1"_s, u"1"_s);
             return firmIn && user.step == LoginSession::UserStep::Accepted;
         }},
        {"F2", firm, u"stok"_s, false, [&] { return UpgradeSchema(session(), QString()); }},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        ASSERT_EQ(startAgain(), LoadResult::Connected);
        dialogs->entries.clear();
        const Database holder = Database::open(server, step.database, nullptr, Database::For::Update);
        ASSERT_TRUE(holder.begin());
        ASSERT_TRUE(holder
                        .exec(pg ? u"LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE"_s.arg(step.table)
                                 : u"DELETE FROM %1 WHERE 1 = 0"_s.arg(step.table))
                        .ok);
        const int holderPid = pg ? holder.scalar(u"SELECT pg_backend_pid()"_s).toInt() : 0;
        QElapsedTimer took;
        took.start();
        bool through;
        {
            const test::ExpectedSqlFailures held;
            through = step.run();
        }
        const qint64 waited = took.elapsed();
        holder.rollback();
        const QString said = dialogs->texts().join(u'\n') + u'\n' + std::exchange(listRefused, QString());
        if (!pg && step.readOnly) {
            EXPECT_TRUE(through) << said.toStdString();
            continue;
        }
        EXPECT_FALSE(through);
        EXPECT_LT(waited, 20000);
        if (pg)
            EXPECT_TRUE(
                said.contains(u"%1 tablosu başka bir oturumun kilidinde ve 0,3 saniye beklendiği hâlde "
                              "bırakılmadı. Kilidi tutan:\n%1 tablosu: %2 ("_s.arg(
                                  step.table, QCoreApplication::applicationName() + u' ' + computerName()))
                && said.contains(u"oturum %1, "_s.arg(holderPid))
                && said.contains(u"O iş bitince yeniden deneyin."_s))
                << said.toStdString();
        else
            // The holder is this test's own process, as the system names it.
            EXPECT_TRUE(
                said.contains(u"%1 veritabanını bu bilgisayarda başka bir program (%2, işlem numarası %3) "
                              u"en geç "_s
                                  .arg(step.database,
                                       QFileInfo(QCoreApplication::applicationFilePath()).fileName().left(15))
                                  .arg(QCoreApplication::applicationPid()))
                && said.contains(
                    u" saatinden beri yazmak için tutuyor ve 0,3 saniye beklendiği hâlde bırakmadı. "
                    "O iş bitince yeniden deneyin."_s))
                << said.toStdString();
        for (const QString &driver : {u"55P03"_s, u"QPSQL"_s, u"lock timeout"_s, u"database is locked"_s})
            EXPECT_FALSE(said.contains(driver)) << driver.toStdString();
        // Once the holder has let go the same step goes through.
        dialogs->entries.clear();
        EXPECT_TRUE(step.run()) << dialogs->texts().join(u" | "_s).toStdString();
    }
    // The firm's own work after the login, its postings, waits for the others as long as they hold.
    LoginSession login(session());
    ASSERT_EQ(login.enterFirm(u"1"_s), FirmChoice::Accepted);
    EXPECT_EQ(session().firmConnection.lockWait(), std::nullopt);
    EXPECT_EQ(session().sharedConnection.lockWait(), std::nullopt);
}

// A start that finds the set-up unfinished says so before it finishes it: while that box waits for
// its user no other workstation is kept waiting, and the work after it is done under the lock again.
TEST_F(FirstSetUpTest, TheBoxBeforeFinishingASetUpKeepsNobodyWaiting)
{
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    ASSERT_TRUE(session().masterConnection.exec(u"DELETE FROM kurulum"_s).ok);
    resetLoginState();
    auto boxes = std::make_unique<HeldBoxes>();
    HeldBoxes &said = *boxes;
    std::unique_ptr<Dialogs> previous = Dialogs::install(std::move(boxes));
    services->waitUntil = [](const QString &text, const std::function<bool()> &, int) {
        ADD_FAILURE() << "waited: " << text.toStdString();
        return WaitEnd::GaveUp;
    };
    bool othersGotIn = false;
    said.heard = [&](const QString &text) {
        if (text.contains(u"yarım kalmış"_s)) {
            const SetUpLock other(server);
            othersGotIn = other.refusal().isEmpty();
        }
    };
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_TRUE(othersGotIn);
    EXPECT_TRUE(said.said(u"Programınız Kullanıma Hazırdır."_s)) << said.texts().join(u" | "_s).toStdString();
    Dialogs::install(std::move(previous));
}

// Each row a server left as administrators leave one, then the start, the firm box or the table
// update: refused naming what and why with every database as it was, or opened. What the start
// decides comes from one look at every database named as the program's, and what it could not look
// at is never taken for nothing there.
TEST_F(FirstSetUpTest, TheStartTheFirmBoxAndTheUpdateDecideFromOneLookAtTheServer)
{
    const bool pg = test::testingPostgres();
    // On PostgreSQL the program logs in as a role of its own, which the server's own databases may
    // refuse; the superuser sets the scene.
    std::optional<test::OwnRole> role;
    if (pg)
        role.emplace(u"_bakis"_s, u"CREATEDB"_s);
    const ServerSpec target = pg ? role->server() : server;
    const auto dialect = Dialect::create(server.engine);
    const auto admin = ServerAdmin::create(server.engine);
    const QString master = masterDatabaseName(), one = firmDatabaseName(u"1"_s),
                  two = firmDatabaseName(u"2"_s), moved = u"y"_s + master, twoKept = two + u"_eski"_s,
                  other = master + u"demo"_s, otherOne = other + u"1"_s;
    const QStringList databases {master, one, two, twoKept, moved, other, otherOne};
    for (const QString &name : {two, twoKept, moved, other, otherOne})
        dropLater(name);
    QTemporaryDir kept;
    const auto superuser = [&](const QString &sql, const QString &database) {
        const ExecResult done = role->asSuperuser(sql, database);
        EXPECT_TRUE(done.ok) << sql.toStdString() << ": " << done.error.toStdString();
    };
    const auto sqlite = [&](const QString &name, const QString &sql) {
        ASSERT_TRUE(Database::open(server, name, nullptr, Database::For::Update).exec(sql).ok)
            << sql.toStdString();
    };
    // `beforeSecond` runs once firm 1 is made, before firm 2.
    const auto install = [&](bool secondFirm, const std::function<void()> &beforeSecond = {}) {
        if (pg)
            logInAs(*role);
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
            << dialogs->texts().join(u" | "_s).toStdString();
        if (beforeSecond)
            beforeSecond();
        if (secondFirm) {
            ASSERT_TRUE(sqldbyarat(u"2"_s, target, false));
            addFirm(u"2"_s);
            // Updated as F2 leaves it, so that a refused F2 is seen to change nothing.
            ASSERT_TRUE(UpgradeSchema(session(), QString()));
        }
        resetLoginState();
        closeAllConnections();
    };
    const auto rename = [&](const QString &from, const QString &to) {
        if (pg)
            superuser(u"ALTER DATABASE %1 RENAME TO %2"_s.arg(Dialect::quote(from), Dialect::quote(to)),
                      u"postgres"_s);
        else
            ASSERT_TRUE(QFile::rename(server.sqliteFile(from), server.sqliteFile(to)));
    };
    // An empty database in `name`'s place: made to restore into, or a 0-byte file.
    const auto emptyIn = [&](const QString &name) {
        if (pg) {
            superuser(
                u"CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"_s
                    .arg(Dialect::quote(name), Dialect::quote(role->name())),
                u"postgres"_s);
            return;
        }
        QFile file(server.sqliteFile(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    const auto masterEmptied = [&] {
        rename(master, moved);
        emptyIn(master);
    };
    // The server's own databases refused to the program's role alone.
    const auto closedToTheRole = [&](const QStringList &names) {
        for (const QString &name : names)
            superuser(u"ALTER ROLE %1 IN DATABASE %2 SET session_preload_libraries = 'zepo_yok'"_s.arg(
                          Dialect::quote(role->name()), name),
                      u"postgres"_s);
    };
    // Another program's table named as the firm register.
    const auto othersFirma = [&](const QString &name) {
        if (pg)
            superuser(
                u"CREATE SCHEMA rapor; CREATE TABLE rapor.firma (kod text, ad text); INSERT INTO rapor.firma "
                "VALUES ('1', 'Akın Gıda')"_s,
                name);
        else
            sqlite(name, u"CREATE TABLE Firma (kod text, ad text)"_s);
    };
    // Every table of the master without its rows, as a restore of its schema alone leaves it.
    const auto masterRowsGone = [&] {
        for (const QString &table : schema::masterCreationOrder() + QStringList {u"efatura_kodlar"_s}) {
            if (pg)
                superuser(u"DELETE FROM public.%1"_s.arg(table), master);
            else
                sqlite(master, u"DELETE FROM %1"_s.arg(table));
        }
    };
    const auto masterWithFirmaAlone = [&] {
        for (const QString &table : schema::masterCreationOrder() + QStringList {u"efatura_kodlar"_s}) {
            if (table == u"firma"_s)
                continue;
            if (pg)
                superuser(u"DROP TABLE public.%1"_s.arg(table), master);
            else
                sqlite(master, u"DROP TABLE %1"_s.arg(table));
        }
    };
    const auto dropped
        = [&](const QString &name) { ASSERT_TRUE(admin->dropDatabase(server, name, nullptr)); };
    // A restore of the master stopped before the rows of `table`: pg_restore run from a dump of it
    // with that table's rows left out, into an empty database made for it.
    const auto restoreStoppedBefore = [&](const QString &table) {
        const QString dump = QDir(QDir::tempPath()).filePath(u"%1.dump"_s.arg(master));
        const QString list = dump + u".list"_s;
        const ServerSpec su = test::superuserServer();
        const QString connect = u"-h %1 -p %2 -U %3"_s.arg(su.host).arg(su.port).arg(su.user);
        const test::ShellRun dumped = test::runInBash(
            u"PGPASSWORD='%1' pg_dump %2 -Fc -f '%3' '%4'"_s.arg(su.password, connect, dump, master));
        ASSERT_TRUE(dumped.ok) << dumped.errors.toStdString();
        closeAllConnections();
        dropped(master);
        emptyIn(master);
        const test::ShellRun restored = test::runInBash(
            u"pg_restore -l '%1' | grep -v 'TABLE DATA public %2 ' > '%3' && PGPASSWORD='%4' pg_restore %5 "
            "--no-owner --role='%6' -L '%3' -d '%7' '%1'"_s.arg(dump, table, list, su.password, connect,
                                                                role->name(), master));
        ASSERT_TRUE(restored.ok) << restored.errors.toStdString();
        QFile::remove(dump);
        QFile::remove(list);
    };
    // Another program's firm register where the queries look, alone in a master made for it.
    const auto othersMaster = [&] {
        dropped(master);
        emptyIn(master);
        if (pg)
            superuser(
                u"CREATE TABLE public.firma (kod text, ad text); INSERT INTO public.firma VALUES ('1', 'Akın "
                "Gıda')"_s,
                master);
        else
            sqlite(master, u"CREATE TABLE firma (kod text, ad text)"_s);
    };
    // A file whose first page a copy or a power cut cut short.
    const auto damaged = [&](const QString &name) {
        QFile file(server.sqliteFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.write(QByteArray(100, 'x'));
    };
    // A firm's file whose pages behind its whole header a copy or a disk left zeroed.
    const auto zeroedBehindHeader = [&](const QString &name) {
        QFile file(server.sqliteFile(name));
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.seek(100));
        file.write(QByteArray(file.size() - 100, '\0'));
    };
    // A session of another program holding a lock on `table` of firm 1 while the start looks.
    Database holder;
    std::optional<Transaction> held;
    const auto lockHeld = [&](const QString &table) {
        holder = Database::open(test::superuserServer(), one, nullptr, Database::For::Update);
        held.emplace(holder);
        ASSERT_TRUE(held->isActive());
        ASSERT_TRUE(holder.exec(u"LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE"_s.arg(table)).ok);
    };
    // The server's own tools as its superuser.
    const auto tool = [&](const QString &program, const QStringList &args) {
        const ServerSpec su = test::superuserServer();
        QProcess run;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PGPASSWORD"_s, su.password);
        run.setProcessEnvironment(env);
        run.start(program,
                  QStringList {u"-h"_s, su.host, u"-p"_s, QString::number(su.port), u"-U"_s, su.user} + args);
        ASSERT_TRUE(run.waitForFinished(120000));
        EXPECT_EQ(run.exitCode(), 0) << program.toStdString() << ": "
                                     << run.readAllStandardError().toStdString();
    };
    // `name`'s backup as the program's backup makes it: pg_dump's custom format, or SQLite's own copy.
    const auto backUp = [&](const QString &name) {
        const QString file = kept.filePath(name + u".yedek"_s);
        QFile::remove(file);
        if (pg)
            tool(u"pg_dump"_s, {u"-Fc"_s, u"-f"_s, file, u"-d"_s, name});
        else
            EXPECT_TRUE(Database::open(server, name, nullptr, Database::For::Update)
                            .exec(u"VACUUM INTO ?"_s, {file})
                            .ok);
        return file;
    };
    // `backup` restored into `name`, made empty for it: pg_restore, or the file put in place as the
    // advice says, the old one's journal removed first.
    const auto restoreInto = [&](const QString &backup, const QString &name) {
        if (pg) {
            emptyIn(name);
            tool(u"pg_restore"_s, {u"-d"_s, name, backup});
            return;
        }
        for (const QString &ending : {u""_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(server.sqliteFile(name) + ending);
        ASSERT_TRUE(QFile::copy(backup, server.sqliteFile(name)));
    };
    const auto dropDatabase = [&](const QString &name) {
        closeAllConnections();
        ASSERT_TRUE(admin->dropDatabase(server, name, nullptr));
    };
    // Firm 2's restore stopped once its tables were made and `tables` loaded, firm 2 kept aside.
    const auto restoreStopped = [&](const QStringList &tables) {
        install(true);
        const QString backup = backUp(two);
        rename(two, twoKept);
        emptyIn(two);
        tool(u"pg_restore"_s, {u"--section=pre-data"_s, u"-d"_s, two, backup});
        QStringList loaded {u"--data-only"_s, u"-d"_s, two, backup};
        for (const QString &table : tables)
            loaded << u"-t"_s << table;
        tool(u"pg_restore"_s, loaded);
    };
    // A text file in firm 2's place.
    const auto textInTwosPlace = [&] {
        install(true);
        dropDatabase(two);
        QFile text(server.sqliteFile(two));
        ASSERT_TRUE(text.open(QIODevice::WriteOnly));
        text.write("Firma listesi\n2;Akın Gıda\n");
    };
    // Every database of the scene with what it holds; a 0-byte file as such, never opened, with the
    // journal beside it.
    const auto onServer = [&] {
        QStringList out;
        for (const QString &name : databases) {
            if (!admin->databaseExists(server, name))
                continue;
            out << name;
            // The start's own connection to the master writes SQLite's header into an empty file: no
            // table, no row. A firm's empty file is never opened.
            if (!pg && QFileInfo(server.sqliteFile(name)).size() == 0) {
                out << (name == master ? u"boş"_s : u"0 bayt"_s);
                QFile journal(server.sqliteFile(name) + u"-wal"_s);
                if (journal.open(QIODevice::ReadOnly))
                    out << u"-wal "_s + QString::fromLatin1(journal.readAll().toHex());
            } else if (!pg && name == master && dialect->tables(Database::open(server, name)).isEmpty())
                out << u"boş"_s;
            else
                out << installation(Database::open(server, name, nullptr, Database::For::Update));
        }
        return out;
    };
    enum class Act { Start, FirmBox, Update };
    const QString emptyNamed
        = u"boş: programın tablolarından hiçbiri içinde yok, ama firma veritabanları var: "_s;
    const auto files = [&](QStringList names) {
        if (!pg)
            for (QString &name : names)
                name += u".sqlite"_s;
        return names.join(u", "_s);
    };
    const struct
    {
        const char *what;
        std::function<void()> leave;
        Act act;
        QStringList says; // each part of what is told; none where it opens
        bool pgOnly = false;
        QString locked = {}; // a table of firm 1 another session holds locked meanwhile
        bool sqliteOnly = false;
        bool unchanged = false; // opened, every database as it was
        bool failing = false; // statements fail on what is there, as they are meant to
        QStringList never = {}; // what is not told
    } cases[] = {
        {"the server's own database closed to the role, the master empty",
         [&] {
             install(true);
             masterEmptied();
             closedToTheRole({u"postgres"_s});
         },
         Act::Start,
         {emptyNamed + files({one, two}) + u"."_s},
         true},
        {"the server's own database and template closed to the role, the master empty",
         [&] {
             install(true);
             masterEmptied();
             closedToTheRole({u"postgres"_s, u"template1"_s});
         },
         Act::Start,
         {emptyNamed + files({one, two}) + u"."_s},
         true},
        {"the server's own database closed to the role, the master missing",
         [&] {
             install(true);
             rename(master, moved);
             closedToTheRole({u"postgres"_s});
         },
         // Without the master the server is reached through its own database alone: that refusal is told.
         Act::Start,
         {u"postgres veritabanına bağlanmayı reddetti"_s},
         true},
        {"another program's firm register in every firm, the master empty",
         [&] {
             install(true);
             masterEmptied();
             othersFirma(one);
             othersFirma(two);
         },
         Act::Start,
         {emptyNamed + files({one, two}) + u"."_s}},
        {"another program's firm register in firm 2, the master missing",
         [&] {
             install(true);
             rename(master, moved);
             othersFirma(two);
         },
         Act::Start,
         {u"yok, ama firma veritabanları var: %1."_s.arg(files({one, two}))}},
        {"a master restored without its rows",
         [&] {
             install(true);
             masterRowsGone();
         },
         Act::Start,
         {u"eksik: firma tablosu boş, kliste tablosu boş."_s, u"Hiçbir şey oluşturulmadı."_s}},
        {"a master restored without its rows, updated",
         [&] {
             install(true);
             masterRowsGone();
         },
         Act::Update,
         {u"Tablo Güncellemesi Yapılamadı!"_s, u"eksik: firma tablosu boş, kliste tablosu boş."_s}},
        {"a master with its register alone",
         [&] {
             install(true);
             masterWithFirmaAlone();
         },
         Act::Start,
         {u"eksik: kliste tablosu yok."_s, u"Firma veritabanları var: %1."_s.arg(files({one, two}))}},
        {"a master with its register alone, updated",
         [&] {
             install(true);
             masterWithFirmaAlone();
         },
         Act::Update,
         {u"eksik: kliste tablosu yok."_s}},
        {"a listed firm's database emptied to restore into, at the firm box",
         [&] {
             install(true);
             rename(two, twoKept);
             emptyIn(two);
         },
         Act::FirmBox,
         {u"2 Firmasının veritabanı (%1) boş"_s.arg(files({two})),
          u"saklanmış veritabanı var: %1."_s.arg(files({twoKept}))}},
        {"a listed firm's file zeroed behind its whole header, at the firm box",
         [&] {
             install(true);
             zeroedBehindHeader(two);
         },
         Act::FirmBox,
         {u"%1 dosyası hasarlı"_s.arg(QDir::toNativeSeparators(server.sqliteFile(two))),
          u"adını değiştirerek (örneğin %1-hasarli.sqlite"_s.arg(two)},
         false,
         {},
         true},
        {"a listed firm's file zeroed behind its whole header, updated",
         [&] {
             install(true);
             zeroedBehindHeader(two);
         },
         Act::Update,
         {u"Tablo Güncellemesi Tamamlanamadı! Güncellenemeyenler:\n2 Firması: %1 dosyası hasarlı"_s.arg(
              QDir::toNativeSeparators(server.sqliteFile(two))),
          u"adını değiştirerek (örneğin %1-hasarli.sqlite"_s.arg(two)},
         false,
         {},
         true,
         false,
         false,
         {u"malformed"_s, u"oluşturulamadı"_s}},
        {"a listed firm's database emptied to restore into, updated",
         [&] {
             install(true);
             rename(two, twoKept);
             emptyIn(two);
         },
         Act::Update,
         {u"2 Firmasında Tablo Güncelleme Yapılamadı!\n2 Firmasının veritabanı (%1) boş"_s.arg(files({two})),
          u"Tablo Güncellemesi Tamamlanamadı!"_s}},
        {"firm 1 with a counter past its start, the master empty",
         [&] {
             install(false);
             if (pg)
                 superuser(u"UPDATE public.kno SET mhkno = 501"_s, one);
             else
                 sqlite(one, u"UPDATE kno SET mhkno = 501"_s);
             masterEmptied();
         },
         Act::Start,
         {emptyNamed + files({one}) + u"."_s}},
        {"firm 1's table held by another session's lock, the master empty",
         [&] {
             install(false);
             masterEmptied();
         },
         Act::Start,
         {firmDatabaseName(u"1"_s)
          + u" veritabanında stok tablosu başka bir oturumun kilidinde ve 10 saniye "
            u"beklendiği hâlde bırakılmadı."_s},
         true,
         u"public.stok"_s},
        {"a restore of the master stopped before the users' rows, firm 1 not restored yet",
         [&] {
             install(true);
             restoreStoppedBefore(u"kliste"_s);
             dropped(one);
         },
         Act::Start,
         {u"eksik: kliste tablosu boş."_s},
         true},
        {"a restore of the master stopped before the register's rows, firm 1 not restored yet",
         [&] {
             install(true);
             restoreStoppedBefore(u"firma"_s);
             dropped(one);
         },
         Act::Start,
         {u"eksik: firma tablosu boş."_s},
         true},
        {"an empty master alone, made to restore into",
         [&] {
             install(false);
             dropped(one);
             dropped(master);
             emptyIn(master);
         },
         Act::Start,
         {u"boş: programın tablolarından hiçbiri içinde yok ve yanında firma veritabanı yok."_s,
          pg ? u"DROP DATABASE"_s : u"dosyasını silin"_s}},
        {"another program's firm register alone in the master",
         [&] {
             install(false);
             dropped(one);
             othersMaster();
         },
         Act::Start,
         {u"başka bir programın düzeninde tablolar var"_s, u"İçinde hiçbir şey oluşturulmadı."_s}},
        {"a firm's file with a damaged first page, the master empty",
         [&] {
             install(true);
             masterEmptied();
             damaged(two);
         },
         Act::Start,
         {u"veritabanlarına bakılamadı"_s, u"%1: dosya hasarlı"_s.arg(files({two})),
          u"adını değiştirerek (örneğin %1-hasarli.sqlite) saklayın"_s.arg(two)},
         false,
         {},
         true,
         false,
         true},
        {"a text file in the master's place alone",
         [&] {
             install(false);
             dropped(one);
             dropped(master);
             QFile file(server.sqliteFile(master));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("Bu bir not dosyasıdır, veritabanı değil.\n");
         },
         Act::Start,
         {u"%1 dosyası bir SQLite veritabanı değil"_s.arg(
              QDir::toNativeSeparators(server.sqliteFile(master))),
          u"dosya hasarlı"_s, u"adını değiştirerek (örneğin %1-hasarli.sqlite) saklayın"_s.arg(master)},
         false,
         {},
         true,
         false,
         true},
        {"a firm's catalogue the role may not read, the master empty",
         [&] {
             install(true);
             masterEmptied();
             superuser(u"REVOKE SELECT ON pg_catalog.pg_attribute FROM PUBLIC"_s, two);
         },
         Act::Start,
         {u"veritabanlarına bakılamadı"_s, two + u": içindekiler okunamadı: permission denied for table"_s},
         true,
         {},
         false,
         false,
         true},
        {"a master table the role may not read",
         [&] {
             install(true);
             superuser(u"REVOKE SELECT ON public.kliste FROM %1"_s.arg(Dialect::quote(role->name())), master);
         },
         Act::Start,
         {u"kliste tablosunu programın kullanıcısı (%1) okuyamıyor"_s.arg(role->name()),
          u"GRANT SELECT, INSERT, UPDATE, DELETE ON \"public\".\"kliste\" TO %1;"_s.arg(
              Dialect::quote(role->name()))},
         true,
         {},
         false,
         false,
         true},
        {"a one-firm shop's folder under a program folder set up again, firm 1's file emptied",
         [&] {
             install(false);
             setting(u"Server1"_s, QString());
             QFile file(server.sqliteFile(one));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
         },
         Act::Start,
         {},
         false,
         {},
         true,
         true},
        {"another program's table in firm 1 held by a lock, the master empty",
         [&] {
             install(false);
             dropped(master);
             emptyIn(master);
             superuser(u"CREATE SCHEMA rapor; CREATE TABLE rapor.stok (kod text, kalan numeric)"_s, one);
         },
         Act::Start,
         {},
         true,
         u"rapor.stok"_s},
        {"the master's backup restored into firm 2's database kept aside, at the firm box",
         [&] {
             install(true);
             rename(two, twoKept);
             restoreInto(backUp(master), two);
         },
         Act::FirmBox,
         {u"2 Firmasının veritabanı (%1) firmanın değil: içinde ana veritabanının tabloları"_s.arg(
              files({two})),
          u"Firmanın tablolarını tutan başka adla saklanmış veritabanı var: %1."_s.arg(files({twoKept}))}},
        {"the master's file copied under firm 2's name, updated",
         [&] {
             install(true);
             dropDatabase(two);
             restoreInto(backUp(master), two);
         },
         Act::Update,
         {u"2 Firmasında Tablo Güncelleme Yapılamadı!\n2 Firmasının veritabanı (%1) firmanın değil"_s.arg(
              files({two})),
          u"Tablo Güncellemesi Tamamlanamadı! Güncellenemeyenler:\n2 Firması: veritabanında ana "
          u"veritabanının "
          "tabloları var"_s}},
        {"a firm's restore stopped after its tables and part of its rows, at the firm box",
         [&] {
             restoreStopped({u"musteri"_s, u"stok"_s});
         },
         Act::FirmBox,
         // The keys the restore makes last are missing: no row is looked at.
         {u"2 Firmasının veritabanında (%1) firmanın tabloları var, ama program onları oluştururken "
          "yaptığı anahtarların ve dizinlerin hiçbiri yok"_s.arg(two)},
         true},
        {"a firm's restore stopped after its tables and part of its rows, updated",
         [&] { restoreStopped({u"musteri"_s}); },
         Act::Update,
         {u"2 Firmasında Tablo Güncelleme Yapılamadı!\n2 Firmasının veritabanında (%1) firmanın tabloları var"_s
              .arg(two),
          u"2 Firması: veritabanına geri yükleme bitmemiş"_s},
         true},
        {"the master restored from a backup older than firm 2, updated",
         [&] {
             QString backup;
             install(true, [&] { backup = backUp(master); });
             dropDatabase(master);
             restoreInto(backup, master);
         },
         Act::Update,
         {u"Firmaların kayıtlarını tutan, ama ana veritabanının firma listesinde (firma) olmayan "
          u"veritabanları "
          "var: %1. Ana veritabanı bu firmalardan daha eski bir yedekten geri yüklenmiş olabilir"_s.arg(
              files({two})),
          u"hiçbir veritabanında hiçbir şey değiştirilmedi"_s}},
        {"a 0-byte master with its journal beside it",
         [&] {
             install(true);
             const QString file = server.sqliteFile(master);
             {
                 // Commits in the journal, the file emptied: what a lost file leaves.
                 const Database open = Database::open(server, master, nullptr, Database::For::Update);
                 ASSERT_TRUE(open.exec(u"UPDATE firma SET firisim = 'Son Ad' WHERE firkod = '2'"_s).ok);
                 for (const QString &ending : {u"-wal"_s, u"-shm"_s})
                     ASSERT_TRUE(QFile::copy(file + ending, kept.filePath(u"kayip"_s + ending)));
             }
             closeAllConnections();
             ASSERT_TRUE(QFile::resize(file, 0));
             for (const QString &ending : {u"-wal"_s, u"-shm"_s})
                 ASSERT_TRUE(QFile::copy(kept.filePath(u"kayip"_s + ending), file + ending));
         },
         Act::Start,
         {u"%1 dosyası boş (0 bayt), ama yanında %1-wal var"_s.arg(
              QDir::toNativeSeparators(server.sqliteFile(master))),
          u"dosyalarını silmeyin"_s},
         false,
         {},
         true,
         false,
         false,
         {u"Veriyolu Bulunamadı"_s}},
        {"another installation whose prefix begins with this one's, the master empty",
         [&] {
             install(true);
             if (pg) {
                 superuser(
                     u"CREATE DATABASE %1 TEMPLATE %2"_s.arg(Dialect::quote(other), Dialect::quote(master)),
                     u"postgres"_s);
                 superuser(
                     u"CREATE DATABASE %1 TEMPLATE %2"_s.arg(Dialect::quote(otherOne), Dialect::quote(one)),
                     u"postgres"_s);
             } else {
                 ASSERT_TRUE(QFile::copy(server.sqliteFile(master), server.sqliteFile(other)));
                 ASSERT_TRUE(QFile::copy(server.sqliteFile(one), server.sqliteFile(otherOne)));
             }
             // Made before the marks: the other installation is told by its register and names.
             if (pg) {
                 superuser(u"DROP TABLE kurulum_kimligi"_s, other);
                 superuser(u"DROP TABLE firma_kimligi"_s, otherOne);
             } else {
                 sqlite(other, u"DROP TABLE kurulum_kimligi"_s);
                 sqlite(otherOne, u"DROP TABLE firma_kimligi"_s);
             }
             masterEmptied();
         },
         Act::Start,
         {emptyNamed + files({one, two}) + u"."_s},
         false,
         {},
         false,
         false,
         false,
         {other}},
        {"a text file in firm 2's place, at the firm box",
         textInTwosPlace,
         Act::FirmBox,
         {u"%1 dosyası bir SQLite veritabanı değil"_s.arg(QDir::toNativeSeparators(server.sqliteFile(two)))},
         false,
         {},
         true,
         false,
         false,
         {u"boş"_s}},
        {"a text file in firm 2's place, updated",
         textInTwosPlace,
         Act::Update,
         {u"2 Firmasında Tablo Güncelleme Yapılamadı!\n%1 dosyası bir SQLite veritabanı değil"_s.arg(
             QDir::toNativeSeparators(server.sqliteFile(two)))},
         false,
         {},
         true,
         false,
         false,
         {u"boş"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.pgOnly && !pg) || (c.sqliteOnly && pg))
            continue;
        c.leave();
        if (HasFatalFailure())
            return;
        std::optional<test::ExpectedSqlFailures> failing;
        if (c.failing)
            failing.emplace();
        resetLoginState();
        closeAllConnections();
        const QStringList before = c.says.isEmpty() && !c.unchanged ? QStringList() : onServer();
        if (!c.locked.isEmpty())
            lockHeld(c.locked);
        // The look at a table held locked fails within its bound.
        std::optional<test::ExpectedSqlFailures> lockedOut;
        if (!c.locked.isEmpty())
            lockedOut.emplace();
        dialogs->entries.clear();
        if (pg)
            logInAs(*role);
        QElapsedTimer took;
        took.start();
        ServerBox box;
        const LoadResult started = runLoadStep(session(), box);
        if (c.act != Act::Start) {
            // The login screen of a start that opened the master, or that refused it as it stands.
            if (!session().masterConnection.isOpen())
                session().masterConnection = Database::open(
                    ServerSpec::fromServerName(session().serverName, session().sqlPassword), master);
            ASSERT_TRUE(session().masterConnection.isOpen()) << dialogs->texts().join(u" | "_s).toStdString();
            dialogs->entries.clear();
        }
        if (c.act == Act::FirmBox) {
            LoginSession login(session());
            EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::DatabaseUnavailable);
        }
        if (c.act == Act::Update) {
            EXPECT_FALSE(UpgradeSchema(session(), QString()));
        }
        // A look waits on no lock beyond its bound.
        EXPECT_LT(took.elapsed(), 20000);
        const QString told = dialogs->texts().join(u" | "_s);
        if (c.says.isEmpty()) {
            EXPECT_EQ(started, LoadResult::Connected) << told.toStdString();
        } else {
            if (c.act == Act::Start) {
                EXPECT_EQ(started, LoadResult::Told);
            }
            for (const QString &part : c.says)
                EXPECT_TRUE(told.contains(part)) << part.toStdString() << "\n" << told.toStdString();
            for (const QString &part : c.never)
                EXPECT_FALSE(told.contains(part)) << part.toStdString() << "\n" << told.toStdString();
            EXPECT_FALSE(told.contains(u"Güncellendi"_s)) << told.toStdString();
            EXPECT_FALSE(told.contains(u"Kullanıma Hazırdır"_s)) << told.toStdString();
            // The driver's own words are not the user's.
            for (const QString &driver : {u"QPSQL"_s, u"42501"_s, u"not a database"_s})
                EXPECT_FALSE(told.contains(driver)) << driver.toStdString() << "\n" << told.toStdString();
        }
        lockedOut.reset();
        held.reset();
        holder.close();
        resetLoginState();
        closeAllConnections();
        if (!c.says.isEmpty() || c.unchanged) {
            const QStringList after = onServer();
            QStringList changed;
            for (const QString &line : before)
                if (!after.contains(line))
                    changed << u"- "_s + line.left(300);
            for (const QString &line : after)
                if (!before.contains(line))
                    changed << u"+ "_s + line.left(300);
            EXPECT_TRUE(changed.isEmpty()) << changed.join(u'\n').toStdString();
        }
        for (const QString &name : {u"postgres"_s, u"template1"_s})
            if (pg)
                superuser(u"ALTER ROLE %1 IN DATABASE %2 RESET ALL"_s.arg(Dialect::quote(role->name()), name),
                          u"postgres"_s);
        // A session closed here ends on the server only later, the later the busier the machine, and
        // the drop refuses a database anyone is on: the next case would start on this one's.
        if (pg)
            test::endSessionsOn(Database::open(test::superuserServer(), u"postgres"_s), databases);
        for (const QString &name : databases)
            if (admin->databaseExists(server, name)) {
                QString error;
                EXPECT_TRUE(admin->dropDatabase(server, name, &error))
                    << name.toStdString() << ": " << error.toStdString();
            }
        if (HasFailure())
            break;
    }
}

// A restore another session runs into a firm's database, its tables made and its rows loading, is told
// by the firm box and the table update from what the database holds, and neither writes into it: once
// the restore ends, the firm's database holds the backup's rows alone. A session loading one table of the
// master is no sign of a restore.
TEST_F(FirstSetUpTest, AFirmARestoreIsLoadingIsLeftToTheRestore)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "pg_restore is PostgreSQL's";
    const test::OwnRole role(u"_yukleme"_s, u"CREATEDB"_s);
    const QString two = firmDatabaseName(u"2"_s), kept = two + u"_eski"_s;
    dropLater(two);
    dropLater(kept);
    logInAs(role);
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        ASSERT_TRUE(sqldbyarat(u"2"_s, role.server(), false));
        addFirm(u"2"_s);
        ASSERT_TRUE(UpgradeSchema(session(), QString()));
    }
    const ServerSpec su = test::superuserServer();
    QTemporaryDir folder;
    const QString backup = folder.filePath(u"zepo2.yedek"_s);
    const auto started = [&](QProcess &run, const QString &program, const QStringList &args) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PGPASSWORD"_s, su.password);
        run.setProcessEnvironment(env);
        run.start(program,
                  QStringList {u"-h"_s, su.host, u"-p"_s, QString::number(su.port), u"-U"_s, su.user} + args);
    };
    const auto ran = [&](const QString &program, const QStringList &args) {
        QProcess run;
        started(run, program, args);
        ASSERT_TRUE(run.waitForFinished(120000));
        ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    };
    ran(u"pg_dump"_s, {u"-Fc"_s, u"-f"_s, backup, u"-d"_s, two});
    resetLoginState();
    closeAllConnections();
    ASSERT_TRUE(
        role.asSuperuser(u"ALTER DATABASE %1 RENAME TO %2"_s.arg(Dialect::quote(two), Dialect::quote(kept)))
            .ok);
    ASSERT_TRUE(
        role.asSuperuser(
                u"CREATE DATABASE %1 OWNER %2 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'"_s
                    .arg(Dialect::quote(two), Dialect::quote(role.name())))
            .ok);
    ran(u"pg_restore"_s, {u"--section=pre-data"_s, u"-d"_s, two, backup});
    // A restore's rows' load into `database` waiting at `table`, which another session holds, as a large
    // table's load keeps the restore going.
    const Database watcher = Database::open(su, u"postgres"_s);
    Database holder;
    std::optional<Transaction> held;
    const auto loadHeldAt = [&](QProcess &restore, const QString &database, const QString &table,
                                const QStringList &args) {
        QString refused;
        holder = Database::open(su, database, &refused, Database::For::Update);
        ASSERT_TRUE(holder.isOpen()) << refused.toStdString();
        held.emplace(holder);
        const ExecResult locked = holder.exec(u"LOCK TABLE public.%1 IN ACCESS EXCLUSIVE MODE"_s.arg(table));
        ASSERT_TRUE(locked.ok) << locked.error.toStdString();
        started(restore, u"pg_restore"_s, args + QStringList {u"-d"_s, database});
        const auto waiting = [&] {
            return watcher
                       .scalar(u"SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE datname = ? AND "
                               "application_name = 'pg_restore' AND wait_event_type = 'Lock'"_s,
                               {database})
                       .toInt()
                > 0;
        };
        ASSERT_TRUE(QTest::qWaitFor(waiting, 60000)) << restore.readAllStandardError().toStdString();
    };
    const auto loadEnds = [&](QProcess &restore) {
        held.reset();
        holder.close();
        ASSERT_TRUE(restore.waitForFinished(120000));
        EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    };
    QProcess restore;
    loadHeldAt(restore, two, u"kno"_s, {u"--section=data"_s, backup});
    if (HasFatalFailure())
        return;

    ServerBox box;
    ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    dialogs->entries.clear();
    LoginSession login(session());
    EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::DatabaseUnavailable);
    EXPECT_FALSE(UpgradeSchema(session(), u"2"_s));
    EXPECT_FALSE(UpgradeSchema(session(), QString()));
    QStringList told = dialogs->texts();
    ASSERT_EQ(told.size(), 4) << told.join(u" | "_s).toStdString();
    // Told by what the database holds: its tables stand without the keys the restore makes last.
    const QString restoring = u"2 Firmasının veritabanında (%1) firmanın tabloları var, ama program onları "
                              "oluştururken yaptığı anahtarların ve dizinlerin hiçbiri yok"_s.arg(two);
    EXPECT_TRUE(told[0].startsWith(restoring)) << told[0].toStdString();
    EXPECT_TRUE(told[1].startsWith(u"2 Firmasında Tablo Güncelleme Yapılamadı!\n"_s + restoring))
        << told[1].toStdString();
    EXPECT_TRUE(told[2].startsWith(u"2 Firmasında Tablo Güncelleme Yapılamadı!\n"_s + restoring))
        << told[2].toStdString();
    EXPECT_TRUE(told[3].startsWith(
        u"Tablo Güncellemesi Tamamlanamadı! Güncellenemeyenler:\n2 Firması: veritabanına geri "
        "yükleme bitmemiş"_s))
        << told[3].toStdString();
    loadEnds(restore);
    const auto holds = [&](const QString &database) {
        return installation(Database::open(role.server(), database, nullptr, Database::For::Update));
    };
    EXPECT_EQ(holds(two), holds(kept));
    ran(u"pg_restore"_s, {u"--section=post-data"_s, u"-d"_s, two, backup});

    // One table's rows loaded into a whole master by another role, waiting on a table another session
    // holds: no sign of a restore, and the update, which needs no row of that table, goes on and changes
    // no row.
    const QString master = masterDatabaseName(), masterBackup = folder.filePath(u"zepo.yedek"_s);
    ran(u"pg_dump"_s, {u"-Fc"_s, u"-f"_s, masterBackup, u"-d"_s, master});
    const QStringList before {holds(master).join(u'\n'), holds(firmDatabaseName(u"1"_s)).join(u'\n'),
                              holds(two).join(u'\n')};
    QProcess masterRestore;
    loadHeldAt(masterRestore, master, u"mesajlar"_s,
               {u"--data-only"_s, u"-t"_s, u"mesajlar"_s, masterBackup});
    if (HasFatalFailure())
        return;
    dialogs->entries.clear();
    EXPECT_TRUE(UpgradeSchema(session(), QString()));
    told = dialogs->texts();
    EXPECT_EQ(told, QStringList {u"Database Tabloları Güncellendi."_s});
    loadEnds(masterRestore);
    resetLoginState();
    closeAllConnections();
    EXPECT_EQ((QStringList {holds(master).join(u'\n'), holds(firmDatabaseName(u"1"_s)).join(u'\n'),
                            holds(two).join(u'\n')}),
              before);
}

// The master's backup restored into firm 1's database beside firms 10, 11 and 20: "zepo1" followed by
// "1" is this installation's firm 11, so none of them is taken for another installation's, and firm 1's
// database, holding the master's tables, is neither opened nor updated. Every database stays as it was.
TEST_F(FirstSetUpTest, TheMastersBackupInFirm1sPlaceIsToldBesideFirmsWhoseNamesBeginWithIts)
{
    const bool pg = test::testingPostgres();
    std::optional<test::OwnRole> role;
    if (pg)
        role.emplace(u"_yerinde"_s, u"CREATEDB"_s);
    const ServerSpec target = pg ? role->server() : server;
    const QString master = masterDatabaseName(), one = firmDatabaseName(u"1"_s);
    const QStringList codes {u"10"_s, u"11"_s, u"20"_s};
    QStringList databases {master, one};
    for (const QString &code : codes) {
        databases << firmDatabaseName(code);
        dropLater(firmDatabaseName(code));
    }
    if (pg)
        logInAs(*role);
    installWithFirms(target, codes);
    if (HasFatalFailure())
        return;
    resetLoginState();
    closeAllConnections();
    QTemporaryDir kept;
    const QString backup = kept.filePath(u"zepo.yedek"_s);
    const auto dialect = Dialect::create(server.engine);
    if (pg) {
        const ServerSpec su = test::superuserServer();
        const QString connect = u"-h %1 -p %2 -U %3"_s.arg(su.host).arg(su.port).arg(su.user);
        const test::ShellRun restored = test::runInBash(
            u"export PGPASSWORD='%1' && pg_dump %2 -Fc -f '%3' '%4' && dropdb %2 '%5' && createdb %2 -T "
            u"template0 "
            "-E UTF8 --locale=C -O '%6' '%5' && pg_restore %2 --single-transaction -d '%5' '%3'"_s.arg(
                su.password, connect, backup, master, one, role->name()));
        ASSERT_TRUE(restored.ok) << restored.errors.toStdString();
    } else {
        ASSERT_TRUE(Database::open(server, master, nullptr, Database::For::Update)
                        .exec(u"VACUUM INTO ?"_s, {backup})
                        .ok);
        closeAllConnections();
        for (const QString &ending : {u""_s, u"-wal"_s, u"-shm"_s})
            QFile::remove(server.sqliteFile(one) + ending);
        ASSERT_TRUE(QFile::copy(backup, server.sqliteFile(one)));
    }
    const auto onServer = [&] {
        QStringList out;
        for (const QString &name : databases)
            out << name << installation(Database::open(target, name, nullptr, Database::For::Update));
        return out;
    };
    const QStringList before = onServer();
    const QString oneNamed = pg ? one : one + u".sqlite"_s;
    const QString notTheFirms
        = u"1 Firmasının veritabanı (%1) firmanın değil: içinde ana veritabanının tabloları"_s.arg(oneNamed);

    ServerBox box;
    ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
        << dialogs->texts().join(u" | "_s).toStdString();
    dialogs->entries.clear();
    {
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"1"_s), FirmChoice::DatabaseUnavailable);
        QString told = dialogs->texts().join(u" | "_s);
        EXPECT_TRUE(told.contains(notTheFirms)) << told.toStdString();
        dialogs->entries.clear();
        EXPECT_FALSE(UpgradeSchema(session(), QString()));
        told = dialogs->texts().join(u" | "_s);
        EXPECT_TRUE(told.contains(u"1 Firmasında Tablo Güncelleme Yapılamadı!\n"_s + notTheFirms))
            << told.toStdString();
        EXPECT_TRUE(told.contains(u"1 Firması: veritabanında ana veritabanının tabloları var"_s))
            << told.toStdString();
        EXPECT_FALSE(told.contains(u"Database Tabloları Güncellendi."_s)) << told.toStdString();
    }
    // The firms whose names begin with firm 1's are this installation's, and open.
    for (const QString &code : codes) {
        SCOPED_TRACE(code.toStdString());
        dialogs->entries.clear();
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(code), FirmChoice::Accepted)
            << dialogs->texts().join(u" | "_s).toStdString();
    }
    resetLoginState();
    closeAllConnections();
    EXPECT_EQ(onServer(), before);
}

// A firm's restore stopped, or under way, between its rows and the keys and indexes made after them: after
// kno, after kno, parametre and pkno, after every table's rows. The firm box and the table update tell it
// and write nothing; the restore finished then leaves the firm's database equal to its backup.
TEST_F(FirstSetUpTest, AFirmsRestoreStoppedBeforeItsKeysIsToldAndItsEndEqualsTheBackup)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a SQLite backup is put in place as a whole file";
    const test::OwnRole role(u"_anahtar"_s, u"CREATEDB"_s);
    const QString two = firmDatabaseName(u"2"_s), kept = two + u"_eski"_s;
    dropLater(two);
    dropLater(kept);
    logInAs(role);
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        ASSERT_TRUE(sqldbyarat(u"2"_s, role.server(), false));
        addFirm(u"2"_s);
        ASSERT_TRUE(UpgradeSchema(session(), QString()));
    }
    resetLoginState();
    closeAllConnections();
    QTemporaryDir folder;
    const QString backup = folder.filePath(u"zepo2.yedek"_s), list = folder.filePath(u"kalan.list"_s);
    const ServerSpec su = test::superuserServer();
    const QString connect = u"export PGPASSWORD='%1' && "_s.arg(su.password);
    const QString args = u"-h %1 -p %2 -U %3"_s.arg(su.host).arg(su.port).arg(su.user);
    const auto bash = [&](const QString &line) {
        const test::ShellRun run = test::runInBash(connect + line);
        EXPECT_TRUE(run.ok) << line.toStdString() << ": " << run.errors.toStdString();
    };
    bash(u"pg_dump %1 -Fc -f '%2' '%3' && psql %1 -d postgres -v ON_ERROR_STOP=1 -c 'ALTER DATABASE \"%3\" "
         u"RENAME "
         "TO \"%4\"'"_s.arg(args, backup, two, kept));
    const auto holds = [&](const QString &database) {
        return installation(Database::open(role.server(), database, nullptr, Database::For::Update));
    };
    const QStringList firms {u"kno"_s, u"parametre"_s, u"pkno"_s};
    const struct
    {
        const char *what;
        QStringList loaded; // the tables whose rows are in; empty: every table's
    } cases[] = {
        {"after kno", {u"kno"_s}},
        {"after kno, parametre and pkno", firms},
        {"after every table's rows", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString data = u"--section=data"_s;
        for (const QString &table : c.loaded)
            data += u" -t "_s + table;
        // The rows of the tables not loaded yet, and the keys and indexes: what the restore has left to do.
        QString rest = u"pg_restore -l '%1' > '%2'"_s.arg(backup, list);
        for (const QString &table : c.loaded.isEmpty() ? QStringList {QString()} : c.loaded)
            rest += u" && sed -i '/TABLE DATA public %1/d' '%2'"_s.arg(table.isEmpty() ? table : table + u' ',
                                                                       list);
        bash(u"createdb %1 -T template0 -E UTF8 --locale=C -O '%2' '%3' && pg_restore %1 --section=pre-data "
             u"-d '%3' "
             "'%4' && pg_restore %1 %5 -d '%3' '%4'"_s.arg(args, role.name(), two, backup, data));
        if (HasFailure())
            return;
        const QStringList before = holds(two);
        dialogs->entries.clear();
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
            << dialogs->texts().join(u" | "_s).toStdString();
        dialogs->entries.clear();
        {
            LoginSession login(session());
            EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::DatabaseUnavailable);
        }
        EXPECT_FALSE(UpgradeSchema(session(), QString()));
        const QString told = dialogs->texts().join(u" | "_s);
        const QString said
            = u"2 Firmasının veritabanında (%1) firmanın tabloları var, ama program onları oluştururken "
              "yaptığı anahtarların ve dizinlerin hiçbiri yok"_s.arg(two);
        EXPECT_EQ(told.count(said), 2) << told.toStdString();
        EXPECT_TRUE(told.contains(u"2 Firması: veritabanına geri yükleme bitmemiş"_s)) << told.toStdString();
        EXPECT_FALSE(told.contains(u"Database Tabloları Güncellendi."_s)) << told.toStdString();
        resetLoginState();
        closeAllConnections();
        EXPECT_EQ(holds(two), before);
        bash(rest
             + u" && pg_restore %1 -L '%2' --section=data --section=post-data -d '%3' '%4'"_s.arg(
                 args, list, two, backup));
        EXPECT_EQ(holds(two), holds(kept));
        closeAllConnections();
        bash(u"dropdb %1 '%2'"_s.arg(args, two));
        if (HasFailure())
            return;
    }
}

// A restore of the master stopped after the register and the users, before the set-up's mark or after it
// (menu and pbirim still empty), with the firms restored before it or not yet: the start and the table
// update tell a restore stopped, and make, mark or write nothing; the restore finished equals the dump.
TEST_F(FirstSetUpTest, AMasterRestoreStoppedAroundTheMarkIsToldAndItsEndEqualsTheDump)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a SQLite backup is put in place as a whole file";
    const test::OwnRole role(u"_kurulum"_s, u"CREATEDB"_s);
    const QString master = masterDatabaseName(), one = firmDatabaseName(u"1"_s);
    logInAs(role);
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    resetLoginState();
    closeAllConnections();
    QTemporaryDir folder;
    const QString dump = folder.filePath(u"zepo.yedek"_s), firmDump = folder.filePath(u"zepo1.yedek"_s),
                  list = folder.filePath(u"kalan.list"_s);
    const ServerSpec su = test::superuserServer();
    const QString args = u"-h %1 -p %2 -U %3"_s.arg(su.host).arg(su.port).arg(su.user);
    const auto bash = [&](const QString &line) {
        const test::ShellRun run = test::runInBash(u"export PGPASSWORD='%1' && "_s.arg(su.password) + line);
        EXPECT_TRUE(run.ok) << line.toStdString() << ": " << run.errors.toStdString();
    };
    bash(u"pg_dump %1 -Fc -f '%2' '%3' && pg_dump %1 -Fc -f '%4' '%5'"_s.arg(args, dump, master, firmDump,
                                                                             one));
    const auto holds = [&](const QString &database) {
        return installation(Database::open(role.server(), database, nullptr, Database::For::Update));
    };
    const QStringList masterWas = holds(master), firmWas = holds(one);
    closeAllConnections();
    const struct
    {
        const char *what;
        QStringList loaded;
        bool firmsFirst;
    } cases[] = {
        {"before the mark, the firms restored first", {u"efatura_kodlar"_s, u"firma"_s, u"kliste"_s}, true},
        {"before the mark, the firms not yet", {u"efatura_kodlar"_s, u"firma"_s, u"kliste"_s}, false},
        {"after the mark, the firms restored first",
         {u"efatura_kodlar"_s, u"firma"_s, u"kliste"_s, u"kul_firma"_s, u"kurulum"_s},
         true},
        {"after the mark, the firms not yet",
         {u"efatura_kodlar"_s, u"firma"_s, u"kliste"_s, u"kul_firma"_s, u"kurulum"_s},
         false},
    };
    const QString said
        = u"programın ana veritabanında (%1) firmalar ve kullanıcılar var, ama programın "
          "kurulurken doldurduğu tablolar boş: menu, pbirim. Bir geri yükleme sürüyor ya da yarıda "
          "kalmış."_s.arg(master);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        QString data = u"--section=data"_s, rest = u"pg_restore -l '%1' > '%2'"_s.arg(dump, list);
        for (const QString &table : c.loaded) {
            data += u" -t "_s + table;
            rest += u" && sed -i '/TABLE DATA public %1 /d' '%2'"_s.arg(table, list);
        }
        bash(u"dropdb %1 '%2' && dropdb %1 '%3' && createdb %1 -T template0 -E UTF8 --locale=C -O '%4' '%2' "
             u"&& "
             "pg_restore %1 --section=pre-data -d '%2' '%5' && pg_restore %1 %6 -d '%2' '%5'"_s.arg(
                 args, master, one, role.name(), dump, data));
        if (c.firmsFirst)
            bash(u"createdb %1 -T template0 -E UTF8 --locale=C -O '%2' '%3' && pg_restore %1 "
                 u"--single-transaction "
                 "-d '%3' '%4'"_s.arg(args, role.name(), one, firmDump));
        if (HasFailure())
            return;
        const QStringList before = holds(master);
        closeAllConnections();
        resetLoginState();
        dialogs->entries.clear();
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Told);
        QString told = dialogs->texts().join(u" | "_s);
        EXPECT_TRUE(told.contains(said)) << told.toStdString();
        EXPECT_FALSE(told.contains(u"Kullanıma Hazırdır"_s)) << told.toStdString();
        EXPECT_FALSE(told.contains(u"yarım kalmış"_s)) << told.toStdString();
        session().masterConnection = Database::open(role.server(), master);
        ASSERT_TRUE(session().masterConnection.isOpen());
        dialogs->entries.clear();
        EXPECT_FALSE(UpgradeSchema(session(), QString()));
        told = dialogs->texts().join(u" | "_s);
        EXPECT_TRUE(told.contains(u"Tablo Güncellemesi Yapılamadı!\n"_s)) << told.toStdString();
        EXPECT_TRUE(told.contains(said)) << told.toStdString();
        resetLoginState();
        closeAllConnections();
        EXPECT_EQ(holds(master), before);
        if (c.firmsFirst) {
            EXPECT_EQ(holds(one), firmWas);
        } else {
            EXPECT_FALSE(ServerAdmin::create(server.engine)->databaseExists(role.server(), one));
        }
        closeAllConnections();
        bash(rest
             + u" && pg_restore %1 -L '%2' --section=data --section=post-data -d '%3' '%4'"_s.arg(
                 args, list, master, dump));
        if (!c.firmsFirst)
            bash(u"createdb %1 -T template0 -E UTF8 --locale=C -O '%2' '%3' && pg_restore %1 "
                 u"--single-transaction "
                 "-d '%3' '%4'"_s.arg(args, role.name(), one, firmDump));
        EXPECT_EQ(holds(master), masterWas);
        EXPECT_EQ(holds(one), firmWas);
        closeAllConnections();
        if (HasFailure())
            return;
    }
}

// A first start through PgBouncer in session pooling at its defaults, the role given the session's
// settings the pool drops: set up at once, without a second start. So too where the master's name was
// tried through the pool before it was made (another workstation, an older program): the pool lets no
// login to that name in for a while, and the start waits it out.
TEST_F(FirstSetUpTest, AFirstStartThroughAPoolSetsUpWithoutASecondStart)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a pool stands only before a PostgreSQL server";
    if (QStandardPaths::findExecutable(u"pgbouncer"_s, {u"/usr/sbin"_s, u"/usr/bin"_s, u"/sbin"_s}).isEmpty())
        GTEST_SKIP() << "pgbouncer is not installed";
    const test::OwnRole role(u"_havuz"_s, u"CREATEDB"_s);
    for (const auto &[name, value] : settingsForTheRole())
        ASSERT_TRUE(role.asSuperuser(u"ALTER ROLE %1 SET "_s + name + u" = '"_s + value + u"'"_s).ok);
    logInAs(role);
    for (const bool triedBefore : {false, true}) {
        SCOPED_TRACE(triedBefore ? "the master's name tried before it was made" : "a new pool");
        // Where a login failed, the pool's wait before the next is longer than the start's own steps.
        const test::Bouncer pool(role.server(), role.name(), role.password(),
                                 u"ignore_startup_parameters = options"_s
                                     + (triedBefore ? u"\nserver_login_retry = 20"_s : QString()));
        const ServerSpec before = pool.before(role.server());
        resetLoginState();
        closeAllConnections();
        for (const QString &name : {firmDatabaseName(u"1"_s), masterDatabaseName()})
            if (ServerAdmin::create(server.engine)->databaseExists(test::superuserServer(), name))
                ServerAdmin::create(server.engine)->dropDatabase(test::superuserServer(), name, nullptr);
        setting(u"Server1"_s, u"127.0.0.1:%1"_s.arg(before.port));
        if (triedBefore) {
            QString missing;
            ASSERT_FALSE(Database::open(before, masterDatabaseName(), &missing).isOpen());
            ASSERT_TRUE(missing.contains(u"does not exist"_s)) << missing.toStdString();
        }
        dialogs->entries.clear();
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected)
            << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogs->said(u"Programınız Kullanıma Hazırdır."_s))
            << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(session().masterConnection.isOpen());
    }
}

// A first start by a role that may not make databases is told the one line that gives it the right, without
// the driver's words; run as given in bash, the next start sets the program up.
TEST_F(FirstSetUpTest, ARoleWithoutTheRightToMakeDatabasesIsGivenTheOneLineThatGivesIt)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "roles are PostgreSQL's";
    const test::OwnRole role(u"_yetkisiz"_s);
    logInAs(role);
    std::optional<test::ExpectedSqlFailures> failing;
    failing.emplace();
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Told);
    failing.reset();
    const QString told = dialogs->texts().join(u" | "_s);
    QStringList lines;
    for (const QString &line : told.split(u'\n'))
        if (line.contains(u"ALTER ROLE"_s))
            lines << line;
    ASSERT_EQ(lines.size(), 1) << told.toStdString();
    EXPECT_EQ(told.count(u"(CREATEDB)"_s), 1) << told.toStdString();
    EXPECT_TRUE(lines.first().contains(u"ALTER ROLE %1 CREATEDB;"_s.arg(Dialect::quote(role.name()))))
        << told.toStdString();
    EXPECT_FALSE(told.contains(u"permission denied"_s)) << told.toStdString();
    EXPECT_FALSE(told.contains(u"42501"_s)) << told.toStdString();
    const test::ShellRun ran = test::runInBash(lines.first());
    ASSERT_TRUE(ran.ok) << ran.errors.toStdString();
    EXPECT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->said(u"Programınız Kullanıma Hazırdır."_s))
        << dialogs->texts().join(u" | "_s).toStdString();
}

// A plain dump's rows loaded by psql under another role into a firm's tables made without their keys is
// told as a restore by those tables; a session of the program's role idle since a COPY is restoring
// nothing. Every database is compared with the backup once the load ended.
TEST_F(FirstSetUpTest, ARestoreByPsqlIsToldWhileItRunsAndAnIdleSessionAfterACopyIsNot)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "sessions are PostgreSQL's";
    const test::OwnRole role(u"_oturum"_s, u"CREATEDB"_s);
    const QString two = firmDatabaseName(u"2"_s), kept = two + u"_eski"_s;
    dropLater(two);
    dropLater(kept);
    logInAs(role);
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        ASSERT_TRUE(sqldbyarat(u"2"_s, role.server(), false));
        addFirm(u"2"_s);
        ASSERT_TRUE(UpgradeSchema(session(), QString()));
    }
    resetLoginState();
    closeAllConnections();
    QTemporaryDir folder;
    const QString backup = folder.filePath(u"zepo2.yedek"_s), plain = folder.filePath(u"zepo2-veri.sql"_s);
    const ServerSpec su = test::superuserServer();
    const QString args = u"-h %1 -p %2 -U %3"_s.arg(su.host).arg(su.port).arg(su.user);
    const auto bash = [&](const QString &line) {
        const test::ShellRun run = test::runInBash(u"export PGPASSWORD='%1' && "_s.arg(su.password) + line);
        ASSERT_TRUE(run.ok) << line.toStdString() << ": " << run.errors.toStdString();
    };
    bash(u"pg_dump %1 -Fc -f '%2' '%3' && pg_restore --section=data -f '%4' '%2' && psql %1 -d postgres -v "
         "ON_ERROR_STOP=1 -c 'ALTER DATABASE \"%3\" RENAME TO \"%5\"' && createdb %1 -T template0 -E UTF8 "
         "--locale=C -O '%6' '%3' && pg_restore %1 --section=pre-data -d '%3' '%2'"_s.arg(
             args, backup, two, plain, kept, role.name()));
    if (HasFatalFailure())
        return;
    const auto holds = [&](const QString &database) {
        return installation(Database::open(role.server(), database, nullptr, Database::For::Update));
    };
    // Opened anew each time: the start closes every connection.
    const auto sessionIs = [&](const QString &where) {
        return QTest::qWaitFor(
            [&] {
                return Database::open(su, u"postgres"_s)
                           .scalar(u"SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE datname = ? AND "
                                   "application_name = 'psql' AND "_s
                                       + where,
                                   {two})
                           .toInt()
                    > 0;
            },
            60000);
    };
    const auto psql = [&](QProcess &run, const ServerSpec &as, const QStringList &more) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PGPASSWORD"_s, as.password);
        env.insert(u"PGAPPNAME"_s, u"psql"_s);
        run.setProcessEnvironment(env);
        run.start(u"psql"_s,
                  QStringList {u"-h"_s, su.host, u"-p"_s, QString::number(su.port), u"-U"_s, as.user, u"-d"_s,
                               two, u"-v"_s, u"ON_ERROR_STOP=1"_s}
                      + more);
    };
    const auto refused = [&](const QString &says) {
        resetLoginState();
        dialogs->entries.clear();
        ServerBox box;
        EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        dialogs->entries.clear();
        {
            LoginSession login(session());
            EXPECT_EQ(login.enterFirm(u"2"_s),
                      says.isEmpty() ? FirmChoice::Accepted : FirmChoice::DatabaseUnavailable);
        }
        if (!says.isEmpty()) {
            EXPECT_FALSE(UpgradeSchema(session(), QString()));
        }
        const QString told = dialogs->texts().join(u" | "_s);
        if (says.isEmpty()) {
            EXPECT_TRUE(dialogs->entries.isEmpty()) << told.toStdString();
        } else {
            EXPECT_EQ(told.count(says), 2) << told.toStdString();
        }
        EXPECT_FALSE(told.contains(u"Güncellendi"_s)) << told.toStdString();
        resetLoginState();
        closeAllConnections();
    };

    // The plain dump's load, held at kno by a session that locked it first.
    Database holder = Database::open(su, two, nullptr, Database::For::Update);
    std::optional<Transaction> held;
    held.emplace(holder);
    ASSERT_TRUE(holder.exec(u"LOCK TABLE public.kno IN ACCESS EXCLUSIVE MODE"_s).ok);
    QProcess load;
    psql(load, su, {u"-f"_s, plain});
    ASSERT_TRUE(sessionIs(u"wait_event_type = 'Lock'"_s)) << load.readAllStandardError().toStdString();
    refused(u"2 Firmasının veritabanında (%1) firmanın tabloları var, ama program onları oluştururken "
            "yaptığı anahtarların ve dizinlerin hiçbiri yok"_s.arg(two));
    held.reset();
    holder.close();
    ASSERT_TRUE(load.waitForFinished(120000));
    EXPECT_EQ(load.exitCode(), 0) << load.readAllStandardError().toStdString();
    bash(u"pg_restore %1 --section=post-data -d '%2' '%3'"_s.arg(args, two, backup));
    EXPECT_EQ(holds(two), holds(kept));

    // The program's own role, idle in psql after a COPY of no rows: the firm opens.
    QProcess idle;
    psql(idle, role.server(), {});
    idle.write("COPY public.kno (mhkno) FROM STDIN;\n\\.\n");
    ASSERT_TRUE(sessionIs(u"state = 'idle' AND query ILIKE 'copy public.kno%'"_s))
        << idle.readAllStandardError().toStdString();
    refused({});
    idle.closeWriteChannel();
    ASSERT_TRUE(idle.waitForFinished(60000));
    EXPECT_EQ(holds(two), holds(kept));
}

// A master file the system lets the program read but not write is named once with the system's reason,
// and nothing is said to be made.
TEST_F(FirstSetUpTest, AMasterFileThatCannotBeWrittenIsNamedOnceWithWhy)
{
    if (test::testingPostgres())
        GTEST_SKIP() << "files are SQLite's";
    ServerBox box;
    ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    resetLoginState();
    closeAllConnections();
    const QString file = server.sqliteFile(masterDatabaseName());
    // The superuser writes any file but one the file system marks unchangeable.
    const bool superuser = geteuid() == 0;
    if (superuser && QProcess::execute(u"chattr"_s, {u"+i"_s, file}) != 0)
        GTEST_SKIP() << "the file system cannot mark a file unchangeable";
    const auto writable = qScopeGuard([&] {
        if (superuser)
            QProcess::execute(u"chattr"_s, {u"-i"_s, file});
        else
            QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    });
    if (!superuser) {
        ASSERT_TRUE(QFile::setPermissions(file, QFileDevice::ReadOwner));
    }
    const QByteArray before = [&] {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    EXPECT_EQ(startAgain(), LoadResult::Told);
    ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(
        u"%1 dosyasına yazılamıyor: "_s.arg(QDir::toNativeSeparators(file))))
        << dialogs->entries[0].text.toStdString();
    EXPECT_FALSE(dialogs->entries[0].text.contains(u"oluşturuldu"_s));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
}

// A table held past the bound at a daily start ends it at the first look, after one bounded wait, with
// the held table's words alone: no set-up is entered, firm 1's database away for a restore is not made.
TEST_F(FirstSetUpTest, ATableHeldAtADailyStartEndsItAfterOneWaitAndMakesNothing)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite's readers wait for no writer";
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    setting(u"Kilit_Bekleme"_s, u"0,3"_s);
    resetLoginState();
    closeAllConnections();
    const auto admin = ServerAdmin::create(server.engine);
    const QString one = firmDatabaseName(u"1"_s);
    ASSERT_TRUE(admin->dropDatabase(server, one, nullptr));
    const Database holder = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
    ASSERT_TRUE(holder.begin());
    ASSERT_TRUE(holder.exec(u"LOCK TABLE firma IN ACCESS EXCLUSIVE MODE"_s).ok);
    LoadResult started;
    int waits;
    {
        const test::ExpectedSqlFailures held;
        started = startAgain();
        waits = held.count();
    }
    holder.rollback();
    const QString said = dialogs->texts().join(u" | "_s);
    EXPECT_EQ(started, LoadResult::Told);
    EXPECT_EQ(waits, 1) << said.toStdString();
    EXPECT_TRUE(said.startsWith(masterDatabaseName()
                                + u" veritabanında firma tablosu başka bir oturumun kilidinde ve 0,3 saniye "
                                  "beklendiği hâlde bırakılmadı. Kilidi tutan:\nfirma tablosu: "_s))
        << said.toStdString();
    for (const QString &firstStart : {u"bakılamadı"_s, u"oluşturulmadı"_s, u"kurulum"_s, u"Hazırdır"_s})
        EXPECT_FALSE(said.contains(firstStart)) << firstStart.toStdString();
    EXPECT_FALSE(admin->databaseExists(server, one));
    // Let go, the start connects and still makes nothing: the firm box tells the firm's absence.
    EXPECT_EQ(startAgain(), LoadResult::Connected);
    EXPECT_EQ(dialogs->texts(), QStringList {});
    EXPECT_FALSE(admin->databaseExists(server, one));
}

// The box that says a set-up will be finished waits for its user without the lock; a restore that
// completes meanwhile is found by the look taken again after it, and nothing is made or updated.
TEST_F(FirstSetUpTest, ARestoreCompletedWhileTheUnfinishedBoxWaitsIsFoundAndLeftAsItIs)
{
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    const QDateTime marked
        = session().masterConnection.scalar(u"SELECT tarih FROM kurulum"_s).value.toDateTime();
    ASSERT_TRUE(session().masterConnection.exec(u"DELETE FROM kurulum"_s).ok);
    resetLoginState();
    closeAllConnections();
    auto boxes = std::make_unique<HeldBoxes>();
    HeldBoxes &said = *boxes;
    std::unique_ptr<Dialogs> previous = Dialogs::install(std::move(boxes));
    said.heard = [&](const QString &text) {
        // The restore's last table loaded as the box waits.
        if (text.contains(u"yarım kalmış"_s)) {
            ASSERT_TRUE(Database::open(server, masterDatabaseName(), nullptr, Database::For::Update)
                            .exec(u"INSERT INTO kurulum (tarih) VALUES (?)"_s, {marked})
                            .ok);
        }
    };
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    EXPECT_EQ(said.texts().size(), 1) << said.texts().join(u" | "_s).toStdString();
    EXPECT_FALSE(said.said(u"Database Tabloları Güncellendi."_s));
    EXPECT_FALSE(said.said(u"Programınız Kullanıma Hazırdır."_s));
    EXPECT_EQ(session().masterConnection.scalar(u"SELECT count(*) FROM kurulum"_s).toInt(), 1);
    Dialogs::install(std::move(previous));
}

// The set-up's lock is one for every workstation, whichever databases its role may enter: one kept out
// of the server's own database meets another in the master, and the table update (F2) takes the same
// lock. On SQLite a lock file that cannot be opened is told with its owner, and nothing is made.
TEST_F(FirstSetUpTest, TheSetUpLockIsOneForEveryWorkstationAndF2)
{
    const bool pg = test::testingPostgres();
    QStringList waited;
    services->waitUntil = [&](const QString &text, const std::function<bool()> &done, int) {
        waited << text;
        EXPECT_FALSE(done());
        return WaitEnd::GaveUp;
    };
    if (pg) {
        // Before the master is made, a role kept out of postgres meets the others in template1,
        // whichever takes the lock first.
        const test::OwnRole kept(u"_disari"_s);
        kept.asSuperuser(u"ALTER ROLE %1 IN DATABASE postgres SET session_preload_libraries = 'zepo_yok'"_s);
        ASSERT_FALSE(Database::open(kept.server(), u"postgres"_s).isOpen());
        for (const bool keptFirst : {false, true}) {
            SCOPED_TRACE(keptFirst);
            waited.clear();
            const SetUpLock first(keptFirst ? kept.server() : server);
            ASSERT_TRUE(first.refusal().isEmpty());
            const SetUpLock second(keptFirst ? server : kept.server());
            EXPECT_EQ(waited.size(), 1);
            EXPECT_FALSE(second.refusal().isEmpty());
        }
        kept.asSuperuser(u"ALTER ROLE %1 IN DATABASE postgres RESET ALL"_s);
        waited.clear();
    }
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    if (pg) {
        const test::OwnRole kept(u"_disari"_s);
        kept.asSuperuser(u"ALTER ROLE %1 IN DATABASE postgres SET session_preload_libraries = 'zepo_yok'"_s);
        ASSERT_FALSE(Database::open(kept.server(), u"postgres"_s).isOpen());
        const SetUpLock first(server);
        ASSERT_TRUE(first.refusal().isEmpty());
        const SetUpLock second(kept.server());
        EXPECT_EQ(waited.size(), 1);
        EXPECT_FALSE(second.refusal().isEmpty());
        kept.asSuperuser(u"ALTER ROLE %1 IN DATABASE postgres RESET ALL"_s);
    }
    // F2 beside a set-up under way waits for it, and updates nothing once given up.
    waited.clear();
    dialogs->entries.clear();
    {
        const SetUpLock first(server);
        ASSERT_TRUE(first.refusal().isEmpty());
        EXPECT_FALSE(updateAllTables(session()));
    }
    ASSERT_EQ(waited.size(), 1);
    EXPECT_TRUE(waited[0].contains(u"kuruyor ya da güncelliyor"_s)) << waited[0].toStdString();
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"Tablo güncellemesi yapılmadı. Öteki iş bitince giriş ekranında şifre kutusunda "
                           "F2 ile yeniden deneyin."_s});
    dialogs->entries.clear();
    EXPECT_TRUE(updateAllTables(session())) << dialogs->texts().join(u" | "_s).toStdString();
    if (pg)
        return;
    // A lock file the program's user cannot open: here a folder in its place.
    resetLoginState();
    closeAllConnections();
    setting(u"Server1"_s, QString());
    for (const QString &name : {masterDatabaseName(), firmDatabaseName(u"1"_s)})
        ServerAdmin::create(server.engine)->dropDatabase(server, name, nullptr);
    const QString lockFile = QDir(server.sqliteDir()).filePath(masterDatabaseName() + u".kurulum.lock"_s);
    QFile::remove(lockFile);
    ASSERT_TRUE(QDir().mkpath(lockFile));
    dialogs->entries.clear();
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Told);
    const QString told = dialogs->texts().join(u" | "_s);
    EXPECT_TRUE(told.contains(u"Kurulumun kilit dosyası açılamadı: %1 (sahibi %2)"_s.arg(
        QDir::toNativeSeparators(lockFile), QFileInfo(lockFile).owner())))
        << told.toStdString();
    EXPECT_FALSE(QFileInfo::exists(server.sqliteFile(firmDatabaseName(u"1"_s))));
    EXPECT_FALSE(QFileInfo::exists(server.sqliteFile(masterDatabaseName())));
    QDir().rmdir(lockFile);
}

// An administrator's createdb, which copies template1, is not refused while F2 of a role kept out of
// postgres holds the set-up's lock: the lock lives in the master, and template1 is looked from only
// before the master is made.
TEST_F(FirstSetUpTest, AnAdministratorsCreatedbIsNotRefusedWhileF2OfARoleKeptOutOfPostgresRuns)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "template1 is PostgreSQL's";
    const test::OwnRole kept(u"_sablon"_s, u"CREATEDB"_s);
    logInAs(kept);
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
            << dialogs->texts().join(u" | "_s).toStdString();
    }
    kept.asSuperuser(u"ALTER ROLE %1 IN DATABASE postgres SET session_preload_libraries = 'zepo_yok'"_s);
    ASSERT_FALSE(Database::open(kept.server(), u"postgres"_s).isOpen());
    const QString made = masterDatabaseName() + u"_yonetici"_s;
    dropLater(made);
    const ServerSpec admin = test::superuserServer();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : {std::pair {u"PGHOST"_s, admin.host},
                                      {u"PGPORT"_s, QString::number(admin.port)},
                                      {u"PGUSER"_s, admin.user},
                                      {u"PGPASSWORD"_s, admin.password}})
        env.insert(name, value);
    QTemporaryDir dir;
    const QString stop = dir.filePath(u"dur"_s);
    // Made and dropped again until told to stop; how many times, or the first refusal.
    const auto createdbLoop = [&](QProcess &loop) {
        loop.setProcessEnvironment(env);
        loop.setProcessChannelMode(QProcess::MergedChannels);
        loop.start(u"bash"_s,
                   {u"-c"_s,
                    u"n=0; until [ -e \"$1\" ] && [ $n -gt 0 ]; do createdb -T template1 \"$2\" || exit 1; "
                    u"dropdb \"$2\" || exit 1; n=$((n+1)); done; echo $n"_s,
                    u"dongu"_s, stop, made});
        return loop.waitForStarted();
    };
    {
        // Held as F2 holds it, for as long as one createdb takes: the server waits five seconds for a
        // session in template1 to leave before it refuses.
        const SetUpLock lock(kept.server(), SetUpLock::For::Update);
        ASSERT_TRUE(lock.refusal().isEmpty()) << lock.refusal().toStdString();
        QFile(stop).open(QIODevice::WriteOnly);
        QProcess once;
        ASSERT_TRUE(createdbLoop(once));
        ASSERT_TRUE(once.waitForFinished(120000));
        EXPECT_EQ(once.exitCode(), 0) << once.readAll().toStdString();
        QFile::remove(stop);
    }
    // A whole F2 beside a loop of them.
    QProcess loop;
    ASSERT_TRUE(createdbLoop(loop));
    dialogs->entries.clear();
    EXPECT_TRUE(updateAllTables(session())) << dialogs->texts().join(u" | "_s).toStdString();
    QFile(stop).open(QIODevice::WriteOnly);
    ASSERT_TRUE(loop.waitForFinished(120000));
    EXPECT_EQ(loop.exitCode(), 0) << loop.readAll().toStdString();
    kept.asSuperuser(u"ALTER ROLE %1 IN DATABASE postgres RESET ALL"_s);
}

// After a bounded look the session's lock wait goes back to what the server and the role give it,
// a bound an administrator set on the role too.
TEST_F(FirstSetUpTest, TheRolesLockWaitIsKeptAfterTheLogin)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "lock_timeout is PostgreSQL's";
    const test::OwnRole role(u"_bekle"_s, u"CREATEDB"_s);
    ASSERT_TRUE(role.asSuperuser(u"ALTER ROLE %1 SET lock_timeout = '7s'"_s).ok);
    logInAs(role);
    ServerBox box;
    ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
        << dialogs->texts().join(u" | "_s).toStdString();
    LoginSession login(session());
    ASSERT_EQ(login.enterFirm(u"1"_s), FirmChoice::Accepted);
    for (const Database *db : {&session().firmConnection, &session().sharedConnection}) {
        EXPECT_EQ(db->lockWait(), std::nullopt);
        EXPECT_EQ(db->scalar(u"SHOW lock_timeout"_s).value.toString(), u"7s"_s);
    }
    const Database &master = session().masterConnection;
    master.setLockWait(300);
    EXPECT_EQ(master.scalar(u"SHOW lock_timeout"_s).value.toString(), u"300ms"_s);
    master.setLockWait(std::nullopt);
    EXPECT_EQ(master.scalar(u"SHOW lock_timeout"_s).value.toString(), u"7s"_s);
}

// A whole master without the set-up's mark, as a restore leaves it until it loads that table's rows:
// the start finishes its update as F2 runs it, and makes no database. A listed firm whose database is
// missing (not restored yet) or emptied is told as F2 tells it, the set-up stays unmarked, and no
// database is made or filled.
TEST_F(FirstSetUpTest, AMasterWithoutTheMarkIsUpdatedAsF2WithoutMakingADatabase)
{
    const bool pg = test::testingPostgres();
    const auto admin = ServerAdmin::create(server.engine);
    const QString master = masterDatabaseName(), one = firmDatabaseName(u"1"_s),
                  two = firmDatabaseName(u"2"_s);
    dropLater(two);
    const struct
    {
        const char *what;
        std::function<void()> leave;
        QString told;
    } cases[] = {
        {"firm 1's database not restored yet",
         [&] { ASSERT_TRUE(admin->dropDatabase(server, one, nullptr)); },
         u"1 Firmasında Tablo Güncelleme Yapılamadı!\n"_s + firmDatabaseMissingText(server, u"1"_s)},
        {"firm 1's database emptied to restore into",
         [&] {
             ASSERT_TRUE(admin->dropDatabase(server, one, nullptr));
             if (pg) {
                 ASSERT_TRUE(admin->createDatabase(server, one, nullptr));
                 return;
             }
             QFile file(server.sqliteFile(one));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         u"1 Firmasında Tablo Güncelleme Yapılamadı!\n1 Firmasının veritabanı"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetLoginState();
        setting(u"Server1"_s, QString());
        for (const QString &name : {master, one, two})
            if (admin->databaseExists(server, name))
                admin->dropDatabase(server, name, nullptr);
        {
            ServerBox box;
            ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
            ASSERT_TRUE(sqldbyarat(u"2"_s, server, false));
            addFirm(u"2"_s);
            ASSERT_TRUE(session().masterConnection.exec(u"DELETE FROM kurulum"_s).ok);
        }
        resetLoginState();
        closeAllConnections();
        c.leave();
        const bool oneThere = admin->databaseExists(server, one);
        const qint64 oneSize = pg ? 0 : QFileInfo(server.sqliteFile(one)).size();
        dialogs->entries.clear();
        ServerBox box;
        runLoadStep(session(), box);
        const QString said = dialogs->texts().join(u" | "_s);
        EXPECT_TRUE(said.contains(u"tabloların güncellenmesi bitmeden durmuş"_s)) << said.toStdString();
        EXPECT_TRUE(said.contains(c.told)) << said.toStdString();
        EXPECT_FALSE(said.contains(u"Kullanıma Hazırdır"_s)) << said.toStdString();
        EXPECT_FALSE(said.contains(u"oluşturuldu"_s)) << said.toStdString();
        EXPECT_EQ(admin->databaseExists(server, one), oneThere);
        if (!pg) {
            EXPECT_EQ(QFileInfo(server.sqliteFile(one)).size(), oneSize);
        } else if (oneThere) {
            EXPECT_TRUE(Dialect::create(server.engine)
                            ->tables(Database::open(server, one, nullptr, Database::For::Update))
                            .isEmpty());
        }
        resetLoginState();
        closeAllConnections();
        EXPECT_EQ(Database::open(server, master).scalar(u"SELECT count(*) FROM kurulum"_s).toInt(), 0);
        if (HasFailure())
            break;
    }
}

// An empty master made with a plain `createdb` on a server in LATIN5 is an empty master, not a database
// to make anew with its rows: the start tells it as such, with the lines that make it anew in UTF8 for a
// restore or drop it for a new installation, and once the drop has run as given the next start sets the
// server up.
TEST_F(FirstSetUpTest, AnEmptyMasterInAnotherEncodingIsEmptyAndItsAdviceRunAsGivenLetsTheStartGoOn)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "encodings are PostgreSQL's";
    const Database admin = Database::open(test::superuserServer(), u"postgres"_s);
    const QString encoding
        = admin.scalar(u"SELECT pg_encoding_to_char(encoding) FROM pg_database WHERE datname = 'template1'"_s)
              .value.toString();
    if (encoding == u"UTF8"_s)
        GTEST_SKIP() << "the test server is in UTF8";
    const auto serverAdmin = ServerAdmin::create(server.engine);
    ASSERT_TRUE(admin.exec(u"CREATE DATABASE %1"_s.arg(Dialect::quote(masterDatabaseName()))).ok);
    ServerBox box;
    EXPECT_EQ(runLoadStep(session(), box), LoadResult::Told);
    const QString told = dialogs->texts().join(u" | "_s);
    EXPECT_TRUE(
        told.contains(u"boş: programın tablolarından hiçbiri içinde yok ve yanında firma veritabanı yok."_s))
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"Boş veritabanı %1 kodlamasında"_s.arg(encoding))) << told.toStdString();
    // Not the round that keeps a database's rows: there are none.
    EXPECT_FALSE(told.contains(u"pg_dump"_s)) << told.toStdString();
    EXPECT_FALSE(serverAdmin->databaseExists(server, firmDatabaseName(u"1"_s)));
    QString drop;
    for (const QString &line : told.split(u'\n'))
        if (line.contains(u"DROP DATABASE"_s) && drop.isEmpty())
            drop = line;
    ASSERT_FALSE(drop.isEmpty()) << told.toStdString();
    const test::ShellRun dropped = test::runInBash(drop);
    ASSERT_TRUE(dropped.ok) << drop.toStdString() << "\n" << dropped.errors.toStdString();
    EXPECT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->said(u"Programınız Kullanıma Hazırdır."_s));

    // Beside firm 1 holding what a first start writes, the master is made anew in UTF8 by the lines
    // given, and the next start finishes the first start in it.
    resetLoginState();
    closeAllConnections();
    const Database again = Database::open(test::superuserServer(), u"postgres"_s);
    const ExecResult masterDropped
        = again.exec(u"DROP DATABASE %1"_s.arg(Dialect::quote(masterDatabaseName())));
    ASSERT_TRUE(masterDropped.ok) << masterDropped.error.toStdString();
    ASSERT_TRUE(again.exec(u"CREATE DATABASE %1"_s.arg(Dialect::quote(masterDatabaseName()))).ok);
    EXPECT_EQ(startAgain(), LoadResult::Told);
    const QString besideFirm = dialogs->texts().join(u" | "_s);
    EXPECT_TRUE(besideFirm.contains(
        u"Yanındaki firma veritabanı (%1) yarıda kalmış bir ilk kurulumdan kalmış olabilir."_s.arg(
            firmDatabaseName(u"1"_s))))
        << besideFirm.toStdString();
    const QString finish = besideFirm.section(u"Yarıda kalan kurulumun bitirilmesi isteniyorsa"_s, 1);
    QStringList lines;
    for (const QString &line : finish.split(u'\n'))
        if (line.contains(u" DATABASE "_s))
            lines << line;
    ASSERT_EQ(lines.size(), 2) << besideFirm.toStdString();
    for (const QString &line : lines) {
        const test::ShellRun run = test::runInBash(line);
        ASSERT_TRUE(run.ok) << line.toStdString() << "\n" << run.errors.toStdString();
    }
    EXPECT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->said(u"Programınız Kullanıma Hazırdır."_s));
}

namespace {

// A first set-up on a server of the test's own, which it may stop without ending any other test's
// sessions.
class OwnServerTest : public FirstSetUpTest
{
protected:
    void SetUp() override
    {
        if (!test::testingPostgres())
            GTEST_SKIP() << "a server's restart";
        cluster.emplace(clusterSetUp());
        ASSERT_TRUE(cluster->running());
        ASSERT_TRUE(cluster->asSuperuser(u"CREATE ROLE sa LOGIN SUPERUSER PASSWORD '71'"_s).ok);
        m_host = qgetenv("ZEPO_TEST_PG_HOST");
        qputenv("ZEPO_TEST_PG_HOST", u"127.0.0.1:%1"_s.arg(cluster->port()).toUtf8());
        FirstSetUpTest::SetUp();
    }
    void TearDown() override
    {
        if (!cluster)
            return;
        FirstSetUpTest::TearDown();
        closeAllConnections();
        qputenv("ZEPO_TEST_PG_HOST", m_host);
        cluster.reset();
    }
    virtual test::OwnCluster::SetUp clusterSetUp() const { return {}; }
    std::optional<test::OwnCluster> cluster;

private:
    QByteArray m_host;
};

// A server whose autovacuum looks at every database each second.
class BusyServerTest : public OwnServerTest
{
protected:
    test::OwnCluster::SetUp clusterSetUp() const override { return {false, u"-c autovacuum_naptime=1"_s}; }
};

} // namespace

// The server stopped by its administrator while a daily start waits for a held table: the start says
// the server went away, never that the role lacks a right, and once it runs again the next start
// goes on.
TEST_F(OwnServerTest, AServerStoppedWhileADailyStartWaitsIsToldAsThatAndNoRightIsAdvised)
{
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    setting(u"Kilit_Bekleme"_s, u"20"_s);
    resetLoginState();
    closeAllConnections();
    const Database holder = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
    ASSERT_TRUE(holder.begin());
    ASSERT_TRUE(holder.exec(u"LOCK TABLE firma IN ACCESS EXCLUSIVE MODE"_s).ok);
    // Stops the server as soon as a session waits for the lock, as its administrator would.
    const QStringList psql
        = {QFileInfo(QStandardPaths::findExecutable(u"psql"_s)).absoluteFilePath(),
           u"-h"_s,
           u"127.0.0.1"_s,
           u"-p"_s,
           QString::number(cluster->port()),
           u"-U"_s,
           u"sa"_s,
           u"-d"_s,
           u"postgres"_s,
           u"-q"_s,
           u"-c"_s,
           u"DO $$ BEGIN LOOP EXIT WHEN EXISTS (SELECT 1 FROM pg_stat_activity WHERE wait_event_type = "
           "'Lock'); PERFORM pg_stat_clear_snapshot(); END LOOP; END $$"_s};
    const QStringList stop = cluster->stopLine();
    bool stopped = false;
    QByteArray watched;
    std::thread administrator([&] {
        QProcess watch;
        watch.setProcessChannelMode(QProcess::MergedChannels);
        watch.start(psql.first(), psql.mid(1));
        if (!watch.waitForFinished(120000) || watch.exitCode() != 0) {
            watched = watch.readAll();
            return;
        }
        QProcess ctl;
        ctl.start(stop.first(), stop.mid(1));
        stopped = ctl.waitForFinished(120000) && ctl.exitCode() == 0;
    });
    LoadResult started;
    {
        const test::ExpectedSqlFailures gone;
        started = startAgain();
    }
    administrator.join();
    ASSERT_TRUE(stopped) << watched.toStdString();
    const QString said = dialogs->texts().join(u" | "_s);
    EXPECT_NE(started, LoadResult::Connected);
    EXPECT_TRUE(said.contains(u"yeniden başlatılmış ya da durdurulmuş"_s)) << said.toStdString();
    EXPECT_FALSE(said.contains(u"GRANT"_s)) << said.toStdString();
    EXPECT_FALSE(said.contains(u"izni"_s)) << said.toStdString();

    ASSERT_TRUE(cluster->start());
    closeAllConnections();
    EXPECT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
}

// Sessions of other roles at work in a firm's database, which the program's role may not look into:
// autovacuum on a table of many dead rows, a pg_dump with its snapshot taken, a report by postgres
// left idle in its transaction. None of them is a restore: the firm box and the table update open the
// firm each time, and say nothing of a restore.
TEST_F(BusyServerTest, SessionsOfOtherRolesAtWorkInAFirmKeepNeitherTheFirmBoxNorTheUpdateFromIt)
{
    const test::OwnRole role(u"_yogun"_s, u"CREATEDB"_s);
    logInAs(role);
    {
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected);
    }
    resetLoginState();
    closeAllConnections();
    const QString one = firmDatabaseName(u"1"_s);
    const ServerSpec su = test::superuserServer();
    const auto opens = [&](const char *what) {
        SCOPED_TRACE(what);
        resetLoginState();
        dialogs->entries.clear();
        {
            ServerBox box;
            EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected);
        }
        {
            LoginSession login(session());
            EXPECT_EQ(login.enterFirm(u"1"_s), FirmChoice::Accepted);
        }
        EXPECT_TRUE(UpgradeSchema(session(), u"1"_s));
        EXPECT_TRUE(UpgradeSchema(session(), QString()));
        const QString told = dialogs->texts().join(u" | "_s);
        EXPECT_FALSE(told.contains(u"geri yükleme"_s)) << told.toStdString();
        EXPECT_TRUE(told.contains(u"Database Tabloları Güncellendi."_s)) << told.toStdString();
        resetLoginState();
        closeAllConnections();
    };
    const auto sessions = [&](const QString &where) {
        return QTest::qWaitFor(
            [&] {
                return Database::open(su, u"postgres"_s)
                           .scalar(
                               u"SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE datname = ? AND "_s
                                   + where,
                               {one})
                           .toInt()
                    > 0;
            },
            120000);
    };

    // Many dead rows, vacuumed slowly enough to be caught at it.
    const Database firm = Database::open(su, one, nullptr, Database::For::Update);
    ASSERT_TRUE(
        firm.exec(u"INSERT INTO ajanda (ack) SELECT 'not ' || g FROM generate_series(1, 300000) AS g"_s).ok);
    ASSERT_TRUE(firm.exec(u"DELETE FROM ajanda WHERE kod IS NULL AND ack NOT LIKE 'not 1%'"_s).ok);
    ASSERT_TRUE(firm.exec(u"ALTER TABLE ajanda SET (autovacuum_vacuum_threshold = 1, "
                          "autovacuum_vacuum_scale_factor = 0, autovacuum_vacuum_cost_delay = 100, "
                          "autovacuum_vacuum_cost_limit = 1)"_s)
                    .ok);
    ASSERT_TRUE(sessions(u"backend_type = 'autovacuum worker'"_s));
    opens("autovacuum at work");
    EXPECT_TRUE(sessions(u"backend_type = 'autovacuum worker'"_s)) << "the vacuum ended before the look";

    // A backup whose output nobody reads yet: pg_dump stands in its transaction, its tables locked.
    QProcess dump;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PGPASSWORD"_s, su.password);
    dump.setProcessEnvironment(env);
    dump.setChildProcessModifier([] { ::setsid(); });
    dump.start(
        u"bash"_s,
        {u"-c"_s,
         u"pg_dump -h '%1' -p %2 -U '%3' -d '%4' | sleep 600"_s.arg(su.host).arg(su.port).arg(su.user, one)});
    ASSERT_TRUE(dump.waitForStarted());
    const auto dumpGone = qScopeGuard([&] {
        ::kill(-pid_t(dump.processId()), SIGKILL);
        dump.waitForFinished();
    });
    ASSERT_TRUE(sessions(u"application_name = 'pg_dump' AND xact_start IS NOT NULL"_s))
        << dump.readAllStandardError().toStdString();
    opens("pg_dump running");

    // A report as postgres, idle in its transaction after reading the counters.
    const Database report = Database::open(su, one);
    ASSERT_TRUE(report.begin());
    ASSERT_TRUE(report.scalar(u"SELECT count(*) FROM kno"_s).ok());
    opens("a report idle in its transaction");
    report.rollback();
}

// Firms A, AB, 1 and 11 side by side, one of them emptied to restore into, its databases with the marks
// the update writes or, as databases made before the marks, without them: the empty firm is told as empty
// with the copy kept of it (zepoA_eski, zepo1_eski) and no other firm's database; the others open.
TEST_F(FirstSetUpTest, FirmCodesWithLettersAndDigitsNameNoOtherFirmsCopy)
{
    const QStringList codes {u"A"_s, u"AB"_s, u"11"_s};
    for (const QString &code : codes + QStringList {u"1"_s})
        for (const QString &name : {firmDatabaseName(code), firmDatabaseName(code) + u"_eski"_s})
            dropLater(name);
    installWithFirms(server, codes);
    if (HasFatalFailure())
        return;
    const auto admin = ServerAdmin::create(server.engine);
    const bool files = server.engine == Engine::SQLite;
    const auto named = [&](const QString &name) { return files ? name + u".sqlite"_s : name; };
    const struct
    {
        const char *what;
        QString emptied;
        bool marked;
    } cases[] = {
        {"firm A emptied, the databases marked", u"A"_s, true},
        {"firm A emptied, databases made before the marks", u"A"_s, false},
        {"firm 1 emptied, the databases marked", u"1"_s, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        resetLoginState();
        closeAllConnections();
        const QString emptied = firmDatabaseName(c.emptied), kept = emptied + u"_eski"_s;
        QString why;
        if (!c.marked) {
            for (const QString &code : codes + QStringList {u"1"_s}) {
                ASSERT_TRUE(Database::open(server, firmDatabaseName(code), nullptr, Database::For::Update)
                                .exec(u"DROP TABLE firma_kimligi"_s)
                                .ok);
            }
        }
        closeAllConnections();
        ASSERT_TRUE(admin->copyDatabase(server, emptied, kept, &why)) << why.toStdString();
        closeAllConnections();
        ASSERT_TRUE(admin->dropDatabase(server, emptied, &why)) << why.toStdString();
        ASSERT_TRUE(admin->createDatabase(server, emptied, &why)) << why.toStdString();
        closeAllConnections();

        dialogs->entries.clear();
        ServerBox box;
        ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
            << dialogs->texts().join(u" | "_s).toStdString();
        dialogs->entries.clear();
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(c.emptied), FirmChoice::DatabaseUnavailable);
        const QString told = dialogs->texts().join(u" | "_s);
        EXPECT_TRUE(told.contains(u"%1 Firmasının veritabanı (%2) boş"_s.arg(c.emptied, named(emptied))))
            << told.toStdString();
        EXPECT_TRUE(told.contains(
            u"Firmanın tablolarını tutan başka adla saklanmış veritabanı var: %1. "_s.arg(named(kept))))
            << told.toStdString();
        for (const QString &code : codes + QStringList {u"1"_s}) {
            if (code == c.emptied)
                continue;
            EXPECT_FALSE(told.contains(firmDatabaseName(code) + u","_s)) << told.toStdString();
            dialogs->entries.clear();
            LoginSession other(session());
            EXPECT_EQ(other.enterFirm(code), FirmChoice::Accepted)
                << code.toStdString() << ": " << dialogs->texts().join(u" | "_s).toStdString();
        }
        // The backup put back as the advice says, the firm opens again.
        resetLoginState();
        closeAllConnections();
        ASSERT_TRUE(admin->dropDatabase(server, emptied, &why)) << why.toStdString();
        ASSERT_TRUE(admin->copyDatabase(server, kept, emptied, &why)) << why.toStdString();
        closeAllConnections();
        ASSERT_TRUE(admin->dropDatabase(server, kept, &why)) << why.toStdString();
        ASSERT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
        ASSERT_TRUE(UpgradeSchema(session(), QString())) << dialogs->texts().join(u" | "_s).toStdString();
    }
    // Firm A's backup put in AB's place: its mark names firm A, and AB is neither opened nor updated.
    resetLoginState();
    closeAllConnections();
    const QString ab = firmDatabaseName(u"AB"_s);
    QString why;
    ASSERT_TRUE(admin->dropDatabase(server, ab, &why)) << why.toStdString();
    ASSERT_TRUE(admin->copyDatabase(server, firmDatabaseName(u"A"_s), ab, &why)) << why.toStdString();
    closeAllConnections();
    ASSERT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
    dialogs->entries.clear();
    {
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"AB"_s), FirmChoice::DatabaseUnavailable);
    }
    EXPECT_FALSE(UpgradeSchema(session(), QString()));
    const QString told = dialogs->texts().join(u" | "_s);
    EXPECT_EQ(told.count(u"AB Firmasının veritabanında (%1) bu kurulumun A Firmasının kayıtları var"_s.arg(
                  named(ab))),
              2)
        << told.toStdString();
    EXPECT_TRUE(told.contains(u"AB Firması: veritabanında başka bir firmanın kayıtları var"_s))
        << told.toStdString();
}

// Two installations whose prefixes differ by a digit on one server, set up in either order: the second
// would need as its master or its firm 1 a database of the first. Its start and its table update say so
// from the first's marks and advise another prefix and nothing that renames, drops or restores; nothing
// changes on the server, and the first opens its own as before.
TEST_F(FirstSetUpTest, AnInstallationWhosePrefixDiffersByADigitIsToldTheClashAndNothingElse)
{
    const QByteArray prefix = qgetenv("ZEPO_DB_PREFIX");
    const auto restorePrefix = qScopeGuard([&] { qputenv("ZEPO_DB_PREFIX", prefix); });
    const QString zp = databaseNamePrefix(), zp1 = zp + u"1"_s;
    for (const QString &name : {zp, zp1, zp1 + u"1"_s})
        dropLater(name);
    const auto admin = ServerAdmin::create(server.engine);
    const auto files
        = [&](const QString &name) { return server.engine == Engine::SQLite ? name + u".sqlite"_s : name; };
    const auto use = [&](const QString &installation) {
        qputenv("ZEPO_DB_PREFIX", installation.toUtf8());
        resetLoginState();
        closeAllConnections();
        dialogs->entries.clear();
    };
    const auto onServer = [&] {
        QStringList out;
        for (const QString &name : {zp, zp1, zp1 + u"1"_s})
            if (admin->databaseExists(server, name))
                out << name << installation(Database::open(server, name, nullptr, Database::For::Update));
        closeAllConnections();
        return out;
    };
    for (const bool shorterFirst : {true, false}) {
        SCOPED_TRACE(shorterFirst ? "zp first" : "zp1 first");
        const QString first = shorterFirst ? zp : zp1, second = shorterFirst ? zp1 : zp;
        use(first);
        {
            ServerBox box;
            ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
                << dialogs->texts().join(u" | "_s).toStdString();
        }
        const QStringList before = onServer();

        use(second);
        {
            ServerBox box;
            EXPECT_NE(runLoadStep(session(), box), LoadResult::Connected);
        }
        EXPECT_FALSE(UpgradeSchema(session(), QString()));
        const QStringList told = dialogs->texts();
        ASSERT_EQ(told.size(), 2) << told.join(u" | "_s).toStdString();
        const QString clash = shorterFirst
            ? u"%1: bu kurulumun ana veritabanının adı, ama o başka bir kurulumun (ana veritabanı %2) 1 "
              "Firmasının veritabanı."_s.arg(files(zp1), zp)
            : u"%1: bu kurulumun 1 Firmasının veritabanının adı, ama o başka bir kurulumun ana veritabanı "
              "(o kurulumun ana veritabanının adı %2)."_s.arg(files(zp1), zp1);
        // The update has the other's database to look at only where it stands in this one's master's place.
        for (const QString &text : shorterFirst ? told : told.mid(0, 1)) {
            EXPECT_TRUE(text.contains(clash)) << text.toStdString();
            EXPECT_TRUE(text.contains(u"başka bir önek seçin (ZEPO_DB_PREFIX)"_s)) << text.toStdString();
        }
        for (const QString &text : told) {
            for (const QString &harmful : {u"DROP"_s, u"RENAME"_s, u"ALTER"_s, u"geri yüklesin"_s,
                                           u"yerine koyun"_s, u"adını geri versin"_s, u"eksik"_s})
                EXPECT_FALSE(text.contains(harmful)) << text.toStdString();
        }
        EXPECT_EQ(onServer(), before);

        use(first);
        {
            ServerBox box;
            EXPECT_EQ(runLoadStep(session(), box), LoadResult::Connected)
                << dialogs->texts().join(u" | "_s).toStdString();
        }
        {
            LoginSession login(session());
            EXPECT_EQ(login.enterFirm(u"1"_s), FirmChoice::Accepted)
                << dialogs->texts().join(u" | "_s).toStdString();
        }
        EXPECT_TRUE(UpgradeSchema(session(), QString())) << dialogs->texts().join(u" | "_s).toStdString();
        use(first);
        QString why;
        for (const QString &name : {zp, zp1, zp1 + u"1"_s}) {
            if (admin->databaseExists(server, name)) {
                ASSERT_TRUE(admin->dropDatabase(server, name, &why)) << why.toStdString();
            }
        }
    }
}

// A firm's backup restored by the server's administrator without --role, its tables left the
// administrator's: the firm box and the table update give the statements that hand them over before any
// look at their rows, never the driver's refusal; run in bash as printed, the firm opens.
TEST_F(FirstSetUpTest, AFirmRestoredWithoutTheRoleGetsTheHandOverBeforeAnyRowIsRead)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "roles are PostgreSQL's";
    const test::OwnRole role(u"_devir"_s, u"CREATEDB"_s);
    const QString two = firmDatabaseName(u"2"_s);
    dropLater(two);
    installWithTwoFirmsUpdated(role);
    if (HasFatalFailure())
        return;
    QTemporaryDir folder;
    const QString backup = folder.filePath(u"zepo2.yedek"_s);
    const ServerSpec su = test::superuserServer();
    const QString args = superuserArguments();
    const test::ShellRun restored = test::runInBash(
        u"export PGPASSWORD='%1' && pg_dump %2 -Fc -f '%3' '%4' && dropdb %2 '%4' && createdb %2 -T "
        u"template0 -E "
        "UTF8 --locale=C -O '%5' '%4' && pg_restore %2 --single-transaction --no-owner -d '%4' '%3'"_s.arg(
            su.password, args, backup, two, role.name()));
    ASSERT_TRUE(restored.ok) << restored.errors.toStdString();

    ServerBox box;
    ASSERT_EQ(runLoadStep(session(), box), LoadResult::Connected)
        << dialogs->texts().join(u" | "_s).toStdString();
    dialogs->entries.clear();
    {
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::DatabaseUnavailable);
    }
    EXPECT_FALSE(UpgradeSchema(session(), u"2"_s));
    const QStringList told = dialogs->texts();
    ASSERT_EQ(told.size(), 2) << told.join(u" | "_s).toStdString();
    const QString handOver = u"%1 veritabanındaki "_s.arg(two);
    EXPECT_TRUE(told[0].startsWith(handOver)) << told[0].toStdString();
    EXPECT_TRUE(told[1].startsWith(u"2 Firmasında Tablo Güncelleme Yapılamadı!\n"_s + handOver))
        << told[1].toStdString();
    for (const QString &text : told) {
        EXPECT_FALSE(text.contains(u"42501"_s)) << text.toStdString();
        EXPECT_FALSE(text.contains(u"permission denied"_s)) << text.toStdString();
        EXPECT_TRUE(text.contains(u"kullanamıyor"_s)) << text.toStdString();
    }

    const test::ShellRun run = test::runHandOverAdvice(told[0]);
    EXPECT_TRUE(run.ok && run.errors.isEmpty()) << run.errors.toStdString();
    dialogs->entries.clear();
    {
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::Accepted)
            << dialogs->texts().join(u" | "_s).toStdString();
    }
    EXPECT_TRUE(UpgradeSchema(session(), QString())) << dialogs->texts().join(u" | "_s).toStdString();
}

// An installation made before the marks: its next F2 writes them into the master and every listed firm
// and names the databases it marked, the next one says nothing of them. A firm, then the master, that a
// newer program updated (a layout past this program's in its mark) is neither opened nor updated, and
// the program asks to be updated.
TEST_F(FirstSetUpTest, MarksAreWrittenOnceIntoAnOlderInstallationAndANewerProgramsDatabaseIsLeftAlone)
{
    const QString master = masterDatabaseName(), one = firmDatabaseName(u"1"_s),
                  two = firmDatabaseName(u"2"_s);
    dropLater(two);
    installWithFirms(server, {u"2"_s});
    if (HasFatalFailure())
        return;
    resetLoginState();
    closeAllConnections();
    const auto exec = [&](const QString &database, const QString &sql) {
        ASSERT_TRUE(Database::open(server, database, nullptr, Database::For::Update).exec(sql).ok)
            << sql.toStdString();
    };
    exec(master, u"DROP TABLE kurulum_kimligi"_s);
    for (const QString &firm : {one, two})
        exec(firm, u"DROP TABLE firma_kimligi"_s);
    closeAllConnections();
    const bool files = server.engine == Engine::SQLite;
    const auto named = [&](const QString &name) { return files ? name + u".sqlite"_s : name; };

    ASSERT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
    dialogs->entries.clear();
    ASSERT_TRUE(UpgradeSchema(session(), QString()));
    EXPECT_EQ(
        dialogs->texts(),
        QStringList {u"Database Tabloları Güncellendi.\n\nKimliği yazılan veritabanları: %1, %2, %3. Hangi "
                     "veritabanının bu kurulumun hangi firması olduğu bundan sonra içlerine yazılan "
                     "kimlikten okunur."_s.arg(master, one, two)});
    const QString identity
        = Database::open(server, master).scalar(u"SELECT kimlik FROM kurulum_kimligi"_s).value.toString();
    EXPECT_EQ(identity.size(), 36) << identity.toStdString();
    for (const QString &code : {u"1"_s, u"2"_s}) {
        const Rows rows = Database::open(server, firmDatabaseName(code))
                              .rows(u"SELECT kurulum, firkod, ana, surum FROM firma_kimligi"_s);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().value(0).toString(), identity);
        EXPECT_EQ(rows.first().value(1).toString(), code);
        EXPECT_EQ(rows.first().value(2).toString(), master);
        EXPECT_EQ(rows.first().value(3).toInt(), schemaLayout());
    }
    dialogs->entries.clear();
    ASSERT_TRUE(UpgradeSchema(session(), QString()));
    EXPECT_EQ(dialogs->texts(), QStringList {u"Database Tabloları Güncellendi."_s});

    resetLoginState();
    closeAllConnections();
    exec(two, u"UPDATE firma_kimligi SET surum = %1"_s.arg(schemaLayout() + 1));
    closeAllConnections();
    ASSERT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
    dialogs->entries.clear();
    {
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::DatabaseUnavailable);
    }
    EXPECT_FALSE(UpgradeSchema(session(), QString()));
    const QString newer
        = u"2 Firmasının veritabanı (%1) programın daha yeni bir sürümüyle güncellenmiş: tablolarının "
          "düzeni %2, bu sürümünki %3."_s.arg(named(two))
              .arg(schemaLayout() + 1)
              .arg(schemaLayout());
    QString told = dialogs->texts().join(u" | "_s);
    EXPECT_EQ(told.count(newer), 2) << told.toStdString();
    EXPECT_TRUE(told.contains(u"2 Firması: veritabanı programın daha yeni bir sürümüyle güncellenmiş"_s))
        << told.toStdString();
    EXPECT_EQ(Database::open(server, two).scalar(u"SELECT surum FROM firma_kimligi"_s).toInt(),
              schemaLayout() + 1);

    resetLoginState();
    closeAllConnections();
    exec(master, u"UPDATE kurulum_kimligi SET surum = %1"_s.arg(schemaLayout() + 1));
    closeAllConnections();
    EXPECT_NE(startAgain(), LoadResult::Connected);
    told = dialogs->texts().join(u" | "_s);
    EXPECT_TRUE(told.contains(
        u"Ana veritabanı (%1) programın daha yeni bir sürümüyle güncellenmiş"_s.arg(named(master))))
        << told.toStdString();
}

// A firm's backup restored as advised, in one transaction (psql -1), its script half sent: nothing of it
// shows until it commits, so the firm box and F2 find the database empty, open nothing and make nothing
// in it; once the restore commits the firm opens and holds the backup's rows alone.
TEST_F(FirstSetUpTest, ARestoreInOneTransactionIsUnseenUntilItCommitsAndNothingIsMadeBesideIt)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "sessions are PostgreSQL's";
    const test::OwnRole role(u"_tekislem"_s, u"CREATEDB"_s);
    const QString two = firmDatabaseName(u"2"_s), kept = two + u"_eski"_s;
    dropLater(two);
    dropLater(kept);
    installWithTwoFirmsUpdated(role);
    if (HasFatalFailure())
        return;
    QTemporaryDir folder;
    const QString plain = folder.filePath(u"zepo2.sql"_s);
    const ServerSpec su = test::superuserServer();
    const QString args = superuserArguments();
    const test::ShellRun dumped = test::runInBash(
        u"export PGPASSWORD='%1' && pg_dump %2 --no-owner -f '%3' '%4' && psql %2 -d postgres -v "
        u"ON_ERROR_STOP=1 "
        "-c 'ALTER DATABASE \"%4\" RENAME TO \"%5\"' && createdb %2 -T template0 -E UTF8 --locale=C -O '%6' "
        "'%4'"_s.arg(su.password, args, plain, two, kept, role.name()));
    ASSERT_TRUE(dumped.ok) << dumped.errors.toStdString();
    QFile script(plain);
    ASSERT_TRUE(script.open(QIODevice::ReadOnly));
    const QByteArray all = script.readAll();
    // Up to the rows of the counters: the tables are made, some rows loaded.
    const qsizetype half = all.indexOf("COPY public.kno ");
    ASSERT_GT(half, 0);

    QProcess restore;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PGPASSWORD"_s, role.password());
    restore.setProcessEnvironment(env);
    restore.start(u"psql"_s,
                  {u"-h"_s, su.host, u"-p"_s, QString::number(su.port), u"-U"_s, role.name(), u"-d"_s, two,
                   u"-1"_s, u"-v"_s, u"ON_ERROR_STOP=1"_s, u"-q"_s, u"-f"_s, u"-"_s});
    ASSERT_TRUE(restore.waitForStarted());
    restore.write(all.left(half));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return Database::open(su, u"postgres"_s)
                       .scalar(
                           u"SELECT count(*) FROM pg_catalog.pg_stat_activity WHERE datname = ? AND "
                           "application_name = 'psql' AND state = 'idle in transaction' AND backend_xid IS "
                           "NOT NULL"_s,
                           {two})
                       .toInt()
                > 0;
        },
        120000))
        << restore.readAllStandardError().toStdString();

    ASSERT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
    dialogs->entries.clear();
    {
        LoginSession login(session());
        EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::DatabaseUnavailable);
    }
    EXPECT_FALSE(UpgradeSchema(session(), QString()));
    const QString told = dialogs->texts().join(u" | "_s);
    EXPECT_EQ(told.count(u"2 Firmasının veritabanı (%1) boş"_s.arg(two)), 2) << told.toStdString();
    EXPECT_FALSE(told.contains(u"Güncellendi"_s)) << told.toStdString();
    resetLoginState();
    closeAllConnections();

    restore.write(all.mid(half));
    restore.closeWriteChannel();
    ASSERT_TRUE(restore.waitForFinished(120000));
    ASSERT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    const auto holds = [&](const QString &database) {
        return installation(Database::open(role.server(), database, nullptr, Database::For::Update));
    };
    EXPECT_EQ(holds(two), holds(kept));
    ASSERT_EQ(startAgain(), LoadResult::Connected) << dialogs->texts().join(u" | "_s).toStdString();
    LoginSession login(session());
    EXPECT_EQ(login.enterFirm(u"2"_s), FirmChoice::Accepted) << dialogs->texts().join(u" | "_s).toStdString();
}

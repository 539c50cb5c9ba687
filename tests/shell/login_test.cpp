#include "core/ini.h"
#include "core/login_state.h"
#include "core/passwords.h"
#include "core/paths.h"
#include "login_fixture.h"
#include "shell/login.h"

using namespace zepo;
using namespace zepo::shell;

namespace {
const QString wrong = QStringLiteral("Yanlış Şifre");
}

class LoginSessionTest : public test::LoginTest
{
protected:
    // Firm "M" (main) and "D" (other), users with hashed passwords.
    void SetUp() override
    {
        LoginTest::SetUp();
        createMaster();
        addFirm(QStringLiteral("M"), {{QStringLiteral("girissif"), QStringLiteral("A")}});
        addFirm(QStringLiteral("D"), {{QStringLiteral("girissif"), QString(QLatin1String(""))}});
        createFirmDatabase(QStringLiteral("M"));
        createFirmDatabase(QStringLiteral("D"));
        addUser(QStringLiteral("1"), QStringLiteral("Ali"), hashPassword(QStringLiteral("doğru")));
    }

    LoginSession::PasswordStep login(LoginSession &session, const QString &code, const QString &password,
                                     const QString &firm = QStringLiteral("M"))
    {
        if (!session.firmAccepted) {
            EXPECT_EQ(session.enterFirm(firm), FirmChoice::Accepted);
        }
        const LoginSession::UserResult user = session.enterUserCode(code, firm);
        return session.enterPassword(code, user.userName, password, firm);
    }
};

TEST_F(LoginSessionTest, WrongPasswordsWaitLongerAndTheFourthEndsTheProgram)
{
    LoginSession session(zepo::session());
    for (int i = 1; i <= 3; ++i)
        EXPECT_EQ(login(session, QStringLiteral("1"), QStringLiteral("yanlış")),
                  LoginSession::PasswordStep::Wrong);
    EXPECT_EQ(waits, (QList<int> {1000, 2000, 3000}));
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(login(session, QStringLiteral("1"), QStringLiteral("yanlış")),
              LoginSession::PasswordStep::ProgramEnds);
    EXPECT_EQ(waits, (QList<int> {1000, 2000, 3000, 4000}));
    EXPECT_EQ(programEnds, 1);
    EXPECT_EQ(dialogs->texts().count(wrong), 4);
    EXPECT_TRUE(zepo::session().currentUserCode.isEmpty());
}

TEST_F(LoginSessionTest, ThreeWrongThenRightLogsIn)
{
    LoginSession session(zepo::session());
    for (int i = 1; i <= 3; ++i)
        login(session, QStringLiteral("1"), QStringLiteral("yanlış"));
    EXPECT_EQ(login(session, QStringLiteral("1"), QStringLiteral("doğru")),
              LoginSession::PasswordStep::LoggedIn);
    EXPECT_EQ(programEnds, 0);
    EXPECT_EQ(zepo::session().currentUserCode, QStringLiteral("1"));
    EXPECT_EQ(zepo::session().currentUserName, QStringLiteral("Ali"));
    EXPECT_EQ(zepo::session().rightBank, 1);
    EXPECT_FALSE(zepo::session().supportLogin);
}

TEST_F(LoginSessionTest, EmptyStoredPasswordTakesAnyNullNone)
{
    addUser(QStringLiteral("2"), QStringLiteral("Boş"), QString(QLatin1String("")));
    addUser(QStringLiteral("3"), QStringLiteral("Null"), QVariant());
    LoginSession session(zepo::session());
    EXPECT_EQ(login(session, QStringLiteral("3"), QStringLiteral("x")), LoginSession::PasswordStep::Wrong);
    EXPECT_EQ(login(session, QStringLiteral("2"), QString()), LoginSession::PasswordStep::Ignored);
    EXPECT_EQ(login(session, QStringLiteral("2"), QStringLiteral("herhangi")),
              LoginSession::PasswordStep::LoggedIn);
}

TEST_F(LoginSessionTest, RightsFollowTheirScopeForAMainAndAnOtherFirm)
{
    // h1..h5: every firm, main only, other only, refused, NULL-like empty.
    const QStringList rights = {QStringLiteral("1HEPSİNDE"), QStringLiteral("1SADECE ANA FİRMADA"),
                                // as a 20-character column holds it
                                QStringLiteral("1SADECE DİĞER FİRMADA").left(20), QStringLiteral("0HEPSİNDE"),
                                QStringLiteral("X")};
    addUser(QStringLiteral("9"), QStringLiteral("Hak"), hashPassword(QStringLiteral("p")), rights);
    struct Case
    {
        const char *firm;
        int expected[5];
    };
    for (const Case &c : {Case {"M", {1, 1, 0, 0, 0}}, Case {"D", {1, 0, 1, 0, 0}}}) {
        LoginSession session(zepo::session());
        ASSERT_EQ(login(session, QStringLiteral("9"), QStringLiteral("p"), QString::fromLatin1(c.firm)),
                  LoginSession::PasswordStep::LoggedIn);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(*zepo::session().right(i + 1), c.expected[i]) << c.firm << " h" << i + 1;
        EXPECT_EQ(zepo::session().rightAccountDiscount, 1); // h20 default
    }
}

TEST_F(LoginSessionTest, FirmKindPrefixOfTheUserName)
{
    addFirm(QStringLiteral("AG1"), {{QStringLiteral("girissif"), QStringLiteral("AG")}});
    addFirm(QStringLiteral("G1"), {{QStringLiteral("girissif"), QStringLiteral("G")}});
    createFirmDatabase(QStringLiteral("AG1"));
    createFirmDatabase(QStringLiteral("G1"));
    addUser(QStringLiteral("5"), QStringLiteral("A-VELİ"), hashPassword(QStringLiteral("p")));
    {
        LoginSession session(zepo::session());
        ASSERT_EQ(session.enterFirm(QStringLiteral("AG1")), FirmChoice::Accepted);
        const auto r = session.enterUserCode(QStringLiteral("5"), QStringLiteral("AG1"));
        EXPECT_EQ(r.step, LoginSession::UserStep::Accepted);
        EXPECT_EQ(r.userName, QStringLiteral("A-VELİ"));
        EXPECT_EQ(session.enterPassword(QStringLiteral("5"), r.userName, QStringLiteral("p"),
                                        QStringLiteral("AG1")),
                  LoginSession::PasswordStep::LoggedIn);
        EXPECT_EQ(zepo::session().userDisplayName, QStringLiteral("VELİ"));
        EXPECT_EQ(zepo::session().currentUserName, QStringLiteral("A-VELİ"));
    }
    LoginSession session(zepo::session());
    ASSERT_EQ(session.enterFirm(QStringLiteral("G1")), FirmChoice::Accepted);
    EXPECT_EQ(session.enterUserCode(QStringLiteral("5"), QStringLiteral("G1")).step,
              LoginSession::UserStep::WrongFirmKind);
    EXPECT_FALSE(session.userCodeAccepted);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(LoginSessionTest, FirmAccessByUserName)
{
    zepo::session().firmAccessByUserName = 1;
    struct Case
    {
        const char *user, *firm;
        bool allowed;
    };
    for (const Case &c : {Case {"KASA", "KASA2", true}, Case {"KASA", "DEPO1", false},
                          Case {"MERKEZ1", "DEPO1", true}, Case {"MERKEZ1", "KASA2", true}})
        EXPECT_EQ(firmAllowedByName(QString::fromLatin1(c.user), QString::fromLatin1(c.firm), true),
                  c.allowed)
            << c.user << " " << c.firm;
    EXPECT_TRUE(firmAllowedByName(QStringLiteral("KASA"), QStringLiteral("DEPO1"), false));

    addFirm(QStringLiteral("DEPO1"));
    createFirmDatabase(QStringLiteral("DEPO1"));
    addUser(QStringLiteral("6"), QStringLiteral("KASA"), hashPassword(QStringLiteral("p")));
    LoginSession session(zepo::session());
    ASSERT_EQ(session.enterFirm(QStringLiteral("DEPO1")), FirmChoice::Accepted);
    EXPECT_EQ(session.enterUserCode(QStringLiteral("6"), QStringLiteral("DEPO1")).step,
              LoginSession::UserStep::NoFirmAccess);
}

TEST_F(LoginSessionTest, AcceptanceIsWithdrawnWhenABoxChanges)
{
    addUser(QStringLiteral("7"), QStringLiteral("Başka"), QString(QLatin1String("")));
    LoginSession session(zepo::session());
    ASSERT_EQ(session.enterFirm(QStringLiteral("M")), FirmChoice::Accepted);
    const auto user = session.enterUserCode(QStringLiteral("1"), QStringLiteral("M"));
    ASSERT_EQ(user.step, LoginSession::UserStep::Accepted);

    // Another code typed after "1" was accepted: no password step until it is accepted itself.
    session.userCodeChanged();
    EXPECT_EQ(
        session.enterPassword(QStringLiteral("7"), user.userName, QStringLiteral("x"), QStringLiteral("M")),
        LoginSession::PasswordStep::Ignored);
    // Accepted again, the password is compared with the row of the code now in the box.
    session.enterUserCode(QStringLiteral("7"), QStringLiteral("M"));
    EXPECT_EQ(session.enterPassword(QStringLiteral("7"), QStringLiteral("Başka"), QStringLiteral("doğru"),
                                    QStringLiteral("M")),
              LoginSession::PasswordStep::LoggedIn);
    EXPECT_EQ(zepo::session().currentUserCode, QStringLiteral("7"));

    LoginSession other(zepo::session());
    ASSERT_EQ(other.enterFirm(QStringLiteral("M")), FirmChoice::Accepted);
    other.enterUserCode(QStringLiteral("1"), QStringLiteral("M"));
    other.firmBoxChanged();
    EXPECT_EQ(other.enterPassword(QStringLiteral("1"), QStringLiteral("Ali"), QStringLiteral("doğru"),
                                  QStringLiteral("M")),
              LoginSession::PasswordStep::Ignored);
    // A firm whose database does not open is not accepted.
    addFirm(QStringLiteral("YOK"));
    EXPECT_EQ(other.enterFirm(QStringLiteral("YOK")), FirmChoice::DatabaseUnavailable);
    EXPECT_FALSE(other.firmAccepted);
}

TEST_F(LoginSessionTest, SupportLoginFromTheSettings)
{
    LoginSession session(zepo::session());
    ASSERT_EQ(session.enterFirm(QStringLiteral("D")), FirmChoice::Accepted);
    const auto user = session.enterUserCode(QStringLiteral("086"), QStringLiteral("D"));
    ASSERT_EQ(user.userName, QStringLiteral("ADMIN"));
    // A wrong support password is passed over silently and not counted.
    EXPECT_EQ(
        session.enterPassword(QStringLiteral("086"), user.userName, QStringLiteral("1"), QStringLiteral("D")),
        LoginSession::PasswordStep::Ignored);
    EXPECT_EQ(session.wrongPasswordCount, 0);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(session.enterPassword(QStringLiteral("086"), user.userName, QStringLiteral("862093"),
                                    QStringLiteral("D")),
              LoginSession::PasswordStep::LoggedIn);
    EXPECT_TRUE(zepo::session().supportLogin);
    EXPECT_EQ(zepo::session().currentUserName, QStringLiteral("ADMIN"));
    for (int i = 1; i <= 20; ++i)
        EXPECT_EQ(*zepo::session().right(i), 1);

    // Moved to settings: another code and password (kept as a hash) replace the defaults.
    WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("Destek_Kodu"), QStringLiteral("999"),
                  settingsIni());
    WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("Destek_Sifre"),
                  hashPassword(QStringLiteral("yeni")), settingsIni());
    EXPECT_EQ(supportUserCode(), QStringLiteral("999"));
    EXPECT_TRUE(isSupportPassword(QStringLiteral("yeni")));
    EXPECT_FALSE(isSupportPassword(QStringLiteral("862093")));
    EXPECT_EQ(session.enterUserCode(QStringLiteral("086"), QStringLiteral("D")).step,
              LoginSession::UserStep::NotFound);
}

TEST_F(LoginSessionTest, FirmListLeavesHiddenFirmsOutAndPreselectsTheLastOne)
{
    addFirm(QStringLiteral("G1"), {{QStringLiteral("girissif"), QStringLiteral("G")}});
    addFirm(QStringLiteral("AG1"), {{QStringLiteral("girissif"), QStringLiteral("AG")}});
    addFirm(QStringLiteral("N1"), {{QStringLiteral("girissif"), QVariant()}});
    const FirmList list = loginFirmList(zepo::session().masterConnection, QStringLiteral("D"));
    EXPECT_EQ(list.codes, (QStringList {QStringLiteral("M"), QStringLiteral("D"), QStringLiteral("N1")}));
    EXPECT_EQ(list.selected, 1);
    EXPECT_EQ(loginFirmList(zepo::session().masterConnection, QStringLiteral("G1")).selected, -1);
    EXPECT_EQ(allFirmCodes(zepo::session().masterConnection).size(), 5);
}

TEST(LoginValues, YearEndReminderCaptionAndCashierNumber)
{
    EXPECT_TRUE(isYearEndReminderDay(QDate(2026, 12, 30)));
    EXPECT_TRUE(isYearEndReminderDay(QDate(2026, 12, 29)));
    EXPECT_FALSE(isYearEndReminderDay(QDate(2026, 12, 28)));
    EXPECT_EQ(cashierNumberOf(QStringLiteral("7416")), 7416);
    EXPECT_EQ(cashierNumberOf(QStringLiteral("ABC")), 0);
    EXPECT_EQ(cashierNumberOf(QStringLiteral("99999")), 0);
    resetLoginState();
    zepo::session().firmName = QStringLiteral("Deneme");
    zepo::session().currentUserName = QStringLiteral("Ali");
    EXPECT_EQ(loginCaption(zepo::session()), QStringLiteral("ZEPO YAZILIM 6.0 - Deneme (Kullanıcı:Ali)"));
}

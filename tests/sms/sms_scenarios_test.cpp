// Automatic SMS notices: the sending window, a scenario run and the flags of the login state.
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "core/sms/sms_session.h"
#include "fake_http_server.h"
#include "sms_packets.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

const QDateTime created(QDate(2025, 3, 1), QTime(8, 0));

// A firm database with `sms_senaryolar` as the login leaves it, and the gateway on the fake server.
class SmsScenarioTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"sms_senaryolar"_s)));
        Session &s = session();
        s.firmConnection = firm.db();
        s.smsUserName = u"zepo1"_s;
        s.smsPassword = u"secret"_s;
        WriteIniValue(u"Ayar"_s, u"SmsAdresi"_s, server.baseUrl() + u"xml/default.aspx"_s, settingsIni());
        server.setReply(u"/xml/default.aspx"_s, {200, "OK"});
    }
    void TearDown() override { resetLoginState(); }

    QVariant addScenario(const QString &name, int active, const QString &start = u"00:00"_s,
                         const QString &end = u"00:00"_s, const QStringList &numbers = {u"0532 123 45 67"_s})
    {
        QVariantList values {active, name, start, end};
        for (int i = 0; i < 6; ++i)
            values << numbers.value(i);
        values << created;
        const ExecResult r = firm.db().exec(
            u"INSERT INTO sms_senaryolar (aktif, senaryo_ismi, baslama, bitis, no1, no2, no3, no4, no5, no6, "
            "son_calisma) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"_s,
            values);
        EXPECT_TRUE(r.ok) << r.error.toStdString();
        return firm.db().scalar(u"SELECT MAX(id) FROM sms_senaryolar"_s);
    }
    QDateTime lastRun(const QVariant &id) { return test::scenarioLastRun(firm.db(), id); }
    QString recipientsSent(int request)
    {
        return test::smsMessageField(server.received().value(request).body, "recipientFromNumber");
    }

    test::ProgramDir home;
    test::FakeHttpServer server;
    test::FreshDatabase firm;
};

} // namespace

TEST(SmsSendingWindow, AllDayOrFromStartToEndBothIncluded)
{
    const struct
    {
        const char *start, *end;
        QTime now;
        bool sends;
    } cases[] = {
        {"00:00", "00:00", QTime(3, 17, 45), true},
        {"08:00", "18:00", QTime(8, 0), true},
        {"08:00", "18:00", QTime(18, 0), true},
        {"08:00", "18:00", QTime(18, 0, 1), false}, // the end has no seconds
        {"08:00", "18:00", QTime(7, 59, 59), false},
        {"00:00", "18:00", QTime(0, 0), true},
        {"22:00", "06:00", QTime(23, 0), false}, // an overnight window never sends
        {"22:00", "06:00", QTime(5, 0), false},
        {"8:30", "9:00", QTime(8, 45), true},
        {"", "", QTime(12, 0), false},
        {"sabah", "18:00", QTime(12, 0), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(withinSendingWindow(QString::fromLatin1(c.start), QString::fromLatin1(c.end), c.now),
                  c.sends)
            << c.start << "-" << c.end << " at " << c.now.toString().toStdString();
}

TEST_F(SmsScenarioTest, FlagsAreSetOnlyForExactlyOneActiveRowAndNeverCleared)
{
    addScenario(smsScenario::accountDelete, 1);
    addScenario(smsScenario::cashDelete, 1);
    addScenario(smsScenario::cashDelete, 1); // two active rows: no flag
    addScenario(smsScenario::invoiceDelete, 1);
    addScenario(smsScenario::invoiceDelete, 0); // an inactive row does not count
    addScenario(smsScenario::bankDelete, 0);
    addScenario(smsScenario::logisticsReminder, 1); // carries no flag
    addScenario(u"Kasa Kayit Silme Uyarisi"_s, 1); // the name must match exactly

    Session &s = session();
    s.smsOnBankDelete = -1; // set earlier, by another firm
    EXPECT_EQ(setSmsScenarioFlags(firm.db(), s),
              QStringList({smsScenario::accountDelete, smsScenario::invoiceDelete}));
    EXPECT_EQ(s.smsOnAccountDelete, -1);
    EXPECT_EQ(s.smsOnCashDelete, 0);
    EXPECT_EQ(s.smsOnInvoiceDelete, -1);
    EXPECT_EQ(s.smsOnBankDelete, -1);
    for (int flag : {s.smsOnIncomeExpenseDelete, s.smsOnStaffDelete, s.smsOnMeterChange, s.smsOnShiftLimit,
                     s.smsOnShiftCancel})
        EXPECT_EQ(flag, 0);
    EXPECT_EQ(smsScenarioFlag(s, smsScenario::shiftLimit), &s.smsOnShiftLimit);
    EXPECT_EQ(smsScenarioFlag(s, smsScenario::logisticsReminder), nullptr);
}

TEST_F(SmsScenarioTest, RunSendsToTheValidNumbersAndStampsTheRow)
{
    const QDateTime now(QDate(2025, 3, 18), QTime(10, 30));
    const SmsAccount account = smsAccount(session());
    const SmsSettings settings = smsSettings();

    EXPECT_EQ(runSmsScenario(firm.db(), smsScenario::cashDelete, u"x"_s, account, settings, now).outcome,
              ScenarioOutcome::NoRow);

    const QVariant valid
        = addScenario(smsScenario::cashDelete, 1, u"00:00"_s, u"00:00"_s,
                      {u"0532 123 45 67"_s, u"0532-123-45-67"_s, QString(), u"05427654321"_s});
    const ScenarioRun run
        = runSmsScenario(firm.db(), smsScenario::cashDelete, u"Kasa silindi"_s, account, settings, now);
    EXPECT_EQ(run.outcome, ScenarioOutcome::Sent);
    EXPECT_EQ(recipientsSent(0), u"905321234567;905427654321;"_s);
    EXPECT_EQ(lastRun(valid), now);

    const QVariant noNumbers
        = addScenario(smsScenario::bankDelete, 1, u"00:00"_s, u"00:00"_s, {u"905321234567"_s, u"-"_s});
    EXPECT_EQ(runSmsScenario(firm.db(), smsScenario::bankDelete, u"x"_s, account, settings, now).outcome,
              ScenarioOutcome::NothingSent);
    EXPECT_EQ(lastRun(noNumbers), now) << "stamped although nothing was sent";

    const QVariant evening = addScenario(smsScenario::staffDelete, 1, u"18:00"_s, u"23:00"_s);
    EXPECT_EQ(runSmsScenario(firm.db(), smsScenario::staffDelete, u"x"_s, account, settings, now).outcome,
              ScenarioOutcome::OutsideWindow);
    EXPECT_EQ(lastRun(evening), created) << "outside its window a row is left for next time";
    EXPECT_EQ(server.received().size(), 1);

    server.setReply(u"/xml/default.aspx"_s, {503, "bakımda"});
    const ScenarioRun failed
        = runSmsScenario(firm.db(), smsScenario::cashDelete, u"x"_s, account, settings, now.addSecs(60));
    EXPECT_EQ(failed.outcome, ScenarioOutcome::Failed);
    EXPECT_FALSE(failed.sms.error.isEmpty());
}

TEST_F(SmsScenarioTest, ScreensSendAFlaggedScenarioOnlyWhileItsFlagIsSet)
{
    addScenario(smsScenario::meterChange, 1);
    EXPECT_EQ(SendScenarioSms(session(), smsScenario::meterChange, u"Sayaç değişti"_s).outcome,
              ScenarioOutcome::NoRow);
    EXPECT_TRUE(server.received().isEmpty());

    setSmsScenarioFlags(firm.db(), session());
    EXPECT_EQ(SendScenarioSms(session(), smsScenario::meterChange, u"Sayaç değişti"_s).outcome,
              ScenarioOutcome::Sent);
    EXPECT_EQ(recipientsSent(0), u"905321234567;"_s);
}

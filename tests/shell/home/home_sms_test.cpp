// The home screen's load-time SMS duties: the daily logistics reminder and the scenario flags.
#include "core/ini.h"
#include "core/paths.h"
#include "core/sms/sms_session.h"
#include "fake_http_server.h"
#include "home_fixture.h"
#include "shell/home/home_sms.h"
#include "sms_packets.h"

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

using test::insertRow;

class HomeSmsTest : public test::HomeTest
{
protected:
    void SetUp() override
    {
        test::HomeTest::SetUp();
        Session &s = session();
        s.firmConnection = firm.db();
        s.firmCode = u"72"_s;
        s.smsUserName = u"zepo1"_s;
        s.smsPassword = u"secret"_s;
        WriteIniValue(u"Ayar"_s, u"SmsAdresi"_s, server.baseUrl() + u"xml/default.aspx"_s, settingsIni());
        server.setReply(u"/xml/default.aspx"_s, {200, "OK"});
    }

    QVariant addReminder(const QString &start, const QString &end, const QDateTime &lastRun, int days = 3,
                         const QString &number = u"0532 123 45 67"_s)
    {
        insertRow(firm.db(), u"sms_senaryolar"_s,
                  {{u"aktif"_s, 1},
                   {u"senaryo_ismi"_s, smsScenario::logisticsReminder},
                   {u"vade"_s, days},
                   {u"baslama"_s, start},
                   {u"bitis"_s, end},
                   {u"no1"_s, number},
                   {u"son_calisma"_s, lastRun}});
        return firm.db().scalar(u"SELECT MAX(id) FROM sms_senaryolar"_s);
    }
    void addTrip(int days, const QString &account, int kno)
    {
        insertRow(firm.db(), u"arac_nakliye"_s,
                  {{u"tarih"_s, at(days, QTime(15, 0))},
                   {u"c_kod"_s, account},
                   {u"kno"_s, QVariant::fromValue(Money::fromInt(kno))}});
    }
    QDateTime lastRun(const QVariant &id) { return test::scenarioLastRun(firm.db(), id); }
    QString contentSent(int request)
    {
        return test::smsMessageField(server.received().value(request).body, "content");
    }

    test::FakeHttpServer server;
};

} // namespace

TEST_F(HomeSmsTest, LogisticsReminderCountsUnconfirmedJobsAndRunsOnceADay)
{
    const QVariant id = addReminder(u"00:00"_s, u"00:00"_s, at(-1, QTime(9, 0)));
    addTrip(-3, u""_s, 1); // on the cut-off day
    addTrip(-40, QString(), 2); // a code never written is empty too
    addTrip(-2, QString(), 3); // after the cut-off
    addTrip(-10, u"C1"_s, 4); // confirmed
    const QDateTime now = at(0, QTime(9, 30));

    const LogisticsReminder sent
        = runLogisticsReminder(firm.db(), u"72"_s, smsAccount(session()), smsSettings(), now);
    EXPECT_EQ(sent.outcome, ScenarioOutcome::Sent);
    EXPECT_EQ(sent.openJobs, 2);
    EXPECT_EQ(sent.cutOff, today.addDays(-3));
    EXPECT_EQ(contentSent(0), u"72 07/03/2025 Tarihi İtibariyle Kesinleşmemiş 2 Adet İş Bulunmaktadır!"_s);
    EXPECT_EQ(lastRun(id), now);

    // Run today already: not found again until tomorrow.
    EXPECT_EQ(
        runLogisticsReminder(firm.db(), u"72"_s, smsAccount(session()), smsSettings(), now.addSecs(3600))
            .outcome,
        ScenarioOutcome::NoRow);
    EXPECT_EQ(server.received().size(), 1);
    EXPECT_EQ(runLogisticsReminder(firm.db(), u"72"_s, smsAccount(session()), smsSettings(), now.addDays(1))
                  .outcome,
              ScenarioOutcome::Sent);
}

TEST_F(HomeSmsTest, LogisticsReminderWindowAndNothingToTell)
{
    const QDateTime yesterday = at(-1, QTime(9, 0));
    const QDateTime morning = at(0, QTime(9, 30));
    const SmsAccount account = smsAccount(session());
    const SmsSettings settings = smsSettings();

    const QVariant evening = addReminder(u"18:00"_s, u"20:00"_s, yesterday);
    EXPECT_EQ(runLogisticsReminder(firm.db(), u"72"_s, account, settings, morning).outcome,
              ScenarioOutcome::OutsideWindow);
    EXPECT_EQ(lastRun(evening), yesterday) << "neither sent nor stamped: tried again at the next load";

    firm.db().exec(u"DELETE FROM sms_senaryolar"_s);
    const QVariant quiet = addReminder(u"00:00"_s, u"00:00"_s, yesterday);
    const LogisticsReminder none = runLogisticsReminder(firm.db(), u"72"_s, account, settings, morning);
    EXPECT_EQ(none.outcome, ScenarioOutcome::NothingSent) << "no unconfirmed job";
    EXPECT_EQ(none.openJobs, 0);
    EXPECT_EQ(lastRun(quiet), morning);
    EXPECT_TRUE(server.received().isEmpty());
}

TEST_F(HomeSmsTest, LoadStepNeedsAnSmsAccountAndSetsTheFlags)
{
    insertRow(firm.db(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1}, {u"senaryo_ismi"_s, smsScenario::cashDelete}});
    Session &s = session();
    s.smsUserName = u"ab"_s; // two characters: no SMS account
    EXPECT_FALSE(runHomeSmsSteps(s, at(0, QTime(10, 0))).ran);
    EXPECT_EQ(s.smsOnCashDelete, 0);

    s.smsUserName = u"abc"_s;
    const HomeSmsSteps steps = runHomeSmsSteps(s, at(0, QTime(10, 0)));
    EXPECT_TRUE(steps.ran);
    EXPECT_EQ(steps.reminder.outcome, ScenarioOutcome::NoRow);
    EXPECT_EQ(steps.flagsSet, QStringList({smsScenario::cashDelete}));
    EXPECT_EQ(s.smsOnCashDelete, -1);
}

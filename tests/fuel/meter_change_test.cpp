// New totalizers on a pump's nozzles: written in one unit with the open shift's meter rows
// removed, the notice worded by the way the totals went and sent only after the commit.
#include "fuel/meter_change.h"
#include "shift_fixture.h"
#include "sms_packets.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 5);
const QString question
    = u"SAYAÇ NUMARALARI DEĞİŞTİRİLECEK, AÇIK VARDİYA VARSA SAYAÇ KAYDI SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s;

class MeterChangeTest : public ShiftTest
{
protected:
    void SetUp() override
    {
        ShiftTest::SetUp();
        for (int evr : {1, 2})
            ASSERT_TRUE(firm()
                            .insertRow(u"tabanca"_s,
                                       {{u"evr"_s, moneyParam(Money::fromInt(evr))},
                                        {u"pad"_s, u"P1"_s},
                                        {u"totalizor"_s, moneyParam(Money::fromInt(evr * 400))}})
                            .ok);
        session().smsOnMeterChange = -1;
        session().firmCode = u"F01"_s;
        session().currentUserCode = u"ali"_s;
    }
    void addReading(qint64 shift)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"totdetay"_s,
                                   {{u"evr"_s, moneyParam(Money::fromInt(shift))},
                                    {u"tarih"_s, dayParam(day)},
                                    {u"durum"_s, u"A"_s}})
                        .ok);
    }
    QStringList totalizers() { return totalizersOn(firm()); }
    // Read on a station's own connection: it sees only what was committed.
    QStringList committedTotalizers() { return totalizersOn(Database::open(firm().server(), firm().name())); }
    static QStringList totalizersOn(const Database &db)
    {
        QStringList out;
        for (const Row &r : db.rows(u"SELECT totalizor FROM tabanca ORDER BY evr"_s))
            out << ToMoney(r.value(0)).format(2);
        return out;
    }
    QList<qint64> readings(const QString &table)
    {
        QList<qint64> out;
        for (const Row &r : firm().rows(u"SELECT evr FROM %1 ORDER BY evr"_s.arg(table)))
            out << ToMoney(r.value(0)).wholePart();
        return out;
    }
    bool change(const QList<Answer> &answers)
    {
        DialogsScope dialogs;
        dialogs->answers = answers;
        const bool changed = ChangeMeters(session(), {{1, u"650"_s}, {2, u"800"_s}}, Money::fromInt(1200),
                                          [this](const QString &notice) {
                                              notices << notice;
                                              noticedTotalizers = committedTotalizers();
                                          });
        for (const auto &e : dialogs->entries)
            if (e.kind == u"ask"_s) {
                EXPECT_EQ(e.text, question);
                EXPECT_EQ(e.defaultAnswer, Answer::No);
            }
        return changed;
    }
    const QList<Answer> yes {Answer::Yes, Answer::Yes, Answer::Yes};
    QStringList notices;
    QStringList noticedTotalizers;
};

TEST(MeterChangeNotice, SaysWhichWayTheTotalsWent)
{
    const struct
    {
        int before, after;
        const char *wording;
    } cases[] = {
        {1000, 1250, " Fark:250.00  Yükseltilerek Sayaçlar"},
        {1250, 1000, " Fark:250.00  Azaltılarak Sayaçlar"},
        {1000, 1000, " Fark:0.00  Sayaçlar Toplamı Aynı Olacak Şekilde Sayaçlar"},
    };
    for (const auto &c : cases) {
        const QString notice
            = meterChangeNotice(u"F01"_s, Money::fromInt(c.before), Money::fromInt(c.after), u"ali"_s, 2);
        EXPECT_TRUE(notice.contains(QString::fromUtf8(c.wording))) << notice.toStdString();
        EXPECT_TRUE(notice.startsWith(u"F01 Önceki Sayaç Toplamı:"_s)) << notice.toStdString();
        EXPECT_TRUE(notice.endsWith(u"Değiştirilmiştir! Kd:ali"_s)) << notice.toStdString();
    }
}

TEST_F(MeterChangeTest, OpenShiftLosesItsReadingsAndTheNoticeFollowsTheCommit)
{
    const qint64 shift = openNow(u"SABAH"_s, day);
    addReading(shift);
    addReading(shift + 7); // another shift's
    ASSERT_TRUE(change(yes));
    EXPECT_EQ(totalizers(), (QStringList {u"650.00"_s, u"800.00"_s}));
    EXPECT_TRUE(readings(u"totana"_s).isEmpty());
    EXPECT_EQ(readings(u"totdetay"_s), QList<qint64> {shift + 7});
    ASSERT_EQ(notices.size(), 1);
    EXPECT_TRUE(notices[0].contains(u"Sonraki Sayaç Toplamı:1,450.00 Fark:250.00  Yükseltilerek "_s))
        << notices[0].toStdString();
    EXPECT_EQ(noticedTotalizers, totalizers());
}

TEST_F(MeterChangeTest, NoOpenShiftChangesTheTotalizersOnlyAndNoFlagSendsNothing)
{
    const qint64 shift = openNow(u"SABAH"_s, day);
    addReading(shift);
    closeShift();
    session().smsOnMeterChange = 0;
    ASSERT_TRUE(change(yes));
    EXPECT_EQ(totalizers(), (QStringList {u"650.00"_s, u"800.00"_s}));
    EXPECT_EQ(readings(u"totana"_s), QList<qint64> {shift});
    EXPECT_EQ(readings(u"totdetay"_s), QList<qint64> {shift});
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(MeterChangeTest, DeclinedOrFailedChangesNothingAndSendsNothing)
{
    const qint64 shift = openNow(u"SABAH"_s, day);
    addReading(shift);
    const QStringList before = shiftRows();
    EXPECT_FALSE(change({Answer::Yes, Answer::No}));
    EXPECT_EQ(shiftRows(), before);
    // The meter rows cannot be removed: the totalizers written before roll back with them.
    ASSERT_TRUE(firm().exec(u"DROP TABLE totdetay"_s).ok);
    {
        DialogsScope dialogs;
        dialogs->answers = yes;
        ExpectedSqlFailures dropped;
        EXPECT_FALSE(
            ChangeMeters(session(), {{1, u"650"_s}}, Money(), [this](const QString &n) { notices << n; }));
        EXPECT_EQ(dialogs->entries.last().icon, Icon::Critical);
    }
    EXPECT_EQ(totalizers(), (QStringList {u"400.00"_s, u"800.00"_s}));
    EXPECT_TRUE(notices.isEmpty());
}

TEST_F(MeterChangeTest, TheScenarioIsStampedInsideItsWindowEvenWithNoValidNumber)
{
    ASSERT_TRUE(schema::ensureTable(firm(), schema::table(u"sms_senaryolar"_s)));
    // Nine and eleven digits: nobody qualifies, so nothing is posted anywhere.
    ASSERT_TRUE(firm()
                    .exec(u"INSERT INTO sms_senaryolar (aktif, senaryo_ismi, baslama, bitis, no1, no2) "
                          "VALUES (1, ?, '08:00', '18:00', '532123456', '05321234567')"_s,
                          {u"Sayaç Değiştirmede Uyarı"_s})
                    .ok);
    const QVariant id = firm().scalar(u"SELECT MAX(id) FROM sms_senaryolar"_s).value;
    for (const QTime at : {QTime(18, 0, 1), QTime(18, 0, 0)}) {
        ServicesScope clock;
        clock->now = [at] { return QDateTime(day, at); };
        DialogsScope dialogs;
        dialogs->answers = yes;
        ASSERT_TRUE(ChangeMeters(session(), {{1, u"650"_s}}, Money::fromInt(400)));
        EXPECT_EQ(scenarioLastRun(firm(), id), at == QTime(18, 0, 0) ? QDateTime(day, at) : QDateTime())
            << at.toString().toStdString();
    }
}

} // namespace

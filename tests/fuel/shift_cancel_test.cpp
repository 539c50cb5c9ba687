// Cancelling the open shift: its own rows go in one unit, rows of work orders, the warehouse,
// reservations and other shifts stay, and any refusal or failure leaves both databases as they were.
#include "cash_desk_fixture.h"
#include "fuel/shift_cancel.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QString cancelQuestion = u"SON AÇILAN VARDİYA İPTAL EDİLECEKTİR! ONAYLIYOR MUSUNUZ ?"_s;

class ShiftCancelTest : public CashDeskFixture
{
protected:
    void SetUp() override
    {
        CashDeskFixture::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(u"satdetay"_s)));
        session().rightShiftClose = 1;
        ASSERT_TRUE(save({u"100"_s, u"50"_s}).booked());
        const QVariant own = moneyParam(Money::fromInt(number));
        const QVariant other = moneyParam(Money::fromInt(number + 99));
        auto add = [&](const QString &table, const QVariantMap &row) {
            ASSERT_TRUE(firm().insertRow(table, row).ok) << table.toStdString();
        };
        add(u"satdetay"_s,
            {{u"vardiye"_s, u"SABAH"_s},
             {u"tarih"_s, dayParam(shiftDay)},
             {u"evr"_s, own},
             {u"islem"_s, u"VERESİYE"_s}});
        // A work order's warehouse row under the shift's number.
        add(u"satdetay"_s,
            {{u"vardiye"_s, u"SABAH"_s},
             {u"tarih"_s, dayParam(shiftDay)},
             {u"evr"_s, own},
             {u"islem"_s, u"GİRİŞ"_s}});
        add(u"totdetay"_s, {{u"evr"_s, own}, {u"tarih"_s, dayParam(shiftDay)}, {u"durum"_s, u"A"_s}});
        add(u"totdetay"_s, {{u"evr"_s, other}, {u"tarih"_s, dayParam(shiftDay)}, {u"durum"_s, u"A"_s}});
        add(u"pkasa"_s, {{u"vardiye"_s, u"-"_s}, {u"tarih"_s, dayParam(shiftDay)}, {u"evr"_s, own}});
        add(u"tabanca"_s, {{u"ad"_s, u"MOTORİN"_s}, {u"totalizor"_s, moneyParam(Money::fromInt(1000))}});
    }
    QStringList everything()
    {
        return dumpTables(firm(), {},
                          {u"pkasa"_s, u"satana"_s, u"satdetay"_s, u"totana"_s, u"totdetay"_s, u"pkno"_s,
                           u"tabanca"_s})
            + dumpTables(shared(), u"shared."_s, {u"kasa"_s, u"kno"_s});
    }
    qint64 count(const QString &sql) { return ToMoney(firm().scalar(sql).value).wholePart(); }
};

TEST_F(ShiftCancelTest, TheRowsGoUnderTheWaitWindow)
{
    DialogsScope dialogs;
    WaitWatch wait;
    wait.hidden = [&] { EXPECT_EQ(dialogs->entries.size(), 3) << "gone before the cancel is said done"; };
    QStringList underWait;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(CancelLastShift(session(), u"SABAH"_s, shiftDay, [&](const QString &) {
        underWait << wait.standing.value_or(u"none"_s);
        return QString();
    }));
    EXPECT_EQ(wait.shown, QStringList {u"VARDİYE İPTAL EDİLİYOR..."_s});
    ASSERT_FALSE(underWait.isEmpty());
    EXPECT_EQ(underWait.count(u"VARDİYE İPTAL EDİLİYOR..."_s), underWait.size());
    EXPECT_FALSE(wait.standing);
}

TEST_F(ShiftCancelTest, TheShiftsOwnRowsGoAndTheNextShiftTakesTheFollowingNumber)
{
    const QStringList totalizers = dumpTables(firm(), {}, {u"tabanca"_s});
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(CancelLastShift(session(), u"SABAH"_s, shiftDay));
    ASSERT_EQ(dialogs->entries.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs->entries[i].text, cancelQuestion);
        EXPECT_EQ(dialogs->entries[i].defaultAnswer, Answer::No);
    }
    EXPECT_EQ(dialogs->entries[3].text, u"SON AÇILAN VARDİYA İPTAL EDİLMİŞTİR."_s);

    EXPECT_EQ(count(u"SELECT COUNT(*) FROM pkasa WHERE vardiye <> '-'"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM pkasa"_s), 1); // the reservation
    EXPECT_EQ(ToMoney(shared().scalar(u"SELECT COUNT(*) FROM kasa"_s).value).wholePart(), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM satana"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM totana"_s), 0);
    EXPECT_EQ(text(firm(), u"SELECT islem FROM satdetay"_s), u"GİRİŞ"_s);
    EXPECT_EQ(count(u"SELECT evr FROM totdetay"_s), number + 99);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM totdetay"_s), 1);
    EXPECT_EQ(text(firm(), u"SELECT svdurum FROM pkno"_s), u"K"_s);
    EXPECT_EQ(dumpTables(firm(), {}, {u"tabanca"_s}), totalizers);
    EXPECT_EQ(openNow(u"AKŞAM"_s, shiftDay), number + 1);
}

TEST_F(ShiftCancelTest, RefusedDeclinedOrFailedLeavesBothDatabases)
{
    struct Case
    {
        const char *what;
        QList<Answer> answers;
        QDate held;
        int right;
        QString failAt;
        QString said = {}; // a refusal's reason, said before anything is asked
        QString name = u"SABAH"_s;
    };
    const QList<Case> cases {
        {"No to the second question", {Answer::Yes, Answer::No}, shiftDay, 1, {}},
        {"the shift's date changed", {}, shiftDay.addDays(1), 1, {}, shiftChangedMessage()},
        {"another shift is open", {}, shiftDay, 1, {}, shiftChangedMessage(), u"AKŞAM"_s},
        {"no shift shown", {}, shiftDay, 1, {}, noOpenShiftMessage(), QString()},
        {"no shift-close right", {}, shiftDay, 0, {}, u"Vardiya iptali için yetkiniz yok."_s},
        {"a failure after the first deletes",
         {Answer::Yes, Answer::Yes, Answer::Yes},
         shiftDay,
         1,
         u"pkasa"_s},
        {"a failure after the sales went", {Answer::Yes, Answer::Yes, Answer::Yes}, shiftDay, 1, u"totana"_s},
    };
    const QStringList before = everything();
    for (const Case &c : cases) {
        DialogsScope dialogs;
        dialogs->answers = c.answers;
        session().rightShiftClose = c.right;
        const auto fail = [&](const QString &table) { return table == c.failAt ? u"kırıldı"_s : QString(); };
        EXPECT_FALSE(CancelLastShift(session(), c.name, c.held, fail)) << c.what;
        EXPECT_EQ(everything(), before) << c.what;
        if (!c.said.isEmpty()) {
            EXPECT_EQ(dialogs->texts(), QStringList {c.said}) << c.what;
            continue;
        }
        EXPECT_EQ(dialogs->entries.size(), c.answers.size() + (c.failAt.isEmpty() ? 0 : 1)) << c.what;
    }
}

} // namespace

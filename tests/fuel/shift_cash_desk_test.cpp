// The attendants' deliveries: numbers in pairs from one draw, the cash row beside each, the
// summed-up shift following the amounts, corrections and deletes scoped to the shift's rows.
#include "fuel/shift_cash_desk.h"
#include "cash_desk_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using CashDeskTest = CashDeskFixture;

TEST_F(CashDeskTest, RowsAboveZeroAreSavedInPairsFromOneDraw)
{
    ASSERT_TRUE(save({u"100"_s, u"0"_s, u"50"_s}).booked());
    // Seven numbers are reserved for three rows; the row of 0 takes none of them.
    EXPECT_EQ(mhkno(), 107);
    const QString n = QString::number(number);
    EXPECT_EQ(deliveries(),
              (QStringList {u"101/102/100.00/%1/SABAH/0"_s.arg(n), u"103/104/50.00/%1/SABAH/0"_s.arg(n)}));
    EXPECT_EQ(cashRows(),
              (QStringList {u"102/%1/100.00/SABAH /0/Vardiya Tahsilat/PETROL/0/-"_s.arg(n),
                            u"104/%1/50.00/SABAH /0/Vardiya Tahsilat/PETROL/0/-"_s.arg(n)}));
    const QString logged = u"YENİ KAYIT|05.03.2025 Vardiyası kasa ödemesi"_s;
    EXPECT_EQ(logs(), (QStringList {logged, logged}));
    // No summary row yet: none is written.
    EXPECT_TRUE(summaries().isEmpty());
}

TEST_F(CashDeskTest, RefusalsWriteNothingAndDrawNothing)
{
    const QStringList before = deliveries() + cashRows();
    EXPECT_EQ(SaveShiftCashDelivery(session(), {desk, {}, 0}, deskTime).kind,
              postings::PostingOutcome::Kind::Refused);
    CashDeskShift unnamed = desk;
    unnamed.name.clear();
    const postings::PostingOutcome noName
        = SaveShiftCashDelivery(session(), {unnamed, {{{}, {}, u"5"_s}}, 0}, deskTime);
    EXPECT_EQ(noName.kind, postings::PostingOutcome::Kind::Refused);
    EXPECT_EQ(noName.focus, CashDeskShiftList);
    session().firmLocked = 1;
    EXPECT_FALSE(save({u"5"_s}).booked());
    session().firmLocked = 0;
    // A correction of a delivery that is gone (or a reservation's row) rolls the draw back.
    ASSERT_TRUE(
        firm().insertRow(u"pkasa"_s, {{u"vardiye"_s, u"-"_s}, {u"kno"_s, moneyParam(Money::fromInt(7))}}).ok);
    EXPECT_EQ(save({u"5"_s}, 7).kind, postings::PostingOutcome::Kind::Refused);
    EXPECT_EQ(deliveries() + cashRows(), before + QStringList {u"7/0/0.00//-/"_s});
    EXPECT_EQ(mhkno(), 100);
}

TEST_F(CashDeskTest, SummedUpShiftFollowsTheSavedAmountsOnly)
{
    addShiftSummary();
    ASSERT_TRUE(save({u"100"_s, u"-20"_s, u"50"_s}).booked());
    // -20 is neither saved nor added; the bus trip's row under the same number stays.
    EXPECT_EQ(deliveries().size(), 2);
    EXPECT_EQ(summaries(), (QStringList {u"0:160.00/160.00/160.00/0.00"_s, u"1:10.00/10.00/10.00/0.00"_s}));
}

TEST_F(CashDeskTest, CorrectionTakesTheOldPairBackUnderNewNumbers)
{
    ASSERT_TRUE(save({u"100"_s}).booked());
    addShiftSummary(4, u"2.5"_s);
    ASSERT_TRUE(save({u"70"_s}, 101).booked());
    EXPECT_EQ(mhkno(), 106);
    const QString n = QString::number(number);
    EXPECT_EQ(deliveries(), QStringList {u"104/105/70.00/%1/SABAH/0"_s.arg(n)});
    EXPECT_EQ(cashRows(), QStringList {u"105/%1/70.00/SABAH /0/Vardiya Tahsilat/PETROL/0/-"_s.arg(n)});
    // 10 - 100 + 70; the difference shared out again among four.
    EXPECT_EQ(summaries(), (QStringList {u"0:-20.00/-20.00/-20.00/-5.00"_s, u"1:10.00/10.00/10.00/2.50"_s}));
    EXPECT_TRUE(logs().contains(u"DÜZELT|05.03.2025 Vardiyası kasa ödemesi"_s));
}

TEST_F(CashDeskTest, TheChosenShiftsNumberNotANewerWorkOrders)
{
    // A work order (no state) is written after the shift under a higher number.
    ASSERT_TRUE(firm()
                    .insertRow(u"satana"_s,
                               {{u"vardiye"_s, u"SABAH"_s},
                                {u"tarih"_s, dayParam(shiftDay)},
                                {u"evr"_s, moneyParam(Money::fromInt(number + 50))}})
                    .ok);
    const std::optional<CashDeskShift> taken = cashDeskShift(firm(), u"SABAH"_s, shiftDay);
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->number, number);
    EXPECT_EQ(taken->staffCode, u"P1"_s);
    EXPECT_EQ(cashDeskShift(firm(), u"SABAH"_s, shiftDay.addDays(1))->number, 0);
    EXPECT_FALSE(cashDeskShift(firm(), u"YOK"_s, shiftDay));
}

TEST_F(CashDeskTest, DeleteKeepsToTheOpenShiftWithoutTheRightAndNeverToASummedUpOne)
{
    ASSERT_TRUE(save({u"100"_s, u"50"_s}).booked());
    // A reservation's row carries the same number and stays.
    ASSERT_TRUE(
        firm()
            .insertRow(u"pkasa"_s, {{u"vardiye"_s, u"-"_s}, {u"kno"_s, moneyParam(Money::fromInt(101))}})
            .ok);
    CashDeskShift otherDay = desk;
    otherDay.date = shiftDay.addDays(-1);
    struct Case
    {
        const char *what;
        int right;
        CashDeskShift shift;
        QList<Answer> answers;
        bool deleted;
    };
    const QList<Case> cases {
        {"another shiftDay without the right", 0, otherDay, {}, false},
        {"No to the question", 0, desk, {Answer::No}, false},
        {"the open shift's shiftDay", 0, desk, {Answer::Yes}, true},
    };
    for (const Case &c : cases) {
        DialogsScope dialogs;
        dialogs->answers = c.answers;
        session().rightDelete = c.right;
        const QStringList before = deliveries() + cashRows();
        EXPECT_EQ(DeleteShiftCashDelivery(session(), c.shift, 101), c.deleted) << c.what;
        if (!c.deleted) {
            EXPECT_EQ(deliveries() + cashRows(), before) << c.what;
        }
        if (!c.answers.isEmpty()) {
            EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
        }
    }
    const QString n = QString::number(number);
    EXPECT_EQ(deliveries(), (QStringList {u"101/0/0.00//-/"_s, u"103/104/50.00/%1/SABAH/0"_s.arg(n)}));
    EXPECT_EQ(cashRows(), QStringList {u"104/%1/50.00/SABAH /0/Vardiya Tahsilat/PETROL/0/-"_s.arg(n)});
    EXPECT_TRUE(logs().contains(u"SİL|05.03.2025 Vardiyası Kasa Ödemesi Silindi"_s));

    // Summed up: neither deleted, even with the right, nor corrected.
    addShiftSummary();
    session().rightDelete = 1;
    session().rightShiftClose = 1;
    DialogsScope dialogs;
    EXPECT_FALSE(DeleteShiftCashDelivery(session(), desk, 103));
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_FALSE(CanCorrectShiftCashDelivery(session(), desk));
    EXPECT_EQ(deliveries().size(), 2);
}

TEST_F(CashDeskTest, WithoutTheCloseRightOnlyTheClosedLastShiftIsCorrected)
{
    session().rightShiftClose = 0;
    EXPECT_FALSE(CanCorrectShiftCashDelivery(session(), desk)); // still open
    closeShift();
    EXPECT_TRUE(CanCorrectShiftCashDelivery(session(), desk));
    CashDeskShift otherDay = desk;
    otherDay.date = shiftDay.addDays(-1);
    EXPECT_FALSE(CanCorrectShiftCashDelivery(session(), otherDay));
    session().rightShiftClose = 1;
    EXPECT_TRUE(CanCorrectShiftCashDelivery(session(), otherDay));
}

TEST_F(CashDeskTest, WithNoShiftOpenTheChosenShiftIsOpenedAfterTheOneQuestion)
{
    closeShift();
    const CashDeskShift evening {u"AKŞAM"_s, u"P2"_s, u"VELİ"_s, shiftDay.addDays(1), 0};
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes};
    const CashDeskOpened opened = OpenFuelShift(session(), evening, true);
    ASSERT_EQ(opened.outcome, CashDeskOpening::Opened);
    EXPECT_EQ(opened.number, number + 1);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    const QVariantList key {moneyParam(Money::fromInt(opened.number))};
    EXPECT_EQ(text(firm(), u"SELECT durum FROM totana WHERE evr = ?"_s, key), u"0"_s);
    const Row sales
        = firm()
              .rows(u"SELECT durum, toptut, vstutar, dstutar, pkod FROM satana WHERE evr = ?"_s, key)
              .first();
    EXPECT_EQ(sales.value(0).toString(), u"A"_s);
    for (int i : {1, 2, 3})
        EXPECT_TRUE(!sales.value(i).isNull() && ToMoney(sales.value(i)).isZero()) << i;
    EXPECT_EQ(sales.value(4).toString(), u"P2"_s);
    EXPECT_EQ(text(firm(), u"SELECT avad FROM pkno"_s), u"AKŞAM"_s);
}

TEST_F(CashDeskTest, AShiftWithItsHeaderIsTakenNotOpenedAndOnlyTheRightTakesItFromTheList)
{
    closeShift();
    addSummary(shiftDay.addDays(3), 0);
    struct Case
    {
        const char *what;
        CashDeskShift shift;
        bool fromList;
        int right;
        QList<Answer> answers;
        CashDeskOpening outcome;
        QString said;
    };
    const CashDeskShift earlier {u"AKŞAM"_s, {}, {}, shiftDay.addDays(2), 0};
    const QList<Case> cases {
        {"closed shift from the list",
         desk,
         true,
         0,
         {},
         CashDeskOpening::Refused,
         u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s},
        {"closed shift from the list with the right", desk, true, 1, {}, CashDeskOpening::Taken, {}},
        {"closed shift typed", desk, false, 0, {}, CashDeskOpening::Taken, {}},
        {"before the last summary",
         earlier,
         false,
         1,
         {},
         CashDeskOpening::Refused,
         u"GEÇMİŞ TARİHE VARDİYE AÇILAMAZ"_s},
        {"No to the question",
         {u"AKŞAM"_s, {}, {}, shiftDay.addDays(3), 0},
         true,
         1,
         {Answer::No},
         CashDeskOpening::Declined,
         u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s},
    };
    const QStringList before = shiftRows();
    for (const Case &c : cases) {
        DialogsScope dialogs;
        dialogs->answers = c.answers;
        session().rightShiftClose = c.right;
        const CashDeskOpened r = OpenFuelShift(session(), c.shift, c.fromList);
        EXPECT_EQ(r.outcome, c.outcome) << c.what;
        EXPECT_EQ(r.number, c.outcome == CashDeskOpening::Taken ? number : 0) << c.what;
        EXPECT_EQ(dialogs->texts(), c.said.isEmpty() ? QStringList() : QStringList {c.said}) << c.what;
        EXPECT_EQ(shiftRows(), before) << c.what;
    }
}

} // namespace

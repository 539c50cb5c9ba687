// A fuel shift's account from its meters, totals, detail rows, deliveries and staff.
#include "shift_account_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;
using F = AccountFigure;

namespace {

const QDate day(2025, 3, 5);

QStringList fuelLines(const ComputedShiftAccount &a)
{
    QStringList out;
    for (const FuelSaleLine &f : a.fuel)
        out << u"%1 %2/%3/%4 %5 %6"_s.arg(f.name, f.cashLitres().format(2), f.creditLitres.format(2),
                                          f.litres.format(2), f.price.format(4), f.amount.format(2));
    return out;
}

TEST_F(ShiftAccountTest, FuelByTheMetersLessCreditSales)
{
    addMeters(7, day, u"16500"_s);
    addReading(7, u"MOTORİN"_s, u"120"_s, u"4800"_s);
    addReading(7, u"MOTORİN"_s, u"180"_s, u"7200"_s);
    addReading(7, u"BENZİN"_s, u"100"_s, u"4500"_s);
    addReading(7, u"LPG"_s, u"0"_s, u"0"_s);
    addTotals(7, day);
    addDelivery(day, u"16500"_s);
    const QString credit = kindText(ShiftDetailKind::CreditSale);
    // 100 L at 0.10 under the average price of 40 and 50 L at it.
    addRow(7, day, credit,
           {{u"sad"_s, u"MOTORİN"_s},
            {u"miktar"_s, u"100"_s},
            {u"fiyat"_s, u"39.90"_s},
            {u"tutar"_s, u"3990"_s}});
    addRow(
        7, day, credit,
        {{u"sad"_s, u"MOTORİN"_s}, {u"miktar"_s, u"50"_s}, {u"fiyat"_s, u"40"_s}, {u"tutar"_s, u"2000"_s}});
    // Another day's voucher under the same number is not this shift's.
    addRow(7, day.addDays(1), credit,
           {{u"sad"_s, u"MOTORİN"_s}, {u"miktar"_s, u"10"_s}, {u"fiyat"_s, u"30"_s}, {u"tutar"_s, u"300"_s}});

    const ComputedShiftAccount a = compute();
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(fuelLines(a),
              (QStringList {u"MOTORİN 150.00/150.00/300.00 40.0000 12,000.00"_s,
                            u"BENZİN 100.00/0.00/100.00 45.0000 4,500.00"_s}));
    EXPECT_EQ(a.creditPriceDifference.format(2), u"10.00"_s);
    EXPECT_EQ(figure(a, F::ast), u"16,500.00"_s);
    EXPECT_EQ(a.date, day);
    EXPECT_EQ(a.meterNumber, 7);
    EXPECT_TRUE(a.complete);
    EXPECT_TRUE(a.notices.isEmpty());
}

TEST_F(ShiftAccountTest, WithoutDetailRowsTheTotalsAndTheMetersCount)
{
    addCard(u"YAG"_s, u"MADENİ YAĞ 1L"_s, u"MADENİ YAĞ"_s);
    addMeters(7, day, u"1250"_s);
    addReading(7, u"MOTORİN"_s, u"25"_s, u"1000"_s);
    addReading(7, u"MADENİ YAĞ 1L"_s, u"2"_s, u"200"_s);
    addReading(7, u"KARTSIZ"_s, u"1"_s, u"50"_s); // no stock card: not fuel either
    addTotals(7, day,
              {{u"dstutar"_s, u"30"_s},
               {u"vgtutar"_s, u"40"_s},
               {u"vstutar"_s, u"100"_s},
               {u"mtutar"_s, u"20"_s},
               {u"ptutar"_s, u"15"_s},
               {u"nvtutar"_s, u"5"_s}});
    addDelivery(day, u"600"_s);
    addDelivery(day, u"590"_s);

    const ComputedShiftAccount a = compute();
    QStringList shown;
    for (int f = 0; f < accountFigureCount; ++f)
        shown << accountFigureColumns()[f] + u"="_s + a.account.figures[size_t(f)].format(2);
    EXPECT_EQ(shown,
              (QStringList {u"ast=1,000.00"_s, u"myst=250.00"_s, u"mst=30.00"_s, u"vgp=40.00"_s,
                            u"tp1=1,320.00"_s, u"tv=100.00"_s, u"mas=20.00"_s, u"per=15.00"_s, u"nvo=5.00"_s,
                            u"kkst=0.00"_s, u"ceksen=0.00"_s, u"tp2=140.00"_s, u"kog=1,180.00"_s,
                            u"kop=1,190.00"_s, u"tp3=10.00"_s}));
    ASSERT_EQ(a.items.size(), 1);
    EXPECT_EQ(a.items[0].code, u"YAG"_s);
    EXPECT_EQ(a.items[0].price().format(2), u"100.00"_s);
}

TEST_F(ShiftAccountTest, TheDifferenceIsCashDeliveredLessCashDue)
{
    for (const auto &[delivered, difference] : QList<std::pair<QString, QString>> {
             {u"1000"_s, u"-50.00"_s}, {u"1060"_s, u"10.00"_s}, {u"1050"_s, u"0.00"_s}}) {
        ASSERT_TRUE(firm().exec(u"DELETE FROM pkasa"_s).ok);
        if (firm().rows(u"SELECT evr FROM totana"_s).isEmpty()) {
            addMeters(7, day, u"1050"_s);
            addReading(7, u"MOTORİN"_s, u"25"_s, u"1050"_s);
            addTotals(7, day);
        }
        addDelivery(day, delivered);
        const ComputedShiftAccount a = compute(7);
        EXPECT_EQ(figure(a, F::kog), u"1,050.00"_s);
        EXPECT_EQ(figure(a, F::tp3), difference) << delivered.toStdString();
    }
}

TEST_F(ShiftAccountTest, DetailRowsOfTheShiftMakeTheCollectionsAndItemSales)
{
    addCard(u"YAG"_s, u"MADENİ YAĞ 1L"_s, u"MADENİ YAĞ"_s);
    addMeters(7, day, u"1200"_s);
    addReading(7, u"MOTORİN"_s, u"25"_s, u"1000"_s);
    addReading(7, u"MADENİ YAĞ 1L"_s, u"2"_s, u"200"_s);
    addTotals(7, day, {{u"dstutar"_s, u"999"_s}});
    addDelivery(day, u"1000"_s);
    const QString in = kindText(ShiftDetailKind::Collection);
    addRow(7, day, in, {{u"mkod"_s, u"V"_s}, {u"nktislem"_s, u"NAKİT"_s}, {u"tutar"_s, u"70"_s}});
    addRow(7, day, in, {{u"mkod"_s, u"C1"_s}, {u"nktislem"_s, u"BANKA/POS"_s}, {u"tutar"_s, u"30"_s}});
    addRow(7, day, in, {{u"mkod"_s, u"C1"_s}, {u"nktislem"_s, u"KREDİ KARTI"_s}, {u"tutar"_s, u"1"_s}});
    addRow(7, day, in, {{u"mkod"_s, u"C2"_s}, {u"nktislem"_s, u"ÇEK"_s}, {u"tutar"_s, u"40"_s}});
    addRow(7, day, in, {{u"mkod"_s, u"C2"_s}, {u"nktislem"_s, u"SENET"_s}, {u"tutar"_s, u"60"_s}});
    addRow(7, day, kindText(ShiftDetailKind::IncomeExpense),
           {{u"cekno"_s, u"GELİR"_s}, {u"tutar"_s, u"8"_s}});
    addRow(7, day, kindText(ShiftDetailKind::IncomeExpense),
           {{u"cekno"_s, u"GİDER"_s}, {u"tutar"_s, u"9"_s}});
    addRow(7, day, kindText(ShiftDetailKind::OtherSale), {{u"sad"_s, u"YIKAMA"_s}, {u"tutar"_s, u"12"_s}});
    addRow(7, day, kindText(ShiftDetailKind::LubeOilSale),
           {{u"sad"_s, u"MADENİ YAĞ 1L"_s}, {u"miktar"_s, u"1"_s}, {u"tutar"_s, u"100"_s}});
    // Another shift name on the day does not count.
    addDetail(7, 99, in, {{u"vardiye"_s, u"AKŞAM"_s}, {u"tarih"_s, dayParam(day)}, {u"mkod"_s, u"V"_s}});

    const auto check = [&](const char *when) {
        SCOPED_TRACE(when);
        const ComputedShiftAccount a = compute();
        EXPECT_EQ(figure(a, F::kkst), u"100.00"_s);
        EXPECT_EQ(figure(a, F::ceksen), u"100.00"_s);
        EXPECT_EQ(figure(a, F::mst), u"20.00"_s);
        EXPECT_EQ(figure(a, F::myst), u"300.00"_s);
        ASSERT_EQ(a.items.size(), 1);
        EXPECT_EQ(a.items[0].quantity.format(2), u"3.00"_s);
        EXPECT_EQ(figure(a, F::tp3), u"-120.00"_s);
    };
    check("as entered");

    // Rows beside the shift's with its number and day: a work order, a warehouse movement and a
    // vehicle reservation.
    ASSERT_TRUE(firm()
                    .insertRow(u"satana"_s,
                               {{u"vardiye"_s, u"SABAH"_s},
                                {u"tarih"_s, dayParam(day)},
                                {u"evr"_s, moneyParam(Money::fromInt(8))},
                                {u"vstutar"_s, moneyParam(Money::fromInt(500))}})
                    .ok);
    addDetail(7, 50, u"GİRİŞ"_s,
              {{u"vardiye"_s, u"SABAH"_s},
               {u"tarih"_s, dayParam(day)},
               {u"sad"_s, u"MADENİ YAĞ 1L"_s},
               {u"miktar"_s, moneyParam(Money::fromInt(40))}});
    addDelivery(day, u"300"_s, u"-"_s);
    check("with other rows of its number");
    // The card rule does not hang on which stock cards there are.
    ASSERT_TRUE(firm().exec(u"UPDATE stok SET grubu1 = 'AKARYAKIT' WHERE stokkodu = 'YAG'"_s).ok);
    const ComputedShiftAccount without = compute();
    EXPECT_EQ(figure(without, F::kkst), u"100.00"_s);
    EXPECT_TRUE(without.items.isEmpty());
}

TEST_F(ShiftAccountTest, OnlyTheNewestShiftIsOfferedForReopening)
{
    addMeters(7, day, u"0"_s);
    EXPECT_TRUE(compute().last) << "the only shift";
    addMeters(8, day.addDays(1), u"0"_s);
    const ComputedShiftAccount byZero = compute();
    EXPECT_EQ(byZero.date, day.addDays(1));
    EXPECT_FALSE(byZero.last);
    EXPECT_TRUE(compute(8).last);
    EXPECT_FALSE(compute(7).last);
}

TEST_F(ShiftAccountTest, NoticesAndTheCompleteFlag)
{
    const ComputedShiftAccount missing = compute(9);
    EXPECT_FALSE(missing.found);
    EXPECT_EQ(missing.notices, QStringList {u"Sayaç Kaydı Bulunamadı9"_s});
    EXPECT_EQ(missing.noticeTitle, u"Uyarı"_s);

    addMeters(7, day, u"0"_s);
    addTotals(7, day);
    const ComputedShiftAccount empty = compute();
    EXPECT_TRUE(empty.found);
    EXPECT_EQ(empty.notices,
              (QStringList {u"KASAYA PARA ÖDENMEMİŞ"_s, u"SAYAÇLAR GİRİLMEMİŞ LÜTFEN SAYAÇLARI GİRİNİZ"_s}));
    EXPECT_FALSE(empty.complete);
    addDelivery(day, u"10"_s);
    EXPECT_FALSE(compute().complete);
    addReading(7, u"MOTORİN"_s, u"1"_s, u"10"_s);
    EXPECT_TRUE(compute().complete);
}

TEST_F(ShiftAccountTest, StaffFromTheSummaryElseThoseOfTheShiftName)
{
    addMeters(7, day, u"0"_s);
    addTotals(7, day);
    addStaff(u"P1"_s, u"ALİ"_s, u"SABAH"_s);
    addStaff(u"P2"_s, u"VELİ"_s, u"AKŞAM"_s);
    addStaff(u"P3"_s, u"AYŞE"_s, u"AKŞAM"_s);
    const auto staff = [&] {
        QStringList out;
        for (const ShiftStaffLine &s : compute().staff)
            out << s.code + u" "_s + s.name + u" "_s + s.share.format(2);
        return out;
    };
    EXPECT_EQ(staff(), QStringList {u"P1 ALİ 0.00"_s}) << "not closed";
    addShiftSummary(u"SABAH"_s, day, 7);
    ASSERT_TRUE(firm().exec(u"UPDATE ozet SET pfark = ?"_s, {moneyParam(ToMoney(u"2.5"_s))}).ok);
    EXPECT_EQ(staff(), QStringList {u"P1 ALİ 2.50"_s}) << "a summary without staff";
    ASSERT_TRUE(firm().exec(u"UPDATE ozet SET prl = 'P3-P2', prs = ?"_s, {moneyParam(Money::fromInt(2))}).ok);
    EXPECT_EQ(staff(), (QStringList {u"P3 AYŞE 2.50"_s, u"P2 VELİ 2.50"_s}));
}

TEST(StaffCodes, SplitByDashesTheLastTakingTheRest)
{
    const QList<std::tuple<QString, int, QStringList>> cases = {
        {u"P1-P2-P3"_s, 3, {u"P1"_s, u"P2"_s, u"P3"_s}},
        {u"P1-P2-P3"_s, 2, {u"P1"_s, u"P2-P3"_s}},
        {u"P1"_s, 3, {u"P1"_s}},
        {u"P1-P2"_s, 0, QStringList {}},
        {QString(), 2, QStringList {}},
    };
    for (const auto &[list, count, codes] : cases)
        EXPECT_EQ(splitStaffCodes(list, count), codes) << list.toStdString() << " " << count;
}

TEST_F(ShiftAccountTest, PromotionsGoToTheShiftsMeterHeader)
{
    addMeters(7, day, u"0"_s);
    addMeters(8, day, u"0"_s, u"AKŞAM"_s);
    EXPECT_EQ(SaveShiftPromotions(firm(), u"SABAH"_s, day, ToMoney(u"12.5"_s), ToMoney(u"7"_s)),
              PromotionSave::Saved);
    EXPECT_EQ(SaveShiftPromotions(firm(), u"SABAH"_s, day.addDays(1), Money::fromInt(1), Money::fromInt(1)),
              PromotionSave::NoShift);
    const ComputedShiftAccount a = compute(7);
    EXPECT_EQ(a.promotionsGiven.format(2), u"12.50"_s);
    EXPECT_EQ(a.promotionsPaid.format(2), u"7.00"_s);
    EXPECT_TRUE(compute(8).promotionsGiven.isZero());
}

} // namespace

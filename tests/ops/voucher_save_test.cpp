// Storing and reading bus-trip vouchers: the silent conditions and the checks, the rows written,
// edits that rewrite only a voucher's own rows, and the number drawn for a new one.
#include "ops/vouchers/voucher_save.h"
#include "ops_fixture.h"

using namespace zepo;
using namespace zepo::ops;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class VoucherSaveTest : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        voucherTables();
        staff(u"P1"_s, u"ALİ"_s);
        staff(u"P2"_s, u"VELİ"_s);
        staff(u"P3"_s, u"AYŞE"_s);
    }
    static BusTripVoucher typed(qint64 number = 501)
    {
        BusTripVoucher v;
        v.number = number;
        v.date = day();
        v.departure = u"08:30"_s;
        v.plate = u"34 AB 12"_s;
        v.route = u"ANKARA-İZMİR"_s;
        v.description = u"SABAH SEFERİ"_s;
        v.fares = Money::fromInt(300);
        v.meals = Money::fromInt(120);
        v.crew[0] = {QString(), u"ALİ"_s, Money::fromInt(500), true};
        v.crew[3] = {QString(), u"VELİ"_s, Money::fromInt(300), false};
        TicketOfficeTakings a {u"ANKARA"_s, {}};
        a.values[TicketOfficeTakings::Cash] = Money::fromInt(1000);
        recalcStopRemainders(a);
        v.offices << a << TicketOfficeTakings {u"İZMİR"_s, {}};
        VoucherLine fuel;
        fuel.kind = VoucherLineKind::fuel;
        fuel.date = u"10/03/2025"_s;
        fuel.code = u"320.01"_s;
        fuel.name = u"PETROL A.Ş."_s;
        fuel.amount = Money::fromInt(2000);
        fuel.paid = Money::fromInt(500);
        fuel.km = Money::fromInt(1500);
        fuel.quantity = Money::fromInt(60);
        v.lines << fuel;
        v.restStopCount = u"2"_s;
        return v;
    }
    VoucherSave save(BusTripVoucher v, VoucherMode mode = VoucherMode::New)
    {
        const VoucherFigures f = shownFigures(RecalcVoucherTotals(v, Money()), 2);
        return SaveBusTripVoucher(session(), v, mode, f);
    }
    qint64 rowsOf(const QString &table) { return count(firm(), u"SELECT COUNT(*) FROM "_s + table); }
    qint64 voucherRows()
    {
        return rowsOf(u"arac_operasyon"_s) + rowsOf(u"arac_personel"_s) + rowsOf(u"ozet"_s)
            + rowsOf(u"barkasa"_s);
    }
    void fuelReading(qint64 km, const QDate &on)
    {
        insertRow(firm(), u"arachareket"_s,
                  {{u"plaka"_s, u"34 AB 12"_s},
                   {u"islem"_s, u"Yakıt"_s},
                   {u"s1"_s, Money::fromInt(km).toPlainString()},
                   {u"kod"_s, u"A1"_s},
                   {u"tarih"_s, dayParam(on)}});
    }
    DialogsScope dialogs;
};

TEST_F(VoucherSaveTest, SavedVoucherReadsBackAsTyped)
{
    const BusTripVoucher v = typed();
    ASSERT_TRUE(save(v).saved);
    EXPECT_EQ(dialogs->entries.last().text, u"Kayıt Tamamlandı."_s);
    const LoadedVoucher loaded = LoadBusTripVoucher(session(), 501);
    ASSERT_TRUE(loaded.voucher) << loaded.error.toStdString();
    BusTripVoucher expected = v;
    expected.crew[0].code = u"P1"_s;
    expected.crew[3].code = u"P2"_s;
    expected.restStopCount.clear();
    EXPECT_EQ(*loaded.voucher, expected);

    expectRow(firm().selectRow(u"arac_operasyon"_s, {{u"fis"_s, u"501"_s}}).values,
              {{u"bit_saat"_s, u"-"_s},
               {u"kira_kod"_s, u"-"_s},
               {u"kira_fisno"_s, u"1,300.00"_s}, // 300 fares + 1000 cash
               {u"cari_kod"_s, u"1,120.00"_s}, // meals 120, fuel paid 500, Ali's cash fee 500
               {u"tutar"_s, money("-1620")}, // 1300 income - (120 + 2000 + 800)
               {u"personel_kodları"_s, u"-"_s}});
    expectRow(firm().selectRow(u"arac_personel"_s, {{u"kod"_s, u"P1"_s}}).values,
              {{u"sno"_s, 501},
               {u"f1"_s, u"1"_s},
               {u"f2"_s, u"500"_s},
               {u"f3"_s, u"1"_s},
               {u"f4"_s, u"-"_s},
               {u"f11"_s, u"-"_s}});
    expectRow(
        firm().selectRow(u"ozet"_s, {{u"pad"_s, u"İZMİR"_s}}).values,
        {{u"evr"_s, money("501")}, {u"kno"_s, money("2")}, {u"belge"_s, u"0"_s}, {u"vardiye"_s, v.route}});
    expectRow(
        firm().selectRow(u"barkasa"_s, {{u"belge"_s, u"501"_s}}).values,
        {{u"islem"_s, u"Yakıt"_s}, {u"kno"_s, money("60")}, {u"kom"_s, money("1500")}, {u"back"_s, u"0"_s}});
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM user_log WHERE islem_ack = '10/03/2025 SFR-501'"_s), 1);
}

TEST_F(VoucherSaveTest, WhatTheVoucherLacksIsSaidAndNothingIsWritten)
{
    const auto with = [](auto change) {
        BusTripVoucher v = typed();
        change(v);
        return v;
    };
    const struct
    {
        const char *name;
        BusTripVoucher voucher;
        VoucherMode mode;
        VoucherGap missing;
        QString said; // empty: nothing said
    } cases[] = {
        {"viewing", typed(), VoucherMode::Viewing, VoucherGap::None, {}},
        {"no number", with([](BusTripVoucher &v) { v.number = 0; }), VoucherMode::New, VoucherGap::None, {}},
        {"no plate", with([](BusTripVoucher &v) { v.plate.clear(); }), VoucherMode::New, VoucherGap::Plate,
         u"Plaka Girin!"_s},
        {"no route", with([](BusTripVoucher &v) { v.route.clear(); }), VoucherMode::Editing,
         VoucherGap::Route, u"Güzergah Seçin!"_s},
        {"no stop rows", with([](BusTripVoucher &v) { v.offices.clear(); }), VoucherMode::New,
         VoucherGap::Offices,
         u"Güzergahın Yazaneleri Tanımlı Değil!\nTanımlamalar Ekranında Güzergaha Yazane Ekleyip Güzergahı "
         u"Tekrar Seçin."_s},
        {"no first captain", with([](BusTripVoucher &v) { v.crew[0].name.clear(); }), VoucherMode::New,
         VoucherGap::FirstCaptain, u"1.Kaptan Seçin!"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->entries.clear();
        const VoucherSave refused = save(c.voucher, c.mode);
        EXPECT_FALSE(refused.saved);
        EXPECT_EQ(refused.missing, c.missing);
        EXPECT_EQ(dialogs->texts(), c.said.isEmpty() ? QStringList() : QStringList {c.said});
    }
    EXPECT_EQ(voucherRows(), 0);
}

TEST_F(VoucherSaveTest, ChecksRefuseWithTheirMessageAndWriteNothing)
{
    fuelReading(1500, day().addDays(-1));
    fuelReading(1600, day()); // the trip's own date counts not
    VoucherLine noCode;
    noCode.kind = VoucherLineKind::expense;
    noCode.paid = Money::fromInt(5);
    const struct
    {
        const char *name;
        std::function<void(BusTripVoucher &)> change;
        QString message;
        int focusLine;
    } cases[] = {
        {"an amount without code",
         [&](BusTripVoucher &v) {
             v.lines.first().km = Money();
             v.lines << noCode;
         },
         u"Satırı Tamamlayın"_s, 2},
        {"a fuel km at an earlier reading", [](BusTripVoucher &) {},
         u"Yakıt Fişi KM Saati Yanlış Girilmiş! KM Bilinmiyorsa 0 Yazın."_s, 0},
        {"a crew name without card",
         [](BusTripVoucher &v) {
             v.lines.first().km = Money::fromInt(1501);
             v.crew[4].name = u"ZEYNEP"_s;
         },
         u"Host Seçin :ZEYNEP"_s, 0},
        {"a second captain without card",
         [](BusTripVoucher &v) {
             v.lines.first().km = Money();
             v.crew[1].name = u"X"_s;
         },
         u"2.Kaptan Seçin :X"_s, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->entries.clear();
        BusTripVoucher v = typed();
        c.change(v);
        const VoucherSave r = save(v);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.incompleteLine, c.focusLine);
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries.first().text, c.message);
    }
    EXPECT_EQ(voucherRows(), 0);

    BusTripVoucher v = typed();
    v.lines.first().km = Money::fromInt(1501);
    EXPECT_TRUE(save(v).saved) << "above the earlier reading, at or below the trip day's";
}

TEST_F(VoucherSaveTest, LinesWithoutAmountAreDroppedAndLongTripsGiveTwoCrewDays)
{
    for (const auto &[count, rows] : std::initializer_list<std::pair<QString, qint64>> {
             {u"3"_s, 2}, {u"4"_s, 4}, {u"9"_s, 4}, {u"10"_s, 2}}) {
        SCOPED_TRACE(count.toStdString());
        BusTripVoucher v = typed(700 + count.toInt());
        v.restStopCount = count;
        VoucherLine empty = v.lines.first();
        empty.amount = empty.paid = Money();
        v.lines << empty;
        ASSERT_TRUE(save(v).saved);
        EXPECT_EQ(this->count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE sno = ?"_s, {v.number}),
                  rows);
        EXPECT_EQ(this->count(firm(), u"SELECT COUNT(*) FROM barkasa WHERE belge = ?"_s,
                              {QString::number(v.number)}),
                  1);
    }
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE tarih > ?"_s, {dayParam(day())}), 4)
        << "the second day of each long trip's two members";
}

TEST_F(VoucherSaveTest, AnEditRewritesOnlyTheVouchersOwnRows)
{
    ASSERT_TRUE(save(typed()).saved);
    // Rows of other screens that carry the voucher's number.
    insertRow(firm(), u"ozet"_s,
              {{u"evr"_s, money("501")}, {u"kno"_s, money("0")}, {u"pad"_s, u"VARDİYA"_s}});
    insertRow(firm(), u"barkasa"_s,
              {{u"belge"_s, u"501"_s}, {u"islem"_s, u"NAKİT"_s}, {u"tutar"_s, money("9")}});
    insertRow(firm(), u"barkasa"_s, {{u"belge"_s, u"501"_s}, {u"islem"_s, u"-"_s}, {u"kno"_s, money("501")}});
    operation(u"501"_s, "75");
    crewRow(u"P3"_s, u"AYŞE"_s, {u"5"_s}); // a day crew row in the third captain's code
    firm().exec(u"UPDATE arac_personel SET sno = 501 WHERE kod = 'P3'"_s);

    BusTripVoucher v = typed();
    v.offices.removeLast(); // the route lost a stop
    v.description = u"DÜZELTİLDİ"_s;
    ASSERT_TRUE(save(v, VoucherMode::Editing).saved);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM ozet WHERE evr = 501"_s), 2)
        << "one stop and the shift's row";
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM barkasa WHERE belge = '501'"_s), 3);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon WHERE fis = '501'"_s), 2);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE sno = 501"_s), 3);

    const LoadedVoucher loaded = LoadBusTripVoucher(session(), 501);
    ASSERT_TRUE(loaded.voucher);
    EXPECT_EQ(loaded.voucher->description, u"DÜZELTİLDİ"_s);
    EXPECT_EQ(loaded.voucher->offices.size(), 1);
    EXPECT_EQ(loaded.voucher->lines.size(), 1);
    EXPECT_EQ(loaded.voucher->crew[2], VoucherCrewSlot {}) << "the day crew row is never read";
}

TEST_F(VoucherSaveTest, AFailedEditKeepsTheStoredVoucher)
{
    ASSERT_TRUE(save(typed()).saved);
    const BusTripVoucher before = *LoadBusTripVoucher(session(), 501).voucher;
    ASSERT_TRUE(refuseCommitsWriting(firm(), u"barkasa"_s));
    BusTripVoucher v = typed();
    v.description = u"KAYBOLMAMALI"_s;
    dialogs->entries.clear();
    {
        const ExpectedSqlFailures expected;
        EXPECT_FALSE(save(v, VoucherMode::Editing).saved);
    }
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries.first().text.startsWith(u"Kayıt Yapılamadı!"_s));
    EXPECT_EQ(*LoadBusTripVoucher(session(), 501).voucher, before);
}

TEST_F(VoucherSaveTest, NewDrawsTheSharedCounterEachTime)
{
    EXPECT_EQ(NewBusTripVoucher(session()), 501);
    EXPECT_EQ(NewBusTripVoucher(session()), 502);
    EXPECT_EQ(count(shared(), u"SELECT d3kno FROM kno"_s), 502);
    EXPECT_FALSE(LoadBusTripVoucher(session(), 501).voucher) << "a number drawn and never saved";
}

TEST_F(VoucherSaveTest, NeighboursAreTheNearestVouchersOfThePlateByDate)
{
    for (const auto &[number, offset] :
         std::initializer_list<std::pair<qint64, int>> {{601, -3}, {602, -1}, {603, 0}, {604, 2}}) {
        BusTripVoucher v = typed(number);
        v.date = day().addDays(offset);
        ASSERT_TRUE(save(v).saved);
    }
    operation(u"999"_s, "1", {}, u"18:00"_s, day().addDays(-1)); // a day operation of the plate, stored later
    EXPECT_EQ(neighbouringVoucher(firm(), u"34 AB 12"_s, day(), false), 602);
    EXPECT_EQ(neighbouringVoucher(firm(), u"34 AB 12"_s, day(), true), 604);
    EXPECT_EQ(neighbouringVoucher(firm(), u"34 AB 12"_s, day().addDays(2), true), 0);
    EXPECT_EQ(neighbouringVoucher(firm(), u"06 ZZ 1"_s, day(), false), 0);
}

} // namespace

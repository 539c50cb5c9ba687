// Posting a bus-trip voucher: the block of numbers, the rows of each line kind, the trip and crew
// rows and the cash; taking the posting back, deleting a voucher with or without its postings,
// and the refusals that leave everything as it was.
#include "ops/vouchers/voucher_posting.h"
#include "ops_fixture.h"

#include "core/recalc/balances.h"
#include "postings/ledger_journal.h"
#include "vehicles/ledger/vehicle_ledger_grid.h"
#include "vehicles/posting/vehicle_movement_deletion.h"

using namespace zepo;
using namespace zepo::ops;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

namespace K = VoucherLineKind;

Money m(const char *amount)
{
    return *Money::parse(QString::fromLatin1(amount));
}

class VoucherPostingTest : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        voucherTables();
        for (const char *t : {"evrakstok"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"evraklar", "kasa", "dolar", "euro", "personelhareket"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(shared().exec(u"UPDATE kno SET mhkno = 1000"_s));
        staff(u"P1"_s, u"ALİ"_s);
        staff(u"P2"_s, u"VELİ"_s);
        staff(u"P3"_s, u"AYŞE"_s);
        for (const auto &[code, title] :
             {std::pair {u"320.01"_s, u"PETROL A.Ş."_s}, {u"120.01"_s, u"ALFA"_s}})
            insertRow(shared(), u"musteri"_s,
                      {{u"musterino"_s, code}, {u"firmaismi"_s, title}, {u"sube"_s, u"TL"_s}});
        insertRow(firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}, {u"stokismi"_s, u"SU"_s}});
        insertRow(firm(), u"arac"_s, {{u"no"_s, 4}, {u"kod"_s, u"V4"_s}, {u"plaka"_s, u"34 AB 12"_s}});
    }

    static VoucherLine line(const QString &kind, const QString &code, const char *amount,
                            const char *paid = "0", const char *quantity = "0")
    {
        VoucherLine l;
        l.kind = kind;
        l.date = u"09/03/2025"_s;
        l.slip = u"F-1"_s;
        l.code = code;
        l.name = u"AD"_s;
        l.text = u"AÇIKLAMA"_s;
        l.amount = m(amount);
        l.paid = m(paid);
        l.quantity = m(quantity);
        return l;
    }
    static BusTripVoucher typed(qint64 number = 501, QList<VoucherLine> lines = {})
    {
        BusTripVoucher v;
        v.number = number;
        v.date = day();
        v.plate = u"34 AB 12"_s;
        v.route = u"ANKARA-İZMİR"_s;
        v.description = u"SABAH"_s;
        v.fares = m("1000");
        v.meals = m("100");
        v.crew[0] = {QString(), u"ALİ"_s, m("500"), true};
        v.crew[3] = {QString(), u"VELİ"_s, m("300"), false};
        v.crew[4] = {QString(), u"-"_s, m("50"), true}; // no crew member
        v.offices << TicketOfficeTakings {u"ANKARA"_s, {}};
        v.lines = lines;
        v.restStopCount = u"2"_s;
        return v;
    }
    VoucherOnScreen shownOf(const BusTripVoucher &v)
    {
        VoucherOnScreen s;
        s.voucher = v;
        s.figures = shownFigures(RecalcVoucherTotals(v, Money()), 2);
        s.vehicleNo = 4;
        s.vehicleCode = u"V4"_s;
        return s;
    }
    // Saved, then posted as the screen shows it.
    VoucherOnScreen saved(const BusTripVoucher &v)
    {
        BusTripVoucher copy = v;
        for (VoucherCrewSlot &slot : copy.crew)
            if (slot.name == u"-")
                slot = {}; // no staff card: the screen posts it as it shows it
        EXPECT_TRUE(SaveBusTripVoucher(session(), copy, VoucherMode::New, shownOf(v).figures).saved);
        return shownOf(v);
    }
    postings::PostingOutcome post(const VoucherOnScreen &s)
    {
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        return PostBusTripVoucher(session(), s);
    }
    qint64 counter() { return count(shared(), u"SELECT mhkno FROM kno"_s); }
    QVariantMap rowOf(const Database &db, const QString &table, const QVariantMap &key)
    {
        const NamedRow r = db.selectRow(table, key);
        EXPECT_TRUE(r.found) << table.toStdString();
        return r.values;
    }
    // Every card the posting touches, as stored.
    QStringList cards()
    {
        return dumpTables(shared(), u"S"_s, {u"musteri"_s, u"personeltanit"_s})
            + dumpTables(firm(), u"F"_s, {u"stok"_s, u"arac"_s});
    }
    // The same cards summed again from their rows.
    QStringList recalculated()
    {
        for (const char *code : {"320.01", "120.01"})
            EXPECT_TRUE(ResyncAccountTotals(shared(), QString::fromLatin1(code), 2));
        for (const char *code : {"P1", "P2", "P3"})
            EXPECT_TRUE(recalcStaffCard(shared(), QString::fromLatin1(code)));
        EXPECT_TRUE(recalcStockTotals(firm(), u"S1"_s));
        EXPECT_TRUE(recalcVehicleCard(firm(), 4));
        return cards();
    }
    QStringList everything()
    {
        return dumpTables(shared(), u"S"_s,
                          {u"kno"_s, u"evraklar"_s, u"kasa"_s, u"personelhareket"_s, u"musteri"_s,
                           u"personeltanit"_s})
            + dumpTables(firm(), u"F"_s,
                         {u"arachareket"_s, u"evrakstok"_s, u"stok"_s, u"arac"_s, u"arac_operasyon"_s,
                          u"arac_personel"_s, u"ozet"_s, u"barkasa"_s});
    }
    DialogsScope dialogs;
};

TEST_F(VoucherPostingTest, AnEmptyLineGridWritesTheTripTheCrewAndTheCashInOneBlock)
{
    const VoucherOnScreen s = saved(typed());
    dialogs->entries.clear();
    ASSERT_TRUE(post(s).booked());
    EXPECT_EQ(dialogs->entries.size(), 4) << "three questions and the message";
    EXPECT_EQ(dialogs->entries.first().text,
              u"Fiş Muhasebeleştirme Yapılacaktır!!! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_TRUE(dialogs->said(u"Hesap Muhasebe Kayıtlarına İşlenmiştir."_s));
    // The block is drawn above the counter: B = 1001, the cash row at B + 11 the last number.
    EXPECT_EQ(counter(), 1012);

    // Income 1000; expense 100 meals + 500 + 300 + 50 fees (the figure counts the "-" slot as the
    // screen shows it); cash 1000 - 100 - 500 - 50.
    expectRow(rowOf(firm(), u"arachareket"_s, {{u"islem"_s, u"GELİR"_s}}),
              {{u"kno"_s, money("1001")},
               {u"tutar"_s, money("1000")},
               {u"fis"_s, u"SFR-501"_s},
               {u"ack"_s, u"GELİR ANKARA-İZMİR SABAH"_s},
               {u"b1"_s, u"ANKARA-İZMİR"_s},
               {u"mno"_s, money("0")},
               {u"hesap_kod"_s, u"0"_s},
               {u"odeme"_s, u"VADELİ"_s},
               {u"ano"_s, money("4")},
               {u"kod"_s, u"V4"_s}});
    expectRow(rowOf(firm(), u"arachareket"_s, {{u"islem"_s, u"MASRAF"_s}}),
              {{u"kno"_s, money("1001")},
               {u"mno"_s, money("1001")},
               {u"tutar"_s, money("950")},
               {u"b1"_s, u"-"_s},
               {u"ack"_s, u"MASRAFLAR ANKARA-İZMİR"_s}});
    const struct
    {
        const char *kno, *belge, *islem, *alacak, *borc;
    } crew[] = {
        {"1002", "G-1002-0-0-P1", "HAKEDİŞ", "500", "0"},
        {"1003", "Ç-1003-0-0-P1", "ÖDEME", "0", "500"},
        {"1006", "G-1006-0-0-P2", "HAKEDİŞ", "300", "0"},
    };
    EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM personelhareket"_s), 3) << "none for \"-\"";
    for (const auto &c : crew)
        expectRow(rowOf(shared(), u"personelhareket"_s, {{u"kno"_s, money(c.kno)}}),
                  {{u"belge"_s, QString::fromUtf8(c.belge)},
                   {u"islem"_s, QString::fromUtf8(c.islem)},
                   {u"alacak"_s, money(c.alacak)},
                   {u"borc"_s, money(c.borc)},
                   {u"fis"_s, u"SFR-501"_s},
                   {u"grup"_s, u"-"_s},
                   {u"ack"_s, u"34 AB 12 ANKARA-İZMİR"_s},
                   {u"tarih"_s, day()}},
                  c.kno);
    expectRow(rowOf(shared(), u"kasa"_s, {{u"evrak no"_s, u"SFR-501"_s}}),
              {{u"giren"_s, money("350")},
               {u"kasakayitno"_s, money("1012")},
               {u"b1"_s, u"ARAÇ"_s},
               {u"aciklama"_s, u"Araç Nakiti 34 AB 12-ANKARA-İZMİR"_s},
               {u"islem"_s, u"Araç Tahsilat"_s},
               {u"bakiyef"_s, u"Araç Tahsilat"_s},
               {u"tarihf"_s, u"KASA"_s}});
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon WHERE kira_kod = 'SFR'"_s), 1);
    EXPECT_EQ(count(firm(),
                    u"SELECT COUNT(*) FROM user_log WHERE islem_ack = '10/03/2025 MUHASEBELEŞTİRME "
                    u"SFR-501' AND islem_id = 501"_s),
              1);
    EXPECT_EQ(cards(), recalculated()) << "every card touched already equals its rows";
}

TEST_F(VoucherPostingTest, AnEmptyFeeGivesRowsOfNothingAndATickedOneItsPayment)
{
    BusTripVoucher v = typed();
    v.crew[1] = {QString(), u"AYŞE"_s, Money(), true};
    ASSERT_TRUE(post(saved(v)).booked());
    // Kaptan 2 takes the offsets 3 and 4: B + 3 and B + 4.
    expectRow(rowOf(shared(), u"personelhareket"_s, {{u"kno"_s, money("1004")}}),
              {{u"islem"_s, u"HAKEDİŞ"_s}, {u"alacak"_s, money("0")}, {u"kod"_s, u"P3"_s}});
    expectRow(rowOf(shared(), u"personelhareket"_s, {{u"kno"_s, money("1005")}}),
              {{u"islem"_s, u"ÖDEME"_s}, {u"borc"_s, money("0")}});
}

TEST_F(VoucherPostingTest, EachLineKindPostsItsOwnRowsUnderItsNumber)
{
    BusTripVoucher v = typed(501,
                             {line(K::fuel, u"320.01"_s, "2000", "500", "50"),
                              line(K::accountCollection, u"120.01"_s, "70", "9"),
                              line(K::accountPayment, u"120.01"_s, "40"), line(K::stock, u"S1"_s, "80"),
                              line(K::staffCollection, u"P3"_s, "25"), line(K::staffPayment, u"P3"_s, "15"),
                              line(K::expense, u"320.01"_s, "0", "30")});
    v.lines[0].km = m("1500");
    v.fares = m("5000");
    ASSERT_TRUE(post(saved(v)).booked());
    // B = 1001; line i is 1011 + i; seven lines and the header take 18 numbers.
    EXPECT_EQ(counter(), 1018);

    expectRow(rowOf(firm(), u"arachareket"_s, {{u"islem"_s, K::fuel}}),
              {{u"kno"_s, money("1012")},
               {u"mno"_s, money("1012")},
               {u"hesap_kno"_s, money("1012")},
               {u"odeme"_s, u"NAKİT"_s},
               {u"fiyat"_s, money("40")},
               {u"miktar"_s, money("50")},
               {u"tutar"_s, money("2000")},
               {u"s1"_s, money("1500")},
               {u"hesap_kod"_s, u"320.01"_s},
               {u"ack"_s, u"AD-AÇIKLAMA"_s},
               {u"tarih"_s, day().addDays(-1)}});
    expectRow(rowOf(shared(), u"evraklar"_s, {{u"belge"_s, u"G-NK-1012-0-0-320.01-0-ARAC-0"_s}}),
              {{u"alacak"_s, money("2000")},
               {u"fisno2"_s, u"SFR-501"_s},
               {u"fisno"_s, u"F-1"_s},
               {u"kayitno"_s, money("1012")},
               {u"nevi1"_s, K::fuel},
               {u"nevi2"_s, u"34 AB 12"_s},
               {u"stokismi"_s, u"Araç /Yakıt 34 AB 12 AÇIKLAMA"_s},
               {u"kayit"_s, u"2"_s}});
    expectRow(rowOf(shared(), u"evraklar"_s, {{u"belge"_s, u"Ç-NK-1012-0-0-320.01-0-ARAC-0"_s}}),
              {{u"borc"_s, money("500")}, {u"stokismi"_s, u"Araç / Ödeme-Yakıt 34 AB 12 AÇIKLAMA"_s}});
    // Account lines: one row each, no vehicle row, no payment row whatever their cash part.
    expectRow(rowOf(shared(), u"evraklar"_s, {{u"kayitno"_s, money("1013")}}),
              {{u"belge"_s, u"G-NK-1013-0-0-120.01-0-ARAC-0"_s}, {u"alacak"_s, money("70")}});
    expectRow(rowOf(shared(), u"evraklar"_s, {{u"kayitno"_s, money("1014")}}),
              {{u"belge"_s, u"Ç-NK-1014-0-0-120.01-0-ARAC-0"_s}, {u"borc"_s, money("40")}});
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE islem LIKE 'Cari%'"_s), 0);
    // Stock: the vehicle row and the stock-out at the whole amount; no account row.
    expectRow(rowOf(firm(), u"arachareket"_s, {{u"islem"_s, K::stock}}), {{u"fiyat"_s, money("80")}});
    expectRow(rowOf(firm(), u"evrakstok"_s, {{u"kayitno"_s, money("1015")}}),
              {{u"girencikan"_s, u"ÇIKAN"_s},
               {u"fiyati"_s, money("80")},
               {u"tutari"_s, money("80")},
               {u"fisno"_s, u"SFR-501"_s},
               {u"belge"_s, u"-"_s},
               {u"ilgilikisi"_s, u"ARAÇ - 501- AÇIKLAMA"_s}});
    EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM evraklar WHERE kayitno = 1015"_s), 0);
    // Staff lines carry the voucher's date.
    expectRow(rowOf(shared(), u"personelhareket"_s, {{u"kno"_s, money("1016")}}),
              {{u"belge"_s, u"G-1016-0-0-P3"_s},
               {u"alacak"_s, money("25")},
               {u"islem"_s, K::staffCollection},
               {u"tarih"_s, day()}});
    expectRow(rowOf(shared(), u"personelhareket"_s, {{u"kno"_s, money("1017")}}),
              {{u"belge"_s, u"Ç-1017-0-0-P3"_s}, {u"borc"_s, money("15")}});
    // An amount of 0 with a cash part is posted: its row of 0 and the payment.
    expectRow(rowOf(shared(), u"evraklar"_s, {{u"belge"_s, u"G-NK-1018-0-0-320.01-0-ARAC-0"_s}}),
              {{u"alacak"_s, money("0")}});
    expectRow(rowOf(shared(), u"evraklar"_s, {{u"belge"_s, u"Ç-NK-1018-0-0-320.01-0-ARAC-0"_s}}),
              {{u"borc"_s, money("30")}});
    // The cash row shares line 1's number.
    expectRow(rowOf(shared(), u"kasa"_s, {{u"evrak no"_s, u"SFR-501"_s}}),
              {{u"kasakayitno"_s, money("1012")}});
    EXPECT_EQ(cards(), recalculated());
}

TEST_F(VoucherPostingTest, ALineDeletedFromTheVehicleLedgerLeavesTheVouchersCash)
{
    // Line 1's rows and the voucher's cash takings share the number B + 11. A line paid from the
    // trip's cash keeps its account rows; one on account takes its own.
    const struct
    {
        qint64 number;
        const char *paid;
        bool accountsStay;
    } cases[] = {{501, "500", true}, {502, "0", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.paid);
        BusTripVoucher v = typed(c.number, {line(K::fuel, u"320.01"_s, "2000", c.paid)});
        v.fares = m("5000");
        ASSERT_TRUE(post(saved(v)).booked());
        const qint64 lineOne = counter(); // the block's last number: B + 11
        ASSERT_EQ(count(shared(), u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = ?"_s,
                        {moneyParam(Money::fromInt(lineOne))}),
                  1);
        const QStringList cash = dumpTables(shared(), u"S"_s, {u"kasa"_s});
        const QStringList accounts = dumpTables(shared(), u"S"_s, {u"evraklar"_s, u"musteri"_s});

        const vehicles::VehicleLedger listed
            = vehicles::ListVehicleMovements(firm(), u"V4"_s, vehicles::VehicleLedgerFilter::All, 2);
        std::optional<vehicles::ListedVehicleMovement> row;
        for (const GridRow &r : listed.rows)
            if (r.text(int(vehicles::VehicleLedgerColumn::Posting)) == QString::number(lineOne))
                row = vehicles::listedMovement(r, *listed.header);
        ASSERT_TRUE(row);
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        EXPECT_EQ(vehicles::DeleteVehicleMovement(vehicles::vehiclePostingWork(session()), *row, true).kind,
                  vehicles::VehicleDeletion::Kind::Deleted);
        EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE kno = ?"_s,
                        {moneyParam(Money::fromInt(lineOne))}),
                  0);
        EXPECT_EQ(dumpTables(shared(), u"S"_s, {u"kasa"_s}), cash);
        EXPECT_EQ(dumpTables(shared(), u"S"_s, {u"evraklar"_s, u"musteri"_s}) == accounts, c.accountsStay);
    }
}

TEST_F(VoucherPostingTest, TheTripExpenseTakesOffOnlyThePostedLines)
{
    VoucherLine skipped = line(K::fuel, u"320.01"_s, "700");
    skipped.date = u"99/99/9999"_s; // no valid date: not posted
    const struct
    {
        const char *name;
        QList<VoucherLine> lines;
        const char *figure; // none: as the lines give it
        const char *expense;
    } cases[] = {
        // 100 + 850 fees + 2000 fuel = 2950; the fuel row carries its 2000.
        {"a posted fuel line", {line(K::fuel, u"320.01"_s, "2000")}, nullptr, "950"},
        // The skipped line is in the figure (1650) but booked nowhere, so it stays in the trip's.
        {"a skipped fuel line", {skipped}, nullptr, "1650"},
        {"lines above the figure shown", {line(K::maintenance, u"320.01"_s, "5000")}, "1000", "-4000"},
    };
    qint64 number = 600;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        VoucherOnScreen s = saved(typed(++number, c.lines));
        if (c.figure)
            s.figures.expense = m(c.figure);
        ASSERT_TRUE(post(s).booked());
        expectRow(rowOf(firm(), u"arachareket"_s,
                        {{u"islem"_s, u"MASRAF"_s}, {u"fis"_s, u"SFR-"_s + QString::number(number)}}),
                  {{u"tutar"_s, money(c.expense)}});
    }
}

TEST_F(VoucherPostingTest, PostingsNeverShareANumber)
{
    // Another writer first, then a one-line voucher, then another one.
    postings::PostingContext context;
    context.firm = firm();
    context.shared = shared();
    postings::PostingPlan plan;
    plan.writer = PostingWriter::GoodsOnAccount;
    qint64 other = 0;
    ASSERT_TRUE(
        postings::book(context, plan, [&](const PostingNumbers &drawn, const Database &, const Database &) {
            other = drawn.posting;
            return postings::DraftOrStop(postings::PostingDraft {});
        }).booked());
    ASSERT_TRUE(post(saved(typed(501, {line(K::fuel, u"320.01"_s, "100", "10")}))).booked());
    const auto numbersOf = [&](const QString &code) {
        QList<qint64> n;
        for (const auto &[db, sql] :
             {std::pair {firm(), u"SELECT kno FROM arachareket WHERE fis = ?"_s},
              std::pair {shared(), u"SELECT kayitno FROM evraklar WHERE fisno2 = ?"_s},
              std::pair {shared(), u"SELECT kno FROM personelhareket WHERE fis = ?"_s},
              std::pair {shared(), u"SELECT kasakayitno FROM kasa WHERE \"evrak no\" = ?"_s}})
            for (const Row &r : db.rows(sql, {code}))
                n << ToMoney(r.at(0)).wholePart();
        std::sort(n.begin(), n.end());
        return n;
    };
    const QList<qint64> first = numbersOf(u"SFR-501"_s);
    ASSERT_FALSE(first.isEmpty());
    EXPECT_GT(first.first(), other);
    EXPECT_LE(first.last(), counter());
    ASSERT_TRUE(post(saved(typed(502, {line(K::fuel, u"320.01"_s, "100", "10")}))).booked());
    EXPECT_GT(numbersOf(u"SFR-502"_s).first(), first.last());
}

TEST_F(VoucherPostingTest, TheReversalTakesBackExactlyThePostingAndAPostingAgainReusesTheCode)
{
    const QList<VoucherLine> lines {line(K::fuel, u"320.01"_s, "2000", "500", "50"),
                                    line(K::stock, u"S1"_s, "80", "0", "2"),
                                    line(K::staffPayment, u"P3"_s, "15")};
    VoucherOnScreen other = saved(typed(502, lines));
    ASSERT_TRUE(post(other).booked());
    const QStringList cardsBefore = recalculated();
    VoucherOnScreen s = saved(typed(501, lines));
    ASSERT_TRUE(post(s).booked());
    EXPECT_EQ(cards(), recalculated());

    s.voucher.posted = true;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(ReverseVoucherPosting(session(), s));
    EXPECT_TRUE(dialogs->said(u"Fis Muhasebeleştirme İptal Edilmiştir."_s));
    EXPECT_EQ(cards(), cardsBefore) << "the cards lose what the posting gave them";
    EXPECT_EQ(cards(), recalculated());
    for (const auto &[db, sql] :
         {std::pair {firm(), u"SELECT COUNT(*) FROM arachareket WHERE fis = 'SFR-501'"_s},
          std::pair {firm(), u"SELECT COUNT(*) FROM evrakstok WHERE fisno = 'SFR-501'"_s},
          std::pair {shared(), u"SELECT COUNT(*) FROM evraklar WHERE fisno2 = 'SFR-501'"_s},
          std::pair {shared(), u"SELECT COUNT(*) FROM personelhareket WHERE fis = 'SFR-501'"_s},
          std::pair {shared(), u"SELECT COUNT(*) FROM kasa WHERE \"evrak no\" = 'SFR-501'"_s}})
        EXPECT_EQ(count(db, sql), 0) << sql.toStdString();
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE fis = 'SFR-502'"_s), 4)
        << "another voucher's stay";
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM barkasa WHERE belge = '501'"_s), 3) << "the voucher stays";
    EXPECT_EQ(firm().selectRow(u"arac_operasyon"_s, {{u"fis"_s, u"501"_s}}).value(u"kira_kod"_s).toString(),
              u"-"_s);

    s.voucher.posted = false;
    ASSERT_TRUE(post(s).booked()) << "open again, posted again";
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE fis = 'SFR-501'"_s), 4);
}

TEST_F(VoucherPostingTest, DeletesTakeTheVoucherWithOrWithoutItsPostingAndTheGuardsHold)
{
    // The delete with postings sums every card of the firm again.
    for (const schema::Table *t : schema::catalog().tables()) {
        if (t->home == schema::Home::Master)
            continue;
        ASSERT_TRUE(schema::ensureTable(t->home == schema::Home::Shared ? shared() : firm(), *t));
    }
    VoucherOnScreen open = saved(typed(501, {line(K::fuel, u"320.01"_s, "100")}));
    VoucherOnScreen posted = saved(typed(502, {line(K::fuel, u"320.01"_s, "100", "20")}));
    ASSERT_TRUE(post(posted).booked());
    posted.voucher.posted = true;
    // Rows of other screens with the voucher's number.
    insertRow(firm(), u"ozet"_s, {{u"evr"_s, money("501")}, {u"kno"_s, money("0")}});
    insertRow(firm(), u"barkasa"_s, {{u"belge"_s, u"501"_s}, {u"islem"_s, u"NAKİT"_s}});
    dialogs->entries.clear();

    // Open: no reversal, no delete with postings; posted: no plain delete. Silent, nothing asked.
    EXPECT_FALSE(ReverseVoucherPosting(session(), open));
    EXPECT_FALSE(DeleteVoucherWithPostings(session(), open));
    EXPECT_FALSE(DeleteUnpostedVoucher(session(), posted));
    EXPECT_TRUE(dialogs->entries.isEmpty());

    const QStringList before = everything();
    dialogs->answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(DeleteUnpostedVoucher(session(), open));
    EXPECT_EQ(everything(), before) << "a No changes nothing";

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(DeleteUnpostedVoucher(session(), open));
    EXPECT_TRUE(dialogs->said(u"Fiş Silindi!"_s));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM ozet WHERE evr = 501"_s), 1) << "the shift's row stays";
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM barkasa WHERE belge = '501'"_s), 1)
        << "the till's row stays";
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon WHERE fis = '501'"_s), 0);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE sno = 501"_s), 0);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(DeleteVoucherWithPostings(session(), posted));
    EXPECT_TRUE(dialogs->said(u"Fiş Kaydı ve Muhasebe Kayıtları Silindi!"_s));
    for (const auto &[db, table] :
         {std::pair {firm(), u"arachareket"_s}, std::pair {firm(), u"arac_operasyon"_s},
          std::pair {firm(), u"arac_personel"_s}, std::pair {shared(), u"evraklar"_s},
          std::pair {shared(), u"personelhareket"_s}, std::pair {shared(), u"kasa"_s}})
        EXPECT_EQ(count(db, u"SELECT COUNT(*) FROM "_s + table), 0) << table.toStdString();
    EXPECT_EQ(cards(), recalculated());
}

TEST_F(VoucherPostingTest, RefusedPostingsLeaveBothDatabasesAndTheCounterAsTheyWere)
{
    VoucherOnScreen s = saved(typed(501, {line(K::fuel, u"320.01"_s, "100", "10")}));
    VoucherOnScreen unknownCrew = s;
    unknownCrew.voucher.crew[1].name = u"ZEYNEP"_s;
    VoucherOnScreen neverSaved = shownOf(typed(777));
    const QStringList before = everything();

    EXPECT_FALSE(post(unknownCrew).booked());
    EXPECT_TRUE(dialogs->said(u"2.Kaptan Seçin :ZEYNEP"_s));
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(PostBusTripVoucher(session(), s).booked());
    EXPECT_FALSE(post(neverSaved).booked());
    EXPECT_TRUE(dialogs->said(u"Fiş Bulunamadı"_s));
    EXPECT_EQ(everything(), before);

    ASSERT_TRUE(refuseCommitsWriting(shared(), u"personelhareket"_s));
    {
        const ExpectedSqlFailures expected;
        EXPECT_FALSE(post(s).booked());
    }
    EXPECT_EQ(everything(), before) << "a failure mid-posting";
}

TEST_F(VoucherPostingTest, ASecondPostOfTheSameVoucherIsRefused)
{
    const VoucherOnScreen s = saved(typed());
    ASSERT_TRUE(post(s).booked());
    const QStringList before = everything();
    dialogs->entries.clear();
    EXPECT_FALSE(post(s).booked()) << "a second station that loaded it open";
    EXPECT_TRUE(dialogs->said(u"FİŞ KAPALI"_s));
    EXPECT_EQ(everything(), before);
}

} // namespace

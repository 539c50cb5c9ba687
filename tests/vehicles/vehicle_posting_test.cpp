// The saves of the vehicle ledger's entry: each kind with its payment side booked in one unit,
// the refusals that write nothing, and a failure that takes everything back.
#include "core/db/params.h"
#include "doviz_table.h"
#include "core/recalc/balances.h"
#include "core/schema/counter_starts.h"
#include "core/schema/creation.h"
#include "vehicles/ledger/vehicle_ledger_grid.h"
#include "vehicles/posting/vehicle_movement_deletion.h"
#include "vehicles/posting/vehicle_posting.h"
#include "vehicles_fixture.h"

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using vehicles::VehicleMovement;
using Outcome = postings::PostingOutcome;

const QDate today(2025, 6, 10);

class VehiclePostingTest : public ::testing::TestWithParam<bool>
{
protected:
    VehiclePostingTest()
        : db(GetParam())
    {
        for (const char *t : {"musteri", "evraklar", "bankatanit", "bankahareket"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"stok", "evrakstok"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t)))) << t;
        createDovizTable(db.firm());
        db.card(u"007"_s, u"34 ABC 07"_s, 50);
        insertRow(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"OTO SERVİS"_s}, {u"sube"_s, u"TL"_s}});
        insertRow(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, u"D1"_s}, {u"firmaismi"_s, u"DOLAR CARİ"_s}, {u"sube"_s, u"$"_s}});
        insertRow(db.shared(), u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}, {u"bankaadi"_s, u"ZİRAAT"_s}});
        insertRow(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"YAG"_s}, {u"stokismi"_s, u"MOTOR YAĞI"_s}});
        insertRow(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"FILTRE"_s}, {u"stokismi"_s, u"FİLTRE"_s}});
        // Bought at 10 and later at 12.5; a price of 0 never counts.
        for (const auto &[d, price] : {std::pair {1, "10"}, {3, "12.5"}, {4, "0"}})
            insertRow(db.firm(), u"evrakstok"_s,
                      {{u"stokkodu"_s, u"YAG"_s},
                       {u"girencikan"_s, u"GİREN"_s},
                       {u"adet"_s, money("10")},
                       {u"fiyati"_s, money(price)},
                       {u"tarih"_s, QDateTime(QDate(2025, 6, d), QTime())}});
        work = vehicles::vehiclePostingWork(db.session());
    }

    static VehicleMovement movement(const QString &kind, const char *amount)
    {
        VehicleMovement m;
        m.vehicleNo = 50;
        m.vehicleCode = u"007"_s;
        m.plate = u"34 ABC 07"_s;
        m.date = today;
        m.validity = today;
        m.slipNumber = u"F-9"_s;
        m.kind = kind;
        m.text = u"Yıllık"_s;
        m.amount = ToMoney(QString::fromLatin1(amount));
        return m;
    }
    static VehicleMovement paid(VehicleMovement m, const QString &payment, const QString &code,
                                const QString &name)
    {
        m.payment = payment;
        m.accountCode = code;
        m.accountName = name;
        return m;
    }
    // The one row of `table` that `key` finds, the table holding no other.
    QVariantMap only(const Database &on, const QString &table, const QVariantMap &key) const
    {
        EXPECT_EQ(db.count(on, u"SELECT COUNT(*) FROM %1"_s.arg(table)), 1) << table.toStdString();
        const NamedRow r = on.selectRow(table, key);
        EXPECT_TRUE(r.found) << table.toStdString();
        return r.values;
    }
    QVariantMap vehicleRow() const { return only(db.firm(), u"arachareket"_s, {{u"ano"_s, money("50")}}); }
    QVariantMap rowOf(const Database &on, const QString &table, const QVariantMap &key) const
    {
        const NamedRow r = on.selectRow(table, key);
        EXPECT_TRUE(r.found) << table.toStdString();
        return r.values;
    }
    QStringList everything() const
    {
        QStringList out = db.snapshot();
        out << dumpTables(db.shared(), u"shared."_s,
                          {u"musteri"_s, u"evraklar"_s, u"bankatanit"_s, u"bankahareket"_s, u"kasa"_s})
            << dumpTables(db.firm(), u"firm."_s, {u"stok"_s, u"evrakstok"_s});
        return out;
    }

    // The money, stock and vehicle rows with their cards, every card summed from its rows.
    // `resummed` false: the cards as the postings left them.
    QStringList ledgers(bool resummed = true) const
    {
        const Session s = db.session();
        if (resummed) {
            EXPECT_TRUE(RecalcCustomerBalances(s, {}) && RecalcBankBalances(s, {}) && RecalcStockTotals(s, {})
                        && RecalcVehicleBalances(s, {}));
        }
        // The cards' text copies of their totals follow the totals; only the totals are compared.
        EXPECT_TRUE(
            db.shared().exec(u"UPDATE musteri SET borcf = NULL, alacakf = NULL, bakiyef = NULL"_s).ok);
        return dumpTables(db.shared(), u"shared."_s,
                          {u"musteri"_s, u"evraklar"_s, u"bankatanit"_s, u"bankahareket"_s, u"kasa"_s})
            + dumpTables(db.firm(), u"firm."_s, {u"stok"_s, u"evrakstok"_s, u"arac"_s, u"arachareket"_s});
    }
    // The movement numbered `posting` as the ledger lists it.
    vehicles::ListedVehicleMovement listed(qint64 posting) const
    {
        const vehicles::VehicleLedger l
            = vehicles::ListVehicleMovements(db.firm(), u"007"_s, vehicles::VehicleLedgerFilter::All, 2);
        for (const GridRow &r : l.rows)
            if (r.text(int(vehicles::VehicleLedgerColumn::Posting)) == QString::number(posting))
                return vehicles::listedMovement(r, *l.header);
        ADD_FAILURE() << "no movement " << posting;
        return {};
    }
    vehicles::VehicleDeletion remove(qint64 posting, bool mayDelete = true)
    {
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        return vehicles::DeleteVehicleMovement(work, listed(posting), mayDelete);
    }

    DialogsScope dialogs;
    VehicleDatabases db;
    vehicles::VehiclePostingWork work;
};

TEST_P(VehiclePostingTest, ADeletedMovementTakesItsPaymentSideWithIt)
{
    VehicleMovement goods = movement(u"STOK"_s, "4");
    goods.accountCode = u"YAG"_s;
    goods.accountName = u"MOTOR YAĞI"_s;
    const struct
    {
        const char *what;
        VehicleMovement m;
    } cases[] = {
        {"cash", paid(movement(u"BAKIM"_s, "500"), u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s)},
        {"bank", paid(movement(u"MASRAF"_s, "200"), u"BANKA/POS"_s, u"B1"_s, u"ZİRAAT"_s)},
        {"on account", paid(movement(u"CEZALAR"_s, "80"), u"VADELİ"_s, u"C1"_s, u"OTO SERVİS"_s)},
        {"from stock", goods},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QStringList before = ledgers();
        const Outcome saved = vehicles::SaveVehicleMovement(work, c.m);
        ASSERT_TRUE(saved.booked()) << saved.message.toStdString();
        ASSERT_NE(ledgers(), before);
        EXPECT_EQ(remove(saved.number.value()).kind, vehicles::VehicleDeletion::Kind::Deleted);
        EXPECT_TRUE(dialogs->answers.isEmpty()) << "asked three times";
        EXPECT_EQ(ledgers(false), before);
    }
    EXPECT_EQ(db.log().last(), u"ARAÇ HAREKETLERİ|34 ABC 07 10/06/2025 STOK MOTOR YAĞI Yıllık|SİL"_s);
}

TEST_P(VehiclePostingTest, RowsWithoutAPaymentSideOfTheirOwnLeaveOtherPostingsAlone)
{
    // A voucher's and a trip's rows carry no number of a payment row; rows numbered 0 of other
    // postings stay.
    const auto vehicleRow = [&](const char *kind, const char *payment, const char *posting) {
        insertRow(db.firm(), u"arachareket"_s,
                  {{u"ano"_s, money("50")},
                   {u"plaka"_s, u"34 ABC 07"_s},
                   {u"islem"_s, QString::fromUtf8(kind)},
                   {u"tutar"_s, money("60")},
                   {u"kno"_s, money(posting)},
                   {u"ack"_s, u"sefer"_s},
                   {u"odeme"_s, QString::fromUtf8(payment)},
                   {u"hesap_kod"_s, u"C1"_s},
                   {u"hesap_kno"_s, money("0")},
                   {u"fis"_s, u"SFR-5"_s},
                   {u"tarih"_s, QDateTime(today, QTime())}});
    };
    vehicleRow("MASRAF", "VADELİ", "300");
    vehicleRow("NAKLİYE", "", "301");
    insertRow(db.shared(), u"evraklar"_s,
              {{u"musterikodu"_s, u"C1"_s}, {u"kayitno"_s, money("0")}, {u"alacak"_s, money("9")}});
    insertRow(db.shared(), u"evraklar"_s,
              {{u"musterikodu"_s, u"C1"_s}, {u"kayitno"_s, money("301")}, {u"borc"_s, money("60")}});
    insertRow(db.shared(), u"kasa"_s,
              {{u"kasakayitno"_s, money("0")}, {u"hesap_kno"_s, money("0")}, {u"giren"_s, money("5")}});
    for (const qint64 posting : {300, 301})
        EXPECT_EQ(remove(posting).kind, vehicles::VehicleDeletion::Kind::Deleted) << posting;
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM arachareket"_s), 0);
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM evraklar"_s), 2);
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s), 1);
}

TEST_P(VehiclePostingTest, ADeleteThatMustNotRunChangesNothing)
{
    const Outcome saved = vehicles::SaveVehicleMovement(
        work, paid(movement(u"MASRAF"_s, "20"), u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s));
    ASSERT_TRUE(saved.booked());
    insertRow(db.firm(), u"arachareket"_s,
              {{u"ano"_s, money("50")},
               {u"islem"_s, u"ÇALIŞMA"_s},
               {u"kno"_s, money("400")},
               {u"tutar"_s, money("700")},
               {u"tarih"_s, QDateTime(today, QTime())}});
    insertRow(db.firm(), u"arachareket"_s,
              {{u"ano"_s, money("50")},
               {u"islem"_s, u"GELİR"_s},
               {u"kno"_s, money("401")},
               {u"fis"_s, u"FTR-12"_s},
               {u"tutar"_s, money("70")},
               {u"tarih"_s, QDateTime(today, QTime())}});
    const QStringList before = ledgers();
    using Kind = vehicles::VehicleDeletion::Kind;

    // Silent: an invoice's line, and a user without the counting right.
    EXPECT_EQ(remove(401).kind, Kind::Nothing);
    EXPECT_EQ(remove(saved.number.value(), false).kind, Kind::Nothing);
    EXPECT_EQ(dialogs->entries.size(), 0) << "not even asked";

    // No at the third question.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_EQ(vehicles::DeleteVehicleMovement(work, listed(saved.number.value()), true).kind, Kind::Nothing);

    // A working day goes from the account's side.
    EXPECT_EQ(remove(400).kind, Kind::Refused);
    EXPECT_EQ(dialogs->entries.last().text, u"Araç Fişini Cari Hareketlerden Siliniz!"_s);

    // A row changed since it was listed.
    const vehicles::ListedVehicleMovement shown = listed(saved.number.value());
    ASSERT_TRUE(db.firm().exec(u"UPDATE arachareket SET tutar = 21 WHERE id = ?"_s, {shown.id}).ok);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(vehicles::DeleteVehicleMovement(work, shown, true).kind, Kind::Refused);
    ASSERT_TRUE(db.firm().exec(u"UPDATE arachareket SET tutar = 20 WHERE id = ?"_s, {shown.id}).ok);
    EXPECT_EQ(ledgers(), before);
}

TEST_P(VehiclePostingTest, ADocumentPaidInCashMovesTheCardsExpiryDate)
{
    VehicleMovement m = paid(movement(u"EVRAK-POLİÇE"_s, "3500"), u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s);
    m.documentType = u"Kasko"_s;
    m.validity = today.addYears(1);
    const Outcome o = vehicles::SaveVehicleMovement(work, m);
    ASSERT_TRUE(o.booked()) << o.message.toStdString();
    EXPECT_EQ(o.number.value(), 101);
    EXPECT_EQ(db.counter(), 102);
    expectRow(vehicleRow(),
              {{u"ack"_s, u"NAKİT /MERKEZ Yıllık Kasko"_s},
               {u"islem"_s, u"EVRAK-POLİÇE"_s},
               {u"tutar"_s, money("3500")},
               {u"kno"_s, money("101")},
               {u"mno"_s, money("101")},
               {u"hesap_kno"_s, money("101")},
               {u"hesap_kod"_s, u"MERKEZ"_s},
               {u"b1"_s, u"MERKEZ"_s},
               {u"odeme"_s, u"NAKİT"_s},
               {u"durum"_s, 0},
               {u"bakim_omru"_s, today},
               {u"fis"_s, u"F-9"_s}});
    expectRow(only(db.shared(), u"kasa"_s, {{u"b1"_s, u"MERKEZ"_s}}),
              {{u"cikan"_s, money("3500")},
               {u"b1"_s, u"MERKEZ"_s},
               {u"islem"_s, u"Araç EVRAK-POLİÇE"_s},
               {u"aciklama"_s, u"ARAÇ EVRAK-POLİÇE  34 ABC 07 -Yıllık Kasko"_s},
               {u"kasakayitno"_s, money("101")},
               {u"hesap_kno"_s, money("101")},
               {u"hesap_kod"_s, u"007"_s},
               {u"tarihf"_s, u"ARAÇ"_s}});
    EXPECT_EQ(dateOf(db.firm().scalar(u"SELECT sonkasko FROM arac WHERE kod = '007'"_s).value),
              today.addYears(1));
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT cikan FROM arac WHERE kod = '007'"_s)), Money::fromInt(3500));
    EXPECT_EQ(db.log().size(), 1);
}

TEST_P(VehiclePostingTest, TheBankAndTheAccountSidesCarryTheMovementsNumber)
{
    ASSERT_TRUE(vehicles::SaveVehicleMovement(
                    work, paid(movement(u"MASRAF"_s, "200"), u"BANKA/POS"_s, u"B1"_s, u"ZİRAAT"_s))
                    .booked());
    expectRow(only(db.shared(), u"bankahareket"_s, {{u"bankakodu"_s, u"B1"_s}}),
              {{u"cekilen"_s, money("200")},
               {u"kno"_s, money("101")},
               {u"belge"_s, u"Ç-101-0-101-B1"_s},
               {u"islem"_s, u"Araç MASRAF"_s},
               {u"hesap_kod"_s, u"007"_s}});
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT cekilen FROM bankatanit"_s)), Money::fromInt(200));

    ASSERT_TRUE(vehicles::SaveVehicleMovement(
                    work, paid(movement(u"HGS"_s, "80"), u"VADELİ"_s, u"C1"_s, u"OTO SERVİS"_s))
                    .booked());
    expectRow(only(db.shared(), u"evraklar"_s, {{u"musterikodu"_s, u"C1"_s}}),
              {{u"musterikodu"_s, u"C1"_s},
               {u"alacak"_s, money("80")},
               {u"borc"_s, money("0")},
               {u"pbirim"_s, u"TL"_s},
               {u"kayitno"_s, money("103")},
               {u"belge"_s, u"G-AR-103-0-0-C1-0-ARAC-0"_s},
               {u"stokismi"_s, u"Araç /HGS Yıllık"_s},
               {u"islem"_s, u"GİREN"_s},
               {u"nevi1"_s, u"HGS"_s}});
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT bakiye FROM musteri WHERE musterino = 'C1'"_s)),
              Money::fromInt(-80));
    EXPECT_EQ(db.counter(), 104);
}

TEST_P(VehiclePostingTest, ADollarAccountIsCreditedInDollars)
{
    insertRow(db.firm(), u"doviz"_s, {{u"tarih"_s, QDateTime(today, QTime())}, {u"dolar"_s, money("40")}});
    ASSERT_TRUE(vehicles::SaveVehicleMovement(
                    work, paid(movement(u"MASRAF"_s, "2000"), u"VADELİ"_s, u"D1"_s, u"DOLAR CARİ"_s))
                    .booked());
    expectRow(only(db.shared(), u"evraklar"_s, {{u"musterikodu"_s, u"D1"_s}}),
              {{u"alacak"_s, money("50")}, {u"pbirim"_s, u"$"_s}});
    expectRow(vehicleRow(), {{u"tutar"_s, money("2000")}});
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT alacak FROM musteri WHERE musterino = 'D1'"_s)),
              Money::fromInt(50));

    // Fuel for the same account: its row in dollars too, and the card adds the two up.
    VehicleMovement fuel = paid(movement(u"YAKIT"_s, "1200"), u"VADELİ"_s, u"D1"_s, u"DOLAR CARİ"_s);
    fuel.litres = Money::fromInt(30);
    fuel.sideConfirmed = true;
    ASSERT_TRUE(vehicles::SaveFuelMovement(work, fuel).booked());
    expectRow(rowOf(db.shared(), u"evraklar"_s, {{u"kayitno"_s, money("103")}}),
              {{u"alacak"_s, money("30")}, {u"fiyati"_s, money("1")}, {u"pbirim"_s, u"$"_s}});
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT alacak FROM musteri WHERE musterino = 'D1'"_s)),
              Money::fromInt(80));
    EXPECT_EQ(ToMoney(db.shared().scalar(
                  u"SELECT SUM(alacak) FROM evraklar WHERE musterikodu = 'D1' AND pbirim = '$'"_s)),
              Money::fromInt(80));
}

TEST_P(VehiclePostingTest, GoodsFromStockArePricedAtTheLatestPurchase)
{
    const struct
    {
        const char *item;
        const char *price, *value;
    } cases[] = {{"YAG", "12.5", "50"}, {"FILTRE", "0", "0"}};
    qint64 number = 101;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.item);
        VehicleMovement m = movement(u"STOK"_s, "4");
        m.accountCode = QString::fromLatin1(c.item);
        m.accountName = u"ad"_s;
        m.driver = u"AHMET"_s;
        m.km = Money::fromInt(12000);
        m.validity = today.addMonths(6);
        const Outcome o = vehicles::SaveVehicleMovement(work, m);
        ASSERT_TRUE(o.booked()) << o.message.toStdString();
        EXPECT_EQ(o.number.value(), number);
        EXPECT_EQ(db.counter(), number);
        expectRow(
            rowOf(db.firm(), u"evrakstok"_s, {{u"girencikan"_s, u"ÇIKAN"_s}, {u"stokkodu"_s, m.accountCode}}),
            {{u"adet"_s, money("4")},
             {u"fiyati"_s, money(c.price)},
             {u"tutari"_s, money(c.value)},
             {u"belge"_s, u"S-"_s + QString::number(number)},
             {u"kayitno"_s, moneyParam(Money::fromInt(number))},
             {u"ilgilikisi"_s, u"ARAÇ - 34 ABC 07- Yıllık"_s}});
        expectRow(rowOf(db.firm(), u"arachareket"_s, {{u"kno"_s, moneyParam(Money::fromInt(number))}}),
                  {{u"islem"_s, u"STOK"_s},
                   {u"miktar"_s, money("4")},
                   {u"fiyat"_s, money(c.price)},
                   {u"tutar"_s, money(c.value)},
                   {u"b1"_s, u"AHMET"_s},
                   {u"s1"_s, money("12000")},
                   {u"hesap_kno"_s, money("0")},
                   {u"ack"_s, u"ad Yıllık"_s}});
        ++number;
    }
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT \"toplam cikan mik\" FROM stok WHERE stokkodu = 'YAG'"_s)),
              Money::fromInt(4));
}

TEST_P(VehiclePostingTest, AnIncomeIsOneRowAndOneNumber)
{
    VehicleMovement m = movement(u"GELİR"_s, "0");
    m.slipNumber.clear();
    m.incomePrice = Money::fromInt(100);
    m.incomeQuantity = Money::fromInt(3);
    m.incomeAmount = Money::fromInt(300);
    m.trip = 77;
    ASSERT_TRUE(vehicles::SaveVehicleIncome(work, m).booked());
    EXPECT_EQ(db.counter(), 101);
    expectRow(vehicleRow(),
              {{u"islem"_s, u"GELİR"_s},
               {u"fis"_s, u"-"_s},
               {u"tutar"_s, money("300")},
               {u"mno"_s, money("0")},
               {u"b1"_s, u"-"_s},
               {u"ieno"_s, money("77")}});
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT giren FROM arac WHERE kod = '007'"_s)), Money::fromInt(300));
}

// An income writes its number only to the vehicle's row: the counters made again by the table
// update, after `kno` was dropped or emptied, give the next income a number of its own, and
// deleting an earlier income by its number takes only its row.
TEST_P(VehiclePostingTest, AnIncomesNumberIsNotGivenAgainByCountersMadeAgain)
{
    for (const char *lost : {"DROP TABLE kno", "DELETE FROM kno", "UPDATE kno SET mhkno = NULL"}) {
        SCOPED_TRACE(lost);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM arachareket"_s).ok);
        ASSERT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = 0"_s).ok);
        VehicleMovement m = movement(u"GELİR"_s, "0");
        m.incomePrice = Money::fromInt(100);
        m.incomeQuantity = Money::fromInt(1);
        m.incomeAmount = Money::fromInt(100);
        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE(vehicles::SaveVehicleIncome(work, m).booked());
        ASSERT_TRUE(db.shared().exec(QString::fromLatin1(lost)).ok);
        QList<schema::CounterSharer> branches;
        if (!db.firm().sameDatabase(db.shared()))
            branches.append({u"F01"_s, db.firm(), {}});
        EXPECT_EQ(upgradeFirmDatabase(db.shared(), branches), QStringList());
        ASSERT_TRUE(vehicles::SaveVehicleIncome(work, m).booked());
        EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(DISTINCT kno) FROM arachareket"_s), 3);
        EXPECT_EQ(remove(2).kind, vehicles::VehicleDeletion::Kind::Deleted);
        EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM arachareket"_s), 2);
    }
}

TEST_P(VehiclePostingTest, ARefusedMovementWritesNothing)
{
    insertRow(db.firm(), u"arachareket"_s,
              {{u"ano"_s, money("50")},
               {u"plaka"_s, u"34 ABC 07"_s},
               {u"islem"_s, u"BAKIM"_s},
               {u"s1"_s, money("1500")},
               {u"tarih"_s, QDateTime(today.addDays(-3), QTime())}});
    // A day without a dollar rate.
    insertRow(db.firm(), u"doviz"_s, {{u"tarih"_s, QDateTime(today, QTime())}, {u"dolar"_s, money("0")}});
    VehicleMovement document = paid(movement(u"EVRAK-POLİÇE"_s, "100"), u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s);
    document.documentType = u"Kasko"_s;
    VehicleMovement noType = document;
    noType.validity = today.addDays(1);
    noType.documentType = u"-"_s;
    VehicleMovement periodic
        = paid(movement(u"PERİYODİK İŞLEM"_s, "100"), u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s);
    VehicleMovement service = paid(movement(u"BAKIM"_s, "100"), u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s);
    service.km = Money::fromInt(1000);
    VehicleMovement goods = movement(u"STOK"_s, "2");
    goods.paymentShown = false;
    const struct
    {
        const char *what;
        VehicleMovement m;
        int box;
        QString message;
    } cases[] = {
        {"no amount", movement(u"MASRAF"_s, "0"), vehicles::AmountBox, {}},
        {"a validity on the day", document, vehicles::ValidityBox, u"Geçerlilik Tarihini Girin!!!"_s},
        {"no document type", noType, vehicles::DocumentTypeBox, u"Evrak Tipini Seçin!!!"_s},
        {"a periodic job without km life", periodic, vehicles::ValidityBox,
         u"Geçerlilik Tarihini Girin!!!"_s},
        {"km below the last", service, vehicles::KmBox,
         u"KM Bilgisi Doğru Girilmelidir!\nSon Kayıtlı KM :1500"_s},
        {"no stock code", goods, vehicles::AccountCodeBox, u"STOK SEÇİMİ YAPIN (F4:ARAMA)"_s},
        {"no payment kind", movement(u"MASRAF"_s, "5"), vehicles::PaymentKindBox, {}},
        {"an account without a card", paid(movement(u"MASRAF"_s, "5"), u"VADELİ"_s, u"X9"_s, u"YOK"_s),
         vehicles::AccountCodeBox, u"Cari Hesap Seçin !"_s},
        {"a dollar account without a rate",
         paid(movement(u"MASRAF"_s, "5"), u"VADELİ"_s, u"D1"_s, u"DOLAR CARİ"_s), vehicles::AccountCodeBox,
         u"USD Döviz Kuru Girilmeli!"_s},
    };
    const QStringList before = everything();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = vehicles::SaveVehicleMovement(work, c.m);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.focus, c.box);
        EXPECT_EQ(o.message, c.message);
        EXPECT_EQ(everything(), before);
    }

    // The periodic job with a km life is saved as an open item.
    periodic.kmLife = Money::fromInt(10000);
    periodic.km = Money::fromInt(1600);
    ASSERT_TRUE(vehicles::SaveVehicleMovement(work, periodic).booked());
    expectRow(rowOf(db.firm(), u"arachareket"_s, {{u"islem"_s, u"PERİYODİK İŞLEM"_s}}),
              {{u"durum"_s, 1},
               {u"bakim_omru"_s, today},
               {u"bakim_km"_s, money("10000")},
               {u"s1"_s, money("1600")}});
}

TEST_P(VehiclePostingTest, AFailureAtThePaymentRowTakesEverythingBack)
{
    work.beforeOwner = [](const QString &owner) { return owner == u"cash" ? u"kırıldı"_s : QString(); };
    const QStringList before = everything();
    ExpectedSqlFailures allowed;
    const Outcome o = vehicles::SaveVehicleMovement(
        work, paid(movement(u"MASRAF"_s, "5"), u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s));
    EXPECT_EQ(o.kind, Outcome::Kind::Failed);
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(db.counter(), 100);
}

TEST_P(VehiclePostingTest, FuelIsPaidFromStockOnAccountOrInCashAndMovesTheLastReading)
{
    insertRow(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"MOT"_s}, {u"stokismi"_s, u"MOTORİN"_s}});
    ASSERT_TRUE(db.firm().exec(u"UPDATE arac SET sonkm = 10000"_s).ok);
    const auto fuel = [&](const QString &payment, const QString &code, const QString &name) {
        VehicleMovement m = paid(movement(u"YAKIT"_s, "2400"), payment, code, name);
        m.litres = Money::fromInt(60);
        m.litrePrice = Money::fromInt(40);
        m.km = Money::fromInt(10500);
        m.previousKm = Money::fromInt(10000);
        m.fromStock = payment.isEmpty();
        m.sideConfirmed = true;
        return m;
    };
    const QStringList before = ledgers();
    const struct
    {
        const char *what;
        VehicleMovement m;
        QString payment;
        const char *paidBy; // hesap_kno: the number, or 0
    } cases[] = {
        {"from stock", fuel({}, u"MOT"_s, u"MOTORİN"_s), u"STOK"_s, "0"},
        {"on account", fuel(u"VADELİ"_s, u"C1"_s, u"OTO SERVİS"_s), u"VADELİ"_s, "101"},
        {"cash", fuel(u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s), u"NAKİT"_s, "101"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome o = vehicles::SaveFuelMovement(work, c.m);
        ASSERT_TRUE(o.booked()) << o.message.toStdString();
        EXPECT_EQ(o.number.value(), 101);
        EXPECT_EQ(db.counter(), 102);
        expectRow(vehicleRow(),
                  {{u"islem"_s, u"YAKIT"_s},
                   {u"miktar"_s, money("60")},
                   {u"fiyat"_s, money("40")},
                   {u"tutar"_s, money("2400")},
                   {u"b1"_s, u"500"_s},
                   {u"s1"_s, money("10500")},
                   {u"odeme"_s, c.payment},
                   {u"hesap_kod"_s, c.m.accountCode},
                   {u"hesap_kno"_s, money(c.paidBy)},
                   {u"ack"_s, c.payment + u':' + c.m.accountName + u" Yıllık"_s}});
        EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT sonkm FROM arac"_s)), Money::fromInt(10500));
        if (c.m.fromStock) {
            expectRow(rowOf(db.firm(), u"evrakstok"_s, {{u"girencikan"_s, u"ÇIKAN"_s}}),
                      {{u"adet"_s, money("60")},
                       {u"fiyati"_s, money("40")},
                       {u"tutari"_s, money("2400")},
                       {u"belge"_s, u"S-101"_s},
                       {u"stokkodu"_s, u"MOT"_s}});
            EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s), 0);
        } else if (c.payment == u"VADELİ") {
            expectRow(only(db.shared(), u"evraklar"_s, {{u"kayitno"_s, money("101")}}),
                      {{u"miktar"_s, money("60")},
                       {u"kdv"_s, money("20")},
                       {u"kayit"_s, u"2"_s},
                       {u"fiyati"_s, money("40")},
                       {u"alacak"_s, money("2400")},
                       {u"pbirim"_s, u"TL"_s},
                       {u"stokismi"_s, u"Araç Yakıt "_s}});
            expectRow(rowOf(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
                      {{u"alacak"_s, money("2400")}, {u"bakiye"_s, money("-2400")}});
        } else {
            expectRow(only(db.shared(), u"kasa"_s, {{u"hesap_kno"_s, money("101")}}),
                      {{u"islem"_s, u"Gider Ödeme"_s}, {u"b1"_s, u"MERKEZ"_s}, {u"cikan"_s, money("2400")}});
        }
        // The delete takes it all back, the last reading too.
        EXPECT_EQ(remove(101).kind, vehicles::VehicleDeletion::Kind::Deleted);
        EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT sonkm FROM arac"_s)), Money::fromInt(10000));
        EXPECT_EQ(ledgers(false), before);
        ASSERT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = 100"_s).ok);
    }

    VehicleMovement unconfirmed = fuel(u"NAKİT"_s, u"MERKEZ"_s, u"MERKEZ"_s);
    unconfirmed.sideConfirmed = false;
    EXPECT_EQ(vehicles::SaveFuelMovement(work, unconfirmed).focus, vehicles::PaymentKindBox);
    const Outcome noItem = vehicles::SaveFuelMovement(work, fuel({}, {}, {}));
    EXPECT_EQ(noItem.focus, vehicles::FuelStockBox);
    EXPECT_EQ(noItem.message, u"Yakıt Stok Kodu Seçin"_s);
    EXPECT_EQ(db.counter(), 100);
    EXPECT_EQ(vehicles::previousFuelReading(db.firm(), u"34 ABC 07"_s), Money());
}

INSTANTIATE_TEST_SUITE_P(Engines, VehiclePostingTest, ::testing::Bool(), vehicleHome);

} // namespace
} // namespace zepo::test

// A vehicle's ledger as listed: the filters and their orders, the running balance and totals over
// the listed rows, the fuel figures, the card's totals summed again, and what the entry offers.
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "vehicles/ledger/vehicle_ledger_grid.h"
#include "vehicles_fixture.h"

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using vehicles::VehicleLedger;
using vehicles::VehicleLedgerFilter;
using Col = vehicles::VehicleLedgerColumn;

class VehicleLedgerTest : public ::testing::TestWithParam<bool>
{
protected:
    VehicleLedgerTest()
        : db(GetParam())
    {
        db.card(u"007"_s, u"34 ABC 07"_s, 50);
    }

    struct Movement
    {
        int day;
        const char *operation;
        const char *amount;
        const char *km = "0";
        const char *litres = "0";
        int number = 0;
    };
    void add(const Movement &m, qint64 vehicle = 50) const
    {
        insertRow(db.firm(), u"arachareket"_s,
                  {{u"ano"_s, moneyParam(Money::fromInt(vehicle))},
                   {u"islem"_s, QString::fromUtf8(m.operation)},
                   {u"tutar"_s, money(m.amount)},
                   {u"s1"_s, money(m.km)},
                   {u"miktar"_s, money(m.litres)},
                   {u"kno"_s, moneyParam(Money::fromInt(m.number))},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, m.day), QTime())}});
    }
    VehicleLedger list(VehicleLedgerFilter filter = VehicleLedgerFilter::All,
                       const QString &code = u"007"_s) const
    {
        VehicleLedger l = vehicles::ListVehicleMovements(db.firm(), code, filter, 2);
        EXPECT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        return l;
    }
    static QStringList column(const VehicleLedger &l, Col c)
    {
        QStringList out;
        for (const GridRow &r : l.rows)
            out << r.text(int(c));
        return out;
    }
    Money card(const char *column) const
    {
        return ToMoney(
            db.firm().scalar(u"SELECT %1 FROM arac WHERE kod = '007'"_s.arg(QString::fromLatin1(column))));
    }

    VehicleDatabases db;
};

TEST_P(VehicleLedgerTest, FuelRowsShowKmSinceThePreviousReadingAndLitresPer100Km)
{
    const struct
    {
        const char *name;
        QList<Movement> rows;
        QStringList differences, per100;
    } cases[] = {
        {"three fills",
         {{1, "YAKIT", "2000", "10000"},
          {2, "YAKIT", "2000", "10500", "50"},
          {3, "Yakıt", "2400", "11100", "60"}},
         {u""_s, u"500"_s, u"600"_s},
         {u""_s, u"10.00"_s, u"10.00"_s}},
        // A fill without a reading is no comparison and keeps the reading before it.
        {"a fill without km between",
         {{1, "YAKIT", "2000", "10000"}, {2, "YAKIT", "800", "0", "20"}, {3, "YAKIT", "2000", "10500", "50"}},
         {u""_s, u""_s, u"500"_s},
         {u""_s, u""_s, u"10.00"_s}},
        // Other kinds with a reading do not count as the last fill.
        {"a service between",
         {{1, "YAKIT", "2000", "10000"}, {2, "BAKIM", "500", "10200"}, {3, "YAKIT", "1500", "10300", "33"}},
         {u""_s, u""_s, u"300"_s},
         {u""_s, u""_s, u"11.00"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM arachareket"_s).ok);
        for (const Movement &m : c.rows)
            add(m);
        const VehicleLedger l = list();
        EXPECT_EQ(column(l, Col::KmDifference), c.differences);
        EXPECT_EQ(column(l, Col::FuelPer100), c.per100);
    }
}

TEST_P(VehicleLedgerTest, EachFilterTakesItsKindInItsOrder)
{
    // Under "Yakıt" one day's fills follow the km, elsewhere the posting number.
    add({5, "YAKIT", "100", "20500", "10", 3});
    add({5, "YAKIT", "100", "20000", "10", 4});
    add({4, "GELİR", "300", "0", "0", 9});
    add({6, "NAKLİYE", "700", "0", "0", 1});
    add({6, "ÇALIŞMA", "50", "0", "0", 2});
    add({7, "EVRAK-POLİÇE", "80", "0", "0", 5});
    add({7, "MASRAF", "20", "0", "0", 6});
    add({7, "HGS", "10", "0", "0", 7}, 51); // another vehicle's

    EXPECT_EQ(column(list(VehicleLedgerFilter::Fuel), Col::Km), (QStringList {u"20000"_s, u"20500"_s}));
    EXPECT_EQ(column(list(VehicleLedgerFilter::Fuel), Col::KmDifference), (QStringList {u""_s, u"500"_s}));
    EXPECT_EQ(column(list(), Col::Km),
              (QStringList {u""_s, u"20500"_s, u"20000"_s, u""_s, u""_s, u""_s, u""_s}));
    EXPECT_EQ(column(list(VehicleLedgerFilter::Documents), Col::Operation), QStringList {u"EVRAK-POLİÇE"_s});
    EXPECT_TRUE(list(VehicleLedgerFilter::Tolls).rows.isEmpty());

    // Under "Gelirler" the balance grows row by row and nothing is an expense.
    const VehicleLedger incomes = list(VehicleLedgerFilter::Incomes);
    EXPECT_EQ(column(incomes, Col::Operation), (QStringList {u"GELİR"_s, u"NAKLİYE"_s, u"ÇALIŞMA"_s}));
    EXPECT_EQ(column(incomes, Col::Balance), (QStringList {u"300.00"_s, u"1,000.00"_s, u"1,050.00"_s}));
    EXPECT_EQ(column(incomes, Col::Expense), (QStringList {u""_s, u""_s, u""_s}));
    ASSERT_TRUE(incomes.totals);
    EXPECT_EQ(incomes.totals->expense, Money());
    EXPECT_EQ(incomes.totals->income, Money::fromInt(1050));

    // "GELİR" is income, "EVRAK-POLİÇE" an expense; the totals cover the listed rows alone.
    const VehicleLedger all = list();
    EXPECT_EQ(column(all, Col::Income),
              (QStringList {u"300.00"_s, u""_s, u""_s, u"700.00"_s, u"50.00"_s, u""_s, u""_s}));
    EXPECT_EQ(column(all, Col::Expense),
              (QStringList {u""_s, u"100.00"_s, u"100.00"_s, u""_s, u""_s, u"80.00"_s, u"20.00"_s}));
    EXPECT_EQ(all.rows.last().text(int(Col::Balance)), u"750.00"_s);
    ASSERT_TRUE(all.totals);
    EXPECT_EQ(all.totals->income, Money::fromInt(1050));
    EXPECT_EQ(all.totals->expense, Money::fromInt(300));
}

TEST_P(VehicleLedgerTest, TheHiddenColumnsCarryTheRowAndItsPaymentSide)
{
    insertRow(db.firm(), u"arachareket"_s,
              {{u"ano"_s, money("50")},
               {u"islem"_s, u"CEZALAR"_s},
               {u"tutar"_s, money("250.5")},
               {u"kno"_s, money("120")},
               {u"mno"_s, money("120")},
               {u"b1"_s, u"MERKEZ"_s},
               {u"hesap_kod"_s, u"MERKEZ"_s},
               {u"hesap_kno"_s, money("120")},
               {u"odeme"_s, u"NAKİT"_s},
               {u"tarih"_s, QDateTime(QDate(2025, 6, 2), QTime())}});
    // A row of another writer names no payment side: its kind stays unshown.
    insertRow(db.firm(), u"arachareket"_s,
              {{u"ano"_s, money("50")},
               {u"islem"_s, u"GELİR"_s},
               {u"tutar"_s, money("10")},
               {u"odeme"_s, u"VADELİ"_s},
               {u"tarih"_s, QDateTime(QDate(2025, 6, 3), QTime())}});
    const VehicleLedger l = list();
    ASSERT_EQ(l.rows.size(), 2);
    const qint64 id = db.firm().scalar(u"SELECT id FROM arachareket WHERE islem = 'CEZALAR'"_s).toInt();
    QStringList hidden;
    for (int c = int(Col::Posting); c <= int(Col::Payment); ++c)
        hidden << l.rows[0].text(c);
    EXPECT_EQ(hidden,
              (QStringList {u"120"_s, u"250.5"_s, u"120"_s, u"MERKEZ"_s, QString::number(id), u"MERKEZ"_s,
                            u"120"_s, u"NAKİT"_s}));
    EXPECT_EQ(l.rows[0].text(int(Col::Date)), u"02/06/2025"_s);
    EXPECT_EQ(l.rows[1].text(int(Col::AccountCode)), QString());
    EXPECT_EQ(l.rows[1].text(int(Col::Payment)), QString());
}

TEST_P(VehicleLedgerTest, AVehicleWithoutRowsShowsItsHeaderAndAnUnknownCodeNothing)
{
    const VehicleLedger empty = list();
    ASSERT_TRUE(empty.header);
    EXPECT_EQ(empty.header->no, 50);
    EXPECT_EQ(empty.header->plate, u"34 ABC 07"_s);
    EXPECT_EQ(empty.header->responsible, u"VELİ"_s);
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_FALSE(empty.totals);

    add({1, "GELİR", "10"});
    const VehicleLedger unknown = list(VehicleLedgerFilter::All, u"999"_s);
    EXPECT_FALSE(unknown.header);
    EXPECT_TRUE(unknown.rows.isEmpty());
}

TEST_P(VehicleLedgerTest, IncomeRowsCountInTheCardsTotalsOnEveryRecalculation)
{
    for (const char *t : {"musteri", "evraklar", "bankatanit", "bankahareket", "personelhareket"})
        ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
    for (const char *t : {"stok", "evrakstok", "ortak", "orthar", "masrafhareketi"})
        ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
    add({1, "GELİR", "400"});
    add({2, "NAKLİYE", "100"});
    add({3, "EVRAK-POLİÇE", "150"});
    add({4, "YAKIT", "50"});
    const Session s = db.session();

    const VehicleLedger reloaded = vehicles::ReloadVehicleLedger(s, 50, VehicleLedgerFilter::All);
    ASSERT_TRUE(reloaded.error.isEmpty()) << reloaded.error.toStdString();
    ASSERT_TRUE(reloaded.totals);
    EXPECT_EQ(reloaded.totals->income, Money::fromInt(500));
    EXPECT_EQ(card("giren"), Money::fromInt(500));
    EXPECT_EQ(card("cikan"), Money::fromInt(200));
    EXPECT_EQ(card("kalan"), Money::fromInt(300));

    ASSERT_TRUE(db.firm().exec(u"UPDATE arac SET giren = 0, cikan = 0, kalan = 0"_s).ok);
    QString error;
    ASSERT_TRUE(RecalcAllBalances(s, &error)) << error.toStdString();
    EXPECT_EQ(card("giren"), Money::fromInt(500));
    EXPECT_EQ(card("cikan"), Money::fromInt(200));

    // A number no card has leaves the screen cleared.
    EXPECT_FALSE(vehicles::ReloadVehicleLedger(s, 77, VehicleLedgerFilter::All).header);
}

TEST_P(VehicleLedgerTest, OneCardIsSummedAgainInsideTheCallersUnit)
{
    db.card(u"008"_s, u"34 ABC 08"_s, 51);
    add({1, "GELİR", "40"});
    // A unit that fails takes the new row and the new totals back together.
    const QString failed = transact(db.firm(), [&] {
        add({2, "NAKLİYE", "60"});
        QString e;
        if (!recalcVehicleCard(db.firm(), 50, &e))
            return e;
        EXPECT_EQ(card("giren"), Money::fromInt(100));
        return u"vazgeçildi"_s;
    });
    EXPECT_EQ(failed, u"vazgeçildi"_s);
    EXPECT_EQ(card("giren"), Money::fromInt(500));

    // The shared database's own unit around it, as a posting across both runs it.
    const QString done = transact(db.shared(), [&] {
        return transact(db.firm(), [&] {
            add({2, "HGS", "15"});
            QString e;
            recalcVehicleCard(db.firm(), 50, &e);
            return e;
        });
    });
    EXPECT_TRUE(done.isEmpty()) << done.toStdString();
    EXPECT_EQ(card("giren"), Money::fromInt(40));
    EXPECT_EQ(card("cikan"), Money::fromInt(15));
    EXPECT_EQ(card("kalan"), Money::fromInt(25));
    // Only that card's row is written.
    EXPECT_EQ(ToMoney(db.firm().scalar(u"SELECT giren FROM arac WHERE kod = '008'"_s)), Money::fromInt(500));
}

TEST_P(VehicleLedgerTest, TheEntryOffersTheCashBoxesAndTheDrivers)
{
    const struct
    {
        QVariant box;
    } cash[]
        = {{u"ŞUBE"_s}, {u"-"_s}, {QVariant(QMetaType::fromType<QString>())}, {u"DEPO"_s}, {u"MERKEZ"_s}};
    for (const auto &c : cash)
        insertRow(db.shared(), u"kasa"_s, {{u"b1"_s, c.box}, {u"giren"_s, money("1")}});
    for (const auto &[name, duty] : {std::pair {"ZEKİ", "ŞÖFÖR"}, {"AHMET", "ŞÖFÖR"}, {"CAN", "MUHASEBE"}})
        insertRow(db.shared(), u"personeltanit"_s,
                  {{u"kod"_s, QString::fromUtf8(name)},
                   {u"ad"_s, QString::fromUtf8(name)},
                   {u"gorev"_s, QString::fromUtf8(duty)}});

    const vehicles::VehicleLedgerChoices c = vehicles::vehicleLedgerChoices(db.session());
    ASSERT_TRUE(c.error.isEmpty()) << c.error.toStdString();
    EXPECT_EQ(c.cashBoxes, (QStringList {u"MERKEZ"_s, u"DEPO"_s, u"ŞUBE"_s}));
    EXPECT_EQ(c.drivers, (QStringList {u"-"_s, u"AHMET"_s, u"ZEKİ"_s}));
    // Rows without a box went into "MERKEZ"; named boxes stay as they were.
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE b1 = 'MERKEZ'"_s), 3);
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE b1 IN ('ŞUBE', 'DEPO')"_s), 2);
}

INSTANTIATE_TEST_SUITE_P(Engines, VehicleLedgerTest, ::testing::Bool(), vehicleHome);

} // namespace
} // namespace zepo::test

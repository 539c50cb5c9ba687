// The vehicle account report, the general vehicle reports, the customer reports and the ledger
// check, each over a small fixture that shows what it counts and what it leaves out.
#include "vehicles/reports/customer_reports.h"
#include "vehicles/reports/general_reports.h"
#include "vehicles/reports/vehicle_account_report.h"
#include "vehicles_fixture.h"

#include "core/db/params.h"

using namespace zepo;
using namespace zepo::vehicles;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class VehicleReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *t : {"arac_nakliye", "masrafhareketi", "datalar", "doviz"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"personelhareket", "musteri", "evraklar"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
    }
    const Database &firm() const { return dbs.firm(); }
    const Database &shared() const { return dbs.shared(); }

    void vehicle(qint64 no, const QString &plate, const QString &kind = u"1"_s,
                 const QString &driver2 = QString())
    {
        insertRow(firm(), u"arac"_s,
                  {{u"no"_s, money(QByteArray::number(no).constData())},
                   {u"plaka"_s, plate},
                   {u"belge"_s, kind},
                   {u"marka"_s, u"VELİ"_s},
                   {u"sofor1"_s, u"ALİ"_s},
                   {u"sofor2"_s, driver2}});
    }
    void ledger(qint64 no, const QString &kind, const char *amount, const QDate &day,
                const QVariantMap &more = {})
    {
        QVariantMap row {{u"ano"_s, money(QByteArray::number(no).constData())},
                         {u"islem"_s, kind},
                         {u"tutar"_s, money(amount)},
                         {u"tarih"_s, dayParam(day)}};
        row.insert(more);
        insertRow(firm(), u"arachareket"_s, row);
    }
    void trip(qint64 no, const QString &customer, const QVariantMap &more)
    {
        QVariantMap row {{u"ano"_s, money(QByteArray::number(no).constData())},
                         {u"tarih"_s, dayParam(QDate(2025, 6, 10))},
                         {u"c_kod"_s, customer}};
        row.insert(more);
        insertRow(firm(), u"arac_nakliye"_s, row);
    }
    void account(const QString &code, const QString &title, const QString &currency = u"TL"_s)
    {
        insertRow(
            shared(), u"musteri"_s,
            {{u"musterino"_s, code}, {u"firmaismi"_s, title}, {u"sube"_s, currency}, {u"grup2"_s, u"G"_s}});
    }
    void line(const QString &account, const QDate &day, const char *debit, const char *credit,
              const QString &code = u"Ç-AR-1-0-0-X-0-0-0"_s, const QVariantMap &more = {})
    {
        QVariantMap row {{u"musterikodu"_s, account},
                         {u"tarih"_s, dayParam(day)},
                         {u"borc"_s, money(debit)},
                         {u"alacak"_s, money(credit)},
                         {u"belge"_s, code}};
        row.insert(more);
        insertRow(shared(), u"evraklar"_s, row);
    }
    GeneralReportWork work() const { return {&firm(), &shared(), from, to, 2}; }
    static QString text(const QVariantMap &row, const char *column)
    {
        const QVariant v = row.value(QString::fromLatin1(column));
        return v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toPlainString() : v.toString();
    }

    const QDate from {2025, 6, 1}, to {2025, 6, 30};
    VehicleDatabases dbs {true};
    DialogsScope dialogs;
};

} // namespace

TEST_F(VehicleReportsTest, TheAccountReportSumsEachOwnVehiclesKindsAndFuel)
{
    vehicle(1, u"34 A 1"_s);
    vehicle(2, u"34 B 2"_s); // nothing in the period
    vehicle(3, u"34 C 3"_s, u"0"_s); // hired
    vehicle(4, u"34 D 4"_s);
    ledger(1, u"YAKIT"_s, "600", from, {{u"miktar"_s, money("20")}, {u"s1"_s, money("10000")}});
    ledger(1, u"YAKIT"_s, "600", to, {{u"miktar"_s, money("20")}, {u"s1"_s, money("10500")}});
    ledger(1, u"YAKIT"_s, "100", to, {{u"miktar"_s, money("5")}, {u"s1"_s, money("0")}});
    ledger(1, u"GELİR"_s, "2000", from);
    ledger(1, u"NAKLİYE"_s, "1000", to);
    ledger(1, u"AVANS"_s, "100", to);
    ledger(1, u"EVRAK-POLİÇE"_s, "999", to);
    ledger(1, u"GELİR"_s, "5000", to.addDays(1));
    ledger(3, u"GELİR"_s, "7000", to);
    ledger(4, u"YAKIT"_s, "50", from, {{u"miktar"_s, money("10")}, {u"s1"_s, money("5000")}});
    ledger(4, u"YAKIT"_s, "50", to, {{u"miktar"_s, money("10")}, {u"s1"_s, money("5000")}});
    trip(1, QString(),
         {{u"fiyat"_s, money("800")},
          {u"bekleme"_s, money("200")},
          {u"avans"_s, money("50")},
          {u"hgs"_s, money("30")}});
    trip(1, u"120.01"_s, {{u"fiyat"_s, money("5000")}, {u"avans"_s, money("70")}});

    const VehicleAccountReport r = VehicleAccountTotals(firm(), from, to, true, 2);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 2);
    const VehicleAccountRow &a = r.rows[0];
    EXPECT_EQ(a.plate, u"34 A 1"_s);
    EXPECT_EQ(a.makeAndResponsible, u"VELİ - ALİ"_s);
    EXPECT_EQ(a.kinds[0], Money::fromInt(4000)); // 3000 of the ledger and 1000 of the open trip
    EXPECT_EQ(a.kinds[1], Money::fromInt(150));
    EXPECT_EQ(a.kinds[2], Money::fromInt(30));
    EXPECT_EQ(a.kinds[3], Money::fromInt(1300));
    EXPECT_EQ(a.remainder, Money::fromInt(1600));
    EXPECT_EQ(a.fuelPer100Km, Money::fromInt(8));
    EXPECT_EQ(r.rows[1].plate, u"34 D 4"_s);
    EXPECT_FALSE(r.rows[1].fuelPer100Km);
    EXPECT_EQ(r.totals[0], Money::fromInt(4000));
    EXPECT_EQ(r.totals[9], Money::fromInt(1500)); // 1600 and 34 D 4's -100

    const VehicleAccountReport closed = VehicleAccountTotals(firm(), from, to, false, 2);
    EXPECT_EQ(closed.rows[0].kinds[0], Money::fromInt(3000));
    EXPECT_EQ(closed.rows[0].remainder, Money::fromInt(1600));

    // A period without movements keeps one row: the last one left.
    const VehicleAccountReport none
        = VehicleAccountTotals(firm(), QDate(2024, 1, 1), QDate(2024, 1, 2), true, 2);
    ASSERT_EQ(none.rows.size(), 1);
    EXPECT_EQ(none.rows[0].plate, u"34 D 4"_s);
}

TEST_F(VehicleReportsTest, TheAccountPrintCarriesTheRowAsShown)
{
    QStringList shown {u"34 A 1"_s, u"VELİ - ALİ"_s};
    for (int c = 2; c <= 11; ++c)
        shown << QString::number(c * 100) + u".00"_s;
    shown << u"8.00"_s;
    const QList<QVariantMap> rows = vehicleAccountPrintRows({shown}, from, to);
    ASSERT_EQ(rows.size(), 1);
    expectRow(rows[0],
              {{u"kod"_s, u"8.00"_s},
               {u"ad"_s, u"34 A 1"_s},
               {u"adres"_s, u"01/06/2025 - 30/06/2025"_s},
               {u"tel1"_s, u"1100.00"_s},
               {u"sehir"_s, u"0"_s},
               {u"miktar"_s, money("200")},
               {u"bakiye"_s, money("300")},
               {u"borc"_s, money("400")},
               {u"alacak"_s, money("500")},
               {u"qmik"_s, money("1000")}});
}

TEST_F(VehicleReportsTest, TheStatusSummaryTakesLinkedFuelAndThePersonnelCost)
{
    vehicle(1, u"34 A 1"_s);
    vehicle(3, u"34 C 3"_s, u"0"_s);
    ledger(1, u"NAKLİYE"_s, "10000", QDate(2025, 6, 5),
           {{u"kno"_s, money("501")}, {u"miktar"_s, money("1")}});
    ledger(1, u"YAKIT"_s, "600", QDate(2025, 6, 5),
           {{u"fis_kno"_s, money("501")}, {u"miktar"_s, money("20")}});
    ledger(1, u"YAKIT"_s, "700", QDate(2025, 6, 6), {{u"fis_kno"_s, money("0")}, {u"miktar"_s, money("25")}});
    ledger(1, u"HGS"_s, "50", QDate(2025, 6, 6), {{u"ack"_s, u"OTOYOL"_s}});
    ledger(1, u"AVANS"_s, "100", QDate(2025, 6, 6));
    ledger(3, u"NAKLİYE"_s, "9000", QDate(2025, 6, 5));

    GeneralReport r = VehicleStatusSummary(work(), Money::fromInt(1000));
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 1);
    EXPECT_EQ(text(r.rows[0], "seri"), u"1,000.00"_s + QString(29, u' ') + u"10,000.00"_s);
    EXPECT_EQ(text(r.rows[0], "firma"), u"34 A 1 - VELİ"_s + QString(28, u' ') + u"1"_s);
    EXPECT_EQ(text(r.rows[0], "no"), u"600.00"_s);
    EXPECT_EQ(text(r.rows[0], "kdv"), u"50"_s);
    EXPECT_EQ(text(r.rows[0], "tarih"), u"100.00"_s);
    EXPECT_EQ(text(r.rows[0], "tutar"), u"8250"_s);

    insertRow(shared(), u"personelhareket"_s,
              {{u"fis"_s, u"MAAŞ"_s},
               {u"ad"_s, u"VELİ"_s},
               {u"tutar"_s, money("3000")},
               {u"tarih"_s, dayParam(to)}});
    r = VehicleStatusSummary(work(), Money::fromInt(1000));
    EXPECT_TRUE(text(r.rows[0], "seri").startsWith(u"3,000.00"_s + QString(28, u' ') + u"10,000.00"_s));
    EXPECT_EQ(text(r.rows[0], "tutar"), u"5250"_s);

    // The unlinked fuel and the toll are in the expense report; the hired vehicle nowhere.
    const GeneralReport expenses = VehicleExpenseReport(work());
    QStringList listed;
    for (const QVariantMap &row : expenses.rows)
        listed << text(row, "seri") + u'|' + text(row, "firma") + u'|' + text(row, "tutar");
    EXPECT_EQ(
        listed,
        (QStringList {u"34 A 1||600"_s, u"34 A 1||700"_s, u"34 A 1|HGS-OTOYOL|50"_s, u"34 A 1||100"_s}));
}

TEST_F(VehicleReportsTest, TheGeneralExpensesLeaveOutTheSalariesOfPeopleAVehicleNames)
{
    vehicle(1, u"34 A 1"_s, u"1"_s, u"AHMET"_s);
    insertRow(firm(), u"masraflar"_s, {{u"masrafkodu"_s, u"M1"_s}, {u"masrafismi"_s, u"KİRA"_s}});
    insertRow(firm(), u"masrafhareketi"_s,
              {{u"masrafkodu"_s, u"M1"_s},
               {u"aciklama"_s, u"HAZİRAN"_s},
               {u"tutari"_s, money("5000")},
               {u"tarih"_s, dayParam(QDate(2025, 6, 2))}});
    insertRow(firm(), u"masrafhareketi"_s,
              {{u"masrafkodu"_s, u"M9"_s},
               {u"aciklama"_s, u"KARTSIZ"_s},
               {u"tutari"_s, money("10")},
               {u"tarih"_s, dayParam(QDate(2025, 6, 3))}});
    insertRow(shared(), u"personeltanit"_s, {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"AHMET"_s}});
    insertRow(shared(), u"personeltanit"_s, {{u"kod"_s, u"P2"_s}, {u"ad"_s, u"ZEYNEP"_s}});
    for (const auto &[code, name, amount] :
         {std::tuple {"P1", "AHMET", "3000"}, std::tuple {"P2", "ZEYNEP", "2500"},
          std::tuple {"P7", "KİMSE", "100"}})
        insertRow(shared(), u"personelhareket"_s,
                  {{u"fis"_s, u"MAAŞ"_s},
                   {u"kod"_s, QString::fromUtf8(code)},
                   {u"ad"_s, QString::fromUtf8(name)},
                   {u"ack"_s, u"MAAŞ ÖDEMESİ"_s},
                   {u"tutar"_s, money(amount)},
                   {u"tarih"_s, dayParam(to)}});
    const GeneralReport r = GeneralExpenseTable(work());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    QStringList listed;
    for (const QVariantMap &row : r.rows)
        listed << text(row, "seri") + u'|' + text(row, "firma") + u'|' + text(row, "tutar");
    EXPECT_EQ(listed,
              (QStringList {u"KİRA|HAZİRAN|5000"_s, u"-|KARTSIZ|10"_s, u"*PRS-ZEYNEP|MAAŞ ÖDEMESİ|2500"_s,
                            u"-|MAAŞ ÖDEMESİ|100"_s}));
}

TEST_F(VehicleReportsTest, TheActivityReportShowsEachHaulageWithItsTripAdvancesAndFuel)
{
    vehicle(1, u"34 A 1"_s);
    account(u"120.01"_s, u"ALFA LOJİSTİK"_s);
    trip(1, u"120.01"_s, {{u"kno"_s, money("700")}, {u"guzergah"_s, u"MERSİN LİMAN"_s}});
    ledger(1, u"NAKLİYE"_s, "1500", QDate(2025, 6, 4), {{u"kno"_s, money("700")}, {u"mno"_s, money("700")}});
    ledger(1, u"NAKLİYE"_s, "900", QDate(2025, 6, 8), {{u"kno"_s, money("801")}, {u"mno"_s, money("801")}});
    // Tied by both numbers, counted once; and one by the haulage row's number alone.
    ledger(1, u"AVANS"_s, "200", QDate(2025, 6, 4), {{u"kno"_s, money("700")}, {u"fis_kno"_s, money("700")}});
    ledger(1, u"AVANS"_s, "50", QDate(2025, 6, 4), {{u"kno"_s, money("702")}, {u"fis_kno"_s, money("700")}});
    ledger(1, u"YAKIT"_s, "1200", QDate(2025, 6, 4),
           {{u"fis_kno"_s, money("700")}, {u"miktar"_s, money("40")}, {u"b1"_s, u"350"_s}});
    const GeneralReport r = VehicleActivityReport(work());
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 2);
    expectRow(r.rows[0],
              {{u"fis"_s, u"MERSİN LİMAN"_s},
               {u"ack"_s, u"ALFA LOJİSTİK"_s},
               {u"islem"_s, u"34 A 1"_s},
               {u"stokg"_s, money("1500")},
               {u"masrafg"_s, money("250")},
               {u"miktar"_s, money("40")},
               {u"tutar"_s, money("1200")},
               {u"fiyat"_s, money("30")},
               {u"masrafc"_s, money("350")},
               {u"durum"_s, u"-"_s}});
    expectRow(r.rows[1],
              {{u"fis"_s, u"-"_s}, {u"ack"_s, u"-"_s}, {u"masrafg"_s, money("0")}, {u"fiyat"_s, money("0")}});
}

TEST_F(VehicleReportsTest, TheCustomerActivityShowsNetAndVatAndConvertsDollarAccounts)
{
    account(u"A"_s, u"ALFA"_s);
    account(u"B"_s, u"BETA"_s, u"$"_s);
    line(u"A"_s, QDate(2025, 6, 3), "1200", "0", u"S-ST-1-0-0-A-0-0-0"_s);
    line(u"A"_s, QDate(2025, 6, 4), "500", "0"); // neither a sale nor a haulage line
    line(u"B"_s, QDate(2025, 6, 3), "1200", "0", u"Ç-AR-9-0-0-B-0-NAK-0"_s,
         {{u"cekno"_s, u"Nakliye"_s}, {u"miktar"_s, money("3")}});
    for (const auto &[day, rate] : {std::pair {QDate(2025, 6, 2), "29"}, std::pair {QDate(2025, 6, 3), "31"},
                                    std::pair {QDate(2025, 7, 3), "99"}})
        insertRow(firm(), u"doviz"_s, {{u"tarih"_s, dayParam(day)}, {u"dolar"_s, money(rate)}});
    const Money rate = averageDollarRate(firm(), from, to);
    EXPECT_EQ(rate, Money::fromInt(30));
    EXPECT_EQ(averageDollarRate(firm(), QDate(2024, 1, 1), QDate(2024, 1, 31)), Money::fromInt(1));

    const auto rows = [&](bool convert, Money by) {
        QStringList out;
        for (const QVariantMap &r : CustomerActivity(shared(), from, to, convert, by).rows)
            out << QStringList {text(r, "tarih"), text(r, "firma"), text(r, "seri"), text(r, "isk"),
                                text(r, "kdv"),   text(r, "tutar"), text(r, "no")}
                       .join(u'|');
        return out;
    };
    EXPECT_EQ(rows(true, rate),
              (QStringList {u"TL|ALFA|0|1000|200|1200|01/06/2025 - 30/06/2025"_s,
                            u"TL|BETA|3|30000|6000|36000|01/06/2025 - 30/06/2025"_s}));
    EXPECT_EQ(rows(false, rate)[1], u"USD|BETA|3|1000|200|1200|01/06/2025 - 30/06/2025"_s);
    EXPECT_EQ(rows(true, Money::fromInt(1))[1], u"TL|BETA|3|1000|200|1200|01/06/2025 - 30/06/2025"_s);
}

TEST_F(VehicleReportsTest, DebtorsMovedInThePeriodAndCreditorsAreListedByTheirClosingBalance)
{
    account(u"C"_s, u"CEM"_s); // a debit balance, no movement in the period
    line(u"C"_s, QDate(2025, 5, 1), "100", "0");
    account(u"D"_s, u"DEMİR"_s); // a credit balance, no movement in the period
    line(u"D"_s, QDate(2025, 5, 1), "0", "300");
    account(u"E"_s, u"EFE"_s); // moved, balance 0
    line(u"E"_s, QDate(2025, 6, 5), "200", "0");
    line(u"E"_s, QDate(2025, 6, 6), "0", "200");
    account(u"F"_s, u"FIRAT"_s, u"$"_s); // moved, ends in debit
    line(u"F"_s, QDate(2025, 5, 1), "50", "0");
    line(u"F"_s, from, "400", "100");
    line(u"F"_s, to, "0", "20");
    line(u"F"_s, to.addDays(1), "0", "9000"); // after the period
    const auto listed = [&](bool creditors) {
        QStringList out;
        for (const QVariantMap &r : CustomerBalances(shared(), from, to, creditors, 2).rows)
            out << QStringList {text(r, "firma"), text(r, "seri"), text(r, "isk"), text(r, "kdv"),
                                text(r, "tutar")}
                       .join(u'|');
        return out;
    };
    EXPECT_EQ(listed(false), QStringList {u"USD FIRAT|50.00|400|120|330"_s});
    EXPECT_EQ(listed(true), QStringList {u"DEMİR|-300.00|0|0|-300"_s});
}

TEST_F(VehicleReportsTest, TheCheckReportsStrayAdvancesAndClearsLinksToMissingInvoices)
{
    vehicle(1, u"34 A 1"_s);
    ledger(1, u"NAKLİYE"_s, "1500", QDate(2025, 6, 4),
           {{u"kno"_s, money("700")}, {u"plaka"_s, u"34 A 1"_s}, {u"ack"_s, u"MERSİN"_s}});
    ledger(1, u"AVANS"_s, "200", QDate(2025, 6, 4), {{u"kno"_s, money("700")}, {u"fis_kno"_s, money("700")}});
    insertRow(firm(), u"datalar"_s, {{u"evr"_s, money("55")}, {u"islem"_s, u"SATIŞ"_s}});
    line(u"A"_s, QDate(2025, 6, 4), "100", "0", u"Ç-ST-5-0-0-A-0-0-0"_s,
         {{u"s3"_s, money("55")}, {u"stokismi"_s, u"KUM"_s}, {u"kayitno"_s, money("5")}});
    const QStringList clean
        = dumpTables(shared(), {}, {u"evraklar"_s}) + dumpTables(firm(), {}, {u"arachareket"_s});
    EXPECT_TRUE(CheckVehicleLedger(firm(), shared(), from, to).isEmpty());
    EXPECT_EQ(dialogs->texts(), QStringList {u"KONTROL TAMAMLANDI"_s});
    EXPECT_EQ(dumpTables(shared(), {}, {u"evraklar"_s}) + dumpTables(firm(), {}, {u"arachareket"_s}), clean);

    // An advance of the haulage row dated after the period, and a goods row whose invoice is gone.
    ledger(1, u"AVANS"_s, "80", QDate(2025, 7, 2), {{u"kno"_s, money("900")}, {u"fis_kno"_s, money("700")}});
    line(u"B"_s, QDate(2025, 6, 9), "100", "0", u"Ç-ST-6-0-0-B-0-0-0"_s,
         {{u"s3"_s, money("66")}, {u"stokismi"_s, u"ÇAKIL'LI"_s}, {u"kayitno"_s, money("6")}});
    dialogs->entries.clear();
    EXPECT_TRUE(CheckVehicleLedger(firm(), shared(), from, to).isEmpty());
    EXPECT_EQ(
        dialogs->texts(),
        (QStringList {
            u"34 A 1 Plakalı Aracın 04/06/2025 - MERSİN Seferinin Avansı 02/07/2025 Tarihine Girilmiş."_s,
            u"B Kodlu Carinin 09/06/2025 - ÇAKIL'LI Seferinin Faturasında Düzeltme Hatası Vardır. "
            "Kontrol Edin!"_s,
            u"KONTROL TAMAMLANDI"_s}));
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    EXPECT_EQ(dialogs->entries[2].title, QString());
    EXPECT_EQ(ToMoney(shared().scalar(u"SELECT s3 FROM evraklar WHERE musterikodu = 'B'"_s).value), Money());
    EXPECT_EQ(ToMoney(shared().scalar(u"SELECT s3 FROM evraklar WHERE musterikodu = 'A'"_s).value),
              Money::fromInt(55));
}

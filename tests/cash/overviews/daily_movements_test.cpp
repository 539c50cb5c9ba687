#include "cash/overviews/daily_movements.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/workbook/workbook.h"
#include "rows.h"
#include "screen_driver.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using Table = QList<QStringList>;
const QDate day(2025, 6, 15);

// The firm's tables and the shared ones in two databases, with one movement in and one out of
// every kind on the day (one of them late in the evening), and one of every kind the day before.
class DailyMovementsTest : public ::testing::Test
{
protected:
    DailyMovementsTest()
    {
        for (const QDate &d : {day, day.addDays(-1)}) {
            const QDateTime at(d, QTime()), late(d, QTime(23, 30));
            stock(u"GİREN"_s, "40", at);
            stock(u"ÇIKAN"_s, "15", late);
            insertRow(shared.db(), u"evraklar"_s,
                      {{u"musterikodu"_s, u"C1"_s},
                       {u"fad"_s, u"ALFA"_s},
                       {u"fisno"_s, u"7"_s},
                       {u"stokismi"_s, u"TAHSİLAT"_s},
                       {u"kayit"_s, u"2"_s},
                       {u"alacak"_s, money("300")},
                       {u"borc"_s, money("0")},
                       {u"tarih"_s, at}});
            insertRow(shared.db(), u"evraklar"_s,
                      {{u"musterikodu"_s, u"C2"_s},
                       {u"fad"_s, u"BETA"_s},
                       {u"fisno"_s, u"8"_s},
                       {u"stokismi"_s, u"ÖDEME"_s},
                       {u"kayit"_s, u"2"_s},
                       {u"alacak"_s, money("0")},
                       {u"borc"_s, money("120")},
                       {u"tarih"_s, late}});
            // A goods row of the ledger is no money movement.
            insertRow(shared.db(), u"evraklar"_s,
                      {{u"musterikodu"_s, u"C1"_s},
                       {u"kayit"_s, u"1"_s},
                       {u"alacak"_s, money("999")},
                       {u"borc"_s, money("0")},
                       {u"tarih"_s, at}});
            income(u"GELİR"_s, "75", at);
            income(QString(), "5", late);
            twoSided(firm.db(), u"orthar"_s, u"O1"_s, "60", "20", at);
            twoSided(shared.db(), u"personelhareket"_s, u"P1"_s, "10", "90", at);
            insertRow(shared.db(), u"bankahareket"_s,
                      {{u"bankakodu"_s, u"B1"_s},
                       {u"bankaadi"_s, u"ZİRAAT"_s},
                       {u"evrakno"_s, u"D1"_s},
                       {u"aciklama"_s, u"YATAN"_s},
                       {u"yatan"_s, money("250")},
                       {u"cekilen"_s, money("0")},
                       {u"tarih"_s, late}});
            insertRow(shared.db(), u"bankahareket"_s,
                      {{u"bankakodu"_s, u"B1"_s},
                       {u"bankaadi"_s, u"ZİRAAT"_s},
                       {u"evrakno"_s, u"D2"_s},
                       {u"aciklama"_s, u"ÇEKİLEN"_s},
                       {u"yatan"_s, money("0")},
                       {u"cekilen"_s, money("30")},
                       {u"tarih"_s, at}});
        }
    }

    void stock(const QString &direction, const char *amount, const QDateTime &at)
    {
        insertRow(firm.db(), u"evrakstok"_s,
                  {{u"stokkodu"_s, u"S1"_s},
                   {u"sad"_s, u"VİDA"_s},
                   {u"hesap_kod"_s, u"C1"_s},
                   {u"adet"_s, money("2")},
                   {u"fiyati"_s, money("1")},
                   {u"fisno"_s, u"F"_s},
                   {u"depo"_s, u"ANA"_s},
                   {u"tutari"_s, money(amount)},
                   {u"girencikan"_s, direction},
                   {u"tarih"_s, at}});
    }
    void income(const QString &group, const char *amount, const QDateTime &at)
    {
        insertRow(firm.db(), u"masrafhareketi"_s,
                  {{u"masrafkodu"_s, u"M1"_s},
                   {u"masrafismi"_s, u"KİRA"_s},
                   {u"fisno"_s, u"9"_s},
                   {u"aciklama"_s, u"NOT"_s},
                   {u"grubu"_s, group},
                   {u"tutari"_s, money(amount)},
                   {u"tarih"_s, at}});
    }
    // One row in (alacak) and one out (borc).
    static void twoSided(const Database &db, const QString &table, const QString &code, const char *in,
                         const char *out, const QDateTime &at)
    {
        for (const auto &[credit, debit] : {std::pair {in, "0"}, std::pair {"0", out}})
            insertRow(db, table,
                      {{u"kod"_s, code},
                       {u"ad"_s, u"AD"_s},
                       {u"ack"_s, u"ACK"_s},
                       {u"alacak"_s, money(credit)},
                       {u"borc"_s, money(debit)},
                       {u"tarih"_s, at}});
    }

    static Table cells(const QList<cash::DailyMovementRow> &rows)
    {
        Table out;
        for (const cash::DailyMovementRow &r : rows)
            out << r.cells;
        return out;
    }

    FreshDatabase firm {Contents::Firm}, shared {Contents::Firm};
};

TEST_F(DailyMovementsTest, EachKindListsItsOwnSourceInAndOut)
{
    const struct
    {
        QString kind;
        Table in, out;
        const char *totalIn, *totalOut;
        int amountColumn;
    } cases[] {
        {u"STOK"_s,
         {{u"S1"_s, u"VİDA"_s, u"C1"_s, u"2"_s, u"1"_s, u"F"_s, u"ANA"_s, u"40.00"_s}},
         {{u"S1"_s, u"VİDA"_s, u"C1"_s, u"2"_s, u"1"_s, u"F"_s, u"ANA"_s, u"15.00"_s}},
         "40",
         "15",
         7},
        {u"ÖDEME"_s,
         {{u"C1"_s, u"ALFA"_s, u"7"_s, u"TAHSİLAT"_s, u"300.00"_s}},
         {{u"C2"_s, u"BETA"_s, u"8"_s, u"ÖDEME"_s, u"120.00"_s}},
         "300",
         "120",
         4},
        {u"GELİR-GİDER"_s,
         {{u"M1"_s, u"KİRA"_s, u"9"_s, u"NOT"_s, u"75.00"_s}},
         {{u"M1"_s, u"KİRA"_s, u"9"_s, u"NOT"_s, u"5.00"_s}},
         "75",
         "5",
         4},
        {u"PERSONEL"_s,
         {{u"P1"_s, u"AD"_s, u"ACK"_s, u"10.00"_s}},
         {{u"P1"_s, u"AD"_s, u"ACK"_s, u"90.00"_s}},
         "10",
         "90",
         3},
        {u"BANKA"_s,
         {{u"B1"_s, u"ZİRAAT"_s, u"D1"_s, u"YATAN"_s, u"250.00"_s}},
         {{u"B1"_s, u"ZİRAAT"_s, u"D2"_s, u"ÇEKİLEN"_s, u"30.00"_s}},
         "250",
         "30",
         4},
        {u"ORTAK"_s,
         {{u"O1"_s, u"AD"_s, u"ACK"_s, u"60.00"_s}},
         {{u"O1"_s, u"AD"_s, u"ACK"_s, u"20.00"_s}},
         "60",
         "20",
         3},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind.toStdString());
        const cash::DailyMovements m = cash::FillDailyMovements(firm.db(), shared.db(), c.kind, day, 2);
        ASSERT_TRUE(m.error.isEmpty()) << m.error.toStdString();
        EXPECT_EQ(cells(m.in), c.in);
        EXPECT_EQ(cells(m.out), c.out);
        EXPECT_EQ(m.totalIn, ToMoney(QString::fromLatin1(c.totalIn)));
        EXPECT_EQ(m.totalOut, ToMoney(QString::fromLatin1(c.totalOut)));
        const cash::DailyMovementLayout layout = cash::dailyMovementLayout(c.kind);
        EXPECT_EQ(layout.amountColumn, c.amountColumn);
        EXPECT_EQ(layout.captions.value(c.amountColumn), u"Tutar"_s);
        EXPECT_EQ(layout.captions.size(), c.in.first().size());
    }
}

TEST_F(DailyMovementsTest, AllKindsShareOneLayoutAndTheSheetTotalsEachKindsAmount)
{
    const cash::DailyMovements all = cash::FillDailyMovements(firm.db(), shared.db(), u"HEPSİ"_s, day, 2);
    EXPECT_EQ(cells(all.in),
              (Table {{u"STOK"_s, u"S1 VİDA"_s, u"C1"_s, u"40.00"_s},
                      {u"ÖDEME"_s, u"C1 ALFA"_s, u"TAHSİLAT"_s, u"300.00"_s},
                      {u"GELİR-GİDER"_s, u"M1 KİRA"_s, u"NOT"_s, u"75.00"_s},
                      {u"PERSONEL"_s, u"P1 AD"_s, u"ACK"_s, u"10.00"_s},
                      {u"BANKA"_s, u"B1 ZİRAAT"_s, u"YATAN"_s, u"250.00"_s},
                      {u"ORTAK"_s, u"O1 AD"_s, u"ACK"_s, u"60.00"_s}}));
    EXPECT_EQ(all.out.size(), 6);
    EXPECT_EQ(all.totalIn, ToMoney(u"735"_s));
    EXPECT_EQ(all.totalOut, ToMoney(u"280"_s));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    const auto sheetOf = [&](const QString &kind, Workbook &book) {
        ASSERT_TRUE(Workbook::createBlank(path));
        ASSERT_TRUE(book.open(path));
        ASSERT_TRUE(book.selectSheet(1));
        cash::fillOverviewSheet(book,
                                cash::dailyMovementsSheet(
                                    cash::FillDailyMovements(firm.db(), shared.db(), kind, day, 2), day, 2));
    };
    {
        Workbook book;
        sheetOf(u"BANKA"_s, book);
        const QList<std::tuple<int, int, QString>> expected {
            {1, 2, u"GÜNLÜK İŞLEMLER RAPORU"_s},
            {2, 1, u"İşlem :BANKA"_s},
            {3, 3, u"Tarih : "_s + formatLongDate(day)},
            {4, 1, u"Girişler"_s},
            {5, 1, u"Banka Kodu"_s},
            {5, 5, u"Tutar"_s},
            {6, 4, u"YATAN"_s},
            {6, 5, u"250.00"_s},
            {7, 5, u"Toplam : 250.00"_s},
            {9, 1, u"Çıkışlar"_s},
            {11, 3, u"D2"_s},
            {12, 5, u"Toplam : 30.00"_s},
        };
        for (const auto &[r, c, text] : expected)
            EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;
    }
    {
        Workbook book;
        sheetOf(u"STOK"_s, book);
        EXPECT_EQ(book.cellText(5, 8), u"Tutar"_s);
        EXPECT_EQ(book.cellText(6, 8), u"40.00"_s);
        EXPECT_EQ(book.cellText(7, 8), u"Toplam : 40.00"_s);
    }

    // Money going out only: nothing is exported.
    cash::DailyMovements outOnly = all;
    outOnly.in.clear();
    EXPECT_FALSE(cash::ExportDailyMovements(outOnly, day, 2));
}

TEST_F(DailyMovementsTest, ThePrintTakesTheShownSidesOnlyWithTheRight)
{
    ProcessStateScope state;
    installResources();
    QStringList shown;
    services().presentReport = [&shown](const reports::ReportDocument &doc, reports::Destination) {
        shown << doc.title();
        return true;
    };
    const cash::DailyMovements bank = cash::FillDailyMovements(firm.db(), shared.db(), u"BANKA"_s, day, 2);
    EXPECT_FALSE(cash::PrintDailyMovements(u"FİRMA"_s, 0, bank, day, 2));
    EXPECT_FALSE(cash::PrintDailyMovements(u"FİRMA"_s, 1, cash::DailyMovements {}, day, 2));
    EXPECT_TRUE(shown.isEmpty());

    ASSERT_TRUE(cash::PrintDailyMovements(u"FİRMA"_s, 1, bank, day, 2));
    EXPECT_EQ(shown, QStringList {u"GÜNLÜK İŞLEMLER RAPORU"_s});
    const Table rows = reportTableTexts(
        u"satis"_s, {u"islem"_s, u"sira"_s, u"nislem"_s, u"tarih"_s, u"ack"_s, u"tut"_s, u"pmp"_s, u"tbn"_s});
    const QString date = formatShortDate(day);
    EXPECT_EQ(rows,
              (Table {{u"GİRİŞ"_s, u"1"_s, u"BANKA"_s, date, u"B1 - ZİRAAT - D1 - YATAN"_s, u"250"_s,
                       u"250.00"_s, u"30.00"_s},
                      {u"ÇIKIŞ"_s, u"1"_s, u"BANKA"_s, date, u"B1 - ZİRAAT - D2 - ÇEKİLEN"_s, u"30"_s,
                       u"250.00"_s, u"30.00"_s}}));
}

} // namespace
} // namespace zepo::test

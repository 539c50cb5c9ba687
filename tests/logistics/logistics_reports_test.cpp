// The logistics reports: the warehouse analyses, the trip summary and the profit and loss list,
// each over a small fixture that shows what it counts and what it leaves out.
#include "logistics/reports/customer_names.h"
#include "logistics/reports/movement_analysis.h"
#include "logistics/reports/profit_loss.h"
#include "logistics/reports/trip_summary.h"
#include "logistics_fixture.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class LogisticsReportsTest : public LogisticsTest
{
protected:
    void SetUp() override
    {
        LogisticsTest::SetUp();
        for (const char *t : {"satdetay", "datalar", "arachareket"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(u"evraklar"_s)));
        account(u"120.01.001"_s, u"ALFA LOJİSTİK"_s);
        account(u"120.01.002"_s, u"BETA TEKSTİL"_s);
    }
    void movement(int order, const QString &kind, int pallets, const QDate &day, const QVariantMap &more = {})
    {
        QVariantMap row {{u"kno"_s, ++m_kno},    {u"evr"_s, order},           {u"islem"_s, kind},
                         {u"miktar"_s, pallets}, {u"tarih"_s, dayParam(day)}, {u"mkod"_s, u"120.01.001"_s},
                         {u"skod"_s, u"0"_s}};
        row.insert(more);
        insertRow(firm(), u"satdetay"_s, row);
    }
    void trip(const QDate &day, const QVariantMap &columns)
    {
        QVariantMap row {{u"tarih"_s, dayParam(day)}, {u"kno"_s, ++m_kno}};
        row.insert(columns);
        insertRow(firm(), u"arac_nakliye"_s, row);
    }
    void workOrder(int number, int containers, const QString &direction = u"İHRACAT"_s,
                   const QString &customer = u"120.01.001"_s, const QDate &day = QDate(2025, 3, 1))
    {
        insertRow(firm(), u"satana"_s,
                  {{u"evr"_s, number},
                   {u"durum"_s, u""_s},
                   {u"tarih"_s, dayParam(day)},
                   {u"pkod"_s, customer},
                   {u"pad"_s, u"MERSİN LİMAN"_s},
                   {u"b1"_s, u"OSB"_s},
                   {u"vardiye"_s, direction},
                   {u"vstutar"_s, containers}});
    }
    void invoice(int order, const char *kind, int trips, const char *total)
    {
        insertRow(firm(), u"datalar"_s,
                  {{u"ieno"_s, order},
                   {u"islem"_s, QString::fromUtf8(kind)},
                   {u"miktar"_s, trips},
                   {u"gtop"_s, money(total)}});
    }
    void ledgerLine(int order, const QDate &day, const char *debit, const char *credit, int invoice = 0,
                    const QString &code = u"Ç-AR-1-0-0-120.01.001-0-NAK-0"_s)
    {
        insertRow(shared(), u"evraklar"_s,
                  {{u"fisno"_s, QString::number(order)},
                   {u"tarih"_s, dayParam(day)},
                   {u"belge"_s, code},
                   {u"borc"_s, money(debit)},
                   {u"alacak"_s, money(credit)},
                   {u"tutar"_s, money(debit)},
                   {u"fatura_kno"_s, invoice}});
    }
    void vehicleRow(int order, const QString &kind, const char *amount)
    {
        insertRow(firm(), u"arachareket"_s,
                  {{u"ieno"_s, order}, {u"islem"_s, kind}, {u"tutar"_s, money(amount)}});
    }
    QStringList listed(const ProfitLossFilter &filter)
    {
        const ProfitLossReport r = LogisticsProfitLoss(firm(), shared(), filter, 2);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        QStringList out;
        for (const ProfitLossLine &l : r.lines)
            out << l.workOrder.toPlainString();
        return out;
    }
    static ProfitLossFilter period(const QString &criterion = profitLossCriteria[0])
    {
        ProfitLossFilter f;
        f.criterion = criterion;
        f.from = QDate(2025, 1, 1);
        f.to = QDate(2025, 3, 31);
        return f;
    }

    const QDate day {2025, 3, 10};

private:
    int m_kno = 0;
};

} // namespace

TEST_F(LogisticsReportsTest, TheAnalysisCriteriaFindTheirMovements)
{
    movement(0, u"GİRİŞ"_s, 2, day, {{u"banka"_s, u"ALİ"_s}});
    movement(5, u"GİRİŞ"_s, 12, day,
             {{u"banka"_s, u"VELİ"_s}, {u"cekno"_s, u"34 AB 1"_s}, {u"skod"_s, u"1"_s}});
    movement(5, u"ÇIKIŞ"_s, 5, day, {{u"sad"_s, u"MSCU1"_s}, {u"skod"_s, u"1"_s}});
    movement(5, u"ÇIKIŞ"_s, 1, QDate(2025, 4, 1), {{u"skod"_s, u"1"_s}}); // after the period
    movement(5, u"SATIŞ"_s, 9, day, {{u"banka"_s, u"VELİ"_s}, {u"skod"_s, u"1"_s}}); // a shift row
    struct Case
    {
        QString criterion, value;
        int ins, outs;
        int inSum, outSum;
    };
    const QList<Case> cases {
        {u"ŞÖFÖR"_s, u"VELİ"_s, 1, 0, 12, 0},     {u"PLAKA"_s, u"34 AB 1"_s, 1, 0, 12, 0},
        {u"KONTEYNER"_s, u"MSCU1"_s, 0, 1, 0, 5}, {u"HASARLI İŞLER"_s, u"ne yazılsa"_s, 1, 1, 12, 5},
        {u"İŞ EMRİ NO"_s, u"5"_s, 1, 1, 12, 5},   {u"İŞ EMRİ NO"_s, u"ABC"_s, 1, 0, 2, 0},
        {u"ŞÖFÖR"_s, u"KİMSE"_s, 0, 0, 0, 0},
    };
    for (const Case &c : cases) {
        const AnalysisResult r
            = MovementAnalysis(firm(), c.criterion, c.value, QDate(2025, 1, 1), QDate(2025, 3, 31));
        SCOPED_TRACE((c.criterion + u' ' + c.value).toStdString());
        EXPECT_TRUE(r.error.isEmpty());
        EXPECT_EQ(r.ins, c.ins);
        EXPECT_EQ(r.outs, c.outs);
        EXPECT_EQ(r.inSum, Money::fromInt(c.inSum));
        EXPECT_EQ(r.outSum, Money::fromInt(c.outSum));
        EXPECT_EQ(r.lines.size(), c.ins + c.outs);
    }
}

TEST_F(LogisticsReportsTest, ACustomersMovementsAreSummedByKind)
{
    movement(5, u"GİRİŞ"_s, 12, day);
    movement(5, u"ÇIKIŞ"_s, 3, day);
    movement(5, u"ÇIKIŞ"_s, 2, day);
    movement(6, u"GİRİŞ"_s, 40, day, {{u"mkod"_s, u"120.01.002"_s}});
    const AnalysisResult all = FirmMovements(firm(), u"120.01.001"_s, u"TÜM LİSTE"_s, QDate(2025, 1, 1), day);
    EXPECT_EQ(all.inSum, Money::fromInt(12));
    EXPECT_EQ(all.outSum, Money::fromInt(5));
    EXPECT_EQ(all.inSum - all.outSum, Money::fromInt(7));
    EXPECT_EQ(FirmMovements(firm(), u"120.01.001"_s, u"ÇIKIŞLAR"_s, QDate(2025, 1, 1), day).lines.size(), 2);
    EXPECT_EQ(FirmMovements(firm(), u"120.01.001"_s, u"GİRİŞLER"_s, QDate(2025, 1, 1), day).lines.size(), 1);
    EXPECT_TRUE(FirmMovements(firm(), QString(), u"TÜM LİSTE"_s, QDate(2025, 1, 1), day).lines.isEmpty());
}

TEST_F(LogisticsReportsTest, OnlyCustomersWithACardAreOfferedEachWithItsOwnCode)
{
    workOrder(1, 1, u"İHRACAT"_s, u"120.01.002"_s);
    workOrder(2, 1, u"İHRACAT"_s, u"999"_s);
    workOrder(3, 1);
    shiftRow(4, u"A"_s, u"P01"_s);
    account(u"120.01.003"_s, u"BETA TEKSTİL"_s); // the same title, never a work order's
    using Pair = std::pair<QString, QString>;
    EXPECT_EQ(workOrderCustomers(firm(), shared()),
              (QList<Pair> {{u"120.01.001"_s, u"ALFA LOJİSTİK"_s}, {u"120.01.002"_s, u"BETA TEKSTİL"_s}}));
}

TEST_F(LogisticsReportsTest, TheAnalysisPrintShowsADashForEmptyTexts)
{
    const QList<QVariantMap> rows
        = analysisPrintRows({{u"10/03/2025"_s, u"5"_s, u"01/03/2025"_s, QString(), u"34 AB 1"_s, QString(),
                              QString(), u"12"_s, QString()}},
                            u"PLAKA:34 AB 1"_s, QDate(2025, 1, 1), day);
    ASSERT_EQ(rows.size(), 1);
    expectRow(rows[0],
              {{u"kod"_s, u"5"_s},
               {u"firma"_s, u"PLAKA:34 AB 1"_s},
               {u"tel1"_s, u"-"_s},
               {u"tel2"_s, u"34 AB 1"_s},
               {u"tel3"_s, u"-"_s},
               {u"ack"_s, u"-"_s},
               {u"borc"_s, money("12")},
               {u"alacak"_s, money("0")},
               {u"adres"_s, u"01/01/2025 - 10/03/2025"_s}});
}

TEST_F(LogisticsReportsTest, AnEmptyPeriodSumsToZero)
{
    trip(QDate(2025, 1, 1), {{u"fiyat"_s, money("100")}, {u"kira_kod"_s, u""_s}, {u"sefer"_s, u""_s}});
    const TripSummaryFigures f = TripSummary(firm(), QDate(2025, 3, 1), QDate(2025, 3, 10));
    EXPECT_TRUE(f.error.isEmpty());
    EXPECT_EQ(f.total(2), Money());
    EXPECT_EQ(f.ownExport, Money());
    EXPECT_EQ(f.kalmarEmptyCount + f.kalmarFullCount + f.kalmarBothCount + f.forkliftCount, 0);
    // Reversed dates are an empty period.
    EXPECT_EQ(TripSummary(firm(), QDate(2025, 1, 2), QDate(2025, 1, 1)).ownExport, Money());
}

TEST_F(LogisticsReportsTest, TheTripSummarySplitsFreightAndKalmarAndLeavesHireOutOfTheTotal)
{
    const QDate last(2025, 3, 10);
    trip(QDate(2025, 3, 1), {{u"fiyat"_s, money("1000")}, {u"kira_kod"_s, u""_s}, {u"sefer"_s, u""_s}});
    trip(last, {{u"fiyat"_s, money("700")}, {u"kira_kod"_s, u""_s}, {u"sefer"_s, u"İTH"_s}});
    trip(last,
         {{u"fiyat"_s, money("500")},
          {u"kira_kod"_s, u"320.01"_s},
          {u"sefer"_s, u""_s},
          {u"kira_tutar"_s, money("400")}});
    trip(last, {{u"fiyat"_s, money("300")}, {u"kira_kod"_s, u"320.01"_s}, {u"sefer"_s, u"İTH"_s}});
    // NULL direction: no freight sum, its charges still counted.
    trip(last, {{u"fiyat"_s, money("900")}, {u"kira_kod"_s, u""_s}, {u"bekleme"_s, money("50")}});
    trip(last,
         {{u"kira_kod"_s, u""_s},
          {u"sefer"_s, u""_s},
          {u"kalmar"_s, money("20")},
          {u"kalmar_tur"_s, u"BOŞ"_s}});
    trip(last,
         {{u"kira_kod"_s, u""_s},
          {u"sefer"_s, u""_s},
          {u"kalmar"_s, money("30")},
          {u"kalmar_tur"_s, u"DOLU"_s}});
    trip(last,
         {{u"kira_kod"_s, u""_s},
          {u"sefer"_s, u""_s},
          {u"kalmar"_s, money("35")},
          {u"kalmar_tur"_s, u"DOLU"_s}});
    trip(last, {{u"kalmar"_s, money("40")}, {u"kalmar_tur"_s, u"DOLU-BOŞ"_s}, {u"forklift"_s, money("15")}});
    trip(last, {{u"kalmar"_s, money("99")}, {u"kalmar_tur"_s, u"YARIM"_s}}); // no kind of the three
    trip(last, {{u"kalmar"_s, money("98")}, {u"kalmar_tur"_s, u""_s}});
    trip(last, {{u"2iskele"_s, money("7")}, {u"global"_s, money("3")}, {u"kantar2"_s, money("1000")}});
    trip(QDate(2025, 3, 11), {{u"fiyat"_s, money("5000")}, {u"kira_kod"_s, u""_s}, {u"sefer"_s, u""_s}});

    const TripSummaryFigures f = TripSummary(firm(), QDate(2025, 3, 1), last);
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    EXPECT_EQ(f.ownExport, Money::fromInt(1000));
    EXPECT_EQ(f.ownImport, Money::fromInt(700));
    EXPECT_EQ(f.hiredExport, Money::fromInt(500));
    EXPECT_EQ(f.hiredImport, Money::fromInt(300));
    EXPECT_EQ(f.hire, Money::fromInt(400));
    EXPECT_EQ(f.waiting, Money::fromInt(50));
    EXPECT_EQ(f.kalmarEmpty, Money::fromInt(20));
    EXPECT_EQ(f.kalmarFull, Money::fromInt(65));
    EXPECT_EQ(f.kalmarBoth, Money::fromInt(40));
    EXPECT_EQ(f.kalmarEmptyCount, 1);
    EXPECT_EQ(f.kalmarFullCount, 2);
    EXPECT_EQ(f.kalmarBothCount, 1);
    EXPECT_EQ(f.forklift, Money::fromInt(15));
    EXPECT_EQ(f.forkliftCount, 1);
    EXPECT_EQ(f.secondPier, Money::fromInt(7));
    EXPECT_EQ(f.guarantee, Money::fromInt(3));
    // 2500 freight + 125 kalmar + 50 + 15 + 7 + 3; neither the hire, the stray kalmar nor kantar2.
    EXPECT_EQ(f.total(2), Money::fromInt(2700));
}

TEST_F(LogisticsReportsTest, TheCriteriaListWorkOrdersByTheirInvoicedTrips)
{
    workOrder(1, 10);
    invoice(1, "SATIŞ", 10, "1000");
    workOrder(2, 10);
    invoice(2, "SATIŞ", 4, "400");
    invoice(2, "SATIŞ", 5, "500");
    workOrder(3, 0);
    workOrder(4, 2);
    invoice(4, "SATIŞ", 3, "300");
    shiftRow(5, u"A"_s, u"120.01.001"_s);
    EXPECT_EQ(listed(period()), (QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(listed(period(profitLossCriteria[1])), (QStringList {u"1"_s, u"3"_s, u"4"_s}));
    EXPECT_EQ(listed(period(profitLossCriteria[2])), (QStringList {u"2"_s, u"3"_s, u"4"_s}));
}

TEST_F(LogisticsReportsTest, DirectionAndCustomerNarrowTheList)
{
    workOrder(1, 1, u"İHRACAT"_s);
    workOrder(2, 1, u"İTHALAT"_s, u"120.01.002"_s);
    workOrder(3, 1, u""_s);
    workOrder(4, 1, u"İHRACAT"_s, u"120.01.001"_s, QDate(2024, 12, 31));
    ProfitLossFilter f = period();
    EXPECT_EQ(listed(f), (QStringList {u"1"_s, u"2"_s, u"3"_s}));
    f.direction = u"İHRACAT"_s;
    EXPECT_EQ(listed(f), QStringList {u"1"_s});
    f.direction = u"İTHALAT"_s;
    EXPECT_EQ(listed(f), QStringList {u"2"_s});
    f.direction = u"TÜMÜ"_s;
    f.customer = u"120.01.002"_s;
    EXPECT_EQ(listed(f), QStringList {u"2"_s});
}

TEST_F(LogisticsReportsTest, ThePeriodAppliesToLedgerLinesOnlyAndTheTotalsToShownLines)
{
    workOrder(1, 10);
    workOrder(2, 10, u"İTHALAT"_s);
    ledgerLine(1, QDate(2025, 3, 5), "1000", "0");
    ledgerLine(1, QDate(2025, 3, 6), "0", "150");
    ledgerLine(1, QDate(2025, 5, 1), "800", "80"); // after the period: waits for an invoice all the same
    ledgerLine(1, QDate(2025, 3, 7), "500", "0", 77); // invoiced
    ledgerLine(1, QDate(2025, 3, 7), "9000", "0", 0, u"Ç-AR-1-0-0-120.01.001-0-ARAC-0"_s); // no haulage line
    vehicleRow(1, u"AVANS"_s, "100");
    vehicleRow(1, u"NAKLİYE"_s, "1000");
    vehicleRow(1, u"GELİR"_s, "50");
    invoice(1, "SATIŞ", 1, "1200");
    invoice(1, "ALIŞ", 0, "300");
    ledgerLine(2, QDate(2025, 3, 5), "2000", "0");

    ProfitLossFilter f = period();
    f.direction = u"İHRACAT"_s;
    const ProfitLossReport r = LogisticsProfitLoss(firm(), shared(), f, 2);
    ASSERT_EQ(r.lines.size(), 1);
    const ProfitLossLine &l = r.lines[0];
    EXPECT_EQ(l.customerTitle, u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(l.route, u"MERSİN LİMAN - OSB"_s);
    EXPECT_EQ(l.income, Money::fromInt(1500));
    EXPECT_EQ(l.cost, Money::fromInt(250));
    EXPECT_EQ(l.balance(), Money::fromInt(1250));
    EXPECT_EQ(l.invoicedIncome, Money::fromInt(1200));
    EXPECT_EQ(l.invoicedCost, Money::fromInt(300));
    EXPECT_EQ(l.pending, Money::fromInt(1800));
    EXPECT_EQ(r.totals.income, Money::fromInt(1500));
    EXPECT_EQ(r.totals.pending, Money::fromInt(1800));

    f.direction = u"TÜMÜ"_s;
    const ProfitLossReport both = LogisticsProfitLoss(firm(), shared(), f, 2);
    EXPECT_EQ(both.totals.income, Money::fromInt(3500));
    // A work order with nothing anywhere is listed with zeros.
    workOrder(3, 1);
    const ProfitLossReport three = LogisticsProfitLoss(firm(), shared(), f, 2);
    ASSERT_EQ(three.lines.size(), 3);
    EXPECT_EQ(three.lines[2].income + three.lines[2].cost + three.lines[2].pending, Money());
}

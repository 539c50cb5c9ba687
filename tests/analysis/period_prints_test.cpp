// The period analysis prints: the rows each report table gets from what the screen shows and from
// the ledgers, and the three templates holding them.

#include "analysis/period_prints.h"
#include "analysis_fixture.h"
#include "core/reports/report_database.h"
#include "core/resources.h"
#include "core/reports/report_engine.h"
#include "screen_driver.h"

#include <QDir>

using namespace zepo;
using namespace zepo::analysis;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class PeriodPrintsTest : public ::testing::Test
{
protected:
    PeriodPrintsTest()
    {
        services->now = [] { return QDateTime(QDate(2025, 7, 1), QTime(10, 0)); };
        installResources();
    }
    ShownAnalysis shown(QList<QStringList> lines = {}) const
    {
        ShownAnalysis s {S, E, u"01/06/2025"_s, u"30/06/2025"_s, std::move(lines), {}};
        s.boxes = {{u"Text2"_s, u"100.00"_s}, {u"Text13"_s, u"1,300.00"_s}, {u"Text12"_s, u"230.00"_s}};
        return s;
    }
    void account(const QString &code, const QString &name, const QString &group3 = u"-"_s) const
    {
        db.write(db.shared(), u"musteri"_s,
                 {{u"musterino"_s, code}, {u"firmaismi"_s, name}, {u"grup3"_s, group3}});
    }
    void ledger(const QString &code, const QDate &day, const char *debit, const char *credit,
                int entry = 0) const
    {
        db.write(db.shared(), u"evraklar"_s,
                 {{u"musterikodu"_s, code},
                  {u"tarih"_s, day},
                  {u"borc"_s, money(debit)},
                  {u"alacak"_s, money(credit)},
                  {u"stokismi"_s, u"Satır "_s + code},
                  {u"kayitno"_s, entry},
                  {u"nevi1"_s, u"NK"_s}});
    }
    void nozzle(const QString &pad, const QString &tad) const
    {
        db.write(db.firm(), u"tabanca"_s,
                 {{u"pad"_s, pad}, {u"pada"_s, u"A"_s}, {u"tad"_s, tad}, {u"kno"_s, 1}});
    }
    void meter(const QString &pad, const QString &tad, const QDate &day, int order, const char *amount,
               const char *start, const char *end) const
    {
        db.write(db.firm(), u"totdetay"_s,
                 {{u"pad"_s, pad},
                  {u"pada"_s, u"A"_s},
                  {u"tad"_s, tad},
                  {u"tarih"_s, day},
                  {u"kno"_s, order},
                  {u"tut"_s, money(amount)},
                  {u"mik"_s, money("10")},
                  {u"ayar"_s, money("1")},
                  {u"itotal"_s, money(start)},
                  {u"stotal"_s, money(end)}});
    }
    static QList<QVariantMap> table(const PrintTables &t, const QString &name)
    {
        for (const auto &[n, rows] : t.tables)
            if (n == name)
                return rows;
        return {};
    }
    static QList<QVariantMap> ofKind(const QList<QVariantMap> &rows, const QString &kind)
    {
        QList<QVariantMap> out;
        for (const QVariantMap &r : rows)
            if (r.value(u"kod"_s) == kind)
                out << r;
        return out;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    AnalysisDatabases db;
};

TEST_F(PeriodPrintsTest, AccountBalancesPrintBeyondOneAndEveryCardCountsALine)
{
    account(u"M1"_s, u"ALACAKLI A.Ş."_s);
    account(u"M2"_s, u"BORÇLU LTD."_s);
    account(u"M3"_s, u"KÜSURAT"_s);
    ledger(u"M1"_s, May, "0", "250");
    ledger(u"M2"_s, June, "40", "0");
    ledger(u"M3"_s, May, "0.50", "0");
    const PrintTables t = PrintPeriodAnalysis(db.work(), shown());
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    const QList<QVariantMap> rows = ofKind(table(t, u"hrkrpt"_s), u"CARILER"_s);
    ASSERT_EQ(rows.size(), 2);
    // By name: ALACAKLI, BORÇLU, KÜSURAT (not printed, yet counted).
    EXPECT_EQ(rows[0].value(u"ack"_s), u"ALACAKLI A.Ş."_s);
    EXPECT_EQ(ToMoney(rows[0].value(u"alacak"_s)), m("-250"));
    EXPECT_FALSE(rows[0].contains(u"borc"_s));
    EXPECT_EQ(ToMoney(rows[0].value(u"qmik"_s)), m("1"));
    EXPECT_EQ(ToMoney(rows[1].value(u"borc"_s)), m("40"));
    EXPECT_EQ(ToMoney(rows[1].value(u"qmik"_s)), m("2"));
    EXPECT_EQ(rows[1].value(u"tarih"_s), u"M2"_s);
}

TEST_F(PeriodPrintsTest, StatementsRunFromTheBalanceBeforeTheStart)
{
    account(u"R1"_s, u"RAPORLU BİR"_s, u"RAPOR"_s);
    account(u"R2"_s, u"RAPORLU İKİ"_s, u"RAPOR"_s);
    ledger(u"R1"_s, May, "100", "0");
    ledger(u"R1"_s, June, "50", "0", 2);
    ledger(u"R1"_s, June, "0", "30", 1);
    ledger(u"R2"_s, June, "20", "0");
    const PrintTables t = PrintPeriodAnalysis(db.work(), shown());
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    const QList<QVariantMap> rows = ofKind(table(t, u"hrkrpt"_s), u"EKSTRE"_s);
    ASSERT_EQ(rows.size(), 3);
    const struct
    {
        const char *opening, *running;
        QString account;
    } expected[] {
        {"100", "70", u"RAPORLU BİR"_s}, {"100", "120", u"RAPORLU BİR"_s}, {"0", "20", u"RAPORLU İKİ"_s}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToMoney(rows[i].value(u"dbakiye"_s)), m(expected[i].opening)) << i;
        EXPECT_EQ(ToMoney(rows[i].value(u"bakiye"_s)), m(expected[i].running)) << i;
        EXPECT_EQ(rows[i].value(u"firma"_s), expected[i].account) << i;
    }
}

TEST_F(PeriodPrintsTest, MeterTotalsTakeTheStartMonthOnlyAndPrintEveryNozzle)
{
    for (int i = 0; i < 201; ++i)
        nozzle(u"P%1"_s.arg(i, 3, 10, QLatin1Char('0')), u"T"_s);
    meter(u"P000"_s, u"T"_s, June, 1, "500", "1000", "1100");
    meter(u"P000"_s, u"T"_s, June.addDays(1), 2, "300", "1100", "1160");
    meter(u"P000"_s, u"T"_s, QDate(2025, 7, 1), 3, "900", "1160", "1300");
    ShownAnalysis s = shown();
    s.end = QDate(2025, 7, 31);
    const PrintTables t = PrintPeriodAnalysis(db.work(), s);
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    const QList<QVariantMap> rows = ofKind(table(t, u"hrkrpt"_s), u"SAYACLAR"_s);
    ASSERT_EQ(rows.size(), 201);
    EXPECT_EQ(ToMoney(rows[0].value(u"sbakiye"_s)), m("800"));
    EXPECT_EQ(ToMoney(rows[0].value(u"alacak"_s)), m("1000"));
    EXPECT_EQ(ToMoney(rows[0].value(u"miktar"_s)), m("1160"));
    EXPECT_EQ(ToMoney(rows[0].value(u"borc"_s)), m("2"));
    EXPECT_EQ(ToMoney(rows[0].value(u"bakiye"_s)), m("20"));
    EXPECT_EQ(rows[0].value(u"fis"_s), u"P000"_s);
    EXPECT_EQ(ToMoney(rows[200].value(u"qmik"_s)), m("201"));
    for (const char *c : {"sbakiye", "alacak", "miktar", "borc", "bakiye"})
        EXPECT_EQ(ToMoney(rows[200].value(QString::fromLatin1(c))), Money()) << c;
}

TEST_F(PeriodPrintsTest, EntriesPrintTheirKindAndPlannedOnesStayOut)
{
    db.entry(u"G1"_s, u"GELİR"_s, June, "100");
    db.entry(u"M1"_s, u"YAKIT"_s, June, "40");
    db.entry(u"0"_s, u"TAHSİLAT"_s, June, "1000");
    const PrintTables t = PrintPeriodAnalysis(db.work(), shown());
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    QStringList kinds;
    for (const QVariantMap &r : table(t, u"gislem"_s))
        kinds << r.value(u"durum"_s).toString() + u':' + ToMoney(r.value(u"tutar"_s)).toPlainString();
    EXPECT_EQ(kinds, (QStringList {u"STOK:0"_s, u" GELIR:100"_s, u"YAKIT:40"_s}));
    const QVariantMap income = table(t, u"gislem"_s)[1];
    EXPECT_EQ(ToMoney(income.value(u"odemeg"_s)), Money::fromInt(QDate(1950, 1, 1).daysTo(June)));
    EXPECT_EQ(income.value(u"tarih"_s), u"01/06/2025  -   30/06/2025"_s);
}

TEST_F(PeriodPrintsTest, BeforeTheFirstRunOneEmptyLineWithZeroFigures)
{
    const PrintTables t = PrintStockAnalysis(shown());
    const QList<QVariantMap> lines = table(t, u"gislem"_s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].value(u"tarih"_s), u"01/06/2025   -    30/06/2025"_s);
    for (const char *c : {"odemeg", "odemec", "masrafc", "hepsig"})
        EXPECT_EQ(ToMoney(lines[0].value(QString::fromLatin1(c))), Money()) << c;
    const QList<QVariantMap> figures = table(t, u"asatrpt"_s);
    ASSERT_EQ(figures.size(), 1);
    EXPECT_EQ(ToMoney(figures[0].value(u"min1"_s)), m("1300"));
    EXPECT_EQ(ToMoney(figures[0].value(u"ttr2"_s)), m("230"));
}

TEST_F(PeriodPrintsTest, TheFuelReportTakesTheFirstCardOfANameAndKeepsThePosBalance)
{
    db.card(u"K1"_s, u"MOTORİN"_s, u"AKARYAKIT"_s);
    db.card(u"K2"_s, u"BENZİN"_s, u"MARKET"_s);
    db.card(u"K3"_s, u"BENZİN"_s, u"AKARYAKIT"_s);
    db.write(db.shared(), u"bankahareket"_s,
             {{u"bankakodu"_s, u"POS1"_s}, {u"tarih"_s, May}, {u"cekilen"_s, money("500")}});
    db.write(db.shared(), u"bankatanit"_s, {{u"bankakodu"_s, u"POS1"_s}, {u"hesapturu"_s, u"POS"_s}});
    account(u"M1"_s, u"CARİ"_s);
    ledger(u"M1"_s, May, "0", "75");
    const QList<QStringList> lines {{u"K1"_s, u"MOTORİN"_s, u"10.00"_s, u"300.00"_s, u"0"_s, u"0"_s,
                                     u"5.00"_s, u"200.00"_s, u"5.00"_s, u"150.00"_s, u"50.00"_s, u"-"_s},
                                    {u"K3"_s, u"BENZİN"_s, u"1.00"_s, u"1.00"_s, u"0"_s, u"0"_s, u"0"_s,
                                     u"0"_s, u"1.00"_s, u"1.00"_s, u"0"_s, u"-"_s}};
    const PrintTables t = PrintFuelPeriodReport(db.work(), shown(lines), u"PETROL"_s);
    ASSERT_TRUE(t.error.isEmpty()) << t.error.toStdString();
    const QList<QVariantMap> rows = table(t, u"gislem"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"ack"_s), u"MOTORİN"_s);
    EXPECT_EQ(ToMoney(rows[0].value(u"hepsig"_s)), m("50"));
    EXPECT_EQ(rows[1].value(u"islem"_s), u"M1"_s);
    EXPECT_EQ(ToMoney(rows[1].value(u"personelc"_s)), m("75"));
    EXPECT_EQ(ToMoney(table(t, u"gsatrpt"_s).value(0).value(u"fark"_s)), m("-500"));

    const PrintTables period = PrintPeriodAnalysis(db.work(), shown(lines));
    ASSERT_TRUE(period.error.isEmpty());
    EXPECT_EQ(ToMoney(table(period, u"gsatrpt"_s).value(0).value(u"fark"_s)), Money());
    EXPECT_EQ(ToMoney(table(period, u"gsatrpt"_s).value(0).value(u"miktar"_s)), m("301"));
}

TEST_F(PeriodPrintsTest, EachTemplatePrintsItsRows)
{
    account(u"M1"_s, u"ALACAKLI A.Ş."_s);
    ledger(u"M1"_s, May, "0", "250");
    db.card(u"K1"_s, u"MOTORİN"_s, u"AKARYAKIT"_s);
    const QList<QStringList> lines {{u"K1"_s, u"MOTORİN"_s, u"10.00"_s, u"300.00"_s, u"0"_s, u"0"_s,
                                     u"5.00"_s, u"200.00"_s, u"5.00"_s, u"150.00"_s, u"50.00"_s,
                                     u"AKARYAKIT"_s}};
    const struct
    {
        QString report;
        PrintTables tables;
        QStringList texts;
    } cases[] {
        {u"rapor3"_s,
         PrintPeriodAnalysis(db.work(), shown(lines)),
         {u"MOTORİN"_s, u"ALACAKLI A.Ş."_s, u"230.00"_s}},
        {u"rapor2"_s,
         PrintFuelPeriodReport(db.work(), shown(lines), u"PETROL"_s),
         {u"MOTORİN"_s, u"250.00"_s}},
        {u"stokanlz"_s, PrintStockAnalysis(shown(lines)), {u"MOTORİN"_s, u"AKARYAKIT"_s, u"1,300.00"_s}},
    };
    for (const auto &c : cases)
        expectPrinted(c.report, c.tables, c.texts);
}

} // namespace

// The two-date transaction report over a firm database and its separate shared database: the
// figures of a period in both modes, the gross profit by layers and by invoice lines, and the rows
// of its four prints.

#include "analysis/summary_balance.h"
#include "analysis/two_date_report.h"
#include "analysis_fixture.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "screen_driver.h"

#include <QDir>

using namespace zepo;
using namespace zepo::analysis;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class TwoDateReportTest : public ::testing::Test
{
protected:
    void ledger(const QString &account, const QDate &day, const QString &voucher, const char *debit,
                const char *credit, const QString &branch = u"-"_s, const QString &kind = u"NK"_s,
                const QString &item = u"0"_s, const char *quantity = "0") const
    {
        db.write(db.shared(), u"evraklar"_s,
                 {{u"musterikodu"_s, account},
                  {u"tarih"_s, day},
                  {u"belge"_s, voucher},
                  {u"borc"_s, money(debit)},
                  {u"alacak"_s, money(credit)},
                  {u"b2"_s, branch},
                  {u"nevi1"_s, kind},
                  {u"stokkodu"_s, item},
                  {u"miktar"_s, money(quantity)},
                  {u"fad"_s, u"Firma "_s + account},
                  {u"stokismi"_s, u"Açıklama "_s + voucher}});
    }
    void staff(const QString &code, const QDate &day, const char *debit, const char *credit,
               const QString &group = u"-"_s) const
    {
        db.write(db.shared(), u"personelhareket"_s,
                 {{u"kod"_s, code},
                  {u"ad"_s, u"Personel "_s + code},
                  {u"tarih"_s, day},
                  {u"borc"_s, money(debit)},
                  {u"alacak"_s, money(credit)},
                  {u"tutar"_s, money(credit)},
                  {u"fis"_s, u"MAAŞ"_s},
                  {u"grup"_s, group}});
    }
    void bank(const QDate &day, const char *in, const char *out, const char *charge,
              const QString &branch = u"-"_s) const
    {
        db.write(db.shared(), u"bankahareket"_s,
                 {{u"bankakodu"_s, u"B1"_s},
                  {u"bankaadi"_s, u"BANKA"_s},
                  {u"tarih"_s, day},
                  {u"yatan"_s, money(in)},
                  {u"cekilen"_s, money(out)},
                  {u"bakiye"_s, money(charge)},
                  {u"b1"_s, branch}});
    }
    void cash(const QDate &day, const char *in, const char *out, const QString &kind = u"NAKİT"_s,
              const QString &branch = u"-"_s) const
    {
        db.write(db.shared(), u"kasa"_s,
                 {{u"tarih"_s, day},
                  {u"giren"_s, money(in)},
                  {u"cikan"_s, money(out)},
                  {u"tarihf"_s, kind},
                  {u"b1"_s, branch}});
    }
    void line(const QString &item, const QDate &day, const QString &kind, int part, const char *quantity,
              const char *amount) const
    {
        db.write(db.firm(), u"detay"_s,
                 {{u"skod"_s, item},
                  {u"tarih"_s, day},
                  {u"rhmi"_s, kind},
                  {u"parca"_s, part},
                  {u"miktar"_s, money(quantity)},
                  {u"tutar"_s, money(amount)}});
    }
    TwoDateFigures figures(const QString &branch = u"-"_s, const QDate &first = S,
                           const QDate &last = E) const
    {
        const TwoDateResult r = TwoDateTotals(db.work(branch), first, last);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        return r.figures;
    }
    static TwoDateShown shown() { return {S, E, u"01/06/2025"_s, u"30/06/2025"_s, {}}; }
    static QList<QVariantMap> rowsOf(const PrintTables &t)
    {
        EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        return t.tables.isEmpty() ? QList<QVariantMap>() : t.tables.first().second;
    }

    AnalysisDatabases db;
    ServicesScope services;
};

TEST_F(TwoDateReportTest, TheGoodsSoldAreCostedNewestFirstFromTheStockLeftAtTheLastDay)
{
    // Bought 10 at 5, then 10 at 6; 12 sold for 100 in the period, 8 left: 2 at 6 and 10 at 5.
    db.bought(u"A"_s, QDate(2025, 4, 1), "10", "50", "5");
    db.bought(u"A"_s, May, "10", "60", "6");
    db.sold(u"A"_s, June, "12", "100");
    // The same with 8 sold before: nothing left, the newest layer whole and 2 at 5.
    db.bought(u"B"_s, QDate(2025, 4, 1), "10", "50", "5");
    db.bought(u"B"_s, May, "10", "60", "6");
    db.sold(u"B"_s, May, "8", "80");
    db.sold(u"B"_s, June, "12", "100");
    // Sold without any purchase: nothing.
    db.sold(u"C"_s, June, "1", "999");

    const TwoDateFigures f = figures();
    const Money first = m("100") - (m("62") / m("12")) * m("12");
    const Money second = m("100") - (m("70") / m("12")) * m("12");
    EXPECT_EQ(f.stockProfit, first + second);
    EXPECT_EQ(f.soldQuantity, m("25"));
    EXPECT_EQ(f.soldAmount, m("1199"));
    EXPECT_EQ(f.boughtQuantity, Money());
}

TEST_F(TwoDateReportTest, TheInvoiceLinesGiveTheirSumsAndAProfitAtTheAverageOfEarlierLines)
{
    line(u"A"_s, May, u"A"_s, 0, "10", "50");
    line(u"A"_s, E, u"A"_s, 0, "10", "950"); // on the last day: not in the average
    line(u"A"_s, June, u"S"_s, 1, "4", "40");
    line(u"A"_s, May, u"S"_s, 1, "4", "40"); // before the period
    line(u"B"_s, June, u"S"_s, 1, "1", "30"); // no earlier line: no profit

    const TwoDateFigures f = figures();
    EXPECT_EQ(f.invoicedQuantity, m("5"));
    EXPECT_EQ(f.invoicedAmount, m("70"));
    EXPECT_EQ(f.receivedQuantity, m("10"));
    EXPECT_EQ(f.receivedAmount, m("950"));
    EXPECT_EQ(f.invoiceProfit, m("20"));
}

TEST_F(TwoDateReportTest, TheMoneyFiguresOfThePeriod)
{
    ledger(u"M1"_s, June, u"G-NK-1"_s, "0", "300");
    ledger(u"M1"_s, June, u"G-ÇK-1"_s, "0", "20");
    ledger(u"P"_s, June, u"G-NK-2"_s, "0", "999");
    ledger(u"M2"_s, June, u"Ç-ÇC-1"_s, "200", "0");
    ledger(u"M2"_s, May, u"Ç-NK-1"_s, "50", "0");
    ledger(u"M2"_s, June, u"Ç-NK-2"_s, "7", "0", u"-"_s, u"İSK"_s);
    ledger(u"M1"_s, June, u"S-NK-3"_s, "0", "15", u"-"_s, u"İSK"_s);
    cash(June, "100", "40");
    cash(June, "25", "0", u"ÇEK"_s);
    cash(June, "0", "35", u"ÇEK"_s);
    cash(May, "1000", "1000");
    bank(June, "500", "120", "3");
    staff(u"P1"_s, June, "60", "90");
    db.entry(u"M1"_s, u"YAKIT"_s, June, "40");
    db.entry(u"G1"_s, u"GELİR"_s, June, "100");

    const TwoDateFigures f = figures();
    EXPECT_EQ(f.collections, m("320"));
    EXPECT_EQ(f.payments, m("207"));
    EXPECT_EQ(f.discounts, m("15"));
    EXPECT_EQ(f.cashIn, m("125"));
    EXPECT_EQ(f.cashOut, m("75"));
    EXPECT_EQ(f.chequesCollected, m("25"));
    EXPECT_EQ(f.chequesPaid, m("35"));
    EXPECT_EQ(f.deposited, m("500"));
    EXPECT_EQ(f.withdrawn, m("120"));
    EXPECT_EQ(f.bankCharges, m("3"));
    EXPECT_EQ(f.salaries, m("90"));
    EXPECT_EQ(f.staffPayments, m("60"));
    EXPECT_EQ(f.expenses, m("40"));
    EXPECT_EQ(f.stockProfit, m("100"));
    EXPECT_EQ(twoDateNet(f.stockProfit, Money(), f.discounts, f.expenses, f.salaries, f.bankCharges),
              m("-48"));

    // A planned collection and income change nothing.
    db.entry(u"0"_s, u"TAHSİLAT"_s, June, "1000");
    db.entry(u"0"_s, u"GELİR"_s, June, "1000");
    const TwoDateFigures planned = figures();
    EXPECT_EQ(planned.expenses, m("40"));
    EXPECT_EQ(planned.stockProfit, m("100"));

    // The first day after the last: nothing.
    const TwoDateFigures none = figures(u"-"_s, E, S);
    for (Money v : {none.collections, none.payments, none.cashIn, none.expenses, none.stockProfit,
                    none.salaries, none.deposited, none.invoiceProfit, none.soldAmount})
        EXPECT_EQ(v, Money());
}

TEST_F(TwoDateReportTest, ABranchOfTwoOrMoreLettersSeesItsOwnRows)
{
    db.write(db.shared(), u"musteri"_s, {{u"musterino"_s, u"K100"_s}, {u"b1"_s, u"MERKEZ"_s}});
    db.write(db.shared(), u"musteri"_s, {{u"musterino"_s, u"L100"_s}, {u"b1"_s, u"MERKEZ"_s}});
    staff(u"K7"_s, June, "5", "90", u"MERKEZ"_s);
    staff(u"L7"_s, June, "6", "80", u"ŞUBE"_s);
    cash(June, "10", "0", u"NAKİT"_s, u"MERKEZ"_s);
    cash(June, "20", "0", u"NAKİT"_s, u"ŞUBE"_s);
    bank(June, "0", "0", "1", u"MERKEZ"_s);
    bank(June, "0", "0", "2", u"ŞUBE"_s);
    ledger(u"K100"_s, June, u"S-NK-1"_s, "0", "4", u"MERKEZ"_s, u"İSK"_s);
    ledger(u"L100"_s, June, u"S-NK-2"_s, "0", "8", u"ŞUBE"_s, u"İSK"_s);

    const TwoDateResult branch = TwoDateTotals(db.work(u"MERKEZ"_s), S, E);
    EXPECT_EQ(branch.branchLetter, u"K"_s);
    EXPECT_EQ(branch.figures.salaries, m("90"));
    EXPECT_EQ(branch.figures.staffPayments, m("5"));
    EXPECT_EQ(branch.figures.cashIn, m("10"));
    EXPECT_EQ(branch.figures.bankCharges, m("1"));
    EXPECT_EQ(branch.figures.discounts, m("4"));

    const TwoDateResult all = TwoDateTotals(db.work(u"-"_s), S, E);
    EXPECT_EQ(all.branchLetter, QString());
    EXPECT_EQ(all.figures.salaries, m("170"));
    EXPECT_EQ(all.figures.staffPayments, m("11"));
    EXPECT_EQ(all.figures.cashIn, m("30"));
    EXPECT_EQ(all.figures.bankCharges, m("3"));
    EXPECT_EQ(all.figures.discounts, m("12"));

    // A branch without accounts has no letter: none of its staff.
    EXPECT_EQ(TwoDateTotals(db.work(u"ŞUBE"_s), S, E).figures.salaries, Money());
}

TEST(TwoDateProfit, AProfitFillsOneBoxAndZeroNeither)
{
    const struct
    {
        const char *profit;
        std::optional<Money> gain, loss;
    } cases[] {{"12.5", m("12.5"), {}}, {"-7", {}, m("7")}, {"0", {}, {}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.profit);
        const ProfitBoxes b = profitBoxes(m(c.profit));
        EXPECT_EQ(b.gain, c.gain);
        EXPECT_EQ(b.loss, c.loss);
    }
    // The net subtracts the stock loss once, as a positive amount or a negative one.
    EXPECT_EQ(twoDateNet(Money(), m("1000"), m("1"), m("2"), m("3"), m("4")), m("-1010"));
    EXPECT_EQ(twoDateNet(Money(), m("-1000"), m("1"), m("2"), m("3"), m("4")), m("-1010"));
}

TEST_F(TwoDateReportTest, TheBalanceRowsCarryTheLossesAsNegativeAmounts)
{
    TwoDateShown s = shown();
    s.boxes = {{u"Text2"_s, u"5,000.00"_s},
               {u"Text10"_s, u"1,000.00"_s},
               {u"Text12"_s, u"400.00"_s},
               {u"Text25"_s, u"-1,010.00"_s},
               {u"Text26"_s, u"77.00"_s}};
    const QList<QVariantMap> rows = twoDateBalanceRows(s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"tarih"_s).toString(), u"01/06/2025   -    30/06/2025"_s);
    EXPECT_EQ(rows[1].value(u"tarih"_s).toString(), u"01/06/2025   -   30/06/2025"_s);
    EXPECT_EQ(ToMoney(rows[0].value(u"odemec"_s)), m("5000"));
    EXPECT_EQ(ToMoney(rows[0].value(u"hepsig"_s)), m("-1000"));
    EXPECT_EQ(ToMoney(rows[0].value(u"hepsic"_s)), m("-400"));
    EXPECT_EQ(ToMoney(rows[0].value(u"personelc"_s)), m("1"));
    EXPECT_EQ(ToMoney(rows[1].value(u"hepsic"_s)), m("-1010"));
    EXPECT_EQ(ToMoney(rows[1].value(u"personelc"_s)), m("2"));
    for (const QVariantMap &r : rows)
        for (const QVariant &v : r)
            EXPECT_NE(ToMoney(v), m("77")) << "the staff payments are not printed";
}

TEST_F(TwoDateReportTest, TheGoodsRowsNameTheirItemAndATwoLetterBranchSeesEveryRow)
{
    db.card(u"K1"_s, u"MOTORİN"_s);
    ledger(u"M1"_s, June, u"S-ST-1"_s, "150", "0", u"ŞB"_s, u"NK"_s, u"K1"_s, "3");
    ledger(u"M2"_s, June, u"Ç-ST-2"_s, "50", "0", u"ŞUBE3"_s, u"NK"_s, u"K9"_s, "1");
    ledger(u"M3"_s, June, u"A-ST-3"_s, "0", "70", u"ŞB"_s, u"NK"_s, u"K1"_s, "2");
    ledger(u"M3"_s, June, u"S-ST-4"_s, "10", "0", u"ŞB"_s, u"NK"_s, u"0"_s, "1");
    ledger(u"M3"_s, May, u"S-ST-5"_s, "10", "0", u"ŞB"_s, u"NK"_s, u"K1"_s, "1");

    const QList<QVariantMap> sold = rowsOf(GoodsRows(db.work(u"ŞB"_s), shown(), GoodsReport::SoldAmount));
    ASSERT_EQ(sold.size(), 2);
    EXPECT_EQ(sold[0].value(u"ack"_s), u"MOTORİN"_s);
    EXPECT_EQ(sold[0].value(u"fis"_s), u"Firma M1"_s);
    EXPECT_EQ(ToMoney(sold[0].value(u"tutar"_s)), m("150"));
    EXPECT_EQ(sold[0].value(u"tarih"_s), u"01/06/2025 - 30/06/2025  ŞB"_s);
    EXPECT_EQ(sold[1].value(u"ack"_s), u"K9"_s);

    const QList<QVariantMap> quantities
        = rowsOf(GoodsRows(db.work(u"ŞB"_s), shown(), GoodsReport::SoldQuantity));
    EXPECT_EQ(ToMoney(quantities.value(0).value(u"tutar"_s)), m("3"));
    const QList<QVariantMap> bought = rowsOf(GoodsRows(db.work(u"ŞB"_s), shown(), GoodsReport::BoughtAmount));
    ASSERT_EQ(bought.size(), 1);
    EXPECT_EQ(ToMoney(bought[0].value(u"tutar"_s)), m("70"));
    // A branch of three or more letters sees its own rows.
    EXPECT_EQ(rowsOf(GoodsRows(db.work(u"ŞUBE3"_s), shown(), GoodsReport::SoldAmount)).size(), 1);
}

TEST_F(TwoDateReportTest, TheExpenseTableListsItsFourGroupsOfTheBranch)
{
    db.entry(u"M1"_s, u"YAKIT"_s, June, "40");
    db.entry(u"0"_s, u"TAHSİLAT"_s, June, "1000");
    staff(u"K7"_s, June, "0", "90");
    staff(u"L7"_s, June, "0", "80");
    bank(June, "0", "0", "3", u"ŞB"_s);
    bank(June, "0", "0", "4", u"XY"_s);
    ledger(u"M1"_s, June, u"S-NK-1"_s, "0", "15", u"ŞB"_s, u"İSK"_s);
    ledger(u"M1"_s, QDate(2025, 6, 3), u"G-NK-1"_s, "0", "300");
    ledger(u"M1"_s, QDate(2025, 6, 2), u"Ç-NK-1"_s, "200", "0");

    const QList<QVariantMap> rows = rowsOf(ExpenseTableRows(db.work(u"ŞB"_s), shown(), u"K"_s, u"FİRMA"_s));
    QStringList kinds;
    for (const QVariantMap &r : rows)
        kinds << r.value(u"durum"_s).toString() + u' ' + ToMoney(r.value(u"tutar"_s)).format(0);
    EXPECT_EQ(kinds,
              (QStringList {u"MASRAFLAR 40"_s, u"PERSONEL 90"_s, u"BANKA KES. 3"_s, u"CARİ İSK. 15"_s}));
    EXPECT_EQ(rows[0].value(u"tarih"_s), u"01/06/2025 - 30/06/2025  ŞB"_s);
    EXPECT_EQ(ToMoney(rows[0].value(u"odemeg"_s)), Money::fromInt(QDate(1950, 1, 1).daysTo(June)));
    EXPECT_EQ(rows[0].value(u"islem"_s).toDate(), June);

    // Before the first computation the branch's letter is not known: no salary rows.
    EXPECT_EQ(rowsOf(ExpenseTableRows(db.work(u"ŞB"_s), shown(), QString(), u"FİRMA"_s)).size(), 3);
    // The head office: every row, under the firm's heading.
    const QList<QVariantMap> all = rowsOf(ExpenseTableRows(db.work(u"-"_s), shown(), QString(), u"FİRMA"_s));
    EXPECT_EQ(all.size(), 6);
    EXPECT_EQ(all[0].value(u"tarih"_s), u"FİRMA GENEL GİDER TABLOSU :01/06/2025 - 30/06/2025"_s);

    const QList<QVariantMap> flows = rowsOf(AccountFlowRows(db.work(u"ŞB"_s), shown()));
    ASSERT_EQ(flows.size(), 2);
    EXPECT_EQ(flows[0].value(u"durum"_s), u"CARİ TAH."_s);
    EXPECT_EQ(ToMoney(flows[0].value(u"tutar"_s)), m("300"));
    EXPECT_EQ(flows[1].value(u"durum"_s), u"CARİ ÖDE."_s);
    EXPECT_EQ(ToMoney(flows[1].value(u"tutar"_s)), m("200"));
    EXPECT_EQ(flows[1].value(u"ack"_s), u"Açıklama Ç-NK-1"_s);
}

TEST_F(TwoDateReportTest, EachTemplatePrintsItsRows)
{
    services->now = [] { return QDateTime(QDate(2025, 7, 1), QTime(10, 0)); };
    installResources();
    db.card(u"K1"_s, u"MOTORİN"_s);
    ledger(u"M1"_s, June, u"S-ST-1"_s, "150", "0", u"-"_s, u"NK"_s, u"K1"_s, "3");
    db.entry(u"M1"_s, u"YAKIT GİDERİ"_s, June, "40");
    TwoDateShown s = shown();
    s.boxes = {{u"Text2"_s, u"5,000.00"_s}, {u"Text10"_s, u"1,000.00"_s}};
    SummaryShown balance;
    balance.figures.stock = m("123456.78");
    balance.fixtures = m("1000");

    const struct
    {
        QString report;
        PrintTables tables;
        QStringList texts;
    } cases[] {
        {u"bilanco"_s, SummaryBalancePrint(E, balance), {u"123,456.78"_s, u"124,456.78"_s}},
        {u"bilanco2"_s, {{{u"gislem"_s, twoDateBalanceRows(s)}}, {}}, {u"5,000.00"_s, u"-1,000.00"_s}},
        {u"ozetsatis"_s, GoodsRows(db.work(), s, GoodsReport::SoldAmount), {u"MOTORİN"_s, u"150.00"_s}},
        {u"giderler"_s, ExpenseTableRows(db.work(), s, QString(), u"FİRMA"_s), {u"MASRAFLAR"_s, u"40.00"_s}},
    };
    for (const auto &c : cases)
        expectPrinted(c.report, c.tables, c.texts);
}

} // namespace

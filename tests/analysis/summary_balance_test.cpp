// The summary balance sheet over a firm database and its separate shared database: the stock at
// its newest price, balances netted per account, staff member, partner and bank, the papers still
// held, the loans, the profit line; the typed assets and the printed row.

#include "analysis/summary_balance.h"
#include "analysis_fixture.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/routines.h"

using namespace zepo;
using namespace zepo::analysis;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class SummaryBalanceTest : public ::testing::Test
{
protected:
    void ledger(const QString &account, const QDate &day, const char *debit, const char *credit,
                const QString &kind = u"NK"_s, const QString &branch = u"-"_s) const
    {
        db.write(db.shared(), u"evraklar"_s,
                 {{u"musterikodu"_s, account},
                  {u"tarih"_s, day},
                  {u"borc"_s, money(debit)},
                  {u"alacak"_s, money(credit)},
                  {u"nevi1"_s, kind},
                  {u"b2"_s, branch}});
    }
    void bank(const QString &code, const QDate &day, const char *in, const char *out, const char *charge,
              const QString &branch = u"-"_s) const
    {
        db.write(db.shared(), u"bankahareket"_s,
                 {{u"bankakodu"_s, code},
                  {u"tarih"_s, day},
                  {u"yatan"_s, money(in)},
                  {u"cekilen"_s, money(out)},
                  {u"bakiye"_s, money(charge)},
                  {u"b1"_s, branch}});
    }
    void staff(const QString &code, const QDate &day, const char *debit, const char *credit,
               const QString &voucher = u"-"_s, const QString &group = u"-"_s) const
    {
        db.write(db.shared(), u"personelhareket"_s,
                 {{u"kod"_s, code},
                  {u"tarih"_s, day},
                  {u"borc"_s, money(debit)},
                  {u"alacak"_s, money(credit)},
                  {u"fis"_s, voucher},
                  {u"grup"_s, group}});
    }
    void instalment(int loan, const QDate &due, const char *amount, const char *interest) const
    {
        db.write(db.shared(), u"kredi_taksitler"_s,
                 {{u"kredi_id"_s, loan},
                  {u"vade_tarihi"_s, due},
                  {u"tutar"_s, money(amount)},
                  {u"faiz"_s, money(interest)}});
    }
    SummaryFigures figures(StockPrice price = StockPrice::Purchase, const QString &branch = u"-"_s) const
    {
        const SummaryBalanceResult r = SummaryBalance(db.work(branch), E, price);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        return r.figures;
    }

    AnalysisDatabases db;
};

TEST_F(SummaryBalanceTest, TheStockIsValuedAtTheNewestPriceOfItsKindUpToTheDay)
{
    // On hand 0 and -4: nothing, whatever the price.
    db.bought(u"Z"_s, May, "5", "50", "10");
    db.sold(u"Z"_s, June, "5", "75");
    db.bought(u"N"_s, May, "2", "20", "10");
    db.sold(u"N"_s, June, "6", "90");
    // On hand 3, bought at no price and never sold: 0 by either price.
    db.bought(u"U"_s, May, "3", "0", "0");
    // On hand 10: the later entry of one day gives the purchase price, a purchase after the day none.
    db.bought(u"A"_s, May, "4", "8", "2");
    db.bought(u"A"_s, June, "4", "12", "3");
    db.bought(u"A"_s, June, "4", "20", "5");
    db.bought(u"A"_s, E.addDays(1), "4", "36", "9");
    db.stock(u"A"_s, June, u"ÇIKAN"_s, "2", "14", "7");
    db.stock(u"A"_s, QDate(2025, 6, 2), u"ÇIKAN"_s, "0", "0", "0");
    // An item only sold: never valued.
    db.stock(u"S"_s, June, u"ÇIKAN"_s, "1", "100", "100");

    EXPECT_EQ(figures(StockPrice::Purchase).stock, m("50"));
    EXPECT_EQ(figures(StockPrice::Sale).stock, m("70"));
}

TEST_F(SummaryBalanceTest, BalancesAreNettedPerAccountStaffMemberPartnerAndBank)
{
    ledger(u"M1"_s, May, "500", "0");
    ledger(u"M1"_s, June, "0", "800");
    ledger(u"M2"_s, May, "250", "0");
    ledger(u"M3"_s, May, "100", "100");
    ledger(u"M4"_s, E.addDays(1), "999", "0");
    bank(u"B1"_s, May, "1000", "700", "400");
    bank(u"B2"_s, May, "600", "100", "0");
    staff(u"P1"_s, May, "40", "0");
    staff(u"P2"_s, May, "0", "90", u"MAAŞ"_s);
    staff(u"P2"_s, June, "30", "0");
    db.write(db.firm(), u"orthar"_s, {{u"kod"_s, u"O1"_s}, {u"tarih"_s, May}, {u"borc"_s, money("15")}});
    db.write(db.firm(), u"orthar"_s, {{u"kod"_s, u"O2"_s}, {u"tarih"_s, May}, {u"alacak"_s, money("25")}});
    db.write(db.shared(), u"kasa"_s,
             {{u"tarih"_s, May}, {u"giren"_s, money("100")}, {u"cikan"_s, money("130")}});

    const SummaryFigures f = figures();
    EXPECT_EQ(f.receivables, m("250"));
    EXPECT_EQ(f.payables, m("300"));
    EXPECT_EQ(f.bankMoney, m("500"));
    EXPECT_EQ(f.bankDebt, m("100"));
    EXPECT_EQ(f.staffOwing, m("40"));
    EXPECT_EQ(f.staffOwed, m("60"));
    EXPECT_EQ(f.salaries, m("90"));
    EXPECT_EQ(f.partnersOwing, m("15"));
    EXPECT_EQ(f.partnersOwed, m("25"));
    EXPECT_EQ(f.cash, m("-30"));
}

TEST_F(SummaryBalanceTest, LoansCountTheInstalmentsDueAfterTheDayAndTheInterestDueUpToIt)
{
    instalment(1, E.addDays(1), "100", "7");
    instalment(1, E, "100", "5");
    instalment(2, QDate(2026, 1, 1), "300", "11");
    instalment(2, May, "300", "3");
    db.entry(u"M1"_s, u"YAKIT"_s, June, "40.004");
    bank(u"B1"_s, June, "0", "0", "2.003");
    ledger(u"M1"_s, June, "0", "10", u"İSK"_s);

    const SummaryFigures f = figures();
    EXPECT_EQ(f.loans, m("400"));
    // 40.004 + 10 shown as 50.00; + 2.003 as 52.00; + the interest due up to the day, 8.
    EXPECT_EQ(f.costs, m("60"));
}

TEST_F(SummaryBalanceTest, ThePapersHeldAreTheOpenOnesLeftAfterTheDay)
{
    const auto paper
        = [&](const QString &kind, const QDate &day, const QDate &left, int transfer, const char *amount) {
              db.write(db.shared(), u"cekler"_s,
                       {{u"islem"_s, kind},
                        {u"tarih"_s, day},
                        {u"tarih2"_s, left},
                        {u"transfer"_s, transfer},
                        {u"tutar"_s, money(amount)}});
          };
    paper(u"GİREN"_s, May, E.addDays(1), -1, "100");
    paper(u"GİREN"_s, May, E, -1, "1");
    paper(u"GİREN"_s, May, E.addDays(5), 0, "2");
    paper(u"GİREN"_s, E.addDays(1), E.addDays(9), -1, "4");
    paper(u"ÇIKAN"_s, June, QDate(2030, 1, 1), -1, "60");

    const SummaryFigures f = figures();
    EXPECT_EQ(f.chequesHeld, m("100"));
    EXPECT_EQ(f.chequesToPay, m("60"));
}

TEST_F(SummaryBalanceTest, TheProfitIsTheSalesLessTheirAveragePurchaseCostPlusIncome)
{
    db.bought(u"A"_s, May, "10", "50", "5");
    db.bought(u"A"_s, May, "20", "130", "6.5");
    db.sold(u"A"_s, June, "3", "30");
    db.write(db.firm(), u"evrakstok"_s,
             {{u"stokkodu"_s, u"A"_s},
              {u"tarih"_s, June},
              {u"girencikan"_s, u"ÇIKAN"_s},
              {u"adet"_s, money("5")},
              {u"tutari"_s, money("500")},
              {u"ilgilikisi"_s, u"DEVREDEN STOK"_s}});
    // Sold without a purchase; bought at quantity 0.
    db.sold(u"C"_s, June, "1", "77");
    db.bought(u"Q"_s, May, "0", "10", "0");
    db.sold(u"Q"_s, June, "1", "20");
    db.entry(u"G1"_s, u"GELİR"_s, June, "100");
    db.entry(u"G2"_s, u"GELİR"_s, E.addDays(1), "500");

    // 30 less 3 at 180 / 30; plus 100.
    EXPECT_EQ(figures().profitAndIncome, m("112"));
}

TEST_F(SummaryBalanceTest, APlannedCollectionChangesNoFigure)
{
    db.entry(u"M1"_s, u"YAKIT"_s, June, "40");
    db.entry(u"G1"_s, u"GELİR"_s, June, "100");
    const SummaryFigures before = figures();
    db.entry(u"0"_s, u"TAHSİLAT"_s, June, "1000");
    db.entry(u"0"_s, u"GELİR"_s, June, "1000");
    const SummaryFigures after = figures();
    EXPECT_EQ(after.costs, before.costs);
    EXPECT_EQ(after.costs, m("40"));
    EXPECT_EQ(after.profitAndIncome, before.profitAndIncome);
    EXPECT_EQ(after.profitAndIncome, m("100"));
}

TEST_F(SummaryBalanceTest, ABranchSeesItsOwnRowsAndTheHeadOfficeEveryRow)
{
    db.write(db.shared(), u"musteri"_s, {{u"musterino"_s, u"S1"_s}, {u"b1"_s, u"ŞUBE"_s}});
    ledger(u"S1"_s, May, "70", "0");
    ledger(u"H1"_s, May, "30", "0");
    ledger(u"S1"_s, May, "0", "5", u"İSK"_s, u"ŞUBE"_s);
    ledger(u"H1"_s, May, "0", "6", u"İSK"_s, u"MERKEZ"_s);
    staff(u"P1"_s, May, "0", "8", u"MAAŞ"_s, u"ŞUBE"_s);
    staff(u"P2"_s, May, "0", "9", u"MAAŞ"_s, u"MERKEZ"_s);
    db.write(db.shared(), u"kasa"_s, {{u"tarih"_s, May}, {u"giren"_s, money("11")}, {u"b1"_s, u"ŞUBE"_s}});
    db.write(db.shared(), u"kasa"_s, {{u"tarih"_s, May}, {u"giren"_s, money("13")}, {u"b1"_s, u"MERKEZ"_s}});

    const struct
    {
        QString branch;
        const char *receivables, *cash, *salaries, *costs;
    } cases[] {
        {u"ŞUBE"_s, "65", "11", "8", "5"},
        {u"MERKEZ"_s, "89", "24", "17", "11"},
        {u"-"_s, "89", "24", "17", "11"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.branch.toStdString());
        const SummaryFigures f = figures(StockPrice::Purchase, c.branch);
        EXPECT_EQ(f.receivables, m(c.receivables));
        EXPECT_EQ(f.cash, m(c.cash));
        EXPECT_EQ(f.salaries, m(c.salaries));
        EXPECT_EQ(f.costs, m(c.costs));
    }
}

TEST_F(SummaryBalanceTest, AFailingPositionStopsTheComputationWithItsReason)
{
    ASSERT_TRUE(db.firm().exec(u"DROP TABLE orthar"_s).ok);
    const ExpectedSqlFailures failures;
    const SummaryBalanceResult r = SummaryBalance(db.work(), E, StockPrice::Purchase);
    EXPECT_FALSE(r.error.isEmpty());
}

TEST_F(SummaryBalanceTest, TheTotalsFollowTheBoxes)
{
    SummaryShown s;
    s.figures.stock = m("100");
    s.figures.receivables = m("50");
    s.figures.staffOwing = m("5");
    s.fixtures = m("1000");
    s.otherAssets = m("0.5");
    s.figures.payables = m("30");
    s.figures.loans = m("200");
    s.figures.partnersOwed = m("1");
    s.figures.costs = m("10");
    s.figures.salaries = m("20");
    s.figures.profitAndIncome = m("25");
    const BalanceTotalsResult t = BalanceTotals(s);
    EXPECT_EQ(t.assets, m("1155.5"));
    EXPECT_EQ(t.liabilities, m("231"));
    EXPECT_EQ(t.balance, m("924.5"));
    EXPECT_EQ(t.costs, m("30"));
    EXPECT_EQ(t.net, m("-5"));

    const QVariantMap row = summaryBalanceRow(E, s);
    EXPECT_EQ(ToMoney(row.value(u"odemeg"_s)), m("100"));
    EXPECT_EQ(ToMoney(row.value(u"miktar"_s)), m("1000"));
    EXPECT_EQ(ToMoney(row.value(u"stokc"_s)), m("30"));
    EXPECT_EQ(row.value(u"islem"_s).toString(), u"200.00"_s);
    EXPECT_EQ(row.value(u"tarih"_s).toString(), formatLongDate(E));
}

TEST(HandAssets, EveryAmountIsKeptZeroIncluded)
{
    ProgramDir home;
    EXPECT_EQ(readHandAsset(FixturesKey), Money());
    for (const char *amount : {"12500.5", "0", "1234567.1234"}) {
        writeHandAsset(FixturesKey, m(amount));
        EXPECT_EQ(readHandAsset(FixturesKey), m(amount)) << amount;
    }
    writeHandAsset(OtherAssetsKey, m("12500.5"));
    EXPECT_EQ(ReadIniValue(u"Degerler"_s, u"Diger_varliklar"_s, columnWidthsIni()), u"12500.5"_s);
    WriteIniValue(u"Degerler"_s, u"Diger_varliklar"_s, u"abc"_s, columnWidthsIni());
    EXPECT_EQ(readHandAsset(OtherAssetsKey), Money());
}

TEST(HandAssets, ATypedAssetShowsTwoDecimalsOnLeaving)
{
    const struct
    {
        const char *typed, *left;
    } cases[] {
        {"1234567", "1,234,567.00"},
        {"1234,5", "1,234.50"},
        {"1,234.5", "1,234.50"},
        {"", ""},
        {"12a", "12a"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(handAssetLeft(QString::fromUtf8(c.typed)), QString::fromUtf8(c.left)) << c.typed;
}

} // namespace

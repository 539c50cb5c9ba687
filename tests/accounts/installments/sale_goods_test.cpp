// The goods of an installment sale: line amounts with the price with or without VAT, the
// surcharge and totals, items found by code or barcode, the first due date proposed, a saved
// sale's goods read back without its surcharge row, and the goods a correction takes back.
#include "accounts/installments/installment_plan.h"
#include "accounts/installments/sale_goods.h"
#include "installment_fixture.h"

using namespace zepo;
using namespace zepo::installments;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

GoodsLine goods(const char *code, const char *quantity, const char *price, const char *vat,
                const char *flag = "E", const char *discount = "0")
{
    GoodsLine l;
    l.stockCode = QString::fromLatin1(code);
    l.stockName = l.stockCode + u" MALI"_s;
    l.quantity = m(quantity);
    l.price = m(price);
    l.vat = m(vat);
    l.discount = m(discount);
    l.vatFlag = QString::fromLatin1(flag);
    return l;
}

// A line of a sale under correction.
GoodsLine loaded(const char *code, const char *quantity, int place)
{
    GoodsLine l = goods(code, quantity, "10", "0");
    l.savedQuantity = l.quantity;
    l.loadedPlace = place;
    return l;
}

} // namespace

TEST(SaleGoods, LineAmountsNetAVatInclusivePriceFirst)
{
    struct Case
    {
        GoodsLine line;
        const char *net, *vat, *total;
    };
    const QList<Case> cases {
        {goods("A", "1", "118", "18"), "100", "18", "118"},
        {goods("A", "1", "118", "18", "E", "10"), "90", "16.2", "106.2"},
        {goods("A", "2", "118", "18"), "200", "36", "236"},
        {goods("A", "1", "100", "18", "H"), "100", "18", "118"},
        {goods("A", "1", "100", "18", "H", "10"), "90", "16.2", "106.2"},
        {goods("A", "3", "0", "18"), "0", "0", "0"},
        {goods("A", "1", "118", "18", ""), "100", "18", "118"}, // any flag but "H" includes VAT
    };
    for (Case c : cases) {
        QList<GoodsLine> lines {c.line};
        const Money subtotal = RecalcSaleTotals(&lines);
        const GoodsLine &l = lines[0];
        EXPECT_EQ(l.gross, l.quantity * l.price);
        EXPECT_EQ(l.total, m(c.total)) << l.price.toPlainString().toStdString() << l.vatFlag.toStdString();
        const LineAmounts a = ComputeSaleLine(&lines[0]);
        EXPECT_EQ(a.net, m(c.net));
        EXPECT_EQ(a.vat, m(c.vat));
        EXPECT_EQ(subtotal, m(c.total));
    }
    QList<GoodsLine> two {goods("A", "1", "118", "18"), goods("B", "2", "50", "20", "H"), GoodsLine()};
    EXPECT_EQ(RecalcSaleTotals(&two), m("238"));
}

TEST(SaleGoods, ATypedLineAmountSetsThePrice)
{
    GoodsLine l = goods("A", "2", "118", "18");
    SetLineAmount(&l, m("250"));
    EXPECT_EQ(l.price, m("125"));
    GoodsLine none = goods("A", "0", "118", "18");
    SetLineAmount(&none, m("250"));
    EXPECT_EQ(none.price, m("118"));
}

TEST(SaleGoods, SurchargeIsCutToWholeUnits)
{
    struct Case
    {
        const char *subtotal, *down, *rate;
        const char *surcharge, *total, *creditAmount;
    };
    for (const Case &c : QList<Case> {{"1234.50", "234.50", "10", "100", "1334.50", "1100"},
                                      {"129.90", "0", "10", "12", "141.90", "141.90"},
                                      {"500", "500", "10", "0", "500", "0"},
                                      {"500", "100", "0", "0", "500", "400"}}) {
        const SaleTotals t = ComputeSaleTotals(m(c.subtotal), m(c.down), m(c.rate));
        EXPECT_EQ(t.credit, m(c.subtotal) - m(c.down));
        EXPECT_EQ(t.surcharge, m(c.surcharge)) << c.subtotal;
        EXPECT_EQ(t.total, m(c.total)) << c.subtotal;
        EXPECT_EQ(t.creditAmount, m(c.creditAmount)) << c.subtotal;
    }
    EXPECT_TRUE(DownPaymentAccepted(m("500"), m("500")));
    EXPECT_TRUE(DownPaymentAccepted(Money(), m("500")));
    EXPECT_FALSE(DownPaymentAccepted(m("500.01"), m("500")));
    EXPECT_FALSE(DownPaymentAccepted(m("-1"), m("500")));
}

TEST(SaleGoods, WholeLinesGoBackOnlyInACorrectionOfTwoLinesOrMore)
{
    const QList<GoodsLine> one {loaded("A", "5", 1)};
    EXPECT_FALSE(CanReturnLine(one, 0, true));
    QList<GoodsLine> lines {loaded("A", "5", 1), loaded("B", "2", 2)};
    EXPECT_FALSE(CanReturnLine(lines, 1, false));
    EXPECT_FALSE(CanReturnLine(lines, 2, true));
    QList<GoodsLine> unnamed = lines;
    unnamed[1].stockName.clear();
    EXPECT_FALSE(CanReturnLine(unnamed, 1, true));
    ASSERT_TRUE(CanReturnLine(lines, 1, true));

    QList<GoodsLine> returns;
    ReturnLine(&lines, &returns, 1);
    EXPECT_EQ(lines, QList<GoodsLine> {loaded("A", "5", 1)});
    EXPECT_EQ(returns, QList<GoodsLine> {loaded("B", "2", 2)});
}

TEST(SaleGoods, ALoweredQuantityRecordsWhatGoesBack)
{
    QList<GoodsLine> returns;
    GoodsLine line = loaded("A", "5", 1);
    for (const char *q : {"3", "5", "4"}) {
        line.quantity = m(q);
        RecordQuantityChange(line, &returns);
    }
    ASSERT_EQ(returns.size(), 1);
    EXPECT_EQ(returns[0].quantity, m("1"));
    EXPECT_EQ(returns[0].stockCode, u"A"_s);

    line.quantity = m("7");
    RecordQuantityChange(line, &returns);
    EXPECT_TRUE(returns.isEmpty());

    // Two lines of one item are taken back each on its own; a line added since takes nothing.
    GoodsLine second = loaded("A", "2", 2);
    line.quantity = m("4");
    second.quantity = Money();
    RecordQuantityChange(line, &returns);
    RecordQuantityChange(second, &returns);
    GoodsLine added = goods("A", "0", "10", "0");
    RecordQuantityChange(added, &returns);
    ASSERT_EQ(returns.size(), 2);
    EXPECT_EQ(returns[0].quantity + returns[1].quantity, m("3"));
}

namespace {

class SaleGoodsDbTest : public ::testing::TestWithParam<bool>
{
protected:
    SaleGoodsDbTest()
    {
        db.goldenStock();
        EXPECT_TRUE(db.firm()
                        .exec(u"UPDATE stok SET barkod1 = ?, %1 = ?, %2 = ? WHERE stokkodu = ?"_s.arg(
                                  db.firm().dialect().quote(u"satis fiyati1"_s),
                                  db.firm().dialect().quote(u"kdv orani"_s)),
                              {u"8690001"_s, amountOf("59.90"), amountOf("20"), u"S1"_s})
                        .ok);
        for (const auto &[code, flag] : {std::pair {u"S1"_s, u"H"_s}, std::pair {u"S2"_s, u"E"_s}})
            EXPECT_TRUE(db.firm()
                            .exec(u"UPDATE stok SET %1 = ? WHERE stokkodu = ?"_s.arg(
                                      db.firm().dialect().quote(u"kdv dahilmi"_s)),
                                  {flag, code})
                            .ok);
        db.setCounters({{u"mhkno"_s, amountOf("500")},
                        {u"takskno"_s, amountOf("40")},
                        {u"ghkno"_s, amountOf("70")},
                        {u"gokno"_s, amountOf("9")}});
        clock->now = [] { return QDateTime(QDate(2025, 6, 10), QTime(9, 0)); };
    }
    void dueDay(const QString &account, const QDate &day) const
    {
        db.insert(db.firm(), u"taksitler"_s,
                  {{u"kod"_s, account},
                   {u"tarih"_s, QDateTime(day, QTime(0, 0))},
                   {u"toptut"_s, amountOf("10")},
                   {u"odenen"_s, amountOf("0")},
                   {u"kalan"_s, amountOf("10")}});
    }

    ServicesScope clock;
    DialogsScope d;
    InstallmentDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

} // namespace

TEST_P(SaleGoodsDbTest, AnItemIsFoundByCodeElseByBarcode)
{
    GoodsLine line = goods("X", "3", "1", "1");
    bool found = true;
    ASSERT_EQ(AddSaleLine(db.firm(), u"NOPE"_s, &line, &found), QString());
    EXPECT_FALSE(found);
    EXPECT_EQ(line, goods("X", "3", "1", "1"));

    for (const QString &code : {u"S1"_s, u"8690001"_s}) {
        ASSERT_EQ(AddSaleLine(db.firm(), code, &line, &found), QString());
        ASSERT_TRUE(found) << code.toStdString();
        EXPECT_EQ(line.stockCode, u"S1"_s);
        EXPECT_EQ(line.stockName, u"MASA"_s);
        EXPECT_EQ(line.price, m("59.90"));
        EXPECT_EQ(line.vat, m("20"));
        EXPECT_EQ(line.quantity, m("1"));
        EXPECT_EQ(line.discount, Money());
        EXPECT_EQ(line.vatFlag, u"E"_s);
    }
    // A code is a value, never part of the statement.
    ASSERT_EQ(AddSaleLine(db.firm(), u"S1' OR '1'='1"_s, &line, &found), QString());
    EXPECT_FALSE(found);
}

TEST_P(SaleGoodsDbTest, TheFirstDueDateFollowsADayTheCustomerAlreadyPays)
{
    const QDate today(2025, 6, 10), saleDate(2025, 6, 12);
    QDate proposal;
    dueDay(u"C1"_s, today.addDays(30));
    dueDay(u"C1"_s, today.addDays(70));
    dueDay(u"C2"_s, today.addDays(40));
    ASSERT_EQ(ProposeFirstDueDate(db.firm(), u"C1"_s, saleDate, &proposal), QString());
    EXPECT_EQ(proposal, saleDate.addDays(30));

    dueDay(u"C1"_s, today.addDays(50));
    dueDay(u"C1"_s, today.addDays(45));
    ASSERT_EQ(ProposeFirstDueDate(db.firm(), u"C1"_s, saleDate, &proposal), QString());
    EXPECT_EQ(proposal, today.addDays(45));
}

TEST_P(SaleGoodsDbTest, ACorrectionReadsTheGoodsBackAndReturnsOneLine)
{
    const InstallmentOutcome first = SaveInstallmentSale(goldenSale(account), session);
    ASSERT_TRUE(first.done()) << first.reason.toStdString();
    ASSERT_EQ(db.sharedRows(u"evraklar"_s, u"WHERE stokismi = ?"_s, {u"VADE FARKI"_s}).size(), 1);

    SaleHeader header;
    QList<PlanEntry> plan;
    bool found = false;
    ASSERT_EQ(LoadSaleHeader(db.firm(), first.number, &header, &plan, &found), QString());
    ASSERT_TRUE(found);
    EXPECT_EQ(header.date, QDate(2025, 6, 10));
    EXPECT_EQ(header.receipt, u"F7"_s);
    EXPECT_EQ(header.downPayment, m("100"));
    EXPECT_EQ(header.rate, m("10"));
    EXPECT_EQ(header.interest, m("10"));
    EXPECT_EQ(header.cashTotal, m("200"));
    EXPECT_EQ(header.total, m("210"));
    EXPECT_EQ(header.installments, 3);
    EXPECT_EQ(header.interval, 30);
    EXPECT_EQ(header.firstDue, QDate(2025, 7, 10));
    EXPECT_EQ(plan, goldenSale(account).plan);
    ASSERT_EQ(LoadSaleHeader(db.firm(), first.number + 7, &header, &plan, &found), QString());
    EXPECT_FALSE(found);
    EXPECT_TRUE(plan.isEmpty());

    QList<GoodsLine> lines;
    ASSERT_EQ(LoadSaleLines(db.shared(), db.firm(), first.number, u"C1"_s, &lines), QString());
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].stockCode, u"S1"_s);
    EXPECT_EQ(lines[0].quantity, m("2"));
    EXPECT_EQ(lines[0].savedQuantity, m("2"));
    EXPECT_EQ(lines[0].price, m("50"));
    EXPECT_EQ(lines[0].vat, m("20"));
    EXPECT_EQ(lines[0].total, m("120"));
    EXPECT_EQ(lines[0].gross, m("100"));
    EXPECT_EQ(lines[0].vatFlag, u"H"_s);
    EXPECT_EQ(lines[1].stockCode, u"S2"_s);
    EXPECT_EQ(lines[1].total, m("80"));
    EXPECT_EQ(lines[1].vatFlag, u"E"_s);
    EXPECT_EQ(lines[1].loadedPlace, 2);

    QList<GoodsLine> none;
    ASSERT_EQ(LoadSaleLines(db.shared(), db.firm(), first.number, u"C2"_s, &none), QString());
    EXPECT_TRUE(none.isEmpty());
    ASSERT_EQ(LoadSaleLines(db.shared(), db.firm(), first.number + 1, u"C1"_s, &none), QString());
    EXPECT_TRUE(none.isEmpty());

    // The chair goes back whole; what is left is saved again with its plan.
    QList<GoodsLine> returns;
    ASSERT_TRUE(CanReturnLine(lines, 1, true));
    ReturnLine(&lines, &returns, 1);
    InstallmentSale again = goldenSale(account);
    again.correctedSale = first.number;
    again.cashTotal = RecalcSaleTotals(&lines);
    const SaleTotals t = ComputeSaleTotals(again.cashTotal, again.downPayment, again.rate);
    again.interest = t.surcharge;
    again.total = t.total;
    again.financed = t.creditAmount;
    again.plan = ComputeInstallmentPlan(again.firstDue, 30, 3, t.total, again.downPayment);
    again.lines = saleLines(lines);
    again.returned = saleLines(returns);
    EXPECT_EQ(again.cashTotal, m("120"));
    EXPECT_EQ(t.surcharge, m("2"));

    const InstallmentOutcome second = SaveInstallmentSale(again, session);
    ASSERT_TRUE(second.done()) << second.reason.toStdString();
    EXPECT_NE(second.number, first.number);
    const QList<QVariantMap> back = db.sharedRows(u"evraklar"_s, u"WHERE cekno = ?"_s, {u"TK"_s});
    int returned = 0;
    for (const QVariantMap &r : back)
        returned += r[u"belge"_s].toString().startsWith(u"G-TKI-"_s) ? 1 : 0;
    EXPECT_EQ(returned, 1);
    EXPECT_EQ(db.stockValue(u"S2"_s, u"kalan mik"_s), m("10"));
    ASSERT_EQ(LoadSaleLines(db.shared(), db.firm(), second.number, u"C1"_s, &lines), QString());
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].stockCode, u"S1"_s);
}

INSTANTIATE_TEST_SUITE_P(Shared, SaleGoodsDbTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Separate" : "OneDatabase"; });

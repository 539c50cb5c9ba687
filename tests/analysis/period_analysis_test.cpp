// The period analysis over a firm database and its separate shared database: the item lines of
// both variants, the screen's figures in both modes and the printed opening and closing position.

#include "analysis_fixture.h"

using namespace zepo;
using namespace zepo::analysis;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class PeriodAnalysisTest : public ::testing::Test
{
protected:
    PeriodAnalysisTest()
    {
        // A: three layers before the period, 15 sold in it.
        db.card(u"A"_s, u"ÇAY"_s, u"İÇECEK"_s);
        db.bought(u"A"_s, QDate(2025, 5, 1), "10", "10", "1");
        db.bought(u"A"_s, QDate(2025, 5, 2), "10", "20", "2");
        db.bought(u"A"_s, QDate(2025, 5, 3), "10", "30", "3");
        db.sold(u"A"_s, June, "15", "60");
        // B: only bought in the period.
        db.card(u"B"_s, u"ARMUT"_s, u"MEYVE"_s);
        db.bought(u"B"_s, June, "5", "20", "4");
        // C: sold without any purchase; no card.
        db.sold(u"C"_s, June, "2", "50");
        // D: two purchases on one day, the later entry the newer layer.
        db.card(u"D"_s, u"BAL"_s, u"İÇECEK"_s);
        db.bought(u"D"_s, May, "10", "10", "1");
        db.bought(u"D"_s, May, "10", "50", "5");
        db.sold(u"D"_s, June, "10", "30");
        // E: moved only before the period.
        db.card(u"E"_s, u"ZEYTİN"_s, u"MEYVE"_s);
        db.bought(u"E"_s, May, "3", "21", "7");

        db.entry(u"G1"_s, u"GELİR"_s, June, "100");
        db.entry(u"M1"_s, u"YAKIT"_s, June, "40");
        db.entry(u"M2"_s, u"YAKIT"_s, June, "999", u"FTR-000001"_s);
    }
    // A planned collection and a planned income of the payment plan.
    void plan() const
    {
        db.entry(u"0"_s, u"TAHSİLAT"_s, June, "1000");
        db.entry(u"0"_s, u"GELİR"_s, June, "1000");
    }
    // Account, cash, bank, cheque and staff rows, of the head office unless a branch is given.
    void money(const QString &branch = u"MERKEZ"_s) const
    {
        const auto ledger = [&](const QString &account, const QDate &day, const QString &kind,
                                const char *debit, const char *credit, const QString &code,
                                const char *quantity = "0", const QString &rowKind = u"NK"_s) {
            db.write(db.shared(), u"evraklar"_s,
                     {{u"musterikodu"_s, account},
                      {u"tarih"_s, day},
                      {u"islem"_s, kind},
                      {u"borc"_s, test::money(debit)},
                      {u"alacak"_s, test::money(credit)},
                      {u"belge"_s, code},
                      {u"miktar"_s, test::money(quantity)},
                      {u"nevi1"_s, rowKind},
                      {u"b2"_s, branch}});
        };
        ledger(u"M1"_s, June, u"GİREN"_s, "0", "300", u"G-NK-1"_s);
        ledger(u"M1"_s, June, u"GİREN"_s, "0", "50", u"G-NK-2"_s, "0", u"İSK"_s);
        ledger(u"P"_s, June, u"GİREN"_s, "0", "999", u"G-NK-3"_s);
        ledger(u"M2"_s, June, u"ÇIKAN"_s, "200", "0", u"Ç-NK-1"_s);
        ledger(u"M3"_s, June, u"ÇIKAN"_s, "400", "0", u"S-ST-1"_s, "2");
        ledger(u"M1"_s, May, u"ÇIKAN"_s, "500", "200", u"Ç-ST-2"_s, "1");
        ledger(u"M4"_s, May, u"ÇIKAN"_s, "100", "100", u"Ç-ST-3"_s, "1");
        ledger(u"M5"_s, May, u"GİREN"_s, "0", "80", u"G-ST-1"_s, "1");
        for (const auto &[code, b] : {std::pair {u"M1"_s, branch}, {u"M4"_s, branch}, {u"M5"_s, branch}})
            db.write(db.shared(), u"musteri"_s, {{u"musterino"_s, code}, {u"b1"_s, b}});

        const auto cash = [&](const QDate &day, const char *in, const char *out) {
            db.write(db.shared(), u"kasa"_s,
                     {{u"tarih"_s, day},
                      {u"giren"_s, test::money(in)},
                      {u"cikan"_s, test::money(out)},
                      {u"b1"_s, branch}});
        };
        cash(May, "1000", "0");
        cash(June, "0", "300");

        const auto bank = [&](const QString &code, const QDate &day, const char *in, const char *out,
                              const char *charge) {
            db.write(db.shared(), u"bankahareket"_s,
                     {{u"bankakodu"_s, code},
                      {u"tarih"_s, day},
                      {u"yatan"_s, test::money(in)},
                      {u"cekilen"_s, test::money(out)},
                      {u"bakiye"_s, test::money(charge)},
                      {u"b1"_s, branch}});
        };
        bank(u"K1"_s, May, "2000", "0", "0");
        bank(u"K2"_s, May, "0", "500", "0");
        bank(u"K1"_s, June, "0", "0", "10");
        db.write(db.shared(), u"bankatanit"_s, {{u"bankakodu"_s, u"K1"_s}, {u"hesapturu"_s, u"VADESİZ"_s}});
        db.write(db.shared(), u"bankatanit"_s, {{u"bankakodu"_s, u"K2"_s}, {u"hesapturu"_s, u"POS"_s}});

        const auto paper = [&](const QString &kind, const QDate &day, const QDate &left, const char *amount) {
            db.write(db.shared(), u"cekler"_s,
                     {{u"islem"_s, kind},
                      {u"tarih"_s, day},
                      {u"tarih2"_s, left},
                      {u"tutar"_s, test::money(amount)}});
        };
        paper(u"GİREN"_s, May, S, "100");
        paper(u"GİREN"_s, May, QDate(2050, 1, 1), "250");
        paper(u"ÇIKAN"_s, May, QDate(2050, 1, 1), "60");

        db.write(
            db.shared(), u"personelhareket"_s,
            {{u"kod"_s, u"0001"_s}, {u"tarih"_s, June}, {u"borc"_s, test::money("70")}, {u"grup"_s, branch}});
    }
    const StockLine *line(const StockGrossProfitResult &r, const QString &code) const
    {
        for (const StockLine &l : r.lines)
            if (l.code == code)
                return &l;
        return nullptr;
    }

    AnalysisDatabases db;
};

TEST_F(PeriodAnalysisTest, TheMovedItemsAreCostedNewestFirstAndOnlyCostedItemsAddToTheTotal)
{
    const StockGrossProfitResult r = StockGrossProfit(db.firm(), {S, E}, ItemVariant::Moved, {1, {}});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    QStringList codes;
    for (const StockLine &l : r.lines)
        codes << l.code;
    EXPECT_EQ(codes, (QStringList {u"A"_s, u"B"_s, u"C"_s, u"D"_s}));

    const StockLine *a = line(r, u"A"_s);
    EXPECT_EQ(a->name, u"ÇAY"_s);
    EXPECT_EQ(a->group, u"İÇECEK"_s);
    EXPECT_EQ(a->openingQuantity, m("30"));
    EXPECT_EQ(a->openingValue, m("60"));
    EXPECT_EQ(a->closingQuantity, m("15"));
    EXPECT_EQ(a->closingValue, m("40"));
    EXPECT_EQ(a->grossProfit, m("60") - m("1.3333") * m("15"));

    const StockLine *b = line(r, u"B"_s);
    EXPECT_FALSE(b->openingValue.has_value());
    EXPECT_EQ(b->boughtQuantity, m("5"));
    EXPECT_EQ(b->boughtAmount, m("20"));
    EXPECT_EQ(b->soldQuantity, Money());
    EXPECT_EQ(b->soldAmount, Money());
    EXPECT_EQ(b->closingValue, m("20"));
    EXPECT_EQ(b->grossProfit, Money());

    const StockLine *c = line(r, u"C"_s);
    EXPECT_EQ(c->name, u"-"_s);
    EXPECT_EQ(c->group, u"-"_s);
    EXPECT_EQ(c->closingQuantity, m("-2"));
    EXPECT_EQ(c->closingValue, Money());
    EXPECT_EQ(c->grossProfit, m("50"));

    // The later entry of the day stays on hand; the sale is costed at the earlier one.
    const StockLine *d = line(r, u"D"_s);
    EXPECT_EQ(d->closingValue, m("50"));
    EXPECT_EQ(d->grossProfit, m("20"));

    EXPECT_EQ(r.otherIncome, m("100"));
    EXPECT_EQ(r.total, m("100") + a->grossProfit + d->grossProfit);
    EXPECT_EQ(r.periodSales, m("140"));
}

TEST_F(PeriodAnalysisTest, TheAllItemsVariantListsTheCardsByNameWithTheChosenGroup)
{
    const struct
    {
        ItemGrouping grouping;
        QStringList names, groups;
    } cases[] {
        {{0, u"MEYVE"_s}, {u"ARMUT"_s, u"BAL"_s, u"ÇAY"_s, u"ZEYTİN"_s}, {u"-"_s, u"-"_s, u"-"_s, u"-"_s}},
        {{1, u"MEYVE"_s}, {u"ARMUT"_s, u"ZEYTİN"_s}, {u"MEYVE"_s, u"MEYVE"_s}},
        {{1, {}},
         {u"ARMUT"_s, u"BAL"_s, u"ÇAY"_s, u"ZEYTİN"_s},
         {u"MEYVE"_s, u"İÇECEK"_s, u"İÇECEK"_s, u"MEYVE"_s}},
        {{2, u"G2-BAL"_s}, {u"BAL"_s}, {u"G2-BAL"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.grouping.value.toStdString());
        const StockGrossProfitResult r = StockGrossProfit(db.firm(), {S, E}, ItemVariant::All, c.grouping);
        ASSERT_TRUE(r.error.isEmpty());
        QStringList names, groups;
        for (const StockLine &l : r.lines)
            names << l.name, groups << l.group;
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(groups, c.groups);
    }
    // An item not moved in the period is still valued.
    const StockGrossProfitResult all = StockGrossProfit(db.firm(), {S, E}, ItemVariant::All, {});
    const StockLine *e = line(all, u"E"_s);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->openingValue, m("21"));
    EXPECT_EQ(e->closingValue, m("21"));
    EXPECT_EQ(e->grossProfit, Money());
}

TEST_F(PeriodAnalysisTest, TheFiguresAndTheirDifference)
{
    money();
    plan();
    const PeriodAnalysis r = PeriodFigures(db.work(), {S, E}, ItemVariant::Moved, {});
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    const PeriodBoxes &b = r.boxes;
    EXPECT_EQ(b.otherIncome, m("100"));
    EXPECT_EQ(b.income, m("100"));
    EXPECT_EQ(b.collections, m("300"));
    EXPECT_EQ(b.payments, m("200"));
    EXPECT_EQ(b.creditSales, m("400"));
    EXPECT_EQ(b.sales, m("140"));
    EXPECT_EQ(b.openingCash, m("1000"));
    EXPECT_EQ(b.closingCash, m("700"));
    // The account at -500 lowers the net.
    EXPECT_EQ(b.openingBank, m("1500"));
    EXPECT_EQ(b.closingBank, m("1490"));
    // A paper that left on the first day was still held at its start.
    EXPECT_EQ(b.openingCheques, m("410"));
    EXPECT_EQ(b.closingCheques, m("310"));
    EXPECT_EQ(b.expenses, m("120")); // 40 of entries, 70 of staff, 10 of bank charges
    EXPECT_EQ(b.difference,
              m("140") + m("300") + m("100") + m("1000") + m("1500") + m("410") - m("200") - m("700")
                  - m("1490") - m("120") - m("400") - m("310"));
}

TEST_F(PeriodAnalysisTest, APlannedEntryChangesNoFigure)
{
    money();
    const PeriodAnalysis before = PeriodFigures(db.work(), {S, E}, ItemVariant::Moved, {});
    plan();
    const PeriodAnalysis after = PeriodFigures(db.work(), {S, E}, ItemVariant::Moved, {});
    EXPECT_EQ(after.boxes.expenses, before.boxes.expenses);
    EXPECT_EQ(after.boxes.income, before.boxes.income);
    EXPECT_EQ(after.boxes.incomeAndProfit, before.boxes.incomeAndProfit);
    EXPECT_EQ(after.boxes.difference, before.boxes.difference);
}

TEST_F(PeriodAnalysisTest, AStartAfterTheEndSumsNothingWithinButTheBoundsAsUsual)
{
    money();
    const PeriodAnalysis r = PeriodFigures(db.work(), {E, S}, ItemVariant::Moved, {});
    ASSERT_TRUE(r.error.isEmpty());
    const PeriodBoxes &b = r.boxes;
    for (Money within : {b.collections, b.payments, b.creditSales, b.sales, b.income, b.expenses})
        EXPECT_EQ(within, Money());
    EXPECT_TRUE(r.stock.lines.isEmpty());
    EXPECT_EQ(b.openingCash, m("700")); // before 30 June
    EXPECT_EQ(b.closingCash, m("1000")); // up to 1 June
}

TEST_F(PeriodAnalysisTest, TheHeadOfficeFiltersTheScreenButNotThePositions)
{
    money(u"MERKEZ"_s);
    db.write(db.shared(), u"kasa"_s,
             {{u"tarih"_s, May}, {u"giren"_s, test::money("500")}, {u"b1"_s, u"ŞUBE"_s}});
    db.write(db.firm(), u"satdetay"_s,
             {{u"tarih"_s, June}, {u"mkod"_s, u"V"_s}, {u"tutar"_s, test::money("90")}});
    const PeriodAnalysis r = PeriodFigures(db.work(u"MERKEZ"_s), {S, E}, ItemVariant::Moved, {});
    ASSERT_TRUE(r.error.isEmpty());
    EXPECT_EQ(r.boxes.openingCash, m("1000"));
    EXPECT_EQ(r.boxes.openingBank, Money());
    EXPECT_EQ(r.boxes.closingBank, m("90")); // the credit takings, no withdrawal of the branch

    const Position<OpeningFigures> open = OpeningPosition(db.work(u"MERKEZ"_s), S, m("12.5"));
    ASSERT_TRUE(open.error.isEmpty());
    EXPECT_EQ(open.figures.og, m("1500"));

    // A branch of its own sees only its rows in both.
    const PeriodAnalysis branch = PeriodFigures(db.work(u"ŞUBE"_s), {S, E}, ItemVariant::Moved, {});
    EXPECT_EQ(branch.boxes.openingCash, m("500"));
    EXPECT_EQ(OpeningPosition(db.work(u"ŞUBE"_s), S, {}).figures.og, m("500"));
}

TEST_F(PeriodAnalysisTest, TheOpeningAndClosingPosition)
{
    money();
    db.card(u"F"_s, u"UN"_s);
    db.bought(u"F"_s, May, "5", "0", "0"); // on hand without a priced purchase
    const Position<OpeningFigures> open = OpeningPosition(db.work(), S, m("12.5"));
    ASSERT_TRUE(open.error.isEmpty()) << open.error.toStdString();
    const OpeningFigures &o = open.figures;
    EXPECT_EQ(o.miktar, m("12.5"));
    EXPECT_EQ(o.fiyat, m("300")); // M1; M4 is even
    EXPECT_EQ(o.tutar, m("80")); // M5
    EXPECT_EQ(o.og, m("1000"));
    EXPECT_EQ(o.bc, m("2000")); // the overdrawn account is left out
    EXPECT_EQ(o.tcek, m("250")); // the paper that left on the first day is not
    EXPECT_EQ(o.org, m("60"));
    EXPECT_EQ(o.kogereken, m("12.5") + m("300") + m("1000") + m("2000") + m("250") - m("80") - m("60"));

    const Position<ClosingFigures> close = ClosingPosition(db.work(), E);
    ASSERT_TRUE(close.error.isEmpty()) << close.error.toStdString();
    const ClosingFigures &c = close.figures;
    // A 15 at 3, B 5 at 4, D 10 at 5, E 3 at 7; C is short and F has no price.
    EXPECT_EQ(c.oc, m("45") + m("20") + m("50") + m("21"));
    EXPECT_EQ(c.mas, m("400") + m("200")); // M3, M2
    EXPECT_EQ(c.pc, m("80") + m("999") + m("50")); // M5, P, M1 after its collection
    EXPECT_EQ(c.by, m("700"));
    EXPECT_EQ(c.orc, m("1990"));
    EXPECT_EQ(c.fark, m("-500")); // the POS account, overdrawn
    EXPECT_EQ(c.topg, m("250"));
    EXPECT_EQ(c.topc, m("60"));
    EXPECT_EQ(c.kodenen, c.oc + c.mas + c.by + c.orc + c.topg - c.pc - c.topc);
}

} // namespace

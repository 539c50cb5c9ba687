// The gross profit of the stock cards at their average purchase cost.
#include "stock/stock_profit.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

TEST(StockProfitTest, ProfitAtTheAverageCost)
{
    struct Case
    {
        const char *inQ, *inV, *outQ, *outV, *profit;
    };
    for (const Case &c : {Case {"10", "1000", "4", "600", "200"}, Case {"0", "0", "2", "50", "50"},
                          Case {"0", "80", "1", "100", "20"}, Case {"3", "10", "1", "5", "1.6667"},
                          Case {"3", "10", "2", "5", "-1.6667"},
                          Case {"900000000", "900000000000", "900000000", "900000000000", "0"}}) {
        SCOPED_TRACE(c.profit);
        EXPECT_EQ(grossProfit(money(c.inQ), money(c.inV), money(c.outQ), money(c.outV)), money(c.profit));
    }
}

class StockProfitCardsTest : public ::testing::TestWithParam<bool>
{
protected:
    StockDatabases db {GetParam()};
};

TEST_P(StockProfitCardsTest, TheTotalSumsTheRoundedProfitsAndALossLowersIt)
{
    EXPECT_EQ(ComputeStockProfit(db.firm()).total, Money());
    db.card(u"A"_s, u"ELMA"_s,
            {{u"toplam giran mik"_s, amountOf("10")},
             {u"toplam giren tut"_s, amountOf("1000")},
             {u"toplam cikan mik"_s, amountOf("4")},
             {u"toplam cikan tut"_s, amountOf("600")},
             {u"kalan mik"_s, amountOf("6")}});
    db.card(u"B"_s, u"ARMUT"_s,
            {{u"toplam cikan mik"_s, amountOf("2")}, {u"toplam cikan tut"_s, amountOf("50")}});
    db.card(u"C"_s, u"AYVA"_s,
            {{u"toplam giran mik"_s, amountOf("3")},
             {u"toplam giren tut"_s, amountOf("10")},
             {u"toplam cikan mik"_s, amountOf("2")},
             {u"toplam cikan tut"_s, amountOf("5")}});
    const StockProfit p = ComputeStockProfit(db.firm());
    ASSERT_EQ(p.rows.size(), 3);
    EXPECT_EQ(p.rows[0].code, u"A"_s);
    EXPECT_EQ(p.rows[0].left, money("6"));
    EXPECT_EQ(p.rows[2].profit, money("-1.6667"));
    EXPECT_EQ(p.total, money("248.3333"));
}

INSTANTIATE_TEST_SUITE_P(Counters, StockProfitCardsTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

} // namespace

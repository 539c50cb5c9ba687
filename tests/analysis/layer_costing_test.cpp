// The newest-first walk over an item's purchase layers: what is on hand, what the sales cost.

#include "analysis/layer_costing.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zepo;
using namespace zepo::analysis;

namespace {

Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

Layer layer(const char *quantity, const char *amount, const char *price)
{
    return {m(quantity), m(amount), m(price)};
}

// Three layers of 10, bought at 1.00, 2.00 and 3.00, newest first.
const std::vector<Layer> three {layer("10", "30", "3"), layer("10", "20", "2"), layer("10", "10", "1")};

struct WalkCase
{
    const char *what;
    std::vector<Layer> layers;
    const char *onHand, *sold;
    const char *closingQuantity, *closingValue, *costQuantity, *costValue, *unitCost;
};

TEST(LayerCostingTest, CoversTheStockOnHandWithTheNewestLayersAndCostsTheSalesWithTheNextOlder)
{
    const std::vector<WalkCase> cases {
        {"the middle layer straddles: 5 on hand, 5 to the cost", three, "15", "15", "15", "40", "15", "20",
         "1.3333"},
        {"the straddling layer's rest covers the whole sale",
         {layer("10", "20", "2"), layer("10", "10", "1")},
         "4",
         "3",
         "4",
         "8",
         "3",
         "6",
         "2"},
        {"a layer taken whole on hand counts its amount",
         {layer("5", "12", "2"), layer("10", "10", "1")},
         "8",
         "4",
         "8",
         "15",
         "4",
         "4",
         "1"},
        {"a layer taken whole by the cost counts its amount",
         {layer("2", "2", "1"), layer("3", "10", "3"), layer("10", "10", "1")},
         "2",
         "6",
         "2",
         "2",
         "6",
         "13",
         "2.1667"},
        {"nothing on hand: every layer goes to the cost", three, "-5", "15", "0", "0", "15", "40", "2.6667"},
        {"no layer at all", {}, "-15", "15", "0", "0", "0", "0", "0"},
        {"a layer equal to the stock on hand is wholly on hand", three, "10", "5", "10", "30", "5", "10",
         "2"},
        {"layers short of the sale cost it at their average",
         {layer("10", "30", "3"), layer("10", "20", "2")},
         "5",
         "30",
         "5",
         "15",
         "15",
         "35",
         "2.3333"},
        {"layers short of the stock on hand leave nothing to the cost",
         {layer("10", "30", "3")},
         "30",
         "5",
         "10",
         "30",
         "0",
         "0",
         "0"},
        {"nothing sold", {layer("5", "20", "4")}, "5", "0", "5", "20", "0", "0", "0"},
    };
    for (const WalkCase &c : cases) {
        SCOPED_TRACE(c.what);
        const LayerCost cost = LayerCosting(c.layers, m(c.onHand), m(c.sold));
        EXPECT_EQ(cost.closingQuantity, m(c.closingQuantity));
        EXPECT_EQ(cost.closingValue, m(c.closingValue));
        EXPECT_EQ(cost.costQuantity, m(c.costQuantity));
        EXPECT_EQ(cost.costValue, m(c.costValue));
        EXPECT_EQ(cost.unitCost(), m(c.unitCost));
    }
}

TEST(LayerCostingTest, ValuesTheOpeningStockAtTheNewestLayersOrTheirAverage)
{
    const struct
    {
        const char *what;
        std::vector<Layer> layers;
        const char *target, *unit;
    } cases[] {
        {"all three layers", three, "30", "2"},
        {"part of the newest", three, "5", "3"},
        {"the newest whole and part of the next", three, "15", "2.6667"},
        {"more than the layers hold: their average", three, "30.01", "2"},
        {"a whole layer at its amount", {layer("5", "12", "2"), layer("10", "10", "1")}, "8", "1.875"},
        {"no layer", {}, "10", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(OpeningUnitCost(c.layers, m(c.target)), m(c.unit));
    }
}

} // namespace

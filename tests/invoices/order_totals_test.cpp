// An order's header totals from its lines.
#include "invoices/order_totals.h"

#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using namespace invoices;

Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

TEST(OrderTotalsTest, TotalsTakeVatOutOfIncludedPricesAndTheDiscountOffTheNet)
{
    const struct
    {
        const char *what;
        QList<OrderLineFigures> lines;
        OrderTotals expected;
    } cases[] = {
        {"VAT included",
         {{m("1"), m("118"), m("0"), m("18"), true}},
         {m("100"), m("0"), m("100"), m("18"), m("118")}},
        {"VAT excluded with a discount",
         {{m("2"), m("50"), m("10"), m("20"), false}},
         {m("100"), m("10"), m("90"), m("18"), m("108")}},
        {"included with a discount, and an excluded line",
         {{m("1"), m("120"), m("10"), m("20"), true}, {m("3"), m("10"), m("0"), m("0"), false}},
         {m("130"), m("10"), m("120"), m("18"), m("138")}},
        {"no lines", {}, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ComputeOrderTotals(c.lines), c.expected) << c.what;
}

} // namespace
} // namespace zepo::test

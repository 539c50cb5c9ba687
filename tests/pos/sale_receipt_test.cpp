// The receipt in memory: line recalculation, the totals of VAT-inclusive prices, the receipt
// discount over every item line, and which lines can be changed or deleted.
#include "pos/sale_receipt.h"
#include "pos/till_rules.h"
#include "pos_fixture.h"

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace zepo::pos {
// Found by gtest next to the type.
static void PrintTo(const ReceiptTotals &t, std::ostream *os)
{
    for (Money v : {t.net, t.discount, t.subtotal, t.vat, t.grandTotal})
        *os << v.toPlainString().toStdString() << " ";
}
} // namespace zepo::pos

namespace {

SaleItem item(const QString &code, const char *quantity, const char *price, const char *vat)
{
    SaleItem i;
    i.stockCode = code;
    i.name = code;
    i.quantity = m(quantity);
    i.price = m(price);
    i.vatRate = m(vat);
    return i;
}

ReceiptTotals totals(const char *net, const char *discount, const char *subtotal, const char *vat,
                     const char *grand)
{
    return {m(net), m(discount), m(subtotal), m(vat), m(grand)};
}

TEST(SaleReceipt, TotalsTakeTheNetOutOfEachLine)
{
    const struct
    {
        const char *what;
        QList<SaleItem> items;
        ReceiptTotals expected;
    } cases[] = {
        {"only the empty row", {}, totals("0", "0", "0", "0", "0")},
        {"2 x 59.00 at VAT 18", {item(u"A"_s, "2", "59", "18")}, totals("100", "0", "100", "18", "118")},
        // Each net is 0.847457...: three of them are 2.5424 rounded once, not 3 x 0.8475.
        {"nets summed before rounding",
         {item(u"A"_s, "1", "1", "18"), item(u"B"_s, "1", "1", "18"), item(u"C"_s, "1", "1", "18")},
         totals("2.5424", "-0.0001", "2.5425", "0.4578", "3.0003")},
        {"a VAT rate is taken as a whole number",
         {item(u"A"_s, "1", "108", "8.9")},
         totals("100", "0", "100", "8", "108")},
        // 99,999,999 x 99,999,999 cannot be an amount: the line stays without its quantity.
        {"an overflowing line counts nothing",
         {item(u"A"_s, "99999999", "99999999", "18"), item(u"B"_s, "1", "118", "18")},
         totals("100", "0", "100", "18", "118")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        SaleReceipt receipt;
        for (const SaleItem &i : c.items)
            receipt.AddScannedItem(i, {});
        EXPECT_EQ(receipt.Totals(), c.expected);
    }
}

TEST(SaleReceipt, TheDiscountReachesEveryItemLineAndLowersTheGrandTotalByItsAmount)
{
    SaleReceipt receipt;
    receipt.AddScannedItem(item(u"A"_s, "2", "59", "18"), {});
    EXPECT_FALSE(receipt.ApplyReceiptDiscount(m("11.80"), false)) << "without the right";
    EXPECT_EQ(receipt.ApplyReceiptDiscount(m("11.80"), true), m("10"));
    EXPECT_EQ(receipt.Totals(), totals("100", "10", "90", "16.20", "106.20"));

    // Two lines: both keep the rate, and the grand total falls by the amount up to rounding.
    SaleReceipt two;
    two.AddScannedItem(item(u"A"_s, "2", "59", "18"), {});
    two.AddScannedItem(item(u"B"_s, "1", "10.80", "8"), {});
    ASSERT_EQ(two.Totals().grandTotal, m("128.80"));
    EXPECT_EQ(two.ApplyReceiptDiscount(m("12.88"), true), m("10"));
    EXPECT_EQ(two.line(0).discountRate, m("10"));
    EXPECT_EQ(two.line(1).discountRate, m("10"));
    EXPECT_EQ(two.Totals().grandTotal, m("115.92"));
    EXPECT_EQ(two.line(0).amount, m("118")) << "the amount stays quantity x price";

    // Deleting a line leaves the others' discount; typing over a line recomputes it without.
    two.RemoveSaleGridLine(0);
    EXPECT_EQ(two.line(0).discountRate, m("10"));
    EXPECT_EQ(two.Totals(), totals("10", "1", "9", "0.72", "9.72"));
    two.setValue(0, LineField::Quantity, m("2"));
    EXPECT_EQ(two.Totals(), totals("20", "0", "20", "1.60", "21.60"));
}

TEST(SaleReceipt, ADiscountFromTheGrandTotalUpOrOnAnEmptyReceiptIsRefused)
{
    SaleReceipt empty;
    EXPECT_FALSE(canOpenReceiptDiscount(true, empty.Totals()));
    EXPECT_FALSE(empty.ApplyReceiptDiscount(Money(), true));

    SaleReceipt receipt;
    receipt.AddScannedItem(item(u"A"_s, "2", "59", "18"), {});
    EXPECT_TRUE(canOpenReceiptDiscount(true, receipt.Totals()));
    EXPECT_FALSE(canOpenReceiptDiscount(false, receipt.Totals()));
    for (const char *amount : {"118", "200", "-1"})
        EXPECT_FALSE(receipt.ApplyReceiptDiscount(m(amount), true)) << amount;
    EXPECT_EQ(receipt.line(0).discountRate, Money());
    EXPECT_EQ(receipt.Totals().grandTotal, m("118"));
}

TEST(SaleReceipt, TheEmptyLastRowStaysAndTakesNothing)
{
    SaleReceipt receipt;
    receipt.AddScannedItem(item(u"A"_s, "1", "10", "18"), {});
    EXPECT_FALSE(receipt.RemoveSaleGridLine(receipt.lastRow()));
    EXPECT_FALSE(receipt.setValue(receipt.lastRow(), LineField::Quantity, m("5")));
    EXPECT_TRUE(receipt.RemoveSaleGridLine(0));
    EXPECT_EQ(receipt.rowCount(), 1);
    EXPECT_TRUE(receipt.line(0).isEmpty());
    EXPECT_EQ(receipt.Totals(), totals("0", "0", "0", "0", "0"));
}

TEST(TillRules, StrictModeNeedsTheDeleteRightToDeleteOrClose)
{
    SaleReceipt empty;
    SaleReceipt open;
    open.AddScannedItem(item(u"A"_s, "1", "10", "18"), {});
    const struct
    {
        const char *what;
        TillRights rights;
        bool remove;
        CloseStep close;
    } cases[] = {
        {"strict, no right", {false, false, true, false}, false, CloseStep::Refuse},
        {"strict, with the right", {false, true, true, false}, true, CloseStep::Ask},
        {"not strict", {false, false, false, false}, true, CloseStep::Ask},
        {"firm locked", {true, true, false, false}, false, CloseStep::Ask},
        {"point of sale", {false, true, false, true}, true, CloseStep::Stay},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(mayRemoveLine(c.rights, open), c.remove);
        EXPECT_FALSE(mayRemoveLine(c.rights, empty));
        EXPECT_EQ(closeStep(c.rights, open), c.close);
    }
    EXPECT_EQ(closeStep({false, false, true, false}, empty), CloseStep::Close);
    EXPECT_TRUE(mayEdit({}, LineField::Quantity));
    EXPECT_FALSE(mayEdit({}, LineField::Price));
}

} // namespace

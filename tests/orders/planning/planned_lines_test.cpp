#include "orders/planning/planned_lines.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::orders {
namespace {

Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

PlannedReceipt receipt(const QString &code, const QString &name, const char *quantity, const char *price,
                       const char *amount)
{
    PlannedReceipt r;
    r.date = QDate(2026, 3, 2);
    r.stockCode = code;
    r.itemName = name;
    r.quantity = m(quantity);
    r.price = m(price);
    r.amount = m(amount);
    return r;
}

QStringList shown(const PlannedTotals &t)
{
    return {t.total.format(2), t.discount.format(2), t.subtotal.format(2), t.vat.format(2),
            t.grandTotal.format(2)};
}

TEST(PlannedLines, ReceiptsGatherIntoNetLinesWithTheAccountsDiscountAndTheFiveTotals)
{
    const PlannedReceipt diesel = receipt(u"M1"_s, u"MOTORİN"_s, "50", "48", "2400");
    struct Case
    {
        const char *name;
        QList<PlannedReceipt> receipts;
        bool byPrice;
        QList<AccountDiscountLine> discounts;
        QList<PlannedLine> lines;
        QStringList totals;
    };
    const QList<Case> cases {
        {"no discount",
         {diesel},
         false,
         {},
         {{1, u"MOTORİN"_s, m("50"), m("40"), {}, m("2000"), u"M1"_s}},
         {u"2,000.00"_s, u"0.00"_s, u"2,000.00"_s, u"400.00"_s, u"2,400.00"_s}},
        {"ten percent",
         {diesel},
         false,
         {{u"MOTORİN"_s, m("10"), {}}},
         {{1, u"MOTORİN"_s, m("50"), m("40"), m("10"), m("2000"), u"M1"_s}},
         {u"2,000.00"_s, u"200.00"_s, u"1,800.00"_s, u"360.00"_s, u"2,160.00"_s}},
        {"lira per litre wins over the rate, the first row counts",
         {diesel},
         false,
         {{u"MOTORİN"_s, m("10"), m("1.20")}, {u"MOTORİN"_s, m("50"), {}}},
         {{1, u"MOTORİN"_s, m("50"), m("40"), m("2.5"), m("2000"), u"M1"_s}},
         {u"2,000.00"_s, u"50.00"_s, u"1,950.00"_s, u"390.00"_s, u"2,340.00"_s}},
        {"a name written differently gets no discount",
         {diesel},
         false,
         {{u"MOTORIN"_s, m("10"), {}}},
         {{1, u"MOTORİN"_s, m("50"), m("40"), {}, m("2000"), u"M1"_s}},
         {u"2,000.00"_s, u"0.00"_s, u"2,000.00"_s, u"400.00"_s, u"2,400.00"_s}},
        {"two prices, one line",
         {receipt(u"M1"_s, u"MOTORİN"_s, "10", "41.20", "412"),
          receipt(u"B1"_s, u"BENZİN"_s, "1", "60", "60"),
          receipt(u"M1"_s, u"MOTORİN"_s, "10", "41.30", "413")},
         false,
         {},
         {{2, u"MOTORİN"_s, m("20"), m("34.375"), {}, m("687.50"), u"M1"_s},
          {1, u"BENZİN"_s, m("1"), m("50"), {}, m("50"), u"B1"_s}},
         {u"737.50"_s, u"0.00"_s, u"737.50"_s, u"147.50"_s, u"885.00"_s}},
        {"two prices, two lines",
         {receipt(u"M1"_s, u"MOTORİN"_s, "10", "41.20", "412"),
          receipt(u"M1"_s, u"MOTORİN"_s, "10", "41.30", "413")},
         true,
         {},
         {{1, u"MOTORİN"_s, m("10"), m("34.3333"), {}, m("343.33"), u"M1"_s},
          {1, u"MOTORİN"_s, m("10"), m("34.4167"), {}, m("344.17"), u"M1"_s}},
         {u"687.50"_s, u"0.00"_s, u"687.50"_s, u"137.50"_s, u"825.00"_s}},
        {"no quantity, no price",
         {receipt(u"M1"_s, u"MOTORİN"_s, "0", "48", "120")},
         false,
         {},
         {{1, u"MOTORİN"_s, {}, {}, {}, m("100"), u"M1"_s}},
         {u"100.00"_s, u"0.00"_s, u"100.00"_s, u"20.00"_s, u"120.00"_s}},
        {"empty", {}, false, {}, {}, {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}},
    };
    for (const Case &c : cases) {
        const PlannedInvoiceLines built = RebuildInvoiceLines(c.receipts, c.byPrice, c.discounts, 2);
        EXPECT_EQ(built.lines, c.lines) << c.name;
        EXPECT_EQ(shown(built.totals), c.totals) << c.name;
    }
}

TEST(PlannedLines, TheGrandTotalInWordsIsCutToKurus)
{
    const QList<std::pair<const char *, QString>> cases {
        {"0.50", u"SIFIR TL ELLİ KR"_s},
        {"12.05", u"ONİKİ TL BEŞ KR"_s},
        {"100.999", u"YÜZ TL DOKSANDOKUZ KR"_s},
        {"1000", u"BİN  TL"_s},
        {"1234.56", u"BİN İKİYÜZOTUZDÖRT TL ELLİALTI KR"_s},
        {"2500000", u"İKİMİLYON BEŞYÜZBİN  TL"_s},
        {"60", u"ALTMIŞ TL"_s},
    };
    for (const auto &[amount, words] : cases)
        EXPECT_EQ(cevir(m(amount)), words) << amount;
}

} // namespace
} // namespace zepo::orders

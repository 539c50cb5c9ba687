// The totals of a document's lines, exact to the ten-thousandth, with prices with or without
// VAT; and one line's amount and the price worked back from a typed amount.
#include "core/document_lines.h"

#include <gtest/gtest.h>

using namespace zepo;

namespace {

Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

DocumentLine line(const char *quantity, const char *price, const char *discount, const char *vat)
{
    return {m(quantity), m(price), m(discount), m(vat)};
}

struct TotalsCase
{
    const char *name;
    QList<DocumentLine> lines;
    VatMode mode;
    const char *goods, *discounts, *net, *vat, *general;
    QList<VatAtRate> byRate;
};

} // namespace

TEST(DocumentTotalsTest, TotalsOfTheLines)
{
    const TotalsCase cases[] = {
        {"none", {}, VatMode::Excluded, "0", "0", "0", "0", "0", {}},
        {"2 x 50, 10 % off, 20 % VAT on top",
         {line("2", "50", "10", "20")},
         VatMode::Excluded,
         "100",
         "10",
         "90",
         "18",
         "108",
         {{m("20"), m("90"), m("18"), 1}}},
        {"2 x 60 with the VAT in it comes to the same",
         {line("2", "60", "10", "20")},
         VatMode::Included,
         "100",
         "10",
         "90",
         "18",
         "108",
         {{m("20"), m("90"), m("18"), 1}}},
        {"two rates, one of them on two lines",
         {line("1", "100", "0", "18"), line("3", "10", "0", "8"), line("2", "5.5", "50", "18")},
         VatMode::Excluded,
         "141",
         "5.5",
         "135.5",
         "21.39",
         "156.89",
         {{m("8"), m("30"), m("2.4"), 1}, {m("18"), m("105.5"), m("18.99"), 2}}},
        // 100 / 1.18 is rounded to four places before the VAT is taken of it.
        {"the VAT taken out of a price that holds it",
         {line("1", "100", "0", "18")},
         VatMode::Included,
         "84.7458",
         "0",
         "84.7458",
         "15.2542",
         "100",
         {{m("18"), m("84.7458"), m("15.2542"), 1}}},
        {"tenths added a thousand times stay exact",
         QList<DocumentLine>(1000, line("1", "0.1", "0", "0")),
         VatMode::Excluded,
         "100",
         "0",
         "100",
         "0",
         "100",
         {{m("0"), m("100"), m("0"), 1000}}},
    };
    for (const TotalsCase &c : cases) {
        const DocumentTotals t = DocumentTotals::of(c.lines, c.mode);
        EXPECT_EQ(t.goods, m(c.goods)) << c.name;
        EXPECT_EQ(t.discounts, m(c.discounts)) << c.name;
        EXPECT_EQ(t.net, m(c.net)) << c.name;
        EXPECT_EQ(t.vat, m(c.vat)) << c.name;
        EXPECT_EQ(t.general, m(c.general)) << c.name;
        EXPECT_EQ(t.vatByRate, c.byRate) << c.name;
        EXPECT_EQ(t.lines, c.lines.size()) << c.name;
        // A line taken out leaves what the other lines alone give.
        if (!c.lines.isEmpty()) {
            DocumentTotals less = t;
            less.remove(c.lines.last(), c.mode);
            EXPECT_EQ(less, DocumentTotals::of(c.lines.first(c.lines.size() - 1), c.mode)) << c.name;
        }
    }
}

TEST(DocumentTotalsTest, ALinesAmountAndThePriceWorkedBackFromIt)
{
    struct Case
    {
        DocumentLine line;
        LineAmountIs kind;
        const char *amount; // of the line as it is
        const char *typed; // an amount typed over it
        std::optional<Money> price; // the price that gives it
    };
    const Case cases[] = {
        {line("2", "50", "10", "18"), LineAmountIs::Payable, "106.2", "118", m("55.5556")},
        {line("2", "50", "0", "18"), LineAmountIs::Payable, "118", "236", m("100")},
        {line("2", "50", "10", "18"), LineAmountIs::Gross, "100", "90", m("45")},
        {line("3", "0.3333", "0", "0"), LineAmountIs::Gross, "0.9999", "1", m("0.3333")},
        // Nothing to divide by: no price.
        {line("0", "50", "0", "18"), LineAmountIs::Gross, "0", "10", std::nullopt},
        {line("0", "50", "0", "18"), LineAmountIs::Payable, "0", "10", std::nullopt},
        {line("1", "50", "100", "18"), LineAmountIs::Payable, "0", "10", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.line.amount(c.kind), m(c.amount)) << c.amount << " " << c.typed;
        EXPECT_EQ(c.line.priceFor(m(c.typed), c.kind), c.price) << c.amount << " " << c.typed;
    }
}

// The invoice grid's sums and words worked out from its lines: totals with discounts, VAT modes,
// withholding and ÖTV; the grand total in words; the two discount tools; typing into cells; the
// line operations and the lines built from fuel slips.
#include "invoices/invoice_totals.h"
#include "typed_amounts.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::invoices::line_col;
using zepo::test::TypedAmountCase;
using zepo::test::typedAmountCases;
using namespace Qt::StringLiterals;

namespace {

Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

struct LineSpec
{
    const char *quantity, *price, *discount, *vat;
    QString ratio;
};

// A line as typed: raw numbers and the shown quantity.
int addTyped(InvoiceLines &lines, const LineSpec &l)
{
    const int row = lines.addLine(LineKind::Stock);
    lines.setText(row, Code, u"S1"_s);
    lines.setText(row, Quantity, m(l.quantity).format(2));
    lines.setText(row, RawQuantity, QString::fromLatin1(l.quantity));
    lines.setText(row, RawPrice, QString::fromLatin1(l.price));
    lines.setText(row, RawDiscount, QString::fromLatin1(l.discount));
    lines.setText(row, RawVat, QString::fromLatin1(l.vat));
    lines.setText(row, Vat, QString::fromLatin1(l.vat));
    lines.setText(row, WithholdingRatio, l.ratio);
    return row;
}

} // namespace

TEST(InvoiceTotals, DiscountsVatModesWithholdingAndSpecialTax)
{
    struct Case
    {
        const char *name;
        LineSpec line;
        VatMode mode;
        const char *specialTax;
        const char *total, *discount, *subtotal, *vat, *withheld, *grand;
        QString withheldCell, lineTotal, label;
    };
    const Case cases[] = {
        {"excluded",
         {"2", "50", "10", "20", {}},
         VatMode::Excluded,
         "0",
         "100",
         "10",
         "90",
         "18",
         "0",
         "108",
         {},
         u"108."_s,
         {}},
        {"included",
         {"2", "60", "10", "20", {}},
         VatMode::Included,
         "0",
         "100",
         "10",
         "90",
         "18",
         "0",
         "108",
         {},
         u"108."_s,
         {}},
        {"half withheld",
         {"2", "50", "10", "20", u"0.5"_s},
         VatMode::Excluded,
         "0",
         "100",
         "10",
         "90",
         "18",
         "9",
         "99",
         u"9.00"_s,
         u"99."_s,
         u"Tevkifat Dahil Toplam 108.00"_s},
        // ".5" is too short a ratio on prices without VAT, long enough on prices with it.
        {"short ratio excluded",
         {"2", "50", "10", "20", u".5"_s},
         VatMode::Excluded,
         "0",
         "100",
         "10",
         "90",
         "18",
         "0",
         "108",
         {},
         u"108."_s,
         {}},
        {"short ratio included",
         {"2", "60", "10", "20", u".5"_s},
         VatMode::Included,
         "0",
         "100",
         "10",
         "90",
         "18",
         "9",
         "99",
         u"9.00"_s,
         u"99."_s,
         u"Tevkifat Dahil Toplam 108.00"_s},
        // The ÖTV is charged with its VAT: the grand total holds what the account is charged.
        {"special tax",
         {"2", "50", "10", "20", {}},
         VatMode::Excluded,
         "5",
         "100",
         "10",
         "95",
         "18",
         "0",
         "114",
         {},
         u"108."_s,
         {}},
        {"nothing typed",
         {"0", "0", "0", "0", {}},
         VatMode::Excluded,
         "0",
         "0",
         "0",
         "0",
         "0",
         "0",
         "0",
         {},
         u"."_s,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceLines lines;
        const int row = addTyped(lines, c.line);
        const InvoiceTotals t = ComputeInvoiceTotals(lines, {c.mode, m(c.specialTax), row, Quantity, 2, 2});
        EXPECT_FALSE(t.quantityFault);
        EXPECT_EQ(t.total, m(c.total));
        EXPECT_EQ(t.discount, m(c.discount));
        EXPECT_EQ(t.subtotal, m(c.subtotal));
        EXPECT_EQ(t.vat, m(c.vat));
        EXPECT_EQ(t.withheld, m(c.withheld));
        EXPECT_EQ(t.grandTotal, m(c.grand));
        EXPECT_EQ(lines.text(row, WithholdingAmount), c.withheldCell);
        EXPECT_EQ(lines.text(row, LineTotal), c.lineTotal);
        EXPECT_EQ(t.withheldLabel, c.label);
        EXPECT_EQ(t.lineCount, 1);
    }
}

TEST(InvoiceTotals, TheCurrentLineWorksItsAmountOrItsPriceOut)
{
    InvoiceLines lines;
    const int row = addTyped(lines, {"3", "12.5", "0", "0", {}});
    ComputeInvoiceTotals(lines, {VatMode::Excluded, {}, row, Quantity, 2, 2});
    EXPECT_EQ(lines.text(row, RawAmount), u"37.5"_s);
    EXPECT_EQ(lines.text(row, Amount), u"37.5000"_s);

    // An amount typed over it works the price back.
    lines.setText(row, RawAmount, u"100"_s);
    const InvoiceTotals t = ComputeInvoiceTotals(lines, {VatMode::Excluded, {}, row, Amount, 2, 3});
    EXPECT_EQ(lines.text(row, RawPrice), u"33.3333"_s);
    EXPECT_EQ(lines.text(row, Price), u"33.333"_s);
    EXPECT_EQ(t.grandTotal, m("100"));

    // A price of 0 leaves a 0 amount; a raw quantity of 11 characters stops everything.
    lines.setText(row, RawPrice, u"0"_s);
    ComputeInvoiceTotals(lines, {VatMode::Excluded, {}, row, Quantity, 2, 2});
    EXPECT_EQ(lines.text(row, RawAmount), u"0"_s);
    lines.setText(row, RawQuantity, u"12345678901"_s);
    lines.setText(row, RawAmount, u"5"_s);
    const InvoiceTotals stopped = ComputeInvoiceTotals(lines, {VatMode::Excluded, {}, row, Quantity, 2, 2});
    EXPECT_TRUE(stopped.quantityFault);
    EXPECT_EQ(lines.text(row, RawAmount), u"5"_s);
    EXPECT_EQ(quantityFaultMessage(), u"Miktar Hatalı"_s);
}

TEST(InvoiceTotals, ProfitIsTheLineTotalsOverTheirCost)
{
    InvoiceLines lines;
    const int a = addTyped(lines, {"2", "50", "0", "0", {}});
    lines.setText(a, LastPurchasePrice, u"30"_s);
    addTyped(lines, {"1", "10", "0", "0", {}}); // no cost: no profit counted
    lines.setText(a, RawAmount, u"100"_s);
    const InvoiceTotals t = ComputeInvoiceTotals(lines, {VatMode::Excluded, {}, 2, Quantity, 2, 2});
    EXPECT_EQ(t.profit, m("40"));
    EXPECT_EQ(t.lineCount, 2);
}

TEST(InvoiceTotals, TheGrandTotalInWords)
{
    struct Case
    {
        const char *amount;
        QString currency, words;
    };
    const Case cases[] = {
        {"1234", u"TL"_s, u"BİN İKİYÜZOTUZDÖRT TL"_s},
        {"2345678.90", u"TL"_s, u"İKİMİLYON ÜÇYÜZKIRKBEŞBİN ALTIYÜZYETMİŞSEKİZ TL DOKSAN KR"_s},
        {"1000", u"TL"_s, u"BİN  TL"_s},
        {"0.75", u"TL"_s, u"SIFIR TL YETMİŞBEŞ KR"_s},
        {"12.05", u"$"_s, u"ONİKİ USD BEŞ CENT"_s},
        {"0", u"TL"_s, u"SIFIR TL"_s},
        {"0", u"$"_s, u" USD"_s},
        {"0", u"€"_s, u" EURO"_s},
        {"1001000", u"TL"_s, u"BİRMİLYON BİRBİN  TL"_s},
        {"60", u"TL"_s, u"ALTMIŞ TL"_s},
        // Exact money: no kuruş lost to binary fractions, no currency word twice.
        {"0.29", u"TL"_s, u"SIFIR TL YİRMİDOKUZ KR"_s},
        {"-15", u"TL"_s, u"EKSİ ONBEŞ TL"_s},
        // The total as shown: 400 with its VAT taken out and added back is 399.9999.
        {"399.9999", u"TL"_s, u"DÖRTYÜZ TL"_s},
        {"12.345", u"TL"_s, u"ONİKİ TL OTUZBEŞ KR"_s},
    };
    for (const Case &c : cases)
        EXPECT_EQ(invoiceAmountInWords(m(c.amount), c.currency), c.words) << c.amount;
}

TEST(InvoiceTotals, DiscountTools)
{
    EXPECT_EQ(ComputeCombinedDiscountRate(m("10"), m("5"), m("2")), m("16.21"));
    EXPECT_EQ(ComputeCombinedDiscountRate({}, {}, {}), Money());

    EXPECT_EQ(discountRateForAmount(m("15"), m("150"), m("20"), VatMode::Excluded), m("10"));
    EXPECT_EQ(discountCellText(m("10")), u"10"_s);
    const std::optional<Money> third = discountRateForAmount(m("10"), m("150"), m("20"), VatMode::Excluded);
    EXPECT_EQ(third, m("6.6667"));
    EXPECT_EQ(discountCellText(*third), u"6.7"_s);
    // With VAT in the price the base leaves it out: 12 on 120 at 20 % is 12 on 100.
    EXPECT_EQ(discountRateForAmount(m("12"), m("120"), m("20"), VatMode::Included), m("12"));
    // A line without an amount has no base: nothing changes.
    EXPECT_EQ(discountRateForAmount(m("10"), Money(), m("20"), VatMode::Excluded), std::nullopt);
}

TEST(InvoiceLines, TypingIntoCells)
{
    struct Step
    {
        CellKey key;
        QString cell, raw;
    };
    const auto type = [](int column, const QList<Step> &steps) {
        QString buffer;
        for (const Step &s : steps) {
            const CellTyping t = typeIntoCell(buffer, column, s.key, true, 2);
            buffer = t.buffer;
            EXPECT_EQ(t.cell.value_or(u"<unchanged>"_s), s.cell) << s.key.text.toStdString();
            EXPECT_EQ(t.raw.value_or(u"<unchanged>"_s), s.raw) << s.key.text.toStdString();
        }
        return buffer;
    };
    const QString unchanged = u"<unchanged>"_s;
    EXPECT_EQ(type(Quantity,
                   {{CellKey::of(u"2"_s), u"2.00"_s, u"2"_s},
                    {CellKey::of(u"5"_s), u"25.00"_s, u"25"_s},
                    {CellKey::of(u"."_s), u"25."_s, unchanged},
                    {CellKey::of(u"5"_s), u"25.5"_s, u"25.5"_s}}),
              u"25.5"_s);
    // Instalments keep the whole part and have no raw twin.
    type(Installments,
         {{CellKey::of(u"3"_s), u"3"_s, unchanged},
          {CellKey::of(u"."_s), u"3."_s, unchanged},
          {CellKey::of(u"7"_s), u"3"_s, unchanged}});
    // Backspace down to a lone point empties buffer, cell and raw.
    EXPECT_EQ(type(Price,
                   {{CellKey::of(u"."_s), u"."_s, unchanged},
                    {CellKey::of(u"5"_s), u".5"_s, u"0.5"_s},
                    {CellKey::eraser(), {}, {}}}),
              QString());
    // Codes take letters in Turkish capitals.
    EXPECT_EQ(type(Code,
                   {{CellKey::of(u"ç"_s), u"Ç"_s, unchanged},
                    {CellKey::of(u"i"_s), u"Çİ"_s, unchanged},
                    {CellKey::eraser(), u"Ç"_s, unchanged}}),
              u"Ç"_s);
    // Digits in the kind, the foreign currency and the withheld amount change nothing.
    for (int column : {Kind, ForeignCurrency, WithholdingAmount}) {
        const CellTyping t = typeIntoCell({}, column, CellKey::of(u"4"_s), true, 2);
        EXPECT_FALSE(t.taken);
        EXPECT_FALSE(t.cell);
    }
    // A shown invoice takes no typing; its digits only work the totals out.
    const CellTyping viewed = typeIntoCell({}, Quantity, CellKey::of(u"4"_s), false, 2);
    EXPECT_FALSE(viewed.cell);
    EXPECT_TRUE(viewed.recompute);
}

TEST(InvoiceLines, ANumberCellReadsByTheAmountRuleAndEnterSaysWhyItDoesNot)
{
    for (const TypedAmountCase &c : typedAmountCases()) {
        SCOPED_TRACE(c.typed.toStdString());
        CellTyping t;
        for (const QChar ch : c.typed)
            t = typeIntoCell(t.buffer, Quantity, CellKey::of(QString(ch)), true, 2);
        EXPECT_EQ(t.buffer, c.typed) << "kept as typed";
        if (const std::optional<Money> reads = c.readIn(4, false)) {
            EXPECT_FALSE(t.unread);
            EXPECT_EQ(t.raw, reads->toPlainString());
            EXPECT_EQ(cellProblem(t.buffer, Quantity, u"Miktar"_s), QString());
            continue;
        }
        EXPECT_TRUE(t.unread);
        EXPECT_EQ(t.cell, c.typed) << "shown as typed, on the grid only";
        EXPECT_TRUE(cellProblem(t.buffer, Quantity, u"Miktar"_s).startsWith(u"Miktar: \""_s + c.typed));
    }
}

TEST(InvoiceLines, AddingDeletingAndChangingKinds)
{
    InvoiceLines lines;
    const int first = lines.addLine(LineKind::IncomeExpense);
    EXPECT_EQ(lines.text(first, Warehouse), u"MERKEZ"_s);
    EXPECT_EQ(lines.text(first, Kind), u"GG"_s);
    lines.setText(first, Warehouse, u"D2"_s);
    // "+" leaves the shown numbers empty; a completed last line is followed by one of "0"s.
    const int plus = lines.addLine(LineKind::Stock);
    const int following = lines.addFollowingLine(LineKind::Stock);
    for (int c = Quantity; c <= Amount; ++c) {
        EXPECT_EQ(lines.text(plus, c), QString());
        EXPECT_EQ(lines.text(following, c), u"0"_s);
        EXPECT_EQ(lines.text(plus, rawOf(c)), u"0"_s);
    }
    EXPECT_EQ(lines.text(following, Warehouse), u"D2"_s);

    lines.setText(first, Code, u"M1"_s);
    lines.cycleKind(first);
    EXPECT_EQ(lines.text(first, Kind), u"ARAÇ"_s);
    EXPECT_EQ(lines.text(first, Code), QString());
    lines.cycleKind(first);
    EXPECT_EQ(lines.text(first, Kind), u"STK"_s);

    LineEditState state {true, false, false, {}};
    EXPECT_TRUE(lineDeletable(state, 2));
    EXPECT_FALSE(lineDeletable(state, 1)) << "the last line stays, without a question";
    state.projectCode = u"OPERASYON"_s;
    EXPECT_FALSE(lineDeletable(state, 2));
    EXPECT_FALSE(lineDeletable({false, false, false, {}}, 2));
    EXPECT_FALSE(lineDeletable({true, true, false, {}}, 2));
    EXPECT_FALSE(lineDeletable({true, false, true, {}}, 2));
}

TEST(InvoiceLines, StoredLinesComeBackAsTheyWent)
{
    InvoiceLine l;
    l.kind = LineKind::IncomeExpense;
    l.code = u"G01"_s;
    l.description = u"Nakliye"_s;
    l.quantity = m("2");
    l.price = m("12.5");
    l.amount = m("25");
    l.discountRate = m("10");
    l.vatRate = m("20");
    l.lineTotal = m("27");
    l.withholdingRatio = u"0.5"_s;
    l.withholdingAmount = m("2.25");
    l.warehouse = u"D1"_s;
    l.unit = u"AD"_s;
    l.note = u"not"_s;
    l.lineId = 41;
    l.installments = m("3");
    const InvoiceLines lines = InvoiceLines::fromStored({l}, 2, 3);
    EXPECT_EQ(lines.text(1, Price), u"12.500"_s);
    EXPECT_EQ(lines.text(1, LineTotal), u"27."_s);
    EXPECT_EQ(lines.text(1, Kind), u"GG"_s);
    const QList<InvoiceLine> back = lines.toStored();
    ASSERT_EQ(back.size(), 1);
    EXPECT_EQ(back.first(), l);
}

TEST(InvoiceLines, SlipsOfOneCodeAndPriceMakeOneLineWithoutTheirVat)
{
    const QList<SlipLine> slips {
        {u"MOT"_s, u"MOTORİN"_s, m("10"), m("40"), m("400")},
        {u"MOT"_s, u"MOTORİN"_s, m("20"), m("40"), m("800")},
        {u"MOT"_s, u"MOTORİN"_s, m("5"), m("42"), m("210")},
        {u"BNZ"_s, u"BENZİN"_s, Money(), m("45"), m("60")},
    };
    const ProductDiscount discount = [](const QString &name) -> std::optional<Money> {
        if (name == u"BENZİN"_s)
            return m("3");
        return std::nullopt;
    };
    const InvoiceLines lines = BuildLinesFromSlips(slips, LineKind::Stock, discount, 2);
    ASSERT_EQ(lines.count(), 3);
    EXPECT_EQ(lines.text(1, Quantity), u"30.00"_s);
    EXPECT_EQ(lines.text(1, RawQuantity), u"30"_s);
    EXPECT_EQ(lines.text(1, Amount), u"1,000.00"_s); // 1,200 without its 20 %
    EXPECT_EQ(lines.text(1, RawAmount), u"1000"_s);
    EXPECT_EQ(lines.text(1, Price), u"33.3333"_s);
    EXPECT_EQ(lines.text(1, RawPrice), u"33.3333"_s);
    EXPECT_EQ(lines.text(1, Vat), u"20"_s);
    EXPECT_EQ(lines.text(2, Quantity), u"5.00"_s);
    EXPECT_EQ(lines.text(3, RawDiscount), u"3"_s);
    // A slip without a quantity keeps its price: there is nothing to divide by.
    EXPECT_EQ(lines.text(3, Price), u"45.000"_s);
    EXPECT_EQ(lines.text(3, RawAmount), u"50"_s);
}

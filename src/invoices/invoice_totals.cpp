#include "invoices/invoice_totals.h"

#include "core/amount_in_words.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

using namespace line_col;

namespace {

const Money hundred = Money::fromInt(100);

// x x p / 100, rounded once to money.
Money percentOf(Money x, Money percent)
{
    const __int128 product = __int128(x.units()) * percent.units();
    const __int128 divisor = __int128(Money::Scale) * 100;
    const __int128 half = divisor / 2;
    const __int128 q = product >= 0 ? (product + half) / divisor : (product - half) / divisor;
    return Money::fromUnits(qint64(q));
}

// The ratio of a withholding only counts when its text is long enough: "0.5" always, ".5" only
// on prices with VAT in them.
bool withholds(const QString &ratio, VatMode mode)
{
    return ratio.size() > (mode == VatMode::Included ? 1 : 2);
}

// The current line after a typed number: a typed amount works the price back, a price the amount.
void workOutCurrentLine(InvoiceLines &lines, const TotalsInput &in)
{
    const int row = in.currentRow;
    if (!lines.isRow(row))
        return;
    const Money quantity = lines.money(row, RawQuantity);
    if (quantity > Money() && in.currentCol == Amount) {
        const QString price = patternText(lines.money(row, RawAmount) / quantity);
        lines.setText(row, RawPrice, price);
        lines.setText(row, Price, price == u"."_s ? u"0"_s : ToMoney(price).format(in.priceDecimals));
        return;
    }
    const Money price = lines.money(row, RawPrice);
    if (price > Money())
        lines.setText(row, RawAmount, patternText(quantity * price));
    else if (price.isZero())
        lines.setText(row, RawAmount, u"0"_s);
}

} // namespace

QString quantityFaultMessage()
{
    return u"Miktar Hatalı"_s;
}

InvoiceTotals ComputeInvoiceTotals(InvoiceLines &lines, const TotalsInput &in)
{
    InvoiceTotals t;
    t.lineCount = lines.count();
    if (lines.isRow(in.currentRow) && lines.text(in.currentRow, RawQuantity).size() >= 11) {
        t.quantityFault = true;
        return t;
    }
    workOutCurrentLine(lines, in);
    Money net;
    for (int row = 1; row <= lines.count(); ++row) {
        const Money a = lines.money(row, RawAmount);
        const Money d = lines.money(row, RawDiscount);
        const Money v = lines.money(row, RawVat);
        const Money gross = in.vatMode == VatMode::Included ? a * hundred / (hundred + v) : a;
        const Money lineNet = gross - percentOf(gross, d);
        const Money vat = percentOf(lineNet, v);
        const QString ratio = lines.text(row, WithholdingRatio);
        const Money withheld = withholds(ratio, in.vatMode) ? vat * ToMoney(ratio) : Money();
        lines.setText(row, WithholdingAmount,
                      withheld > Money() ? withheld.format(in.amountDecimals) : QString());
        const Money lineTotal = lineNet + vat - withheld;
        lines.setText(row, LineTotal, patternText(lineTotal));
        if (const Money cost = lines.money(row, LastPurchasePrice); cost > Money())
            t.profit += lineTotal - cost * lines.money(row, Quantity);
        t.total += gross;
        net += lineNet;
        t.vat += vat;
        t.withheld += withheld;
    }
    t.discount = t.total - net;
    t.subtotal = net + in.specialTax;
    t.specialTaxCharged = specialTaxCharge(lines, in.specialTax);
    t.grandTotal = net + t.vat - t.withheld + t.specialTaxCharged;
    if (t.withheld > Money())
        t.withheldLabel = u"Tevkifat Dahil Toplam "_s + (t.withheld + t.grandTotal).format(in.amountDecimals);
    if (lines.isRow(in.currentRow))
        lines.setText(in.currentRow, Amount, lines.money(in.currentRow, RawAmount).format(4));
    return t;
}

Money specialTaxCharge(const InvoiceLines &lines, Money specialTax)
{
    if (specialTax <= Money())
        return {};
    const Money five = Money::fromInt(5);
    Money charged;
    for (int row = 1; row <= lines.count(); ++row)
        if (lines.money(row, LineTotal) > five)
            charged += specialTax + percentOf(specialTax, lines.money(row, Vat));
    return charged;
}

QString invoiceAmountInWords(Money grandTotal, const QString &currency)
{
    // The words say the total as it is shown, to the kuruş: 399.9999 is shown and written as 400.
    const QString words = AmountInWords(grandTotal.rounded(2), currency);
    return words == u" TL"_s ? u"SIFIR TL"_s : words;
}

Money ComputeCombinedDiscountRate(Money d1, Money d2, Money d3)
{
    const auto left = [](Money d) { return hundred - d; };
    // The three remainders multiplied in hundredths of a percent, rounded once.
    const __int128 product = __int128(left(d1).units()) * left(d2).units() * left(d3).units();
    const __int128 scale = __int128(Money::Scale) * Money::Scale * 10000; // two divisions by 100
    const __int128 half = scale / 2;
    const __int128 remaining = product >= 0 ? (product + half) / scale : (product - half) / scale;
    return hundred - Money::fromUnits(qint64(remaining));
}

std::optional<Money> discountRateForAmount(Money amount, Money lineAmount, Money vatPercent, VatMode mode)
{
    const Money base = mode == VatMode::Included ? lineAmount * hundred / (hundred + vatPercent) : lineAmount;
    if (base.isZero())
        return std::nullopt;
    return amount * hundred / base;
}

QString discountCellText(Money percent)
{
    if (percent.units() % Money::Scale == 0)
        return percent.toPlainString();
    return patternText(percent, 1);
}

} // namespace zepo::invoices

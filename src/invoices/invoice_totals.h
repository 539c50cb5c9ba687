// The invoice's totals worked out from its lines after every change, the grand total in words,
// and the two discount tools of a line (a discount given as an amount, three percentages
// combined).
#pragma once

#include "core/money.h"
#include "invoices/invoice_lines.h"

#include <QString>

namespace zepo::invoices {

struct TotalsInput
{
    VatMode vatMode = VatMode::Excluded;
    Money specialTax; // ÖTV
    int currentRow = 0; // the grid's current cell (0: none)
    int currentCol = 0;
    int amountDecimals = 2;
    int priceDecimals = 2;
};

struct InvoiceTotals
{
    bool quantityFault = false; // "Miktar Hatalı": nothing was worked out
    int lineCount = 0;
    Money total; // "Toplam": the line amounts before discount and VAT
    Money discount; // "İskonto"
    Money subtotal; // "Ara Toplam": net after discounts + ÖTV
    Money vat; // "Kdv Tutarı"
    Money withheld; // "Tevkifat Tutarı"
    Money specialTaxCharged; // the ÖTV with its VAT, as the account is charged it
    Money grandTotal; // "Genel Toplam": net + VAT - withheld + the ÖTV charged
    Money profit; // "Faturadaki Kar"
    // "Tevkifat Dahil Toplam " and the grand total with the withheld VAT; empty when none is
    // withheld (the label is hidden).
    QString withheldLabel;
};

QString quantityFaultMessage(); // "Miktar Hatalı"

// Works the current line and every line's total, VAT and withholding out into `lines` (columns
// 3, 6, 8, 11, 13 and 24) and returns the totals. A raw quantity of 11 characters or more on the
// current line changes nothing.
InvoiceTotals ComputeInvoiceTotals(InvoiceLines &lines, const TotalsInput &input);

// The ÖTV as the account is charged it: the amount and its VAT at the line's rate, on every line
// whose total is above 5. The grand total holds it, so the total, its words and the ledger agree.
Money specialTaxCharge(const InvoiceLines &lines, Money specialTax);

// The grand total in words for the invoice currency ("TL", "$", "€"): a zero lira amount is
// "SIFIR TL", a zero foreign one its currency word alone.
QString invoiceAmountInWords(Money grandTotal, const QString &currency);

// 100 x (1 - (1 - d1/100)(1 - d2/100)(1 - d3/100)); an empty input counts as 0.
Money ComputeCombinedDiscountRate(Money d1, Money d2, Money d3);

// The discount percent that takes `amount` off the current line: on its amount, or on the amount
// without VAT when prices include it. None on a base of 0 (the line is left as it is).
std::optional<Money> discountRateForAmount(Money amount, Money lineAmount, Money vatPercent, VatMode mode);
// The discount cell's text for that percent: one decimal when it has a fraction ("6.7").
QString discountCellText(Money percent);

} // namespace zepo::invoices

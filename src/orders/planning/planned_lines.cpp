#include "orders/planning/planned_lines.h"

#include "core/amount_in_words.h"

using namespace Qt::StringLiterals;

namespace zepo::orders {

bool PlannedReceipt::hasReceiptData() const
{
    const auto written = [](const QString &s) { return !s.trimmed().isEmpty() && s.trimmed() != u"0"; };
    return written(registerNo) && written(receiptNo);
}

PlannedInvoiceLines RebuildInvoiceLines(const QList<PlannedReceipt> &receipts, bool byPrice,
                                        const QList<AccountDiscountLine> &discounts, int decimals)
{
    PlannedInvoiceLines out;
    // While gathering, a line holds its first receipt's price with VAT, as shown.
    QList<Money> gatherPrice;
    QList<Money> grossAmount;
    const Money hundred = Money::fromInt(100);
    for (const PlannedReceipt &r : receipts) {
        const Money price = r.price.rounded(3);
        qsizetype found = -1;
        for (qsizetype i = 0; i < out.lines.size() && found < 0; ++i)
            if (out.lines.at(i).stockCode == r.stockCode && (!byPrice || gatherPrice.at(i) == price))
                found = i;
        if (found >= 0) {
            PlannedLine &line = out.lines[found];
            ++line.receipts;
            line.quantity += r.quantity.rounded(decimals);
            grossAmount[found] += r.amount.rounded(decimals);
            continue;
        }
        PlannedLine line;
        line.receipts = 1;
        line.itemName = r.itemName;
        line.quantity = r.quantity.rounded(decimals);
        line.stockCode = r.stockCode;
        for (const AccountDiscountLine &d : discounts) {
            if (d.item != r.itemName)
                continue;
            if (d.rate > Money())
                line.discountRate = d.rate;
            if (d.amount > Money())
                line.discountRate = (d.amount / price * hundred).rounded(decimals);
            break;
        }
        out.lines << line;
        gatherPrice << price;
        grossAmount << r.amount.rounded(decimals);
    }

    const Money withVat = Money::fromInt(100 + plannedVatRate) / hundred;
    Money total, discounted;
    for (qsizetype i = 0; i < out.lines.size(); ++i) {
        PlannedLine &line = out.lines[i];
        Money net = grossAmount.at(i) / withVat;
        line.netAmount = net.rounded(decimals);
        line.netPrice = line.quantity.isZero() ? Money() : (net / line.quantity).rounded(4);
        total += net;
        if (line.discountRate > Money())
            net = net * (Money::fromInt(1) - line.discountRate / hundred);
        discounted += net;
    }
    PlannedTotals &t = out.totals;
    t.total = total.rounded(decimals);
    t.subtotal = discounted.rounded(decimals);
    t.discount = t.total - t.subtotal;
    t.vat = (discounted * Money::fromInt(plannedVatRate) / hundred).rounded(decimals);
    t.grandTotal = t.subtotal + t.vat;
    return out;
}

QString cevir(Money amount)
{
    return AmountInWords(amount, u"TL"_s);
}

} // namespace zepo::orders

#include "invoices/order_totals.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

const Money hundred = Money::fromInt(100);

// The line's amount, its amount net of VAT and that net after the discount.
struct LineParts
{
    Money amount, base, net;
};

LineParts partsOf(const OrderLineFigures &l)
{
    LineParts p;
    p.amount = l.quantity * l.price;
    p.base = l.vatIncluded ? p.amount / (Money::fromInt(1) + l.vatRate / hundred) : p.amount;
    p.net = p.base - p.base * l.discountRate / hundred;
    return p;
}

} // namespace

OrderTotals ComputeOrderTotals(const QList<OrderLineFigures> &lines)
{
    OrderTotals t;
    for (const OrderLineFigures &l : lines) {
        const LineParts p = partsOf(l);
        t.gross += p.base;
        t.net += p.net;
        t.vat += p.net * l.vatRate / hundred;
    }
    t.discount = t.gross - t.net;
    t.grandTotal = (t.net + t.vat).rounded(2);
    return t;
}

Money OrderLineTotal(const OrderLineFigures &line)
{
    const LineParts p = partsOf(line);
    // An included price keeps its own VAT on the discounted net.
    return line.vatIncluded ? (p.amount - p.base) + p.net : p.net + p.net * line.vatRate / hundred;
}

QString RetotalOrder(const Database &firm, const QVariant &orderKey, bool *deleted)
{
    if (deleted)
        *deleted = false;
    const Rows lines = firm.rows(
        u"SELECT miktar, fiyat, isk, kdv, belge FROM sipdetay WHERE evr = ? ORDER BY id"_s, {orderKey});
    if (!lines.ok())
        return lines.error;
    if (lines.isEmpty()) {
        if (deleted)
            *deleted = true;
        const ExecResult gone = firm.exec(u"DELETE FROM sipana WHERE evr = ?"_s, {orderKey});
        return gone ? QString() : gone.error;
    }
    QList<OrderLineFigures> figures;
    for (const Row &l : lines) {
        const QString mode = l.value(4).toString().trimmed();
        figures << OrderLineFigures {ToMoney(l.value(0)), ToMoney(l.value(1)), ToMoney(l.value(2)),
                                     ToMoney(l.value(3)), mode == u"Dahil" || mode == u"E"};
    }
    const OrderTotals t = ComputeOrderTotals(figures);
    const ExecResult r
        = firm.exec(u"UPDATE sipana SET top = ?, isk = ?, aratop = ?, kdv = ?, gtop = ? WHERE evr = ?"_s,
                    {moneyParam(t.gross), moneyParam(t.discount), moneyParam(t.net), moneyParam(t.vat),
                     moneyParam(t.grandTotal), orderKey});
    return r ? QString() : r.error;
}

} // namespace zepo::invoices

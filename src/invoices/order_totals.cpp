#include "invoices/order_totals.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

OrderTotals ComputeOrderTotals(const QList<OrderLineFigures> &lines)
{
    const Money hundred = Money::fromInt(100), one = Money::fromInt(1);
    OrderTotals t;
    for (const OrderLineFigures &l : lines) {
        const Money amount = l.quantity * l.price;
        const Money base = l.vatIncluded ? amount / (one + l.vatRate / hundred) : amount;
        const Money net = base - base * l.discountRate / hundred;
        t.gross += base;
        t.net += net;
        t.vat += net * l.vatRate / hundred;
    }
    t.discount = t.gross - t.net;
    t.grandTotal = (t.net + t.vat).rounded(2);
    return t;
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

#include "orders/order/order_values.h"

namespace zepo::orders {

QString directionLetter(OrderDirection direction)
{
    return direction == OrderDirection::Received ? QStringLiteral("A") : QStringLiteral("S");
}

std::optional<OrderDirection> directionOfLetter(const QString &letter)
{
    if (letter == QLatin1String("A"))
        return OrderDirection::Received;
    if (letter == QLatin1String("S"))
        return OrderDirection::Given;
    return std::nullopt;
}

QString directionCaption(OrderDirection direction)
{
    return direction == OrderDirection::Received ? QStringLiteral("ALINAN TEKLİF-SİPARİŞ")
                                                 : QStringLiteral("VERİLEN TEKLİF-SİPARİŞ");
}

void RecalcOrderTotals(Order &order)
{
    QList<invoices::OrderLineFigures> figures;
    figures.reserve(order.lines.size());
    for (OrderLine &l : order.lines) {
        l.amount = l.quantity * l.price;
        const invoices::OrderLineFigures f {l.quantity, l.price, l.discount, l.vat, order.header.vatIncluded};
        l.lineTotal = invoices::OrderLineTotal(f);
        figures << f;
    }
    order.totals = invoices::ComputeOrderTotals(figures);
}

} // namespace zepo::orders

#include "orders/dispatch/dispatch_values.h"

namespace zepo::orders {

QString dispatchKindLetter(DispatchKind kind)
{
    return kind == DispatchKind::Purchase ? QStringLiteral("A") : QStringLiteral("S");
}

std::optional<DispatchKind> dispatchKindOfLetter(const QString &letter)
{
    if (letter == QLatin1String("A"))
        return DispatchKind::Purchase;
    if (letter == QLatin1String("S"))
        return DispatchKind::Sales;
    return std::nullopt;
}

Money TransportTotal(Money amount, Money vatRate)
{
    return amount + amount * vatRate / Money::fromInt(100);
}

void RecalcDispatchLine(DispatchNote &note)
{
    QList<invoices::OrderLineFigures> figures;
    figures.reserve(note.lines.size());
    for (DispatchLine &l : note.lines) {
        l.amount = l.quantity * l.price;
        figures << invoices::OrderLineFigures {l.quantity, l.price, l.discount, l.vat, false};
    }
    note.totals = invoices::ComputeOrderTotals(figures);
    // A note keeps the four decimals of its lines in the grand total too.
    note.totals.grandTotal = note.totals.net + note.totals.vat;
}

} // namespace zepo::orders

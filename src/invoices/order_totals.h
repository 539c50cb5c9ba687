// An order's header totals from its lines, as the order screen shows them: what invoicing and
// cancelling an invoice leave on the order after taking quantities off it or giving them back.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QList>
#include <QVariant>

namespace zepo::invoices {

struct OrderLineFigures
{
    Money quantity, price; // miktar, fiyat
    Money discountRate, vatRate; // isk, kdv in percent
    bool vatIncluded = false; // the price includes VAT (belge "Dahil" or "E")
};

struct OrderTotals
{
    Money gross; // top: before discount, net of VAT
    Money discount; // isk
    Money net; // aratop
    Money vat; // kdv
    Money grandTotal; // gtop
    bool operator==(const OrderTotals &) const = default;
};

OrderTotals ComputeOrderTotals(const QList<OrderLineFigures> &lines);
// A line's total with its VAT, after its discount: what the line is worth on the document.
Money OrderLineTotal(const OrderLineFigures &line);

// The header of order `orderKey` (sipana.evr) totalled again from its lines in `sipdetay`, or
// deleted with the last of them (*deleted). Inside the caller's transaction on the firm database.
QString RetotalOrder(const Database &firm, const QVariant &orderKey, bool *deleted = nullptr);

} // namespace zepo::invoices

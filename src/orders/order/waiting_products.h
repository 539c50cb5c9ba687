// The products still waiting on orders: every stock code on order lines (offers left out) with
// its summed quantity and amount, and the orders of one product with what each customer has
// been delivered of it.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <optional>

namespace zepo::orders {

struct WaitingProduct
{
    QString code, name; // the name is empty without a stock card
    Money quantity, amount;
    std::optional<Money> averagePrice; // only for a summed quantity above 0
};

struct WaitingProductList
{
    QList<WaitingProduct> rows;
    QString error;
};

// Received and given orders alike, sorted by name (Turkish order) or by quantity, ascending.
WaitingProductList WaitingProducts(const Database &firm, bool sortByName);

struct ProductOrder
{
    QString title, name; // the order's firma and ad
    Money ordered; // "Toplam": the line's quantity
    Money delivered; // "Verilen": all the customer was ever delivered of the code
    Money remaining() const { return ordered - delivered; } // "Kalan"
};

struct ProductOrderList
{
    QList<ProductOrder> rows;
    QString error;
};

// The order lines of `code`, largest quantity first; the deliveries come from the ledger in
// `shared` (its "Ç-ST" rows).
ProductOrderList OrdersOfProduct(const Database &firm, const Database &shared, const QString &code);

} // namespace zepo::orders

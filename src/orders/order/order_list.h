// The list of stored offers and orders of one direction from which the order screen loads one:
// narrowed by type, by title and by the account's customer groups; and its print.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "orders/order/order_values.h"

#include <QStringList>
#include <QVariantMap>

namespace zepo::orders {

// "-" in a group box stands for "no group": alone it narrows nothing.
inline const QString noGroupText = QStringLiteral("-");

struct OrderListFilter
{
    OrderDirection direction = OrderDirection::Received;
    QString kind; // "Sipariş", "Teklif"; empty: both
    QString title; // typed part of the title
    bool anywhere = false; // the typed part may stand anywhere in the title, else at its start
    QString group1, group2, group3;

    // A group box holds something other than empty and "-".
    bool narrowsByGroup() const;
};

struct OrderListRow
{
    QDate date;
    QString series, number, title, accountCode;
    Money grandTotal;
    qint64 key = 0;
};

struct OrderList
{
    QList<OrderListRow> rows;
    QString error;
};

// By date, then key. Under a group filter an order stays only when its account card is in every
// chosen group (a card-less account drops out); the cards are read from `shared`.
OrderList FillOrderList(const Database &firm, const Database &shared, const OrderListFilter &filter);

// The distinct values of grup1, grup2 and grup3 of the account cards.
struct CustomerGroups
{
    QStringList group1, group2, group3;
    QString error;
};
CustomerGroups FillCustomerGroupLists(const Database &shared);

// The rows of `muslist` for the listed orders: "A" or "V" in `cep` by direction.
QList<QVariantMap> OrderListPrintRows(const QList<OrderListRow> &rows, OrderDirection direction,
                                      int amountDecimals);
bool PrintOrderList(const Session &session, const QList<OrderListRow> &rows, OrderDirection direction);

} // namespace zepo::orders

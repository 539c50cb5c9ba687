// The order screen's three prints: the document as shown (saved or not), the stock on hand of
// its items or of their recipe components, and the stock position of everything ordered in one
// direction. The builders give the report rows; the prints fill `hfat` and start the report.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "orders/order/order_values.h"

#include <QVariantMap>

namespace zepo::orders {

// What the print takes from the screen beside the order itself.
struct OrderPrintExtras
{
    QString phone, workPhone, mobilePhone;
    QString note; // the account's order note
    Money balance; // the account's balance
};

struct OrderReportRows
{
    QList<QVariantMap> rows;
    QString error; // a statement that failed
};

// One row per line with a stock code, the header and the totals repeated on each.
QList<QVariantMap> OrderPrintRows(const Order &order, const OrderPrintExtras &extras);
// The line's item, or each component of its recipe times the line's quantity, with the stock on
// hand of each.
OrderReportRows OrderComponentStockRows(const Database &firm, const Order &order,
                                        const OrderPrintExtras &extras);
// Every stored offer and order of `direction`, summed by stock code and through recipes, with the
// stock on hand.
OrderReportRows OpenOrdersStockRows(const Database &firm, OrderDirection direction);

// Each needs the reports right (the last also an open firm) and a row to print; false when
// nothing was printed.
bool PrintOrder(const Session &session, const Order &order, const OrderPrintExtras &extras);
bool PrintOrderComponentStock(const Session &session, const Order &order, const OrderPrintExtras &extras);
bool PrintOpenOrdersStockStatus(const Session &session, OrderDirection direction);

} // namespace zepo::orders

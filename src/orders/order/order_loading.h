// What the order screen reads: the account card filled into the header, the given-order number
// check, a stored order with its note, and the numbers proposed for a new order.
#pragma once

#include "core/db/database.h"
#include "orders/order/order_values.h"

#include <optional>

namespace zepo::orders {

struct OrderAccount
{
    QString code, title, mobilePhone, workPhone, address, city, taxOffice, taxNumber;
    QString debitText, creditText, balanceText; // borcf, alacakf, bakiyef
    Money balance, riskLimit;
};

// The card whose code is exactly `code` (case included), from the account cards' own database.
std::optional<OrderAccount> FillOrderAccount(const Database &shared, const QString &code,
                                             QString *error = nullptr);

// A given order's series and number already stored on another order.
bool GivenOrderNumberTaken(const Database &firm, const QString &series, const QString &number,
                           QString *error = nullptr);

struct LoadedOrder
{
    bool found = false; // the header; lines are shown also without one
    qint64 key = 0;
    Order order; // header, lines as stored, totals as the header keeps them
    std::optional<bool> vatIncluded; // only when the header stores "Dahil" or "Hariç"
    QString note; // the account's order note
    Money debit, credit, balance; // the account card's
};
LoadedOrder LoadOrder(const Database &firm, const Database &shared, qint64 key, QString *error = nullptr);

// The series last typed and the number after the last one, from the counters row.
struct ProposedNumber
{
    QString series, number;
};
ProposedNumber ProposeOrderNumber(const Database &shared);

// The firm's settings the order screen reads as it loads.
struct OrderSettings
{
    bool vatIncluded = false; // parametre.dahilmi "EVET"
    bool movesStock = false; // parametre.b5 = 1
};
OrderSettings ReadOrderSettings(const Database &firm);

// A line filled from the stock card `code`: its name and unit, sale price 1 and VAT rate.
std::optional<OrderLine> OrderStockLine(const Database &firm, const QString &code, QString *error = nullptr);

} // namespace zepo::orders

// What the cashier sold on the sale date, the day-closed marker and the checks the sale buttons
// make before they drive the payment panel.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "pos/sale_receipt.h"

#include <QDate>
#include <QString>

namespace zepo::pos {

// The cashier's `barkod` sums of the day by payment kind, all states.
struct TillTotals
{
    Money cash, card, onAccount;
    QString error;
    bool ok() const { return error.isEmpty(); }
    Money sum() const { return cash + card + onAccount; }
    bool none() const { return cash.isZero() && card.isZero() && onAccount.isZero(); }
};
TillTotals readTillTotals(const Database &firm, int cashierNumber, const QDate &saleDate);
// "KASA SATIŞ TOPLAMI :" and the sum.
QString tillSumText(const TillTotals &totals);

// A `barozet` row on the day (`later` false) or after it (`later` true).
struct DayClosed
{
    bool closed = false;
    QString error;
};
DayClosed dayClosed(const Database &firm, const QDate &day, bool later);
QString dayClosedMessage();
QString laterDayClosedMessage();

QString futureDateQuestion();
QString firstSaleQuestion();

// With the firm's "no sale below cost": the first item line whose newest purchase price (the
// last "GİREN" stock movement with a price) is not below its shown price.
struct BelowCost
{
    int row = -1; // of the receipt; -1: every line passes
    QString message;
    QString error;
};
BelowCost findBelowCost(const Database &firm, const SaleReceipt &receipt, int amountDecimals);

} // namespace zepo::pos

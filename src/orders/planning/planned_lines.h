// A planned invoice built from an account's credit sales: the receipts put on it, the lines
// they gather into and the header's five totals.
#pragma once

#include "accounts/card/account_discounts.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::orders {

// The one VAT rate of a planned invoice: its lines, totals, save and print.
inline constexpr int plannedVatRate = 20;

// A till receipt on the invoice: a credit sale's, or one typed by hand.
struct PlannedReceipt
{
    QDate date; // the receipt's day
    QString registerNo; // the fiscal register's number
    QString receiptNo;
    QString plate;
    QString itemName;
    Money quantity, price, amount; // VAT included
    QString bank; // carried along from the credit sale
    QString stockCode;
    qint64 saleRow = 0; // the credit sale's kno; 0: typed by hand
    // The credit sale of another plan that carries this receipt and gives it up when this
    // invoice is saved; 0: none.
    qint64 detachedSale = 0;

    // Register and receipt number written ("0" is what a detached sale keeps).
    bool hasReceiptData() const;
    bool operator==(const PlannedReceipt &) const = default;
};

struct PlannedLine
{
    int receipts = 0;
    QString itemName;
    Money quantity;
    Money netPrice; // four decimals
    Money discountRate; // percent
    Money netAmount; // before the discount
    QString stockCode;
    bool operator==(const PlannedLine &) const = default;
};

struct PlannedTotals
{
    Money total, discount, subtotal, vat, grandTotal;
    bool operator==(const PlannedTotals &) const = default;
};

struct PlannedInvoiceLines
{
    QList<PlannedLine> lines;
    PlannedTotals totals;
};

// Receipts gathered by stock code (and by price when `byPrice`), in the order of their first
// receipt; each line's discount is the account's first row for the item's name, an amount per
// unit winning over a rate; net values without the VAT, totals rounded to `decimals`.
PlannedInvoiceLines RebuildInvoiceLines(const QList<PlannedReceipt> &receipts, bool byPrice,
                                        const QList<AccountDiscountLine> &discounts, int decimals);

// The grand total in words, as the invoice prints and keeps it.
QString cevir(Money amount);

} // namespace zepo::orders

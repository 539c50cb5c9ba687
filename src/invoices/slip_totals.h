// What an account bought or sold in a period and the discount that earns, for the discount and
// invoicing panel: the whole amount of its un-invoiced slips, or per discount line the amount
// and quantity of that item's slips.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "invoices/invoice_codes.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::invoices {

// The three slip kinds of a direction, as the first four characters of `belge`: goods,
// income/expense items and vehicle services ("Ç-ST", "Ç-GG", "Ç-AR" for sales).
QStringList slipPrefixes(DocumentMode mode);
// The ledger column a direction's slips carry their amount in: borc for sales, alacak for
// purchases.
QString slipSideColumn(DocumentMode mode);

// A discount line of the account (iskontolar), matched by its item name as a prefix.
struct ItemDiscount
{
    QString name; // stok
    QString code; // the item's stock code
    Money rate; // percent of the amount
    Money perUnit; // TL per unit of quantity
};

struct DiscountBaseInput
{
    Database shared; // evraklar
    QString accountCode;
    DocumentMode mode = DocumentMode::Sales;
    QDate from;
    QDate to;
    QList<ItemDiscount> items;
    // Slips marked on the statement: their total stands as the base, nothing is read.
    std::optional<Money> markedTotal;
    // The statement's branch chooser: shown, and the branch chosen in it (allBranches: all).
    bool branchChooserShown = false;
    QString chosenBranch;
    QString firmBranch = QStringLiteral("-");
    int amountDecimals = 2;
};

QString allBranches(); // "TÜM LİSTE"

struct DiscountBase
{
    Money base;
    // Per discount line, in input order; empty without lines or with marked slips.
    QList<Money> itemAmounts;
    QList<Money> itemQuantities;
    // Earned by the lines; none where there are no lines (the rate typed on the panel decides).
    std::optional<Money> discount;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// Un-invoiced slips count in the whole amount; per item, invoiced slips count as well.
// Amounts are rounded to amountDecimals as the panel shows them, and the base sums them so.
DiscountBase ComputeDiscountBase(const DiscountBaseInput &input);

} // namespace zepo::invoices

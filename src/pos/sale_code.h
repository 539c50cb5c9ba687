// What a scanned or typed code at the till names: the quantity prefix and the weighed-item
// barcode, the stock card by its barcodes, code or alternative code, and its box or case.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QString>
#include <array>

namespace zepo::pos {

// The firm parameters the till reads once when it opens.
struct SaleParameters
{
    bool stockCheck = false; // s4: an item whose stock is used up cannot be scanned
    Money scaleFlag; // s5: the prefix of weighed-item barcodes; 100 is the strict mode
    QString error;
};
SaleParameters readSaleParameters(const Database &firm);

// The strict mode: lines are deleted and the screen closed only by users with the delete right.
bool strictMode(const SaleParameters &parameters);

// The text of the barcode box taken apart: the code to look up, and the quantity a "3*" prefix
// or a weighed-item barcode gives (0 when neither does).
struct SaleEntry
{
    QString code;
    Money quantity;
};
// A weighed-item barcode starts with the scale flag (not 0, not 100): characters 3 to 7 are the
// item and 8 to 12 its grams; with no weight the first 7 characters are the code.
SaleEntry readSaleEntry(const QString &text, Money scaleFlag);

// An item ready to go on the sale grid.
struct SaleItem
{
    QString stockCode;
    QString name;
    Money quantity;
    Money price;
    Money vatRate;
    QString barcode;
    bool packed = false; // sold by its box or case barcode: always a line of its own
};

enum class SaleCodeStatus { Empty, Found, NotFound, OutOfStock, Failed };

struct SaleCodeResult
{
    SaleCodeStatus status = SaleCodeStatus::Empty;
    SaleItem item;
    QString error;
};

// The card the text names, in this order: barcode 1, barcode 2, stock code, alternative code;
// then the box barcode (pieces per box, price 2) and the case barcode (pieces per case, price
// 3), a price of 0 falling back to price 1. With the stock check on, a card found by the first
// four whose quantity on hand, less what the till sold of it on `saleDate`, is not above 0 is
// refused.
SaleCodeResult ResolveSaleCode(const Database &firm, const QString &text, const SaleParameters &parameters,
                               const QDate &saleDate);

// The stock check's refusal and the unknown code, as the till says them.
QString outOfStockMessage();
QString unknownCodeMessage();

// The quick keys 1 to 10: the cards whose barkod4 is the key's number, the last card read
// winning; a key without a card has an empty code.
struct QuickKey
{
    QString name;
    QString barcode;
};
using QuickKeys = std::array<QuickKey, 10>;
QuickKeys readQuickKeys(const Database &firm, QString *error = nullptr);

} // namespace zepo::pos

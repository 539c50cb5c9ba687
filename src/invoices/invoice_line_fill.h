// Completing a line of the invoice grid from the card its code names: a stock item (found by
// code, barcodes, box and parcel barcodes or an alternative code, priced in the invoice's
// currency), an income or expense card, or a vehicle; and a foreign price turned into the
// invoice's.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "invoices/invoice_codes.h"
#include "invoices/invoice_lines.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zepo::invoices {

// What a fill reads of the screen around the line.
struct LineFillContext
{
    Database firm;
    Database shared;
    Database master;
    DocumentMode mode = DocumentMode::Sales;
    QString currency = QStringLiteral("TL"); // the invoice's: "TL", "$", "€"
    Money shownRate; // the rate box of the invoice currency
    Money usdRate, eurRate; // the rates in use; a fill may change them
    QString accountCode;
    QString eInvoiceNo;
    QDate invoiceDate;
    int priceDecimals = 4;
    int amountDecimals = 2;
    // An invoice read from an incoming e-invoice keeps its own line texts and prices.
    bool imported() const { return eInvoiceNo.size() > 6; }
};

// A stock card as a line takes it.
struct StockItem
{
    QString code, name, unit, currency;
    Money vatRate, salesVatRate, onHand, minimum, salePrice, lastPurchasePrice;
    Money packCount; // found by a box or parcel barcode: its count, added to the quantity
};
// The item a typed code names, tried in order: code, barcode 1, barcode 2, box barcode, parcel
// barcode, alternative code. None when nothing matches (or a read failed: *error).
std::optional<StockItem> findStockItem(const Database &firm, const QString &code, QString *error = nullptr);

// Sale price 1 of an item in `itemCurrency` expressed in `invoiceCurrency`; a rate of 0 counts
// as 1.
Money convertPrice(Money price, const QString &itemCurrency, const QString &invoiceCurrency, Money usdRate,
                   Money eurRate);

QString defineStockQuestion(); // "BU KODLA STOK YOK! TANITMAK İSTER MİSİNİZ ?", No by default
QString outOfStockMessage(); // "Stokta Kalmayan Ürünü Satamazsınız!"
QString belowMinimumMessage();

struct LineFill
{
    enum class Result { Filled, Refused, DefineCard };
    Result result = Result::Refused;
    int column = line_col::Quantity; // the column the grid goes to after a fill
    bool recompute = false; // the totals are worked out again
    // A foreign item on a day without rates: the rate table is opened for that day.
    std::optional<QDate> askRatesFor;
    bool filled() const { return result == Result::Filled; }
};

// Fills `row` from the stock item `code` names. An unknown code asks whether to define it
// (Yes: DefineCard); a sale of an item not in stock is refused when the firm says so.
LineFill FillStockLine(LineFillContext &ctx, InvoiceLines &lines, int row, const QString &code);
// Fills `row` from the income/expense card `code`; income on a purchase and expense on a sale
// are refused.
LineFill FillIncomeExpenseLine(const LineFillContext &ctx, InvoiceLines &lines, int row, const QString &code);
// Fills `row` from a vehicle, by number when `value` is a number, else by plate.
LineFill FillVehicleLine(const LineFillContext &ctx, InvoiceLines &lines, int row, const QString &value);

// A foreign price typed into its column: the cell takes the text and, on a lira invoice with a
// "$" or "€" line and that rate shown ("USD:32.1000", "." when none), the price in lira. True
// when the price changed (the totals are worked out again).
bool takeForeignPrice(InvoiceLines &lines, int row, const QString &typed, const QString &invoiceCurrency,
                      const QString &usdLabel, const QString &eurLabel);

} // namespace zepo::invoices

// The pricing tools of the invoice grid's price column: the last purchase prices of an item,
// a price spread over the other lines, VAT added to or taken out of prices, and a sale price
// from the cost and a profit percent.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "invoices/invoice_lines.h"

#include <QString>

namespace zepo::invoices {

QString lastPurchasePricesTitle(); // "Kdv Dahil Son 5 Adet Alış Fiyatı "
// The line's description, an empty line, then the date, price and supplier of its item's last
// five purchases, newest first.
QString lastPurchasePricesText(const Database &firm, const InvoiceLines &lines, int row, int priceDecimals);

QString distributedMessage(); // "Mevcut Satırdaki Fiyat Diğer Satırlarda Düşülerek Dağıtılmıştır."
// Takes the current row's price off the other rows in proportion to their prices, so their unit
// prices fall by that price in sum. False (nothing changed) without a price, with one row, or
// when the other rows' prices add up to 0.
bool distributePrice(InvoiceLines &lines, int row, int priceDecimals);

QString applyToAllQuestion(); // "Listedeki Tüm Fiyatlara Uygulansın Mı?", No by default
// Whether F11/F12 apply on the row: a price and a VAT rate above 0.
bool vatToolApplies(const InvoiceLines &lines, int row);
enum class VatStep { Add, Remove };
// Adds VAT to, or takes it out of, the price of `row`, or of every row with a price and a VAT
// rate (`allRows`; their amounts follow).
void applyVatToPrices(InvoiceLines &lines, int row, VatStep step, bool allRows, int priceDecimals);

// The firm's default profit percent (parametre s2); 0 when none: the pricing panel stays shut.
Money defaultProfitPercent(const Database &firm);
// The automatic pricing panel: the cost raised by the profit percent.
Money salePriceFromCost(Money cost, Money profitPercent);

} // namespace zepo::invoices

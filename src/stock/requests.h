// What callers ask of the stock screens they show.
#pragma once

#include <QString>

namespace zepo {

// The stock card Form3: the card to show by its code or barcode (the stock list in list mode),
// and the caller's tag ("7", "190", "191": start a new card and hand its code back).
struct StockCardRequest
{
    QString stockCode;
    QString callerTag;
    bool operator==(const StockCardRequest &) const = default;
};

// The item movements screen Form4: the item to list (the stock card's current one).
struct ItemMovementsRequest
{
    QString stockCode;
    bool operator==(const ItemMovementsRequest &) const = default;
};

} // namespace zepo

namespace zepo {

// The warehouse slip screen Form313 opened on one warehouse and one item (the goods list's F1):
// every line of that item in that warehouse.
struct DepotLedgerRequest
{
    QString warehouseCode;
    QString stockCode;
    bool operator==(const DepotLedgerRequest &) const = default;
};

} // namespace zepo

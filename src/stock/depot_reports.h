// The goods in a warehouse and the warehouse prints: a slip, the ledger between two dates, the
// goods of one warehouse and of all of them (report table hrkrpt).
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "stock/depot_cards.h"
#include "stock/depot_slips.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

namespace zepo::stock {

// One item of a warehouse: its quantity in, out and left.
struct DepotStockRow
{
    QString stockCode;
    QString stockName; // empty when the item has no card
    Money in, out;
    Money left() const { return in - out; }
    bool operator==(const DepotStockRow &) const = default;
};

struct DepotStockList
{
    QList<DepotStockRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The items of a warehouse that have anything left, by the direction letter of their lines,
// in the order of their names.
DepotStockList ListDepotStock(const Database &firm, const QString &warehouseCode);

// The hrkrpt rows of the one-warehouse list, numbered in its order.
QList<QVariantMap> depotStockPrintRows(const DepotCard &warehouse, const QList<DepotStockRow> &rows);

// The hrkrpt rows of all warehouses together, one per item that has any line; `missing` gets the
// codes of items without a card.
struct AllDepotStock
{
    QList<QVariantMap> rows;
    QStringList missing;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
AllDepotStock allDepotStockPrintRows(const Database &firm);

// The hrkrpt rows of the slip a ledger line belongs to: the warehouse's lines of that day and
// slip number, by posting number.
struct DepotSlipPrint
{
    QList<QVariantMap> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
DepotSlipPrint depotSlipPrintRows(const Database &firm, const DepotCard &warehouse,
                                  const DepotLedgerLine &line);

// The hrkrpt rows of the ledger lines dated from `from` to `to`; the running quantity counts
// from the ledger's first line.
QList<QVariantMap> depotLedgerPrintRows(const DepotCard &warehouse, const QList<DepotLedgerLine> &lines,
                                        const QDate &from, const QDate &to, Money onHand);

// Fills hrkrpt and shows the report (depofis, depohareket, depo1) under the firm's name; a
// failure is said.
bool printDepotReport(const QString &firmName, const QString &reportName, const QList<QVariantMap> &rows);

} // namespace zepo::stock

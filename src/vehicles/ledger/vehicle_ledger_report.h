// The printing and the export of a vehicle's listing: the rows as the grid shows them, cut to a
// range of days, into the report table `hrkrpt` or the template workbook.
#pragma once

#include "ui/grid_model.h"
#include "vehicles/ledger/vehicle_ledger_grid.h"

#include <QDate>
#include <QList>
#include <QVariantMap>

namespace zepo {
class Workbook;
}

namespace zepo::vehicles {

// The listed vehicle with the totals of its whole listing and the filter it was listed under.
struct VehicleLedgerReportCard
{
    VehicleLedgerHeader header;
    VehicleLedgerTotals totals;
    QString filterText;
};

// The listed rows dated from `from` to `to`, both days in, in their order.
QList<GridRow> VehicleLedgerReportRows(const QList<GridRow> &rows, const QDate &from, const QDate &to);

// The `hrkrpt` rows of those rows: `miktar` carries the price and `qmik` the quantity; the
// totals are the whole listing's.
QList<QVariantMap> vehicleLedgerPrintRows(const QList<GridRow> &rows, const VehicleLedgerReportCard &card);

// The first sheet of the template filled with the title cells, the carried balance, the rows
// from row 7 and their sums.
void fillVehicleLedgerSheet(Workbook &book, const VehicleLedgerReportCard &card, const QList<GridRow> &rows,
                            const QDate &from, const QDate &to, const QDate &today, int decimals);

} // namespace zepo::vehicles

// The vehicle list's data: the vehicle cards of `arac` (firm database) by plate, with or without
// trailers; the list print, and the vehicle account report of the listed vehicles between two
// days, by operation.
#pragma once

#include "core/db/database.h"
#include "core/vehicle_income.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::lookups {

// One card as the list shows it, column by column.
struct VehicleListRow
{
    QString code, plate, responsible, makeModel, year, type;
    QString no; // the vehicle number other tables carry as `ano`, the key handed back
    QString drivers; // "first - second"
};

struct VehicleRows
{
    QList<VehicleListRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The cards whose plate holds `plate` (Turkish capitals either way), by plate. Without
// `withTrailers` the cards of type "DORSE" and those with no type at all stay out.
VehicleRows vehicleListRows(const Database &firm, const QString &plate, bool withTrailers);

// The rows of report table `hrkrpt` for "aracliste", from the list's texts (its eight columns).
QList<QVariantMap> vehicleListPrintRows(const QList<QStringList> &listRows);

// The operations the account report can be limited to; the first takes every movement.
QStringList vehicleOperationChoices();

// The vehicle account report ("mizan") of the listed vehicles, rows of `hrkrpt`: per vehicle,
// its movements of the period that `choice` takes, with what every earlier movement carried
// (income as credit, expense as debit), the running balance (expense minus income) and the
// line number over the whole print.
QList<QVariantMap> vehicleAccountRows(const Database &firm, const QList<QStringList> &listRows,
                                      const QString &choice, const QDate &first, const QDate &last,
                                      QString *error);

} // namespace zepo::lookups

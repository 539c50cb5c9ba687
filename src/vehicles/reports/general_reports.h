// The vehicle reports of the general reports board, each the rows of its report table: the
// haulage profit of every own vehicle, its expense movements, the firm's expenses with the
// salaries of staff no vehicle names, and every haulage movement with its advances and fuel.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {
class Database;
}

namespace zepo::vehicles {

struct GeneralReport
{
    QList<QVariantMap> rows;
    QString error;
};

// The period and what every report reads it with.
struct GeneralReportWork
{
    Database const *firm = nullptr;
    Database const *shared = nullptr;
    QDate from, to;
    int decimals = 2;
};

// "ARAÇ DURUM ÖZETİ" (flist): per own vehicle that hauled, revenue less salaries (or the personnel
// cost `personnel` when it had none), linked fuel, tolls, expenses, maintenance, advances and
// `personnel`.
GeneralReport VehicleStatusSummary(const GeneralReportWork &work, Money personnel);
// "ARAÇ GİDER RAPORU" (flist): every expense movement of an own vehicle, by date.
GeneralReport VehicleExpenseReport(const GeneralReportWork &work);
// "GENEL GİDER TABLOSU" (flist): the expense movements, then the salaries of people no vehicle
// names.
GeneralReport GeneralExpenseTable(const GeneralReportWork &work);
// "ARAÇ FAALİYET RAPORU" (gislem): every haulage movement of an own vehicle with its trip's route
// and customer, its advances and the fuel tied to it.
GeneralReport VehicleActivityReport(const GeneralReportWork &work);

} // namespace zepo::vehicles

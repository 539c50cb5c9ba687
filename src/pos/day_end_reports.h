// The day-end reports: the day summary and the day's items with their cost at the last purchase
// price, as rows of report table `gislem`.
#pragma once

#include "core/db/database.h"
#include "pos/day_end.h"

#include <QList>
#include <QVariantMap>

namespace zepo::pos {

// One row: the six day figures, the rest 0.
QList<QVariantMap> daySummaryReport(const DayTotals &totals, const QDate &day);

struct DayItemReport
{
    QList<QVariantMap> rows; // one per item name and code sold on the day, every state
    QString error;
};
// Cost is quantity × the newest purchase price above 0, margin on that cost in percent; both 0
// without a purchase price or when the cost is 0.
DayItemReport dayItemReport(const Database &firm, const DayTotals &totals, const QDate &day);

} // namespace zepo::pos

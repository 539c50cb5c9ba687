// The meter readings of the nozzles summed over a month or a day, and their print.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::fuel {

struct TotalizerRow
{
    QString pump, nozzle, product;
    Money last, test, first, litres, amount; // meters and litres as read
};

struct Totalizer
{
    QList<TotalizerRow> rows;
    Money total; // of the amounts
};

// One row per nozzle card, readings or not, sorted by pump (numbers as numbers): the month's
// readings of the card's pump, island and nozzle summed, its first meter that of the first
// reading after one that ended at 0, its last meter the last reading's. A reading of no card
// counts nowhere.
Totalizer BuildMonthlyTotalizer(const Database &firm, const QDate &month);

// One row per pump, nozzle and product read on `day`, by pump and then as read: the first
// reading's meters, each later reading's litres added to the last meter.
Totalizer BuildDailyTotalizer(const Database &firm, const QDate &day);

enum class TotalizerPeriod { Month, Day };

// The screen's caption, which the print carries as its heading.
QString totalizerCaption(TotalizerPeriod period);

// The rows of the report table `satis` that print `report` of `date`.
QList<QVariantMap> totalizerPrintRows(const Totalizer &report, TotalizerPeriod period, const QDate &date,
                                      int amountDecimals);

// Prints the report through the template "ptot" (an empty one too); nothing without the right
// to reports. False when nothing was printed.
bool PrintTotalizer(const Session &session, const Totalizer &report, TotalizerPeriod period,
                    const QDate &date);

} // namespace zepo::fuel

// AYLIK KAR-ZARAR: a year's profit and loss month by month (the gross profit on goods sold by
// newest-first layer costing, income, expenses, staff pay, bank commissions with loan interest,
// account discounts and the net), its print, and the annual summary by line. Read-only.
#pragma once

#include "analysis/period_analysis.h"
#include "analysis/period_prints.h"
#include "core/money.h"

#include <QList>
#include <QString>
#include <array>

namespace zepo::analysis {

// The grid's period names: the twelve months, then "Toplamlar".
const QStringList &monthlyPeriodNames();

struct MonthFigures
{
    Money stockProfit; // "Stok Kar"
    Money income; // "Gelir"
    Money expenses; // "Masraflar"
    Money staff; // "Personel"
    Money bankAndInterest; // "Banka Kom.+Faizler"
    Money discounts; // "Cari İsk."
    Money net; // "Net Kar"
};

struct MonthlyResult
{
    // January to December, then the totals; every figure rounded as shown, the net and the
    // totals made of the rounded figures.
    std::array<MonthFigures, 13> rows {};
    QString error;
};

// The stock, income and expense figures of the whole firm; the staff, bank and discount ones of
// the branch unless it is "-" or "MERKEZ".
MonthlyResult MonthlyProfitLoss(const PeriodWork &work, int year);

// yilanlz: the grid's thirteen rows as shown (`cells`: per row the seven figures' texts; a row
// not given prints zeros), under the period names and the year.
QList<QVariantMap> monthlyGridRows(const QList<QStringList> &cells, int year);

// yillikozet: one line per item, income or expense card, vehicle, staff member, bank and account
// with its twelve monthly amounts; of every branch.
PrintTables AnnualSummaryReport(const PeriodWork &work, int year);

} // namespace zepo::analysis

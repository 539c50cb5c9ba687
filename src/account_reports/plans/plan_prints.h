// What the plans print and export, taken from their grids as shown (PlanColumnCount texts a row).
#pragma once

#include "account_reports/account_prints.h"
#include "account_reports/plans/payment_plan.h"

#include <QDate>
#include <QList>
#include <QStringList>

namespace zepo {
class Workbook;
}

namespace zepo::account_reports::plans {

// satis: the rows due from `first` to `last`, both included; the running sums in mik and sira
// move on settled rows only (sira, a text, formatted with `amountDecimals`).
ReportTables PlanPrintTables(const QList<QStringList> &rows, const QDate &first, const QDate &last,
                             int amountDecimals);

// Rows 1..3 the title and filters, row 5 the headings, the rows due in the range from row 6,
// then the totals of open and settled rows alike.
void fillPlanSheet(Workbook &book, const QString &filter, const QDate &day, const QDate &first,
                   const QDate &last, const QList<QStringList> &rows, int amountDecimals);

// aorap: every row with the plan's totals and the period text.
ReportTables MonthlyPrintTables(const QList<QStringList> &rows, const PlanTotals &totals,
                                const QDate &picked);

} // namespace zepo::account_reports::plans

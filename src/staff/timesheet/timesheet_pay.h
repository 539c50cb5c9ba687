// The pay the hours of a timesheet earn: pure, over the month as shown.
#pragma once

#include "staff/timesheet/timesheet.h"

#include <functional>

namespace zepo::staff {

// Every row's pay and the month's total. Past empty Sundays of monthly staff become "T"; days
// outside the hiring and leaving dates earn nothing; hours above the normal ones earn the
// overtime amount instead of the salary.
void ComputeTimesheetPay(TimesheetMonth &month, const QDate &today);

// The pay of one row after a typed edit: no Sunday rest, no hiring or leaving test, no overtime
// split (a day earns its kind's amount for all its hours); the overtime hours and the total stay.
void RecomputeRowPay(TimesheetMonth &month, int row);

// A pay as shown: a fraction of .99 or more up, below .1 dropped, then to the whole number
// with halves to the even neighbour.
Money timesheetPayShown(Money pay);
// The pay after its first two steps, what the total adds.
Money timesheetPayKept(Money pay);

// Every day of every row set to the row's normal hours; then the pay.
void FillAllDays(TimesheetMonth &month, const QDate &today);

// The salaries and rates of every row from the current staff cards (after the question, No
// preselected), rows whose card is gone left alone; then the pay and "Maaş Bilgileri
// Güncellendi.". Only the month changes; false when nothing was asked or the answer was No.
bool RefreshTimesheetSalaries(TimesheetMonth &month, const Database &shared, const QDate &today);

} // namespace zepo::staff

// A month's timesheet posted to the staff accounts: the stored hours per staff member and
// month (`puantaj`) and one "PUANTAJ" credit a staff member with pay; and the month taken back.
#pragma once

#include "staff/staff_movements.h"
#include "staff/timesheet/timesheet.h"

namespace zepo::staff {

// The month in the view of the total hours only: its pay computed again, the question (No
// preselected), then in one unit the month's earlier timesheet credits out, the stored rows
// added or updated and a credit for every positive pay, numbered from one block in grid order;
// "Kaydedildi." after the commit. Nothing on a locked firm; a closed month or a staff member
// with pay whose card is gone is refused with nothing written.
StaffOutcome PostTimesheetPay(const StaffWork &work, TimesheetMonth &month, const QDate &today);

// After three questions (No preselected), the month's stored rows and every "PUANTAJ" movement
// dated in it, in one unit.
StaffOutcome DeleteTimesheetMonth(const StaffWork &work, const QDate &month);

// The description of a month's timesheet credit: "Haziran 2025 - Personel Puantaj".
QString timesheetCreditText(const QDate &month);

} // namespace zepo::staff

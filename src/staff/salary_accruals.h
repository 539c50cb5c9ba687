// A month's salaries and minimum living allowances credited to chosen staff in one pass, the
// lists of what was credited, and the month's salary rows cancelled.
#pragma once

#include "staff/staff_movements.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::staff {

// "Haziran & 2025": the period text of the descriptions and of the allowance list alike.
QString salaryPeriodText(const QDate &period);

// A row of the salary schedule.
struct SalaryScheduleRow
{
    QString code, name, basis; // kod, ad, maastak
    Money salary, allowance; // maas, kan
};

// Every staff card, or the branch's own when the firm is a branch other than the head office,
// by name.
QList<SalaryScheduleRow> FillSalarySchedule(const Database &shared, const QString &firmBranch,
                                            QString *error);

struct PostedSalary
{
    QString name;
    Money total;
};
// Every "MAAŞ" row of the period's month summed by name (the branch's alone in a branch firm).
QList<PostedSalary> FillPostedSalaries(const Database &shared, const QString &firmBranch, const QDate &period,
                                       QString *error);

struct PostedAllowance
{
    QDate date;
    QString name, text, code; // ad, ack, belge
    Money amount;
};
// The allowance rows of the period, by name.
QList<PostedAllowance> FillPostedAllowances(const Database &shared, const QString &firmBranch,
                                            const QDate &period, QString *error);

// The marked staff's salaries in schedule order, numbered one after another from a block of the
// schedule's size; a salary of 0 skipped. `marked` holds the codes in marking order.
StaffOutcome AccrueMonthlySalaries(const StaffWork &work, const QList<SalaryScheduleRow> &schedule,
                                   const QStringList &marked, const QDate &period, const QDate &postingDate);
// Their living allowances in marking order, numbered from `perkno`; a salary of 0 skipped.
StaffOutcome AccrueLivingAllowance(const StaffWork &work, const QList<SalaryScheduleRow> &schedule,
                                   const QStringList &marked, const QDate &period, const QDate &postingDate);
// After three questions (No preselected), every "MAAŞ" row of the period's month (of the branch
// alone in a branch firm).
StaffOutcome CancelMonthSalaries(const StaffWork &work, const QDate &period);

} // namespace zepo::staff

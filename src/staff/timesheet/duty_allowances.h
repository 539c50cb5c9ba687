// Duty and holiday periods of chosen staff (`rkasa` of the firm database, marked "-" apart from
// the till's open sale) with the travel and pocket allowances they credit at once.
#pragma once

#include "staff/staff_movements.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::staff {

// The kinds a period may be.
QStringList dutyKinds();

// A row of the staff choice list.
struct DutyStaff
{
    QString code, name, branch;
    bool marked = false;
};

// A row of the period list.
struct DutyPeriod
{
    qint64 id = 0;
    QString kind; // mkod
    QDate from, to; // tarih, tarih2
    Money travel, pocket; // tutar, kno
    QString text; // ack
    QString codes; // mad: "-0001-0003-"
    QString names; // the staff names of the codes, each followed by "-"
};

// Every staff member but office staff, leavers too, by name.
QList<DutyStaff> dutyStaffChoices(const Database &shared, QString *error);
// Every period, the latest first.
QList<DutyPeriod> dutyPeriods(const Database &firm, const Database &shared, QString *error);

struct DutyAllowance
{
    QString kind;
    QDate from, to;
    QString travel, pocket, text; // as typed
    QList<DutyStaff> staff; // the whole choice list; its marked rows are the period's
};

// The period row and, for every marked staff member, a "HARCIRAH" and a "HARÇLIK" credit of the
// amounts above 0 dated on the first day, numbered from one block in list order; one unit over
// both databases; "Kaydedildi." after it. Refused with its message when nobody is marked or the
// days are the wrong way round or closed; nothing on a locked firm.
StaffOutcome SaveDutyAllowance(const StaffWork &work, const DutyAllowance &allowance);

// After three questions (No preselected), the period and the allowances it credited, in one unit.
StaffOutcome DeleteDutyAllowance(const StaffWork &work, const DutyPeriod &period);

} // namespace zepo::staff

// Staff leave (`personel_izinler`, shared database): the annual entitlement that grows with the
// years of service, the days a leave counts, the leave of one staff member with its totals, the
// save that refuses a leave overlapping another, the delete, and the two workbooks.
#pragma once

#include "core/db/database.h"
#include "staff/staff_movements.h"
#include "staff/staff_statement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {
class Workbook;
}

namespace zepo::staff {

// The type box's list, in order; the first is a new leave's. Only the first counts as annual
// leave, every other type as excused leave.
QStringList leaveTypes();
inline const QString annualLeave = QStringLiteral("Yıllık İzin");

// The annual leave earned over the whole employment, in days, from the years of service
// y = (today - hired) / 365: nothing before a full year, 14 a year up to six years, then 20 a year.
// 0 without a hiring date.
int annualLeaveEntitlement(const QDate &hired, const QDate &today);

// The days from `start` to `end`, both included, that are not Sundays; none when the end is
// before the start (the days box keeps what it holds).
std::optional<int> CountLeaveDays(const QDate &start, const QDate &end);

// One row of `personel_izinler`.
struct Leave
{
    qint64 id = 0; // 0: a new leave
    QString staffCode; // kod
    QString type; // tipi
    QDate start, end; // baslangic, bitis
    int days = 0; // gun
    QString approver; // izin_veren
    QString description; // aciklama
};

struct StaffLeaves
{
    QList<Leave> leaves; // by start
    QString error;
};
StaffLeaves readStaffLeaves(const Database &shared, const QString &staffCode);
// The leave `id` of the staff member, when it is on file.
std::optional<Leave> readLeave(const Database &shared, qint64 id, const QString &staffCode, QString *error);

// The panel's figures: the annual days used, the other types' days, and what is left of the
// entitlement (below zero when more was taken than earned).
struct LeaveTotals
{
    int entitled = 0;
    int annualUsed = 0;
    int excused = 0;
    int remaining() const { return entitled - annualUsed; }
};
LeaveTotals leaveTotals(const QList<Leave> &leaves, int entitled);

// Which box of the leave form a refusal points at.
enum class LeaveBox { None, Start, End, Days };

struct SavedLeave
{
    StaffOutcome outcome;
    LeaveBox focus = LeaveBox::None;
};

// Nothing below one day. Refused: a day that is not a date, an end before the start, and a leave
// that shares a day with another leave of the staff member (the one corrected aside). The
// description is stored without apostrophes and trimmed; a leave with an id rewrites that row of
// the staff member, else a new row goes in. The test and the write are one unit.
SavedLeave SaveLeave(const Database &shared, const QString &firmCode, Leave leave);

// Asks "Seçilen İzin Silinecektir..." (No by default) and on Yes deletes the staff member's leave.
StaffOutcome DeleteLeave(const Database &shared, const QString &staffCode, qint64 id);

// "EXCELE YAZDIR": the staff member's leave list on sheet 1 of excel_rapor.xlsx, as listed.
void fillLeaveListSheet(Workbook &book, const StaffHeader &staff, const QList<Leave> &leaves,
                        const QDate &today);
// "İZİN FORMU YAZDIR": the six cells of the printable leave form personel_izin.xlsx.
void fillLeaveFormSheet(Workbook &book, const StaffHeader &staff, const Leave &leave);

} // namespace zepo::staff

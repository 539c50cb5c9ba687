// The leave overview ("PERSONEL İZİNLERİ"): every staff member of a branch with the annual leave
// earned, used and left and the days of the other leave types, summed on the spot from the staff
// cards and the leave rows (shared database); and its export.
#pragma once

#include "core/db/database.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
class Workbook;
}

namespace zepo::staff {

// The branch box's first entry: every branch.
inline const QString allStaffBranches = QStringLiteral("Tüm Liste");

// "Tüm Liste", then the branches the staff cards name, in Turkish order.
QStringList leaveOverviewBranches(const Database &shared, QString *error);

struct LeaveOverviewRow
{
    QString code, name, hired; // kod, ad, istar as stored
    int entitled = 0; // "Hakedilen Y.İ"
    int annual = 0; // "Kullanılan Y.İ"
    int excused = 0; // "Mazeret İzin": paid and unpaid excused leave
    int administrative = 0; // "İdari İzin"
    int other = 0; // "Diğer İzin"
    int sick = 0; // "Raporlu"
    int remaining() const { return entitled - annual; }
    int total() const { return annual + excused + administrative + other + sick; }
    // The ten cells as the grid shows them: plain numbers.
    QStringList texts() const;
};

struct LeaveOverviewList
{
    QList<LeaveOverviewRow> rows; // by name, in Turkish order
    QString error;
};

// The staff of `branch` ("Tüm Liste": all), those who left before today only with `leavers`, and
// their leave days by category from one grouped query.
LeaveOverviewList LeaveOverview(const Database &shared, const QString &branch, bool leavers,
                                const QDate &today);

// Sheet 1 of excel_rapor.xlsx: the heading, today, the column titles and the rows as listed.
void fillLeaveOverviewSheet(Workbook &book, const QList<QStringList> &listed, const QDate &today);

} // namespace zepo::staff

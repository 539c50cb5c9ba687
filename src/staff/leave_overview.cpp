#include "staff/leave_overview.h"

#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "lookups/list_query.h"
#include "lookups/staff_list.h"
#include "staff/staff_leave.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

// The column of the overview a leave type counts in.
int *categoryOf(LeaveOverviewRow &row, const QString &type)
{
    if (type == annualLeave)
        return &row.annual;
    if (type.startsWith(u"Ücret"))
        return &row.excused;
    if (type == u"İdari İzin")
        return &row.administrative;
    if (type.startsWith(u"Diğer"))
        return &row.other;
    if (type.startsWith(u"Raporlu"))
        return &row.sick;
    return nullptr;
}

} // namespace

QStringList leaveOverviewBranches(const Database &shared, QString *error)
{
    const Rows rows = shared.rows(u"SELECT grup FROM personeltanit WHERE grup IS NOT NULL GROUP BY grup"_s);
    if (error)
        *error = rows.error;
    QStringList branches;
    for (const Row &r : rows)
        branches << r.value(0).toString();
    lookups::sortTurkish(branches);
    return QStringList {allStaffBranches} + branches;
}

QStringList LeaveOverviewRow::texts() const
{
    const auto n = [](int v) { return QString::number(v); };
    return {name,     hired,   n(entitled), n(annual), n(remaining()), n(excused), n(administrative),
            n(other), n(sick), n(total())};
}

LeaveOverviewList LeaveOverview(const Database &shared, const QString &branch, bool leavers,
                                const QDate &today)
{
    LeaveOverviewList out;
    const QString chosen = branch == allStaffBranches ? QString() : branch;
    const lookups::StaffRows staff = lookups::staffListRows(shared, {QString(), chosen, leavers}, today);
    if (!staff.ok()) {
        out.error = staff.error;
        return out;
    }
    QHash<QString, qsizetype> rowOf;
    out.rows.reserve(staff.rows.size());
    for (const lookups::StaffListRow &s : staff.rows) {
        LeaveOverviewRow row;
        row.code = s.code;
        row.name = s.name;
        row.hired = s.hired;
        row.entitled = annualLeaveEntitlement(lookups::staffCardDay(s.hired), today);
        rowOf.insert(s.code, out.rows.size());
        out.rows << std::move(row);
    }

    // Every leave of the listed staff, whatever its dates, summed by staff member and type.
    QString sql = u"SELECT kod, tipi, SUM(gun) FROM personel_izinler"_s;
    QVariantList params;
    if (!chosen.isEmpty()) {
        sql += u" WHERE kod IN (SELECT kod FROM personeltanit WHERE grup = ?)"_s;
        params << chosen;
    }
    const Rows sums = shared.rows(sql + u" GROUP BY kod, tipi"_s, params);
    if (!sums.ok()) {
        out.error = sums.error;
        return out;
    }
    for (const Row &r : sums) {
        const auto at = rowOf.constFind(r.value(0).toString());
        if (at == rowOf.constEnd())
            continue;
        if (int *days = categoryOf(out.rows[*at], r.value(1).toString()))
            *days += int(r.value(2).toLongLong());
    }
    return out;
}

void fillLeaveOverviewSheet(Workbook &book, const QList<QStringList> &listed, const QDate &today)
{
    book.setCell(1, 2, u"PERSONEL İZİN RAPORU"_s);
    book.setCell(2, 3, u"Tarih :"_s + formatShortDate(today));
    const QStringList titles {
        u"Personel İsmi"_s, u"İşe Giriş"_s,  u"Hakedilen Y.İ."_s, u"Kullanılan Y.İ."_s, u"Kalan Y.İ."_s,
        u"Mazeret İzni"_s,  u"İdari İzin"_s, u"Diğer İzin"_s,     u"Raporlu"_s,         u"Toplam Kul.İzin"_s};
    for (int c = 0; c < titles.size(); ++c)
        book.setCell(3, c + 1, titles[c]);
    for (int r = 0; r < listed.size(); ++r)
        for (int c = 0; c < titles.size(); ++c)
            book.setCell(r + 4, c + 1, listed[r].value(c));
}

} // namespace zepo::staff

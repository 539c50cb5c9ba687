#include "staff/staff_leave.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

const QString leaveTable = u"personel_izinler"_s;
const QString leaveColumns = u"id, kod, tipi, baslangic, bitis, gun, izin_veren, aciklama"_s;

Leave leaveOf(const Row &r)
{
    return Leave {r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(),
                  dateOf(r.value(3)),      dateOf(r.value(4)),    r.value(5).toInt(),
                  r.value(6).toString(),   r.value(7).toString()};
}

StaffOutcome refusal(const QString &message)
{
    return StaffOutcome {StaffOutcome::Kind::Refused, message};
}

} // namespace

QStringList leaveTypes()
{
    return {annualLeave,     u"Ücretli Mazeret İzni"_s, u"Ücretsiz Mazeret İzni"_s,
            u"İdari İzin"_s, u"Diğer İzinler"_s,        u"Raporlu"_s};
}

int annualLeaveEntitlement(const QDate &hired, const QDate &today)
{
    if (!hired.isValid() || !today.isValid())
        return 0;
    const qint64 days = hired.daysTo(today);
    // Whole years of 365 days: the whole part of y.
    const qint64 years = days < 0 ? 0 : days / 365;
    if (years < 1)
        return 0;
    if (years < 6)
        return int(14 * years);
    if (years < 16)
        return int(70 + 20 * (years - 5));
    return int(270 + 20 * (years - 15));
}

std::optional<int> CountLeaveDays(const QDate &start, const QDate &end)
{
    if (!start.isValid() || !end.isValid() || end < start)
        return std::nullopt;
    const qint64 all = start.daysTo(end) + 1;
    // Sundays among them: whole weeks hold one each, the days left over hold one at most.
    qint64 sundays = all / 7;
    const int first = start.dayOfWeek(); // 1 Monday .. 7 Sunday
    const int rest = int(all % 7);
    if (rest > 0 && (7 - first) < rest)
        ++sundays;
    return int(all - sundays);
}

StaffLeaves readStaffLeaves(const Database &shared, const QString &staffCode)
{
    StaffLeaves out;
    const Rows rows = shared.rows(u"SELECT "_s + leaveColumns
                                      + u" FROM personel_izinler WHERE kod = ? ORDER BY baslangic, id"_s,
                                  {staffCode});
    out.error = rows.error;
    for (const Row &r : rows)
        out.leaves << leaveOf(r);
    return out;
}

std::optional<Leave> readLeave(const Database &shared, qint64 id, const QString &staffCode, QString *error)
{
    const Rows rows = shared.rows(
        u"SELECT "_s + leaveColumns + u" FROM personel_izinler WHERE id = ? AND kod = ?"_s, {id, staffCode});
    if (error)
        *error = rows.error;
    if (rows.isEmpty())
        return std::nullopt;
    return leaveOf(rows.first());
}

LeaveTotals leaveTotals(const QList<Leave> &leaves, int entitled)
{
    LeaveTotals t;
    t.entitled = entitled;
    for (const Leave &l : leaves)
        (l.type == annualLeave ? t.annualUsed : t.excused) += l.days;
    return t;
}

SavedLeave SaveLeave(const Database &shared, const QString &firmCode, Leave leave)
{
    SavedLeave out;
    if (leave.days < 1)
        return out;
    if (!leave.start.isValid() || !leave.end.isValid()) {
        out.outcome = refusal(u"Tarih Hatalı!"_s);
        out.focus = leave.start.isValid() ? LeaveBox::End : LeaveBox::Start;
        return out;
    }
    if (leave.end < leave.start) {
        out.outcome = refusal(u"Bitiş Tarihi Başlangıç Tarihinden Önce Olamaz!"_s);
        out.focus = LeaveBox::End;
        return out;
    }
    leave.description = leave.description.remove(u'\'').trimmed();

    bool overlaps = false;
    const QString failed = transact(shared, [&]() -> QString {
        // Any leave that shares a day with this one: it starts by this one's end and ends on or
        // after its start (days stored with a time still fall on their day).
        const Scalar found = shared.scalar(u"SELECT COUNT(*) FROM personel_izinler WHERE kod = ? AND id <> ? "
                                           "AND baslangic < ? AND bitis >= ?"_s,
                                           {leave.staffCode, leave.id, leave.end.addDays(1), leave.start});
        if (!found.ok())
            return found.error;
        if (found.toInt() > 0) {
            overlaps = true;
            return u"-"_s;
        }
        const QVariantMap row {
            {u"firma"_s, firmCode}, {u"kod"_s, leave.staffCode},       {u"tipi"_s, leave.type},
            {u"mevzuat"_s, u"-"_s}, {u"baslangic"_s, leave.start},     {u"bitis"_s, leave.end},
            {u"gun"_s, leave.days}, {u"izin_veren"_s, leave.approver}, {u"aciklama"_s, leave.description}};
        if (leave.id > 0) {
            const ExecResult r
                = shared.updateRow(leaveTable, row, {{u"id"_s, leave.id}, {u"kod"_s, leave.staffCode}});
            if (!r.ok)
                return r.error;
            // The leave went meanwhile: nothing is written in its place.
            return r.rowsAffected == 1 ? QString() : u"-"_s;
        }
        return shared.insertRow(leaveTable, row).error;
    });
    if (overlaps) {
        out.outcome = refusal(u"Bu Tarihler Arası Personel İzin Kaydı Vardır!"_s);
        out.focus = LeaveBox::Start;
        return out;
    }
    if (failed == u"-")
        return out; // the corrected leave is no longer on file
    if (!failed.isEmpty()) {
        out.outcome = StaffOutcome {StaffOutcome::Kind::Failed, u"İzin Kaydedilemedi!\n"_s + failed};
        return out;
    }
    out.outcome.kind = StaffOutcome::Kind::Done;
    return out;
}

StaffOutcome DeleteLeave(const Database &shared, const QString &staffCode, qint64 id)
{
    QString error;
    if (!readLeave(shared, id, staffCode, &error))
        return error.isEmpty() ? StaffOutcome {} : StaffOutcome {StaffOutcome::Kind::Failed, error};
    if (!askYes(u"Seçilen İzin Silinecektir. Devam Etmek İstiyor Musunuz?"_s, Answer::No, Icon::Warning,
                u"Uyarı"_s))
        return {};
    const ExecResult r
        = shared.exec(u"DELETE FROM personel_izinler WHERE id = ? AND kod = ?"_s, {id, staffCode});
    if (!r.ok)
        return StaffOutcome {StaffOutcome::Kind::Failed, u"İzin Silinemedi!\n"_s + r.error};
    return StaffOutcome {StaffOutcome::Kind::Done};
}

void fillLeaveListSheet(Workbook &book, const StaffHeader &staff, const QList<Leave> &leaves,
                        const QDate &today)
{
    book.setCell(1, 2, u"PERSONEL İZİN LİSTESİ"_s);
    book.setCell(2, 3, u"Tarih :"_s + formatShortDate(today));
    book.setCell(3, 1, u"Personel İsmi :"_s + staff.name);
    book.setCell(3, 3, u"Şube/Görev :"_s + staff.branch + u" / "_s + staff.duty);
    const QStringList titles {u"İzin Türü"_s, u"Başlangıç"_s,  u"Bitiş"_s,
                              u"Gün"_s,       u"İzin Veren"_s, u"Açıklama"_s};
    for (int c = 0; c < titles.size(); ++c)
        book.setCell(4, c + 1, titles[c]);
    int row = 5;
    for (const Leave &l : leaves) {
        const QStringList cells {l.type,
                                 formatShortDate(l.start),
                                 formatShortDate(l.end),
                                 QString::number(l.days),
                                 l.approver,
                                 l.description};
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(row, c + 1, cells[c]);
        ++row;
    }
}

void fillLeaveFormSheet(Workbook &book, const StaffHeader &staff, const Leave &leave)
{
    book.setCell(7, 1, u"Personel İsmi :"_s + staff.name);
    book.setCell(9, 1, u"Görevi :"_s + staff.duty);
    book.setCell(12, 2, formatShortDate(leave.start));
    book.setCell(12, 7, formatShortDate(leave.end));
    book.setCell(16, 2, leave.description);
    book.setCell(25, 6, leave.approver);
}

} // namespace zepo::staff

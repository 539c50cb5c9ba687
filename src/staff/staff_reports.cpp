#include "staff/staff_reports.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "lookups/staff_list.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

// The branch whose cards a report lists: none without branches.
QString reportBranch(const QString &firmBranch)
{
    return firmBranch == u"-" ? QString() : firmBranch;
}

// The five `muslist` columns from a list's first five cells; the third cut to `width`.
QList<QVariantMap> muslistRows(const QList<QStringList> &listed, int width)
{
    QList<QVariantMap> rows;
    rows.reserve(listed.size());
    for (const QStringList &r : listed)
        rows << QVariantMap {{u"kod"_s, r.value(0)},
                             {u"firma"_s, r.value(1)},
                             {u"ad"_s, r.value(2).left(width)},
                             {u"cep"_s, r.value(3)},
                             {u"bak"_s, r.value(4)}};
    return rows;
}

} // namespace

QStringList staffBalanceHeadings()
{
    return {u"Kod"_s, u"Personel Adı"_s, u"Devir"_s, u"Alacak"_s, u"Ödenen"_s, u"Bakiye"_s};
}

StaffBalances StaffBalanceReport(const Database &shared, const QString &firmBranch, const QDate &first,
                                 const QDate &last, bool movedOnly)
{
    StaffBalances out;
    const QString branch = reportBranch(firmBranch);
    const lookups::StaffRows staff = lookups::staffListRows(shared, {QString(), branch, true}, last);
    if (!staff.ok()) {
        out.error = staff.error;
        return out;
    }

    // The four sums of every staff member in one pass over the ledger.
    const Dialect &d = shared.dialect();
    const QString letter = d.left(u"belge"_s, u"1"_s);
    const auto sumOf = [&](const QString &when) {
        return d.sumMoney(u"CASE WHEN "_s + when + u" AND "_s + letter + u" = ? THEN tutar END"_s);
    };
    const QString before = sumOf(u"tarih < ?"_s);
    const QString within = sumOf(DayRange::condition(u"tarih"_s));
    const DayRange range = dayRange(first, last);
    const QString paidMark = u"Ç"_s, creditMark = u"G"_s;
    QString sql = u"SELECT kod, %1, %2, %3, %4 FROM personelhareket WHERE tarih < ? AND %5 IN (?, ?)"_s.arg(
        before, before, within, within, letter);
    QVariantList params {first, paidMark, first, creditMark};
    params << range.params() << creditMark << range.params() << paidMark << range.dayAfterTo << paidMark
           << creditMark;
    if (!branch.isEmpty()) {
        sql += u" AND kod IN (SELECT kod FROM personeltanit WHERE grup = ?)"_s;
        params << branch;
    }
    const Rows sums = shared.rows(sql + u" GROUP BY kod"_s, params);
    if (!sums.ok()) {
        out.error = sums.error;
        return out;
    }
    struct Sums
    {
        Money paidBefore, creditedBefore, credited, paid;
    };
    QHash<QString, Sums> byCode;
    byCode.reserve(sums.size());
    for (const Row &r : sums)
        byCode.insert(
            r.value(0).toString(),
            Sums {ToMoney(r.value(1)), ToMoney(r.value(2)), ToMoney(r.value(3)), ToMoney(r.value(4))});

    out.rows.reserve(staff.rows.size());
    for (const lookups::StaffListRow &s : staff.rows) {
        const Sums m = byCode.value(s.code);
        if (movedOnly && m.credited.isZero() && m.paid.isZero())
            continue;
        out.rows << StaffBalanceRow {s.code, s.name, m.paidBefore - m.creditedBefore, m.credited, m.paid};
    }
    return out;
}

QList<QVariantMap> staffBalancePrintRows(const QList<QStringList> &listed)
{
    return muslistRows(listed, -1);
}

void fillStaffBalanceSheet(Workbook &book, const BalanceSheetHead &head, const QList<QStringList> &listed,
                           int decimals)
{
    book.setCell(1, 2, u"DÖNEMSEL PERSONEL ANALİZİ"_s);
    book.setCell(2, 5, u"Tarih :"_s + formatShortDate(head.today));
    book.setCell(3, 5,
                 u"Tarih Aralığı :"_s + formatShortDate(head.first) + u" - "_s + formatShortDate(head.last));
    if (head.movedOnly)
        book.setCell(4, 5, u"Yalnız Hareket Olan Hesaplar"_s);
    const QStringList headings = staffBalanceHeadings();
    for (int c = 0; c < headings.size(); ++c)
        book.setCell(6, c + 1, headings[c]);
    Money totals[4];
    int row = 7;
    for (const QStringList &r : listed) {
        for (int c = 0; c < headings.size(); ++c)
            book.setCell(row, c + 1, r.value(c));
        for (int t = 0; t < 4; ++t)
            totals[t] += ToMoney(r.value(t + 2));
        ++row;
    }
    book.setCell(row, 2, u"Toplamlar"_s);
    for (int t = 0; t < 4; ++t)
        book.setCell(row, t + 3, totals[t].format(decimals));
}

StaffAddresses StaffAddressList(const Database &shared, const QString &firmBranch)
{
    StaffAddresses out;
    lookups::StaffListQuery query;
    query.branch = reportBranch(firmBranch);
    query.leavers = true;
    query.byCode = true;
    const lookups::StaffRows staff = lookups::staffListRows(shared, query, QDate());
    out.error = staff.error;
    out.rows.reserve(staff.rows.size());
    for (const lookups::StaffListRow &s : staff.rows)
        out.rows << StaffAddressRow {s.code, s.name, s.address, s.phone, s.mobile};
    return out;
}

QList<QVariantMap> staffAddressPrintRows(const QList<QStringList> &listed)
{
    return muslistRows(listed, 50);
}

} // namespace zepo::staff

#include "fuel/reports/shift_list.h"

#include "core/db/database.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

ShiftList LoadShiftList(const Database &firm)
{
    // kno 0 marks the shift close's summary; bus trips number theirs from 1.
    const Rows rows = firm.rows(u"SELECT tarih, vardiye, pad, ast, myst, mst, kop, kog, tfark, evr FROM ozet "
                                "WHERE kno = 0 ORDER BY tarih, evr, id"_s);
    ShiftList list;
    list.rows.reserve(rows.size());
    for (const Row &r : rows) {
        ShiftListRow s;
        s.date = dateOf(r.value(0));
        s.shiftName = r.value(1).toString();
        s.staff = r.value(2).toString();
        s.sales = ToMoney(r.value(3)) + ToMoney(r.value(4)) + ToMoney(r.value(5));
        s.difference = ToMoney(r.value(6)) - ToMoney(r.value(7));
        s.shiftNo = ToMoney(r.value(9)).wholePart();
        list.salesTotal += s.sales;
        list.differenceTotal += ToMoney(r.value(8));
        list.rows << s;
    }
    return list;
}

} // namespace zepo::fuel

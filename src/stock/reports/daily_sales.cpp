#include "stock/reports/daily_sales.h"

#include "core/db/database.h"
#include "stock/reports/report_query.h"

#include <QHash>

namespace zepo::stock {

DailySales FillDailySales(const Database &firm, const QDate &day)
{
    DailySales out;
    QList<DailySalesRow> rows;
    QHash<QString, qsizetype> rowOf;
    const QString error
        = forEachRow(firm,
                     QStringLiteral("SELECT stokkodu, sad, adet, fiyati, tutari FROM evrakstok "
                                    "WHERE girencikan = ? AND tarih >= ? AND tarih < ? ORDER BY id"),
                     {directionText(Direction::Out), day, day.addDays(1)}, [&](const QSqlQuery &q) {
                         const QString code = q.value(0).toString();
                         auto at = rowOf.constFind(code);
                         if (at == rowOf.cend()) {
                             at = rowOf.insert(code, rows.size());
                             rows << DailySalesRow {code, q.value(1).toString(), {}, {}, {}};
                         }
                         DailySalesRow &r = rows[*at];
                         const Money count = ToMoney(q.value(2));
                         const Money quantity = r.quantity + count;
                         // A return that brings the quantity to 0 or below keeps the last average.
                         if (quantity > Money())
                             r.averagePrice
                                 = (r.quantity * r.averagePrice + ToMoney(q.value(3)) * count) / quantity;
                         r.quantity = quantity;
                         r.amount += ToMoney(q.value(4));
                     });
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }
    for (const DailySalesRow &r : std::as_const(rows))
        out.total += r.amount;
    out.rows = std::move(rows);
    return out;
}

} // namespace zepo::stock

#include "stock/reports/periodic_stock_analysis.h"

#include "core/db/unindexed.h"
#include "core/db/database.h"
#include "stock/reports/report_query.h"

namespace zepo::stock {

PeriodicStockAnalysis BuildPeriodicStockAnalysis(const Database &firm, const PeriodicStockOptions &options)
{
    PeriodicStockAnalysis out;
    const Dialect &d = firm.dialect();
    const QString in = directionText(Direction::In), outText = directionText(Direction::Out);
    const QDate dayAfter = options.last.addDays(1);
    // Rows before the first day or inside the period; with no period, every earlier row.
    const QDate end = std::max(options.first, dayAfter);
    const QString before = QStringLiteral("CASE WHEN girencikan = ? AND tarih < ? THEN adet END");
    const QString inside
        = QStringLiteral("CASE WHEN girencikan = ? AND tarih >= ? AND tarih < ? THEN adet END");
    const QString sql
        = QStringLiteral("SELECT stokkodu, %1, %2, %3, %4 FROM evrakstok "
                         "WHERE girencikan IN (?, ?) AND %5 < ? GROUP BY %6")
              .arg(d.sumMoney(before), d.sumMoney(before), d.sumMoney(inside), d.sumMoney(inside),
                   unindexed(d, QStringLiteral("tarih")), unindexed(d, QStringLiteral("stokkodu")));
    const QVariantList params {in,       options.first, outText,       options.first, in, options.first,
                               dayAfter, outText,       options.first, dayAfter,      in, outText,
                               end};
    QList<PeriodicStockRow> rows;
    QString error = forEachRow(firm, sql, params, [&](const QSqlQuery &q) {
        PeriodicStockRow r;
        r.code = q.value(0).toString();
        r.carried = ToMoney(q.value(1)) - ToMoney(q.value(2));
        r.in = ToMoney(q.value(3));
        r.out = ToMoney(q.value(4));
        if (options.onlyMoved && r.in.isZero() && r.out.isZero())
            return;
        r.left = r.carried + r.in - r.out;
        rows << std::move(r);
    });
    QHash<QString, CardTexts> cards;
    // All cards: cheaper than finding the moved ones again among the movements.
    if (error.isEmpty())
        error = cardTexts(firm, {}, {}, cards);
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }
    for (PeriodicStockRow &r : rows) {
        const auto card = cards.constFind(r.code);
        if (card == cards.cend()) {
            r.name = r.code;
            continue;
        }
        r.name = card->name;
        r.group1 = card->group1;
        r.group2 = card->group2;
        r.group3 = card->group3;
    }
    return withRowsByName(out, rows, {});
}

} // namespace zepo::stock

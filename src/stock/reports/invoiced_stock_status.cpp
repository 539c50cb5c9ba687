#include "stock/reports/invoiced_stock_status.h"

#include "core/db/unindexed.h"
#include "core/db/database.h"
#include "stock/reports/report_query.h"

#include <algorithm>

namespace zepo::stock {

InvoicedStockStatus BuildInvoicedStockStatus(const Database &firm, const QDate &month)
{
    InvoicedStockStatus out;
    const QDate first(month.year(), month.month(), 1);
    const QDate next = first.addMonths(1);
    const QString purchase = QStringLiteral("A"), sale = QStringLiteral("S");

    // The four sums of each code in one scan of the lines; a count tells which of them met it.
    const Dialect &d = firm.dialect();
    const QString before = QStringLiteral("rhmi = ? AND tarih < ?");
    const QString inMonth = QStringLiteral("rhmi = ? AND tarih >= ?");
    QStringList columns;
    QVariantList params;
    const std::pair<QString, QString> passes[]
        = {{before, purchase}, {before, sale}, {inMonth, purchase}, {inMonth, sale}};
    for (const auto &[condition, kind] : passes) {
        columns << QStringLiteral("COUNT(CASE WHEN %1 THEN 1 END)").arg(condition)
                << d.sumMoney(QStringLiteral("CASE WHEN %1 THEN miktar END").arg(condition));
        params << kind << first << kind << first;
    }
    params << purchase << sale << next;
    const QString lines = QStringLiteral("FROM detay WHERE rhmi IN (?, ?) AND tarih < ?");
    const QString sql = QStringLiteral("SELECT COALESCE(skod, ''), %1 %2 GROUP BY COALESCE(skod, '')")
                            .arg(columns.join(QStringLiteral(", ")), lines);

    struct Found
    {
        int pass;
        InvoicedStockRow row;
    };
    QList<Found> found;
    QString error = forEachRow(firm, sql, params, [&](const QSqlQuery &q) {
        Found f {4, {}};
        Money sums[4];
        for (int i = 0; i < 4; ++i) {
            if (q.value(1 + 2 * i).toLongLong() > 0 && f.pass == 4)
                f.pass = i;
            sums[i] = ToMoney(q.value(2 + 2 * i));
        }
        f.row.code = q.value(0).toString();
        f.row.carried = sums[0] - sums[1];
        f.row.in = sums[2];
        f.row.out = sums[3];
        f.row.left = f.row.carried + f.row.in - f.row.out;
        found << std::move(f);
    });

    // Only the codes of those lines.
    const QString ofLines
        = QStringLiteral(" AND %1 IN (SELECT skod %2)").arg(unindexed(d, QStringLiteral("stokkodu")), lines);
    const QVariantList lineParams {purchase, sale, next};
    QHash<QString, Money> onHand;
    QHash<QString, CardTexts> cards;
    if (error.isEmpty())
        error = quantitiesOnHand(firm, std::nullopt, ofLines, lineParams, onHand);
    if (error.isEmpty())
        error = cardTexts(firm, ofLines, lineParams, cards);
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }

    std::sort(found.begin(), found.end(), [](const Found &a, const Found &b) {
        return a.pass != b.pass ? a.pass < b.pass : a.row.code < b.row.code;
    });
    out.rows.reserve(found.size());
    for (Found &f : found) {
        f.row.name = cards.value(f.row.code).name;
        f.row.onHand = onHand.value(f.row.code);
        f.row.difference = f.row.onHand - f.row.left;
        out.rows << std::move(f.row);
    }
    return out;
}

} // namespace zepo::stock

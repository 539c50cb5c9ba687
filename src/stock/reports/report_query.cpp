#include "stock/reports/report_query.h"

#include "core/db/unindexed.h"
#include "core/turkish_order.h"

#include <QSqlError>
#include <algorithm>
#include <numeric>

namespace zepo::stock {

QString groupCondition(const StockGroupFilter &groups, QVariantList &params)
{
    QStringList terms;
    const std::pair<const char *, const QString *> chosen[]
        = {{"grubu1", &groups.group1}, {"grubu2", &groups.group2}, {"grubu3", &groups.group3}};
    for (const auto &[column, value] : chosen) {
        if (value->isEmpty())
            continue;
        terms << QLatin1String(column) + QStringLiteral(" = ?");
        params << *value;
    }
    return terms.join(QStringLiteral(" AND "));
}

QString itemsInGroups(const StockGroupFilter &groups, QVariantList &params, const QString &column)
{
    if (groups.isEmpty())
        return {};
    return QStringLiteral(" AND %1 IN (SELECT stokkodu FROM stok WHERE %2)")
        .arg(column, groupCondition(groups, params));
}

QString forEachRow(const Database &db, const QString &sql, const QVariantList &params,
                   const std::function<void(const QSqlQuery &row)> &take)
{
    QString error;
    QSqlQuery q = db.query(sql, params, &error);
    if (!error.isEmpty())
        return error;
    while (q.next())
        take(q);
    // A server may fail while the rows are fetched.
    if (q.lastError().isValid())
        return q.lastError().text();
    return {};
}

QString readCards(const Database &firm, const QString &columns, const StockGroupFilter &groups,
                  const std::function<void(const QSqlQuery &row)> &take)
{
    QVariantList params;
    const QString condition = groupCondition(groups, params);
    return forEachRow(firm,
                      QStringLiteral("SELECT %1 FROM stok").arg(columns)
                          + (condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition),
                      params, take);
}

QString latestPrices(const Database &db, Direction direction, const std::optional<QDate> &before,
                     const StockGroupFilter &groups, QHash<QString, Money> &prices)
{
    const Dialect &d = db.dialect();
    const QString code = unindexed(d, QStringLiteral("stokkodu"));
    QVariantList params {directionText(direction)};
    QString where = QStringLiteral("girencikan = ? AND fiyati > 0");
    if (before) {
        where += QStringLiteral(" AND %1 < ?").arg(unindexed(d, QStringLiteral("tarih")));
        params << *before;
    }
    where += itemsInGroups(groups, params, code);
    const QString sql
        = QStringLiteral("SELECT stokkodu, fiyati FROM (SELECT stokkodu, fiyati, ROW_NUMBER() OVER "
                         "(PARTITION BY %1 ORDER BY tarih DESC, id DESC) AS n "
                         "FROM evrakstok WHERE %2) latest WHERE n = 1")
              .arg(code, where);
    return forEachRow(db, sql, params,
                      [&](const QSqlQuery &q) { prices.insert(q.value(0).toString(), ToMoney(q.value(1))); });
}

QString quantitiesOnHand(const Database &db, const std::optional<QDate> &before, const QString &itemFilter,
                         QVariantList params, QHash<QString, Money> &onHand)
{
    const Dialect &d = db.dialect();
    const QString in = directionText(Direction::In), out = directionText(Direction::Out);
    QVariantList all {in, out, in, out};
    QString sql = QStringLiteral("SELECT stokkodu, %1, %2 FROM evrakstok WHERE girencikan IN (?, ?)")
                      .arg(d.sumMoney(QStringLiteral("CASE WHEN girencikan = ? THEN adet END")),
                           d.sumMoney(QStringLiteral("CASE WHEN girencikan = ? THEN adet END")));
    if (before) {
        sql += QStringLiteral(" AND %1 < ?").arg(unindexed(d, QStringLiteral("tarih")));
        all << *before;
    }
    sql += itemFilter + QStringLiteral(" GROUP BY ") + unindexed(d, QStringLiteral("stokkodu"));
    all += params;
    return forEachRow(db, sql, all, [&](const QSqlQuery &q) {
        onHand.insert(q.value(0).toString(), ToMoney(q.value(1)) - ToMoney(q.value(2)));
    });
}

QString cardTexts(const Database &db, const QString &itemFilter, const QVariantList &params,
                  QHash<QString, CardTexts> &cards)
{
    return forEachRow(
        db,
        QStringLiteral("SELECT stokkodu, stokismi, grubu1, grubu2, grubu3 FROM stok WHERE 1 = 1") + itemFilter
            + QStringLiteral(" ORDER BY id"),
        params, [&](const QSqlQuery &q) {
            const QString code = q.value(0).toString();
            if (!cards.contains(code))
                cards.insert(code,
                             {q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                              q.value(4).toString()});
        });
}

std::vector<qsizetype> nameOrder(const QStringList &names, const QStringList &codes)
{
    const TurkishSortKeys keys(names);
    std::vector<qsizetype> order(std::size_t(names.size()));
    std::iota(order.begin(), order.end(), qsizetype(0));
    std::sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) {
        if (const int c = keys.compare(a, b))
            return c < 0;
        if (const int c = codes[a].compare(codes[b]))
            return c < 0;
        return a < b;
    });
    return order;
}

} // namespace zepo::stock

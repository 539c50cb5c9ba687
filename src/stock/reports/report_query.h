// What the stock report builders share: the group filter, the reading of a result set, the
// latest prices of all items in one statement and the order of names.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "postings/stock_journal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace zepo::stock {

// The boxes "Grup-1", "Grup-2", "Grup-3": an item must match every one that is not empty.
struct StockGroupFilter
{
    QString group1, group2, group3;
    bool isEmpty() const { return group1.isEmpty() && group2.isEmpty() && group3.isEmpty(); }
};

// "grubu1 = ? AND ..." over the stock card columns, one term per chosen group, its value
// appended to `params`; empty when no group is chosen.
QString groupCondition(const StockGroupFilter &groups, QVariantList &params);

// " AND <column> IN (cards of the groups)" to keep movement rows of the chosen items only; empty
// when no group is chosen. `column` may be an expression (unindexed).
QString itemsInGroups(const StockGroupFilter &groups, QVariantList &params, const QString &column);

// Runs `sql` and hands each row to `take`; the error of the statement, empty on success.
QString forEachRow(const Database &db, const QString &sql, const QVariantList &params,
                   const std::function<void(const QSqlQuery &row)> &take);

// Reads `columns` of the stock cards of the groups, in no particular order.
QString readCards(const Database &db, const QString &columns, const StockGroupFilter &groups,
                  const std::function<void(const QSqlQuery &row)> &take);

// The `fiyati` of each item's latest movement of `direction` with a price above 0, by date and
// then by record, dated before `before` when given; one statement for all items of the groups.
QString latestPrices(const Database &db, Direction direction, const std::optional<QDate> &before,
                     const StockGroupFilter &groups, QHash<QString, Money> &prices);

// Received minus issued quantity of each item that has movements, dated before `before` when
// given; `itemFilter` (" AND ..." on stokkodu, its values in `params`) narrows the items.
QString quantitiesOnHand(const Database &db, const std::optional<QDate> &before, const QString &itemFilter,
                         QVariantList params, QHash<QString, Money> &onHand);

// What a report shows of a card besides its figures.
struct CardTexts
{
    QString name; // stokismi
    QString group1, group2, group3;
};
// The cards narrowed by `itemFilter` (as above), by code; of two cards with one code the first.
QString cardTexts(const Database &db, const QString &itemFilter, const QVariantList &params,
                  QHash<QString, CardTexts> &cards);

// Positions of the rows in name order as a Turkish reader expects it, equal names by code.
std::vector<qsizetype> nameOrder(const QStringList &names, const QStringList &codes);

// Puts rows (with `name` and `code`) into that order, in place: a second list of a big report
// costs more in fresh memory than the sort itself.
template<typename RowType> void sortByName(QList<RowType> &rows)
{
    QStringList names, codes;
    names.reserve(rows.size());
    codes.reserve(rows.size());
    for (const RowType &r : std::as_const(rows)) {
        names << r.name;
        codes << r.code;
    }
    std::vector<qsizetype> order = nameOrder(names, codes);
    // Row `order[i]` goes to place i: follow each cycle of the permutation once.
    RowType *data = rows.data();
    for (qsizetype start = 0; start < qsizetype(order.size()); ++start) {
        if (order[start] == start)
            continue;
        RowType kept = std::move(data[start]);
        qsizetype at = start;
        while (order[at] != start) {
            const qsizetype from = order[at];
            data[at] = std::move(data[from]);
            order[at] = at;
            at = from;
        }
        data[at] = std::move(kept);
        order[at] = at;
    }
}

// Gives the report its rows in name order, or only the error when a read failed.
template<typename Report, typename RowType>
Report &withRowsByName(Report &report, QList<RowType> &rows, const QString &error)
{
    if (!error.isEmpty()) {
        report.error = error;
        return report;
    }
    sortByName(rows);
    report.rows = std::move(rows);
    return report;
}

} // namespace zepo::stock

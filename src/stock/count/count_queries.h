// What a stock count reads: the item a scanned code names, the book quantity of an item at a
// place on a date, the price a count difference is valued at, and the stock list to count.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "stock/reports/report_query.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QStringList>
#include <QString>
#include <optional>

namespace zepo::stock {

// The central store or one warehouse.
struct CountPlace
{
    QString code = centralCode(); // "MERKEZ" or a warehouse code
    QString name = centralCode(); // the warehouse's name, stored on its count rows
    bool central() const { return code == centralCode(); }
    static QString centralCode() { return QStringLiteral("MERKEZ"); }
};

struct CountItem
{
    bool found = false;
    QString stockCode;
    QString name;
    QString barcode; // barkod1
    QString error;
};

// The card a scanned or typed text names: barcode 1, barcode 2, stock code, box barcode, case
// barcode, then an alternative code.
CountItem FindCountItem(const Database &firm, const QString &text);

// The book quantity of an item at `place` at the end of `day`; nullopt with *error on a failure.
// With `unclosedRetailFrom` (today) the central store's quantity also loses the barcode sales of
// that day and the day before whose day end has not been done.
std::optional<Money> bookQuantityAtDate(const Database &firm, const CountPlace &place,
                                        const QString &stockCode, const QDate &day,
                                        const std::optional<QDate> &unclosedRetailFrom = {},
                                        QString *error = nullptr);

// The latest received price above 0 up to the end of `day` (by date, then record), else the
// card's sale price 1; nullopt with *error on a failure.
std::optional<Money> CountValuationPrice(const Database &firm, const QString &stockCode, const QDate &day,
                                         QString *error = nullptr);

// The same for every item in two statements: the latest received prices, and the sale prices.
struct CountPrices
{
    QHash<QString, Money> purchase; // items with a received price up to the day
    QHash<QString, Money> sale; // satis fiyati1 of every card
    Money of(const QString &stockCode) const
    {
        const auto found = purchase.constFind(stockCode);
        return found != purchase.cend() ? *found : sale.value(stockCode);
    }
};
QString countPrices(const Database &firm, const QDate &day, CountPrices &prices);

// The book quantity at `place` at the end of `day` of every item that has movements there.
QString bookQuantitiesAtDate(const Database &firm, const CountPlace &place, const QDate &day,
                             QHash<QString, Money> &quantities);

// One card of the stock list, with its book quantity.
struct CountListCard
{
    QString code;
    QString barcode;
    QString name;
    Money book;
};
// The cards of the groups by name, each with its book quantity at `place` on `day`, in one
// statement. Cards without a name are left out, or without a code when `byCode`.
struct CountStockList
{
    QList<CountListCard> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
CountStockList loadStockListForCount(const Database &firm, const CountPlace &place, const QDate &day,
                                     const StockGroupFilter &groups, bool byCode = false);

// What the count screen starts from: the warehouses (code, name), the group lists, the blind
// count parameter (`b9` 1: the counter does not see the book quantities) and whether a central
// count was saved yesterday.
struct CountScreenStart
{
    QList<QPair<QString, QString>> warehouses;
    QStringList groups[3];
    bool blind = false;
    bool countedYesterday = false;
    QString error;
};
CountScreenStart countScreenStart(const Database &firm, const QDate &today);

} // namespace zepo::stock

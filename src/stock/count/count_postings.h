// Saving a count list as count movements, and a saved count: its list with the value of its
// differences, its pricing, its deletion and the deletion of the cards nobody counted or moved.
#pragma once

#include "stock/count/count_list.h"
#include "stock/stock_session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace zepo::stock {

enum class CountOutcome {
    Nothing, // nothing to do, or no right: silent
    Declined, // a No to a question
    Done,
    Failed, // said so; nothing changed
};

// The date of a count as its texts carry it: "DD/MM/YYYY".
QString countDateText(const QDate &day);

struct CountSaveOptions
{
    // Runs after each written row (from 1); an error fails the save there.
    std::function<QString(int row)> afterRow;
};

// After its question, one number per row and one more from the counters row, and per row a
// count movement of the place (the central stock journal or the warehouse's lines), the log row
// and the totals of every card, all in one unit over the firm and the shared database.
CountOutcome SaveStockCount(const StockSession &session, const CountPlace &place, const QDate &day,
                            const CountList &list, const CountSaveOptions &options = {});

// One item of a saved count.
struct SavedCountRow
{
    QString code;
    QString barcode;
    QString name;
    Money book; // "Mevcut"
    Money counted; // "Sayılan"
    Money difference; // "Fark": a surplus positive
    qint64 postingNo = 0;
    Money price; // the count's valuation price
    Money value() const { return price * difference; }
};

struct SavedCount
{
    QList<SavedCountRow> rows;
    Money shortage; // the negative values, summed
    Money surplus;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The dates with counts at the place, newest last.
QList<QDate> countDates(const Database &firm, const CountPlace &place, QString *error = nullptr);

// The count rows of the place on `day`, as saved, with their prices and the two totals.
SavedCount ShowStockCountList(const Database &firm, const CountPlace &place, const QDate &day);

// After three questions, prices the central count rows of `day` listed in `count` at their
// valuation price, the value the price of the quantity moved, and sums every card again.
CountOutcome PriceStockCount(const StockSession &session, const CountPlace &place, const QDate &day,
                             const SavedCount &count);

// After five questions, deletes every count of the place on `day` and sums every card again.
CountOutcome DeleteStockCount(const StockSession &session, const CountPlace &place, const QDate &day);

// After three questions, deletes the cards missing from `counted` that have no movement but
// carry-over and opening rows, with those rows and their codes. A card with retail sale lines or
// warehouse lines stays, as the card's own deletion would refuse it.
CountOutcome DeleteUncountedIdleCards(const StockSession &session, const QDate &day,
                                      const QStringList &counted);

} // namespace zepo::stock

// The sale prices of stock cards changed from the stock list: one item's three prices, a rise or
// discount over the items of some groups, and one item's prices pushed into every firm of a
// working year.
#pragma once

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo::lookups {

struct ItemPrices
{
    Money price1, price2, price3;
    bool operator==(const ItemPrices &) const = default;
};

struct StoredPrices
{
    ItemPrices prices;
    bool found = false;
    QString error;
};
// The three sale prices of the item `code` as stored (NULL is 0).
StoredPrices readItemPrices(const Database &firm, const QString &code);

// Writes the three prices of the item `code`; an item that does not exist changes nothing.
// The error, or empty.
QString saveItemPrices(const Database &firm, const QString &code, const ItemPrices &prices);

// `price` raised by `percent` per cent, the rise brought to four decimals before it is added
// (10 % of 12.3456 is 1.2346); a negative percentage lowers it.
Money raisedByPercent(Money price, Money percent);

// A rise (or, negative, a discount) of the ticked prices of every item whose groups equal the
// given ones exactly; an empty group matches any value, an item without that group matches none.
struct GroupPriceChange
{
    Money percent; // either the percentage
    Money amount; // or the amount, not both
    QString group1, group2, group3;
    bool price1 = false, price2 = false, price3 = false;
};

// Whether a change may run, told before anything is read.
enum class GroupChangeCheck { Ready, NoFigure, BothFigures, NoPriceTicked };
GroupChangeCheck checkGroupPriceChange(const GroupPriceChange &change);

struct GroupChangeResult
{
    int items = 0; // cards changed
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// Changes the matching items in one transaction: all of them or, on a failure, none. A change
// that is not Ready changes nothing.
GroupChangeResult applyGroupPriceChange(const Database &firm, const GroupPriceChange &change);

// The firms of the working year `year` ("2025"): every firm of the register whose code ends with
// the year's last two digits, in the register's order; those locked on their card apart.
struct YearFirms
{
    QStringList codes; // open to writes
    QStringList locked; // locked: they take no writes
    QString error;
};
YearFirms yearFirms(const Database &master, const QString &year);

struct FirmFailure
{
    QString firmCode;
    QString reason;
};

struct PricePushResult
{
    int firmsOfYear = 0; // firms of the register of that year, locked ones included
    int firmsReached = 0; // of those, the firms whose database took the statement
    int firmsChanged = 0; // of those, the firms that have the item
    int itemsChanged = 0; // cards changed over all firms
    QList<FirmFailure> failures; // firms that could not be opened or changed
    QStringList lockedFirms; // firms left alone because they are locked
    QString error; // the firm register could not be read: nothing was changed
};
// Writes the item's three prices into each firm database of the working year that is not locked,
// each firm in its own transaction: a firm that fails keeps its prices and the others go on.
PricePushResult pushPricesToYearFirms(const Database &master, const QString &year, const QString &code,
                                      const ItemPrices &prices);

struct Report
{
    QString text;
    Icon icon = Icon::Information;
};
// What the user is told after a push: the firms and cards changed, every firm left alone for its
// lock, and every firm that failed.
Report pricePushReport(const PricePushResult &result);

} // namespace zepo::lookups

// Values as the statements bind them: amounts, days, ranges of whole days, typed text in capitals.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <QVariantList>

namespace zepo {

// An amount, bound exactly (Database::bindable refuses what SQLite cannot hold exactly).
QVariant moneyParam(Money amount);
// A day as the date columns hold it: its midnight. NULL for an invalid date.
QVariant dayParam(const QDate &day);

// Whole days from `from` to `to`, tested half-open so that a row's time of day never drops it:
// column >= from AND column < the day after `to`.
struct DayRange
{
    QDate from;
    QDate dayAfterTo;

    // "column >= ? AND column < ?", bound by params() in that order.
    static QString condition(const QString &column);
    QVariantList params() const;
};
DayRange dayRange(const QDate &from, const QDate &to);
DayRange dayRange(const QDate &day);

// A text in Turkish capitals (i -> İ, ı -> I), as Dialect::upper makes a column's in SQL: the
// typed side of a search compared with an upper-cased column.
QString upperTr(const QString &text);

} // namespace zepo

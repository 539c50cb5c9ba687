// The lines of an account's cheque or note batch: a monthly series grown from the first line,
// and the amount-weighted mean due date the batch screen shows.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo::accounts {

// One typed cheque or note of the batch.
struct AccountChequeLine
{
    QDate date;
    QDate due;
    QString number;
    QString bank;
    QString branch;
    QString payPlace;
    QString owner;
    Money amount;
};

constexpr int maxChequeSeries = 36;

// The lines of a series, or the refusal that leaves the grid as it was.
struct ChequeSeries
{
    QList<AccountChequeLine> lines;
    QString refusal;
};

// `count` lines (its fraction cut off, 1..maxChequeSeries) from `first`: each following line
// one month on, on the first line's day of month (30, 29 or 28 where the month is shorter),
// numbered one above the line before as a plain number.
ChequeSeries GenerateChequeSeries(const AccountChequeLine &first, Money count);

// The due date that carries the lines' amounts on average, counted in whole days (halves to the
// even day) from 31 December of the year before last; none when the amounts do not add up to
// more than 0. Lines without a valid due date are left out.
std::optional<QDate> MeanDueDate(const QList<AccountChequeLine> &lines, const QDate &today);

// "Valör : dd/MM/yyyy    N Gün", N the days from `today` (negative for a past date).
QString MeanDueText(const QDate &mean, const QDate &today);

} // namespace zepo::accounts

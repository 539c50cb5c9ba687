// The daily cash report's Excel sheet, from the period report of a box.
#pragma once

#include "cash/book/cash_moves.h"
#include "cash/overviews/overview_excel.h"

namespace zepo::cash {

// The boxes to choose from: every box, the head office, then every other box of the TL book.
QStringList dailyCashBoxes(const CashWork &work, QString *error);

// "Girişler" as "Tahsilatlar" and "Çıkışlar" as "Ödemeler", under the box, the currency, the
// money brought forward, the money in hand and the two dates.
OverviewSheet dailyCashSheet(const CashPeriod &period, const QString &box, const QString &currency,
                             const QDate &from, const QDate &to, int amountDecimals);

// Written only when money came in during the period; false when nothing was shown.
bool ExportDailyCashReport(const CashPeriod &period, const QString &box, const QString &currency,
                           const QDate &from, const QDate &to, int amountDecimals);

} // namespace zepo::cash

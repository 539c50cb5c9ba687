// The shift accounts added up over two days and over a month: the closed shifts' stored
// figures, the promotions, fuel by the meters and lube-oil and market items sold. Only shift
// rows count: summaries with `kno` 0 (not bus-trip takings), detail rows of the shift kinds
// (not warehouse rows). A shift still open adds to the products and promotions, not to the
// figures, which only a closed shift has.
#pragma once

#include "fuel/close/shift_account.h"

#include <QVariantMap>

namespace zepo::fuel {

struct SummaryFuelLine
{
    QString name;
    Money litres, amount; // by the meters
    Money creditLitres, creditAmount; // on credit vouchers; none in the monthly summary
    Money cashLitres() const { return litres - creditLitres; }
    Money cashAmount() const { return amount - creditAmount; }
    // Amount / litres; 0 without litres.
    Money price() const;
};

struct SummaryItemLine
{
    QString name;
    Money quantity, amount;
    // Average price; 0 without quantity.
    Money price() const;
};

struct AccountSummary
{
    // False when the last day is before the first: the products are listed with nothing sold
    // and no figure is computed.
    bool computed = false;
    QList<SummaryFuelLine> fuel;
    QList<SummaryItemLine> items;
    ShiftAccount account;
    Money promotionsGiven, promotionsPaid; // totana.kno, totana.belge
    QString error; // a read failed; nothing computed
};

// The shifts dated from `first` to `last`, both included. The fuel lines are in two places as
// shown (the cash part the difference of the shown values); `tp2` and `tp3` are rebuilt from the
// summed figures.
AccountSummary ComputePeriodSummary(const Database &firm, const QDate &first, const QDate &last);

// The shifts of the calendar month of `month`: all fifteen figures as stored, fuel without the
// credit split, items from the lube-oil and other sales only (credit vouchers left out).
AccountSummary ComputeMonthlySummary(const Database &firm, const QDate &month);

// "Mart & 2025": the month as the monthly screens print it.
QString summaryMonthText(const QDate &month);

// The rows of the account print ("phesap", table `gislem`): fuel first, then the items, each
// carrying the figures. `from` and `to` go to `tarih` and `fis`.
QList<QVariantMap> accountSummaryPrintRows(const AccountSummary &summary, const QString &from,
                                           const QString &to);

// Print the computed summary; nothing before a computation.
bool PrintPeriodSummary(const Session &session, const AccountSummary &summary, const QDate &first,
                        const QDate &last);
bool PrintMonthlySummary(const Session &session, const AccountSummary &summary, const QDate &month);

} // namespace zepo::fuel

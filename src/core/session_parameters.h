// The session values kept in the firm's `parametre` row, read in one place.
#pragma once

#include <QDate>
#include <QString>
#include <QVariant>

namespace zepo {

struct Session;

// Reads every session value of the firm's parameter row through its firm connection:
// multiCurrencyStatement, noSaleBelowCost, backupOnExit, backupFolder, closedPeriodDate,
// shiftLengthHours, lateInterestRate, eInvoiceEnabled, transportExpenseCode, transportStockCode (and
// defaultCurrency, always "TL"). Without a row they take their empty values. False with the
// reason when the row could not be read; the session is left as it was then.
bool readSessionParameters(Session &session, QString *error = nullptr);

// `s7` of the parameters as the closed-period date: 1 January 2000 when it is no date or
// holds 1 January 2030.
QDate closedPeriodDateFrom(const QVariant &s7);

} // namespace zepo

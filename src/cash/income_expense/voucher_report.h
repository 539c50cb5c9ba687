// The listed movements of one income/expense card as they are printed and written to Excel:
// both take the rows of the list whose date falls in a range, never a new query.
#pragma once

#include "cash/income_expense/income_expense_vouchers.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {

class Workbook;

namespace cash {

struct ListedVoucher
{
    QDate date;
    QString slipNumber;
    QString text; // as listed
    Money amount;
    Money vat;
};

struct VoucherListing
{
    QString code, name, kind; // of the card
    QString project; // the P.Kodu the list is narrowed to; empty for the whole list
    QList<ListedVoucher> rows; // in list order
    Money total; // of every listed row, whatever the range
};

// The account's movements as the list shows them: the whole list names each row's bank before
// its description, a list narrowed to `project` does not.
VoucherListing voucherListing(const IncomeExpenseAccount &account, const QString &project);

// The rows of the report table "irs": one per listed movement in the range; each carries the
// whole list's total.
QList<QVariantMap> voucherPrintRows(const VoucherListing &listing, const QDate &from, const QDate &to);

// Prints the rows in the range through the report "masrpt"; nothing without the right to print
// reports or when no listed row falls in the range.
bool PrintIncomeExpenseVouchers(const QString &firmName, int rightReports, const VoucherListing &listing,
                                const QDate &from, const QDate &to);

// Head, column titles, the rows in the range and their totals on the current sheet.
void fillVoucherSheet(Workbook &book, const VoucherListing &listing, const QDate &today, const QDate &from,
                      const QDate &to, int decimals);

} // namespace cash
} // namespace zepo

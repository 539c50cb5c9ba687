// What the customer reports print and export, taken from their grids as shown.
#pragma once

#include "account_reports/account_prints.h"
#include "account_reports/customer_reports.h"

namespace zepo::account_reports {

// The due accounts grid's columns; the hidden ones carry plain amounts to sort by.
enum DueColumn {
    DueCode,
    DueTitle,
    DuePhone,
    DueBalance,
    DueTerm,
    DueDebit,
    DueCodeAgain,
    DueSum,
    DueCredit,
    DueBalancePlain,
    DueUnused,
    DueColumnCount
};

// The balance and payment grid's columns.
enum PaymentColumn { PayTitle, PayName, PayPhone, PayBalance, PayDays, PayAmount, PayCode, PayColumnCount };

// The discount and term grid's columns.
enum TermColumn {
    TermCode,
    TermTitle,
    TermDays,
    TermDiscount,
    TermLastMonth,
    TermBalance,
    TermDiscountPlain,
    TermLastMonthPlain,
    TermBalancePlain,
    TermDifference,
    TermColumnCount
};

// The monthly sales grid's columns.
enum SalesColumn {
    SalesCode,
    SalesTitle,
    SalesName,
    SalesPhone,
    SalesShown,
    SalesPlain,
    SalesDiscount,
    SalesShare,
    SalesColumnCount
};

// flist: every row, the term in tarih, the balance in isk, the due debit in tutar and the due
// credit in kdv.
ReportTables DueAccountsTables(const QList<QStringList> &rows);

struct DueSheetFilters
{
    QString group1, group2, group3, type, limit;
    QDate today;
};

// Rows 2..4 the filters, the grid from row 6 with its heading, the columns that have a heading
// packed from A; then the two totals. Nothing for an empty grid (false).
bool fillDueSheet(Workbook &book, const DueSheetFilters &filters, const QStringList &headings,
                  const QList<QStringList> &rows, int amountDecimals);

// "Haziran 2025".
QString monthText(const QDate &month);

// flist: the rows with sales, the month in tarih and the sales in tutar.
ReportTables MonthlySalesTables(const QList<QStringList> &rows, const QDate &month);
// satisrap: every row with its days, numbered from 1.
ReportTables DailySalesTables(const QList<QStringList> &rows, const QDate &month,
                              const DailySalesResult &days);
// flist: today in tarih, the days and the last payment in isk and kdv, the balance in tutar.
ReportTables BalancePaymentsTables(const QList<QStringList> &rows, const QDate &today);
// flist: the rate as shown in tarih, the plain amounts in isk, kdv and tutar.
ReportTables DiscountTermsTables(const QList<QStringList> &rows);

} // namespace zepo::account_reports

// The periodic account analysis: per account of the groups the balance carried in before a
// period, the period's debits and credits and the balance at its end.
#pragma once

#include "account_reports/account_prints.h"
#include "account_reports/account_reports.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
class Workbook;
}

namespace zepo::account_reports {

// The grid's shown columns, then the hidden ones up to the account code.
enum PeriodicColumn {
    PTitleCol,
    PCarriedCol,
    PDebitCol,
    PCreditCol,
    PLeftCol,
    PCodeCol = 7,
    PeriodicColumnCount = 11
};

struct PeriodicRequest
{
    AccountGroupFilter groups;
    QDate first, last;
    bool movedOnly = false; // "Yalnız Hareket Olan Cariler"
    QString firmBranch;
};

struct PeriodicResult
{
    QList<QStringList> rows; // PeriodicColumnCount texts, as the grid shows them
    QString error;
};

// By title; one grouped query over the ledger up to the last day. Dates out of order list nothing.
PeriodicResult PeriodicAccountAnalysis(const Database &shared, const PeriodicRequest &request,
                                       int amountDecimals);

// hrkrpt: a row per grid row.
ReportTables PeriodicPrintTables(const QList<QStringList> &rows, const QDate &first, const QDate &last);

struct PeriodicSheetFilters
{
    AccountGroupFilter groups;
    QDate day, first, last;
    bool movedOnly = false;
};
// Rows 1..4 the title and filters, the grid from row 6, then the totals of the period columns.
void fillPeriodicSheet(Workbook &book, const PeriodicSheetFilters &filters, const QStringList &headings,
                       const QList<QStringList> &rows, int amountDecimals);

} // namespace zepo::account_reports

// The group statement: the ledger rows of the accounts of the chosen groups (every row when no
// group is chosen) of one kind between two dates, with one running balance over them all.
#pragma once

#include "account_reports/account_prints.h"
#include "account_reports/account_reports.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
class Workbook;
}

namespace zepo::account_reports {

enum class StatementKind { All, NoCash, Payments, Stock, Invoices, Discounts };
QStringList statementKindTexts();

enum GroupColumn {
    GDateCol,
    GSlipCol,
    GTitleCol,
    GTextCol,
    GQuantityCol,
    GPriceCol,
    GDiscountCol,
    GVatCol,
    GDebitCol,
    GCreditCol,
    GBalanceCol,
    GDueCol,
    GCodeCol, // hidden: the ledger row code
    GProjectCol,
    GroupColumnCount
};

struct GroupStatementRequest
{
    AccountGroupFilter groups;
    StatementKind kind = StatementKind::All;
    QDate first, last;
    QString firmBranch;
};

struct GroupStatementResult
{
    QList<QStringList> rows; // GroupColumnCount texts, as the grid shows them
    QString error;
};

// In date and record order; dates out of order list nothing.
GroupStatementResult GroupStatement(const Database &shared, const GroupStatementRequest &request,
                                    int amountDecimals);

struct GroupPrintRequest
{
    AccountGroupFilter groups;
    QString kind;
    bool project = false; // "Raporda Proje Grupla"
    QDate first, last;
};
// hrkrpt: the grid rows of the range, the rows before it carried into every printed row, the
// running balance from them.
ReportTables GroupPrintTables(const QList<QStringList> &rows, const GroupPrintRequest &request);

// Row 1 the kind, title and dates, row 2 the groups, the grid from row 4 without its hidden column.
void fillGroupSheet(Workbook &book, const QString &kind, const QDate &day, const QDate &first,
                    const QDate &last, const AccountGroupFilter &groups, const QStringList &headings,
                    const QList<QStringList> &rows);

} // namespace zepo::account_reports

// What the account reports print and export, taken from their grids as shown: the
// reconciliation letters, the printed lists and the Excel copy of the dated report.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <utility>

namespace zepo {
class Workbook;
}

namespace zepo::account_reports {

using ReportTables = QList<std::pair<QString, QList<QVariantMap>>>;

// The dated report's grid columns.
enum DatedColumn { CodeCol, TitleCol, NameCol, PhoneCol, DebitCol, CreditCol, DatedColumnCount };

// flist: one row per marked grid row (its texts), the balance as a positive amount; musba: the
// sender, once.
ReportTables LetterTables(const QList<QStringList> &markedRows, const QDate &date, const QString &currency,
                          const QString &firmTitle);
// flist: every grid row, the credit in isk and the debit in tutar.
ReportTables DatedListTables(const QList<QStringList> &rows, const QDate &date);
// muslist: the risk grid's texts as shown.
ReportTables RiskTables(const QList<QStringList> &rows);

struct DatedSheetFilters
{
    QString type, limit, group1, group2, group3, currency;
    QDate date;
};

// Rows 1..3 the filters, row 4 the headings, the grid from row 5, then the totals.
void fillDatedSheet(Workbook &book, const DatedSheetFilters &filters, const QList<QStringList> &rows,
                    int amountDecimals);

} // namespace zepo::account_reports

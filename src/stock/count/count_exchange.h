// A count list from a hand terminal's workbook, the codes a terminal scans, the count analysis
// workbook and the count prints.
#pragma once

#include "core/workbook/workbook.h"
#include "stock/count/count_postings.h"
#include "stock/reports/report_query.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::stock {

// Sheet rows from 2 down to the first whose column B is empty: B the code through the list's
// scan, C the quantity added when the scan took the row. Codes are text from outside and are
// only ever looked up; quantities read by the import rule at the session's amount decimals (an
// empty cell counts 0). A quantity that does not read, or is 10,000,000 or more, or a failed
// read leaves the list as it was, with *error naming why. The number of rows whose quantity
// was taken.
int importCountRows(const StockSession &session, const CountPlace &place, const QDate &day, CountList &list,
                    const Workbook &sheet, QString *error = nullptr);
// After three questions, the workbook at `path`, read-only, into the list.
CountOutcome ImportCountFromExcel(const StockSession &session, const CountPlace &place, const QDate &day,
                                  CountList &list, const QString &path);

// Code and name of every code a terminal can scan: each card's code, its barcodes 1 and 2 when
// longer than 2 characters and not already given, then the alternative codes.
QList<QPair<QString, QString>> terminalCodes(const Database &firm, QString *error = nullptr);
// The codes into column B and C of "stok_kartlar.xlsx", shown unsaved.
bool ExportStockCodesForTerminal(const Database &firm);

// "DETAYLI SAYIM RAPORU" of a saved count into "excel_rapor.xlsx"; rows without a difference
// stay empty when `onlyDifferences`. Written into `sheet` so that a test can read it.
QString fillCountAnalysisSheet(const Database &firm, const QDate &day, const SavedCount &count,
                               bool onlyDifferences, int amountDecimals, Workbook &sheet);
bool ExportCountAnalysisToExcel(const Database &firm, const QDate &day, const SavedCount &count,
                                bool onlyDifferences, int amountDecimals);

// The rows of the prints, as their report tables take them.
QList<QVariantMap> countListPrintRows(const QList<CountRow> &rows); // salis, sayimlst
QList<QVariantMap> savedCountPrintRows(const SavedCount &count); // salis, sayimlst
QList<QVariantMap> countAnalysisPrintRows(const QDate &day, const SavedCount &count, bool onlyDifferences);
// The cards of the groups missing from `counted` whose book quantity at the place on `day` is
// not 0, by name; valued at their last purchase price.
QList<QVariantMap> uncountedPrintRows(const Database &firm, const CountPlace &place, const QDate &day,
                                      const StockGroupFilter &groups, const QStringList &counted,
                                      QString *error = nullptr);

// Fills the table and starts the template; false after a message.
bool printCountRows(const QString &firmName, const QString &table, const QString &report,
                    const QList<QVariantMap> &rows);

} // namespace zepo::stock

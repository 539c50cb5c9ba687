// The statement printed for a date range: "Normal Liste" (the report table hrkrpt and the
// templates hareket, to the preview, and hareket_pdf, to a PDF file), the two grouped layouts
// (hrkrpt and hareket2) and the Excel export into cari_extre.xlsx.
#pragma once

#include "accounts/statement/statement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {

class Workbook;

// The hrkrpt rows of the statement as loaded: the rows dated from `from` to `to` (both
// included) with a running balance that starts from the rows before `from`. A foreign-currency
// account printed in "TL" with multiCurrencyStatement at 1 is converted row by row, the rows
// before the range too: each row at its own rate, else its date's rate of the account's currency,
// else 1. Rates looked up are kept on the rows (printRate) for the next print of the same load.
QList<QVariantMap> statementReportRows(Statement &statement, const QDate &from, const QDate &to,
                                       const QString &reportCurrency, const StatementSession &session);

// Fills hrkrpt and shows "hareket" in the preview window, or, with a `pdfPath`, writes
// "hareket_pdf" to that file. A start after the end prints nothing and gives false; a range
// without rows still prints. A report that fails is said to the user and gives false.
bool PrintAccountStatement(Statement &statement, const QDate &from, const QDate &to,
                           const QString &reportCurrency, const QString &pdfPath,
                           const StatementSession &session);

// "P.Grupla" groups the rows by their P.Kodu, "Ürün Grupla" by the name of their stock item.
enum class StatementGrouping { ProjectCode, Item };

// The hrkrpt rows of a grouped print: the rows dated from `from` to `to`, each under its group
// key (tel3: a P.Kodu of 3 or more characters, the first 15 characters of the item's name, else
// "-"), stored group by group in the statement's order, with the sums of the rows before the
// range and a running balance that starts from them in the stored order. Item names are read
// once per stock code from the firm database.
QList<QVariantMap> groupedStatementRows(const Statement &statement, const QDate &from, const QDate &to,
                                        StatementGrouping grouping, const StatementSession &session);

// Fills hrkrpt and shows "hareket2" in the preview window. A start after the end prints
// nothing; a template that is missing or cannot be shown says "Bu Özellik İçin Sistem
// Güncellemesi Gerekiyor". False when nothing was shown.
bool PrintGroupedStatement(const Statement &statement, const QDate &from, const QDate &to,
                           StatementGrouping grouping, const StatementSession &session);

// Writes the statement of the range into sheet 1 of `book`: the card in B2 to B7 and E2 to E6,
// the range in E8, the balance before the range in E9 and the rows from row 11 on. Captions go
// only into cells the template leaves empty.
void writeStatementWorkbook(Workbook &book, const Statement &statement, const QDate &from, const QDate &to);
// Opens excel/cari_extre.xlsx, writes it and shows the copy; false after a message when the
// template cannot be opened or the copy not shown.
bool ExportStatementToExcel(const Statement &statement, const QDate &from, const QDate &to);

} // namespace zepo

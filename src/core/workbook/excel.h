// Excel exports through the template workbooks of the program folder, and the import rules.
#pragma once

#include "core/money.h"
#include "core/workbook/workbook.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>

namespace zepo {

// The template workbooks the program ships ("excel_rapor.xlsx", ...).
QStringList excelTemplateNames();
// The template `fileName` in the program folder's excel/ folder.
QString excelTemplatePath(const QString &fileName);

// The open-failure message of the exports: with the template's path, or the short form some
// screens show ("Dosya Açılamıyor!" directly followed by the reason).
enum class OpenFailureText { WithPath, Short };

// Opens excel/<fileName> and takes its first sheet. On failure says why (title "Uyarı") and
// returns nothing; the template file itself is never changed.
std::unique_ptr<Workbook> OpenExcelTemplate(const QString &fileName,
                                            OpenFailureText text = OpenFailureText::WithPath);
// Saves the filled workbook under a name of its own in the output folder and opens it with the
// desktop's spreadsheet program, saying where it went; false after a message when the file
// cannot be written or no program opens it.
bool ShowExcelWorkbook(Workbook &workbook);

// Opens a workbook for an import and takes the sheet `sheetName` (or, when empty, the first
// sheet). On failure says why and returns nothing.
std::unique_ptr<Workbook> OpenExcelImport(const QString &path, const QString &sheetName = QString());

// An amount cell of the voucher imports: a text's last "." or "," decides the decimals (one or
// two places), every other separator is dropped; a number cell is taken as it is. 0 when it
// is not a number.
Money ReadExcelAmount(const QVariant &cell);
// An amount cell of the card and trip imports: a number cell is its number, to four decimals; a
// text reads as a typed amount does in an amount box ("12,5" is 12.5). Empty is 0. A cell that
// is no amount, or one past the money range, is refused naming its row and column.
struct ImportAmount
{
    Money value;
    bool empty = true;
    QString refusal; // in Turkish; empty when the cell was read
    bool ok() const { return refusal.isEmpty(); }
};
ImportAmount ReadImportAmount(const QVariant &cell, int row, const QString &column);

// A date cell: text as day.month.year (or with "/"), or a date or serial-number cell.
QDate ReadExcelDate(const QVariant &cell);

} // namespace zepo

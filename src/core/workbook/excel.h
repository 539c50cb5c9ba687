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

// Opens excel/<fileName> to be filled and takes its first sheet; what its formulas kept is not
// looked at. On failure says why (title "Uyarı") and returns nothing; the template file itself
// is never changed.
std::unique_ptr<Workbook> OpenExcelTemplate(const QString &fileName,
                                            OpenFailureText text = OpenFailureText::WithPath);
// Saves the filled workbook under a name of its own in the output folder and opens it with the
// desktop's spreadsheet program, saying where it went; false after a message when the file
// cannot be written or no program opens it.
bool ShowExcelWorkbook(Workbook &workbook);

// Opens a workbook for an import and takes the sheet `sheetName` (or, when empty, the first
// sheet). On failure says why and returns nothing.
std::unique_ptr<Workbook> OpenExcelImport(const QString &path, const QString &sheetName = QString());

// An amount cell of every workbook import. A number cell is its number, to four decimals. In a
// text, one or two digits after the last "." or "," are decimals and every other separator
// groups thousands ("12.500" is 12500, "1.500,00" 1500); a separator that cannot group thousands
// (groups of three after a first group of one to three digits not starting with 0, all with one
// mark) is the decimal point ("12.3456", "0,125"). Empty is 0. A text that still does not read,
// one with more decimals than the column's `decimals`, or an amount past the money range is
// refused naming its row and column.
struct ImportAmount
{
    Money value;
    bool empty = true;
    QString refusal; // in Turkish; empty when the cell was read
    bool ok() const { return refusal.isEmpty(); }
};
ImportAmount ReadImportAmount(const QVariant &cell, int row, const QString &column, int decimals = 4);

} // namespace zepo

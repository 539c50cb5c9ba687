// Invoice lines from the prepared workbook fatura.xlsx of the program folder.
#pragma once

#include "invoices/invoice_lines.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zepo::invoices {

// A filled row of the sheet: columns A to G.
struct WorkbookLine
{
    QString code, description;
    Money quantity, price, discount, vat, lineTotal;
};

QString workbookLinesPath(); // fatura.xlsx of the program folder
QString newInvoiceOnlyMessage(); // "Yeni Kayda Başlayın."
QString workbookLinesQuestion(); // asked three times, No by default

// The rows of sheet "Sayfa1" from row 2 until column B is empty, read whole; none (said) when
// the book or its sheet does not open, or a number cell does not read as the imports read
// amounts.
std::optional<QList<WorkbookLine>> readWorkbookLines(const QString &path);

// The grid emptied and one line appended per row as "+" appends one (`kind`, the warehouse of the
// line above); `afterLine` runs after each with its row (the totals are worked out there).
void takeWorkbookLines(InvoiceLines &lines, const QList<WorkbookLine> &rows, LineKind kind,
                       const std::function<void(int row)> &afterLine);

// The whole import on a new invoice (`newInvoice`), after the three questions: false when it
// was refused, answered No or the workbook could not be read, and the lines are left as they were.
bool ImportInvoiceLinesFromWorkbook(bool newInvoice, InvoiceLines &lines, LineKind kind,
                                    const std::function<void(int row)> &afterLine);

} // namespace zepo::invoices

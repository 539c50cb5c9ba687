#include "invoices/invoice_workbook.h"

#include "core/dialogs.h"
#include "core/paths.h"
#include "core/workbook/excel.h"

namespace zepo::invoices {

using namespace Qt::StringLiterals;
using namespace line_col;

QString workbookLinesPath()
{
    return programFile(u"fatura.xlsx"_s);
}

QString newInvoiceOnlyMessage()
{
    return u"Yeni Kayda Başlayın."_s;
}

QString workbookLinesQuestion()
{
    return u"Önceden Ayarlanmış Excel Dosyasından ("_s + workbookLinesPath()
        + u") Fatura Detayları Alınacaktır!!! \nDevam Etmek İstiyor Musunuz?"_s;
}

std::optional<QList<WorkbookLine>> readWorkbookLines(const QString &path)
{
    const std::unique_ptr<Workbook> book = OpenExcelImport(path, u"Sayfa1"_s);
    if (!book)
        return std::nullopt;
    QList<WorkbookLine> out;
    for (int r = 2;; ++r) {
        const QString description = book->cellText(r, 2).trimmed();
        if (description.isEmpty())
            break;
        WorkbookLine line {book->cellText(r, 1).trimmed(), description};
        Money *const numbers[] = {&line.quantity, &line.price, &line.discount, &line.vat, &line.lineTotal};
        for (int c = 0; c < 5; ++c) {
            const int column = 3 + c;
            const ImportAmount read
                = ReadImportAmount(book->cell(r, column), r, Workbook::columnLetters(column));
            if (!read.ok()) {
                say(read.refusal, Icon::Critical, u"Uyarı"_s);
                return std::nullopt;
            }
            *numbers[c] = read.value;
        }
        out << line;
    }
    return out;
}

void takeWorkbookLines(InvoiceLines &lines, const QList<WorkbookLine> &rows, LineKind kind,
                       const std::function<void(int row)> &afterLine)
{
    lines.clear();
    for (const WorkbookLine &w : rows) {
        const int row = lines.addLine(kind);
        lines.setText(row, Code, w.code);
        lines.setText(row, Description, w.description);
        const std::pair<int, Money> numbers[]
            = {{Quantity, w.quantity}, {Price, w.price}, {Discount, w.discount}, {Vat, w.vat}};
        for (const auto &[col, value] : numbers) {
            lines.setText(row, col, value.toPlainString());
            lines.setText(row, rawOf(col), value.toPlainString());
        }
        lines.setText(row, Amount, w.lineTotal.toPlainString());
        lines.setText(row, LineTotal, w.lineTotal.toPlainString());
        if (afterLine)
            afterLine(row);
    }
}

bool ImportInvoiceLinesFromWorkbook(bool newInvoice, InvoiceLines &lines, LineKind kind,
                                    const std::function<void(int row)> &afterLine)
{
    if (!newInvoice) {
        say(newInvoiceOnlyMessage(), Icon::Critical, QString());
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (!askYes(workbookLinesQuestion(), Answer::No, Icon::Warning, u"Uyarı"_s))
            return false;
    const std::optional<QList<WorkbookLine>> rows = readWorkbookLines(workbookLinesPath());
    if (!rows)
        return false;
    takeWorkbookLines(lines, *rows, kind, afterLine);
    return true;
}

} // namespace zepo::invoices

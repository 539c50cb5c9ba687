#include "ui/report_preview.h"

#include "core/reports/report_engine.h"

#include <QPrintPreviewDialog>
#include <QPrinter>

namespace zepo {

bool previewOrPrintReport(const reports::ReportDocument &doc, reports::Destination destination)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(doc.title());
    printer.setPageLayout(doc.pageLayout());
    if (destination == reports::Destination::Printer) {
        doc.print(&printer);
        return true;
    }
    QPrintPreviewDialog preview(&printer);
    preview.setWindowTitle(doc.title());
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&doc](QPrinter *p) { doc.print(p); });
    preview.exec();
    return true;
}

} // namespace zepo

#include "ui/report_preview.h"

#include "core/output_files.h"
#include "core/reports/report_engine.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPrinterInfo>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

// The title as a file name: what a file system may refuse or read as a folder becomes "_".
QString fileNameOf(const QString &title)
{
    QString name;
    for (const QChar c : title.trimmed())
        name += c.isLetterOrNumber() || c == u'-' || c == u'_' || c == u' ' ? c : u'_';
    return name.isEmpty() ? u"rapor"_s : name;
}

} // namespace

void prepareReportPrinter(QPrinter &printer, const reports::ReportDocument &doc,
                          reports::Destination destination)
{
    if (destination == reports::Destination::Preview) {
        // A PDF name turns the printer into a PDF writer; the dialog clears the name again when
        // the user chooses a printer. First, as a change of kind starts the printer afresh.
        if (const QString pdf = newOutputPath(fileNameOf(doc.title()), u".pdf"_s); !pdf.isEmpty()) {
            printer.setOutputFileName(pdf);
            if (!QPrinterInfo::availablePrinterNames().isEmpty())
                printer.setOutputFormat(QPrinter::NativeFormat);
        }
    }
    printer.setDocName(doc.title());
    printer.setPageLayout(doc.pageLayout());
}

bool previewOrPrintReport(const reports::ReportDocument &doc, reports::Destination destination)
{
    QPrinter printer(QPrinter::HighResolution);
    prepareReportPrinter(printer, doc, destination);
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

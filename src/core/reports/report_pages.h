// Cutting a laid-out report into printed pages. Widget-free: it paints onto any paged device,
// a QPdfWriter for a PDF file or the QPrinter of the preview window and the printer.
#pragma once

#include "core/reports/report_rows.h"

#include <QPageLayout>
#include <QString>

class QPagedPaintDevice;
class QTextDocument;

namespace zepo::reports {

// What runs along the top of every page.
struct RunningHeading
{
    QString firm;
    QString title;
    QString date;
};

// A4 with the margins of the reports, in the given orientation.
QPageLayout reportPageLayout(QPageLayout::Orientation orientation);

// Lays `document` (read with setReportHtml()) out to the width of the device's page, in the
// page layout the device already has, and paints every page: the running heading, the body cut
// only between lines and between table rows, the heading rows (<thead>) of a table that goes on
// over a page break repeated at the top of the next page, and "Sayfa n / N" at the foot. The
// document is laid out at a fixed resolution of its own, so the pages break alike on every
// device. The rows of `runs` the document does not keep are painted in their places from their
// text. Returns the number of pages, or -1, having painted nothing, where the document's rows of
// `runs` are not the runs' own (the whole report's document is to be painted instead).
int paintReportPages(QTextDocument &document, QPagedPaintDevice *device, const RunningHeading &heading,
                     const QList<RowRun> &runs = {});

// Reads the report's HTML into `document`, laid out for pages of `pageLayout` the way
// paintReportPages() paints them: words are not broken inside, and the sizes a style sheet gives
// headings hold (Qt would otherwise scale <h1>..<h6> once more).
void setReportHtml(QTextDocument &document, const QString &html, const QPageLayout &pageLayout);

} // namespace zepo::reports

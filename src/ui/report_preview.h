// The report preview window and the printer, for services().presentReport.
#pragma once

class QPrinter;

namespace zepo::reports {
class ReportDocument;
enum class Destination;
} // namespace zepo::reports

namespace zepo {

bool previewOrPrintReport(const reports::ReportDocument &document, reports::Destination destination);

// The printer a report goes to, in the report's page layout and under its title. Before a
// preview, whose print dialog can also write a PDF, the file it proposes is a new one in the
// output folder; a printer of the machine stays the first choice.
void prepareReportPrinter(QPrinter &printer, const reports::ReportDocument &document,
                          reports::Destination destination);

} // namespace zepo

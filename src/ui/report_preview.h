// The report preview window and the printer, for services().presentReport.
#pragma once

namespace zepo::reports {
class ReportDocument;
enum class Destination;
} // namespace zepo::reports

namespace zepo {

bool previewOrPrintReport(const reports::ReportDocument &document, reports::Destination destination);

} // namespace zepo

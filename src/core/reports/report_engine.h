// The report engine: a template of the program folder's raporlar/ folder, filled from the
// rows of report tables, to the preview window, the printer or a PDF file.
#pragma once

#include <QPageLayout>
#include <QString>
#include <QStringList>
#include <memory>

class QPagedPaintDevice;

namespace zepo {
struct Session;
}

namespace zepo::reports {

// A rendered report, whatever the kind of its template.
class ReportDocument
{
public:
    virtual ~ReportDocument() = default;
    // Paints every page onto `device` in the page layout the device has; give it pageLayout()
    // first (a preview window may let the user change it).
    virtual void print(QPagedPaintDevice *device) const = 0;
    // A4 in the orientation the template asks for.
    virtual QPageLayout pageLayout() const = 0;
    // The report's heading: the template's <title>.
    virtual QString title() const = 0;
    // The report as plain text, its running heading first (tests, searches).
    virtual QString plainText() const = 0;
};

enum class Destination { Preview, Printer };

// The template file of a report named like "banka.rpt" or "banka": raporlar/banka.html.
QString reportTemplatePath(const QString &reportName);

// The positioned form of a report, when it has one: raporlar/fatura1.form. A report with a form
// prints it rather than the HTML template.
QString reportFormPath(const QString &reportName);

// Renders the report from the rows of `tables` (the first one is the report's main list), under
// the firm's name. A missing or broken template or an unreadable table leaves nothing,
// with the reason.
std::unique_ptr<ReportDocument> renderReport(const QString &firmName, const QString &reportName,
                                             const QStringList &tables, QString *error = nullptr);

// The print step of the printing screens: renders and shows the preview window or prints on
// the default printer (services().presentReport). A failure is said to the user and gives false.
bool PrintReport(const QString &firmName, const QString &reportName, const QStringList &tables,
                 Destination destination = Destination::Preview);
// The report printed on `rows`, which `table` takes first (the one table of a receipt or a
// list's print); a failure is said to the user and gives false.
bool PrintReportRows(const QString &firmName, const QString &reportName, const QString &table,
                     const QList<QVariantMap> &rows);
// Writes the report as a PDF file; a failure is said to the user and gives false.
bool WriteReportPdf(const QString &firmName, const QString &reportName, const QStringList &tables,
                    const QString &pdfPath);

} // namespace zepo::reports

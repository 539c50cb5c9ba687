// The printer a report is previewed on: its print dialog proposes a PDF in the program's output
// folder, never the user's home folder.
#include "core/output_files.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "support.h"
#include "ui/report_preview.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class TitledReport : public reports::ReportDocument
{
public:
    void print(QPagedPaintDevice *) const override { }
    QPageLayout pageLayout() const override
    {
        return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10));
    }
    QString title() const override { return u"Cari Ekstre / Mart"_s; }
    QString plainText() const override { return {}; }
};

TEST(ReportPrinter, ThePreviewsPrintDialogProposesANewPdfInTheOutputFolder)
{
    test::ProgramDir home;
    test::ServicesScope services;
    services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
    const TitledReport report;

    QPrinter printer(QPrinter::HighResolution);
    prepareReportPrinter(printer, report, reports::Destination::Preview);
    const QString proposed = printer.outputFileName();
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QDir(outputFolder()).absolutePath());
    EXPECT_EQ(QFileInfo(proposed).fileName(), u"Cari Ekstre _ Mart-20250615-100000.pdf"_s);
    EXPECT_TRUE(QDir(outputFolder()).exists()) << "made, so that the dialog can write there";
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
    EXPECT_EQ(printer.docName(), report.title());

    // What the user sees in the dialog.
    QPrintDialog dialog(&printer);
    QStringList shown;
    QTimer::singleShot(0, &dialog, [&] {
        for (const QLineEdit *box : dialog.findChildren<QLineEdit *>())
            shown << box->text();
        dialog.grab().save(u"/tmp/report_print_dialog.png"_s);
        dialog.reject();
    });
    dialog.exec();
    EXPECT_TRUE(shown.contains(proposed)) << shown.join(u" | "_s).toStdString();
}

TEST(ReportPrinter, PrintingStraightAwayGoesToThePrinterWithoutAFile)
{
    test::ProgramDir home;
    const TitledReport report;
    QPrinter printer(QPrinter::HighResolution);
    prepareReportPrinter(printer, report, reports::Destination::Printer);
    EXPECT_EQ(printer.outputFileName(), QString());
    EXPECT_EQ(printer.docName(), report.title());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
}

} // namespace

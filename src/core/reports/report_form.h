// The positioned form: a template for documents printed onto pre-printed paper (invoices), its
// fields at millimetre positions and a band of fields repeated once per row of the main table.
//
// A form file (raporlar/fatura1.form) has one statement a line; "#" starts a comment:
//   baslik FATURA                      the report's heading (PDF name, preview title)
//   sayfa A4 dikey|yatay               the page
//   yazi 9                             the point size of the statements below it
//   kalin / ince                       bold on / off for the statements below it
//   alan X Y W H sol|sag|orta TEXT     a field once a page, from the first row
//   bant Y ADIM SATIR                  the band: first line at Y, ADIM apart, SATIR lines a page
//   satir X W H sol|sag|orta TEXT      a field of the band, X and the band line's Y, from its row
//   sayfasonu COLUMN TEXT              a row whose COLUMN holds TEXT is the last of its page
// TEXT holds {{column}} of the row (amounts come formatted with two decimals, {{column:4}} with
// four), and "\n" for a line break.
#pragma once

#include <QFont>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <QVariantMap>
#include <optional>

class QPainter;

namespace zepo::schema {
struct Table;
}

namespace zepo::reports {

struct FormField
{
    QRectF mm; // the band's fields: y is the offset from the band line
    Qt::Alignment align = Qt::AlignLeft;
    double points = 9;
    bool bold = false;
    QString text;
};

struct ReportForm
{
    QString title;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QList<FormField> fields;
    double bandTop = 0, bandStep = 5;
    int bandLines = 0; // 0: no band
    QList<FormField> bandFields;
    QString pageEndColumn, pageEndText; // a row holding the text there ends its page
};

// Nothing, with the reason and the line, for a statement the form does not know.
std::optional<ReportForm> parseReportForm(const QString &text, QString *error = nullptr);

// One text placed on a page, in millimetres from the page's top left corner.
struct PlacedText
{
    QRectF mm;
    Qt::Alignment align;
    double points;
    bool bold;
    QString text;
};
using FormPage = QList<PlacedText>;

// The pages the rows fill: every page carries the fields of the first row and the band's lines
// until the band is full or a row ends the page; no rows still print one page.
QList<FormPage> layOutForm(const ReportForm &form, const schema::Table &table,
                           const QList<QVariantMap> &rows);

// The type a placed text is drawn in.
QFont fontOf(const PlacedText &text);

// Draws one page onto a painter whose device's page is the form's paper.
void paintFormPage(QPainter &painter, const FormPage &page);

} // namespace zepo::reports

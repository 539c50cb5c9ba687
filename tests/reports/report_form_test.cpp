// The positioned form: fields at their millimetres, the line band over pages, and the shipped
// invoice forms read through the engine like any report.
#include "core/db/params.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/reports/report_form.h"
#include "core/resources.h"
#include "support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::reports;
using namespace Qt::StringLiterals;

namespace {

QVariantMap invoiceLine(int n, const QString &name = {})
{
    return {{u"m_firma"_s, u"ACME TİCARET"_s},
            {u"sehir"_s, u"SATIŞ FATURASI"_s},
            {u"s_kod"_s, u"K%1"_s.arg(n)},
            {u"s_ad"_s, name.isEmpty() ? u"MAL %1"_s.arg(n) : name},
            {u"miktar"_s, moneyParam(Money::fromInt(n))},
            {u"tutar"_s, moneyParam(Money::fromInt(1000 * n))},
            {u"geneltoplam"_s, moneyParam(Money::fromInt(1234))}};
}

// The placed text that reads `text`, or nothing.
std::optional<PlacedText> placed(const FormPage &page, const QString &text)
{
    for (const PlacedText &t : page)
        if (t.text == text)
            return t;
    return std::nullopt;
}

} // namespace

TEST(ReportForm, FieldsAndBandLinesLandAtTheirMillimetres)
{
    QString error;
    const std::optional<ReportForm> form = parseReportForm(u"baslik FATURA\n"
                                                           "# yorum\n"
                                                           "yazi 11\nkalin\n"
                                                           "alan 20 30 100 6 sol Sayın {{m_firma}}\n"
                                                           "ince\n"
                                                           "bant 90 6 3\n"
                                                           "sayfasonu s_ad -----Nakli Yekün------\n"
                                                           "satir 20 80 5 sol {{s_ad}}\n"
                                                           "satir 170 25 5 sag {{tutar}}\n"_s,
                                                           &error);
    ASSERT_TRUE(form) << error.toStdString();
    EXPECT_EQ(form->title, u"FATURA"_s);
    const schema::Table &rapor = *reportTable(u"rapor"_s);
    const QList<QVariantMap> rows {
        invoiceLine(1), invoiceLine(2), invoiceLine(3, u"-----Nakli Yekün------"_s),
        invoiceLine(4), invoiceLine(5), invoiceLine(6),
        invoiceLine(7)};
    const QList<FormPage> pages = layOutForm(*form, rapor, rows);
    // Three lines, the carried row ends its page, then a full band of three and one left.
    ASSERT_EQ(pages.size(), 3);
    for (const FormPage &page : pages) {
        const std::optional<PlacedText> title = placed(page, u"Sayın ACME TİCARET"_s);
        ASSERT_TRUE(title);
        EXPECT_EQ(title->mm, QRectF(20, 30, 100, 6));
        EXPECT_TRUE(title->bold);
        EXPECT_EQ(title->points, 11);
    }
    const std::optional<PlacedText> second = placed(pages[0], u"MAL 2"_s);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->mm, QRectF(20, 96, 80, 5));
    EXPECT_FALSE(second->bold);
    const std::optional<PlacedText> amount = placed(pages[0], u"2,000.00"_s);
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->mm, QRectF(170, 96, 25, 5));
    EXPECT_EQ(amount->align, Qt::AlignRight);
    EXPECT_EQ(placed(pages[1], u"MAL 4"_s)->mm.y(), 90);
    EXPECT_EQ(placed(pages[1], u"MAL 6"_s)->mm.y(), 102);
    EXPECT_EQ(placed(pages[2], u"MAL 7"_s)->mm.y(), 90);

    // No rows still print the page; a statement the form does not know names its line.
    EXPECT_EQ(layOutForm(*form, rapor, {}).size(), 1);
    EXPECT_FALSE(parseReportForm(u"baslik X\nalan 1 2 sol eksik\n"_s, &error));
    EXPECT_TRUE(error.startsWith(u"2. satır"_s)) << error.toStdString();
}

TEST(ReportForm, TheInvoiceFormsPrintFromTheReportTables)
{
    test::ProgramDir home;
    installResources();
    QList<QVariantMap> rows;
    for (int n = 1; n <= 30; ++n)
        rows << invoiceLine(n);
    ASSERT_TRUE(fillReportTables({{u"rapor"_s, rows}, {u"satis"_s, {}}}));
    for (int n = 1; n <= 5; ++n) {
        const QString name = u"FATURA%1"_s.arg(n);
        SCOPED_TRACE(name.toStdString());
        QString error;
        const auto doc = renderReport(u"FİRMA"_s, name, {u"rapor"_s, u"satis"_s}, &error);
        ASSERT_TRUE(doc) << error.toStdString();
        EXPECT_EQ(doc->title(), u"FATURA"_s);
        EXPECT_EQ(doc->pageLayout().margins(), QMarginsF());
        const QString text = doc->plainText();
        EXPECT_TRUE(text.contains(u"ACME TİCARET"_s) && text.contains(u"MAL 30"_s)
                    && text.contains(u"1,234.00"_s))
            << text.toStdString();
    }

    // FATURA1 holds 25 lines a page: the heading on both pages, each line at its place.
    const QString pdf = home.file(u"fatura.pdf"_s);
    ASSERT_TRUE(WriteReportPdf(u"FİRMA"_s, u"FATURA1"_s, {u"rapor"_s, u"satis"_s}, pdf));
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray content = written.readAll();
    EXPECT_EQ(content.count("/Type /Page\n") + content.count("/Type /Page\r"), 2);

    QFile source(reportFormPath(u"FATURA1"_s));
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const std::optional<ReportForm> form = parseReportForm(QString::fromUtf8(source.readAll()));
    ASSERT_TRUE(form);
    const QList<FormPage> pages = layOutForm(*form, *reportTable(u"rapor"_s), rows);
    ASSERT_EQ(pages.size(), 2);
    const std::optional<PlacedText> heading = placed(pages[1], u"SATIŞ FATURASI"_s);
    ASSERT_TRUE(heading);
    EXPECT_EQ(heading->mm.topLeft(), QPointF(15, 15));
    for (int n = 1; n <= 30; ++n) {
        const FormPage &page = pages[n <= 25 ? 0 : 1];
        const std::optional<PlacedText> line = placed(page, u"MAL %1"_s.arg(n));
        ASSERT_TRUE(line) << n;
        EXPECT_EQ(line->mm.topLeft(), QPointF(42, 95 + 6 * ((n - 1) % 25))) << n;
    }
}

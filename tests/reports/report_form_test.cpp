// The positioned form: fields at their millimetres, the line band over pages, and the shipped
// invoice forms read through the engine like any report.
#include "core/db/params.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/reports/report_form.h"
#include "core/resources.h"
#include "support.h"

#include <QFile>
#include <QFontMetricsF>
#include <QImage>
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

// The width of a placed text on paper, in millimetres, in the type the page is drawn in.
double widthOnPaper(const PlacedText &t)
{
    QImage paper(1, 1, QImage::Format_RGB32);
    const int dotsPerMetre = int(1200 / 0.0254);
    paper.setDotsPerMeterX(dotsPerMetre);
    paper.setDotsPerMeterY(dotsPerMetre);
    const QFontMetricsF metrics(fontOf(t), &paper);
    double widest = 0;
    for (const QString &line : t.text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest / paper.logicalDpiX() * 25.4;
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
        EXPECT_EQ(line->mm.topLeft(), QPointF(37.5, 95 + 6 * ((n - 1) % 25))) << n;
    }
}

TEST(ReportForm, AnAmountTakesTheDecimalsItsFieldAsksFor)
{
    const std::optional<ReportForm> form = parseReportForm(
        u"bant 90 6 3\nsatir 20 30 5 sag {{fiyat:4}}\nsatir 60 30 5 sag {{fiyat}} {{s_ad:4}}\n"_s);
    ASSERT_TRUE(form);
    QVariantMap row = invoiceLine(1);
    row[u"fiyat"_s] = moneyParam(*Money::parse(u"1234.5"_s));
    const FormPage page = layOutForm(*form, *reportTable(u"rapor"_s), {row}).value(0);
    EXPECT_TRUE(placed(page, u"1,234.5000"_s));
    // Two decimals without a count; a text column takes none.
    EXPECT_TRUE(placed(page, u"1,234.50 MAL 1"_s));
}

TEST(ReportForm, TheInvoiceLinesFitTheirColumnsAtTheirWidestAndShowTheirDiscount)
{
    test::ProgramDir home;
    installResources();
    const auto amount = [](const char *text) { return moneyParam(*Money::parse(QString::fromLatin1(text))); };
    QVariantMap widest = invoiceLine(1);
    widest[u"vno"_s] = u"TAKIM"_s;
    widest[u"miktar"_s] = amount("999999.99");
    widest[u"fiyat"_s] = amount("9999999.9999");
    widest[u"isk"_s] = amount("100");
    widest[u"kdv"_s] = amount("100");
    widest[u"gkur"_s] = u"€"_s;
    widest[u"kurd"_s] = amount("99.9999");
    for (const char *total : {"tutar", "toplam", "iskf", "aratoplam", "kdvf", "geneltoplam"})
        widest[QString::fromLatin1(total)] = amount("9999999.99");
    for (const char *balance : {"sevktrh", "duzsaat"})
        widest[QString::fromLatin1(balance)] = u"-9,999,999.99"_s;
    QVariantMap discounted = invoiceLine(2);
    discounted[u"fiyat"_s] = amount("12.3456");
    discounted[u"isk"_s] = amount("12.5");
    discounted[u"kdv"_s] = amount("20");

    for (int n = 1; n <= 5; ++n) {
        const QString name = u"FATURA%1"_s.arg(n);
        SCOPED_TRACE(name.toStdString());
        QFile source(reportFormPath(name));
        ASSERT_TRUE(source.open(QIODevice::ReadOnly));
        const std::optional<ReportForm> form = parseReportForm(QString::fromUtf8(source.readAll()));
        ASSERT_TRUE(form);
        const FormPage page = layOutForm(*form, *reportTable(u"rapor"_s), {widest, discounted}).value(0);
        for (const PlacedText &t : page) {
            EXPECT_LE(widthOnPaper(t), t.mm.width()) << t.text.toStdString();
            for (const PlacedText &other : page)
                EXPECT_TRUE(&t == &other || !t.mm.intersects(other.mm))
                    << t.text.toStdString() << " / " << other.text.toStdString();
        }
        // Each line's discount and its four-decimal price stand on the line, between price and VAT.
        const std::optional<PlacedText> line = placed(page, u"MAL 2"_s), price = placed(page, u"12.3456"_s),
                                        discount = placed(page, u"12.50"_s), vat = placed(page, u"20.00"_s);
        ASSERT_TRUE(line && price && discount && vat);
        for (const std::optional<PlacedText> &t : {price, discount, vat})
            EXPECT_EQ(t->mm.y(), line->mm.y());
        EXPECT_LT(price->mm.right(), discount->mm.left());
        EXPECT_LT(discount->mm.right(), vat->mm.left());
    }
}

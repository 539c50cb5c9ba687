// The partner statement's print and Excel sheet: the movements before the range carried into
// the opening figures, the range's rows with the running balance, the totals.
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "partners/partner_statement_report.h"
#include "partners_fixture.h"
#include "screen_driver.h"

#include <QProcess>
#include <QTemporaryDir>

#include <tuple>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using Table = QList<QStringList>;

class PartnerStatementReportTest : public ::testing::Test
{
protected:
    PartnerStatementReportTest()
        : db(false)
    {
        installResources();
        services().presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        db.card(u"0001"_s, u"AYŞE ÖZTÜRK"_s);
        db.movement(u"0001"_s, 1, "100", "0", QDate(2025, 1, 10));
        db.movement(u"0001"_s, 2, "0", "30", QDate(2025, 2, 5));
        db.movement(u"0001"_s, 3, "200", "0", june1);
        db.movement(u"0001"_s, 4, "0", "50", june30);
        db.movement(u"0001"_s, 5, "10", "0", QDate(2025, 7, 5));
    }

    QList<partners::PartnerLine> lines() const
    {
        const partners::PartnerAccount a = partners::PartnerStatement(db.firm(), u"0001"_s);
        EXPECT_TRUE(a.error.isEmpty());
        return a.lines;
    }

    const partners::PartnerHeader header {u"0001"_s, u"AYŞE ÖZTÜRK"_s, u"ÇARŞI CAD. 1"_s,
                                          u"0 212 555 11 22"_s, u"0 532 555 33 44"_s};
    const QDate june1 {2025, 6, 1}, june30 {2025, 6, 30};
    ProcessStateScope state;
    PartnerDatabases db;
    QStringList printed;
};

TEST_F(PartnerStatementReportTest, APrintFromAfterTheFirstMovementsCarriesThemInItsOpeningFigures)
{
    ASSERT_TRUE(partners::PrintPartnerStatement(u"FİRMA"_s, 1, header, lines(), june1, june30));
    EXPECT_EQ(printed, QStringList {u"ORTAK HESAP EKSTRESİ"_s});
    const QStringList columns {u"kod"_s,     u"firma"_s,   u"sehir"_s, u"tel1"_s, u"tel2"_s,   u"dborc"_s,
                               u"dalacak"_s, u"dbakiye"_s, u"tarih"_s, u"borc"_s, u"alacak"_s, u"bakiye"_s};
    EXPECT_EQ(reportTableTexts(u"hrkrpt"_s, columns),
              (Table {{u"0001"_s, u"AYŞE ÖZTÜRK"_s, u"-"_s, u"0 212 555 11 22"_s, u"0 532 555 33 44"_s,
                       u"100"_s, u"30"_s, u"70"_s, formatShortDate(june1), u"200"_s, u"0"_s, u"270"_s},
                      {u"0001"_s, u"AYŞE ÖZTÜRK"_s, u"-"_s, u"0 212 555 11 22"_s, u"0 532 555 33 44"_s,
                       u"100"_s, u"30"_s, u"70"_s, formatShortDate(june30), u"0"_s, u"50"_s, u"220"_s}}));

    // Read back as the printed page: the opening row, then the range and its totals.
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"ohareket.pdf"_s);
    ASSERT_TRUE(reports::WriteReportPdf(u"FİRMA"_s, u"ohareket"_s, {u"hrkrpt"_s}, pdf));
    QProcess text;
    text.start(u"pdftotext"_s, {u"-layout"_s, pdf, u"-"_s});
    ASSERT_TRUE(text.waitForFinished(60000));
    const QStringList page = QString::fromUtf8(text.readAllStandardOutput()).split(u'\n');
    const auto lineWith = [&page](const QString &word) {
        for (const QString &l : page)
            if (l.contains(word))
                return l.simplified();
        return QString();
    };
    EXPECT_EQ(lineWith(u"DEVİR"_s), u"DEVİR 100.00 30.00 70.00"_s);
    EXPECT_TRUE(lineWith(u"ESKİ 3"_s).endsWith(u"200.00 0.00 270.00"_s))
        << lineWith(u"ESKİ 3"_s).toStdString();
    EXPECT_EQ(lineWith(u"TOPLAM"_s), u"TOPLAM 200.00 50.00 220.00"_s);
    EXPECT_TRUE(lineWith(u"ESKİ 5"_s).isEmpty());

    // Without the right, or with the dates upside down, nothing is printed.
    EXPECT_FALSE(partners::PrintPartnerStatement(u"FİRMA"_s, 0, header, lines(), june1, june30));
    EXPECT_FALSE(partners::PrintPartnerStatement(u"FİRMA"_s, 1, header, lines(), june30, june1));
    EXPECT_EQ(printed.size(), 1);
}

TEST_F(PartnerStatementReportTest, TheSheetCarriesTheBalanceBeforeItsFirstRowAndTotalsTheRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    partners::fillPartnerSheet(book, header, lines(), QDate(2025, 7, 2), june1, june30, 2);
    const QList<std::tuple<int, int, QString>> cells {
        {1, 2, u"ORTAK HAREKETLERİ"_s},
        {2, 1, u"Kod :0001"_s},
        {3, 1, u"İsim :AYŞE ÖZTÜRK"_s},
        {4, 1, u"Adres :ÇARŞI CAD. 1"_s},
        {2, 3, u"Tel :0 212 555 11 22"_s},
        {3, 3, u"Gsm :0 532 555 33 44"_s},
        {2, 5, u"Tarih :"_s + formatShortDate(QDate(2025, 7, 2))},
        {3, 5, u"Tarih Aralığı :"_s + formatShortDate(june1) + u" - "_s + formatShortDate(june30)},
        {4, 3, u"Devir :70.00"_s},
        {6, 6, u"Bakiye"_s},
        {7, 1, formatShortDate(june1)},
        {7, 3, u"ESKİ 3"_s},
        {7, 4, u"200.00"_s},
        {7, 6, u"270.00"_s},
        {8, 5, u"50.00"_s},
        {8, 6, u"220.00"_s},
        {9, 3, u"Toplamlar:"_s},
        {9, 4, u"200.00"_s},
        {9, 5, u"50.00"_s},
        {10, 3, QString()},
    };
    for (const auto &[r, c, text] : cells)
        EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;
}

} // namespace
} // namespace zepo::test

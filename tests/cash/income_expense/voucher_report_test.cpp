#include "cash/income_expense/voucher_report.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "income_expense_fixture.h"
#include "screen_driver.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using Table = QList<QStringList>;

// One card with a movement before, two in and one after June 2025.
class VoucherReportTest : public ::testing::Test
{
protected:
    VoucherReportTest()
        : db(false)
    {
        installResources();
        services().presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        db.card(u"K1"_s, u"KİRA"_s, u"GİDER"_s);
        db.movement(u"K1"_s, u"1-1-1-K1"_s, 1, "10", QDate(2025, 5, 31));
        db.movement(u"K1"_s, u"2-2-2-K1"_s, 2, "20.5", QDate(2025, 6, 1));
        db.movement(u"K1"_s, u"3-3-3-K1"_s, 3, "30", QDate(2025, 6, 30));
        db.movement(u"K1"_s, u"4-4-4-K1"_s, 4, "40", QDate(2025, 7, 1));
    }

    cash::VoucherListing listing(const QString &project = {})
    {
        const cash::IncomeExpenseAccount account = cash::loadIncomeExpenseAccount(db.firm(), u"K1"_s);
        EXPECT_TRUE(account.error.isEmpty()) << account.error.toStdString();
        return cash::voucherListing(account, project);
    }

    static Table irs(const QStringList &columns) { return reportTableTexts(u"irs"_s, columns); }

    ProcessStateScope state;
    IncomeExpenseDatabases db;
    QStringList printed;
    const QDate june1 {2025, 6, 1}, june30 {2025, 6, 30};
};

TEST_F(VoucherReportTest, ThePrintTakesTheRangeButCarriesTheWholeListsTotal)
{
    const cash::VoucherListing all = listing();
    ASSERT_EQ(all.rows.size(), 4);
    EXPECT_EQ(all.rows[1].text, u"-DIŞARIDAN"_s); // the whole list names the (empty) bank first
    ASSERT_TRUE(cash::PrintIncomeExpenseVouchers(u"FİRMA"_s, 1, all, june1, june30));
    EXPECT_EQ(printed, QStringList {u"GELİR GİDER HAREKETLERİ"_s});
    const QStringList columns {u"kod"_s, u"ad"_s,    u"adres"_s, u"vda"_s,  u"ttarih"_s,
                               u"sad"_s, u"fiyat"_s, u"gtop"_s,  u"tutar"_s};
    EXPECT_EQ(irs(columns),
              (Table {{u"K1"_s, u"KİRA"_s, u"GİDER"_s, u"0"_s, formatShortDate(june1), u"-DIŞARIDAN"_s,
                       u"20.5"_s, u"100.5"_s, u"0"_s},
                      {u"K1"_s, u"KİRA"_s, u"GİDER"_s, u"0"_s, formatShortDate(june30), u"-DIŞARIDAN"_s,
                       u"30"_s, u"100.5"_s, u"0"_s}}));

    // Narrowed to one P.Kodu: the value goes with every row, the description as listed.
    const QList<QVariantMap> narrowed = cash::voucherPrintRows(listing(u"P1"_s), june1, june1);
    ASSERT_EQ(narrowed.size(), 1);
    EXPECT_EQ(narrowed[0].value(u"vda"_s).toString(), u"P1"_s);
    EXPECT_EQ(narrowed[0].value(u"sad"_s).toString(), u"DIŞARIDAN"_s);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"masrpt.pdf"_s);
    ASSERT_TRUE(reports::WriteReportPdf(u"FİRMA"_s, u"masrpt"_s, {u"irs"_s}, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(VoucherReportTest, NothingPrintsOutsideTheListOrWithoutTheRight)
{
    ASSERT_TRUE(cash::PrintIncomeExpenseVouchers(u"FİRMA"_s, 1, listing(), june1, june1));
    const Table before = irs({u"fiyat"_s});
    EXPECT_FALSE(cash::PrintIncomeExpenseVouchers(u"FİRMA"_s, 0, listing(), june1, june30));
    EXPECT_FALSE(
        cash::PrintIncomeExpenseVouchers(u"FİRMA"_s, 1, listing(), QDate(2026, 1, 1), QDate(2026, 12, 31)));
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(irs({u"fiyat"_s}), before);
}

TEST_F(VoucherReportTest, TheSheetTotalsOnlyTheRange)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    const auto sheet = [&](const QDate &from, const QDate &to, Workbook &book) {
        ASSERT_TRUE(Workbook::createBlank(path));
        ASSERT_TRUE(book.open(path));
        ASSERT_TRUE(book.selectSheet(1));
        cash::fillVoucherSheet(book, listing(), QDate(2025, 7, 2), from, to, 2);
    };
    {
        Workbook book;
        sheet(june1, june30, book);
        const QList<std::tuple<int, int, QString>> cells {
            {1, 2, u"GELİR/GİDER HAREKETLERİ"_s},
            {2, 1, u"Kod :K1"_s},
            {3, 1, u"İsim :KİRA"_s},
            {4, 1, u"İşlem :GİDER"_s},
            {2, 5, u"Tarih :"_s + formatShortDate(QDate(2025, 7, 2))},
            {3, 5, u"Tarih Aralığı :"_s + formatShortDate(june1) + u" - "_s + formatShortDate(june30)},
            {6, 1, u"Tarih"_s},
            {6, 5, u"Kdv"_s},
            {7, 1, formatShortDate(june1)},
            {7, 3, u"-DIŞARIDAN"_s},
            {7, 4, u"20.50"_s},
            {8, 4, u"30.00"_s},
            {9, 3, u"Toplamlar:"_s},
            {9, 4, u"50.50"_s},
            {9, 5, u"0.00"_s},
            {10, 3, QString()},
        };
        for (const auto &[r, c, text] : cells)
            EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;
    }
    {
        Workbook book;
        sheet(QDate(2026, 1, 1), QDate(2026, 1, 31), book);
        EXPECT_EQ(book.cellText(6, 4), u"Tutar"_s);
        EXPECT_EQ(book.cellText(7, 3), u"Toplamlar:"_s);
        EXPECT_EQ(book.cellText(7, 4), u"0.00"_s);
    }
}

} // namespace
} // namespace zepo::test

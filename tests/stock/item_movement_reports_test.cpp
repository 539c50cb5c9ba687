// The item movements print (sharrp) and its Excel export.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "stock/item_movement_reports.h"
#include "stock_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

ItemMovementRow movement(const QDate &day, bool received, const char *quantity, const char *price,
                         const char *balance, const QString &description)
{
    ItemMovementRow r;
    r.date = day;
    r.received = received;
    r.directionText = received ? u"GİREN"_s : u"ÇIKAN"_s;
    r.documentNo = u"FİŞ-NUMARASI-UZUN"_s;
    r.quantity = money(quantity);
    r.price = money(price);
    r.value = r.quantity * r.price;
    r.balance = money(balance);
    r.description = description;
    r.dispatchNo = u"0"_s;
    r.invoiceNo = u"0"_s;
    return r;
}

// Opening 10 @ 2 in December, a sale of 4 @ 5 and a purchase of 3 @ 2 in range, a sale of 1
// @ 5 after it.
QList<ItemMovementRow> fourMovements()
{
    return {movement(QDate(2023, 12, 31), true, "10", "2", "10", u"DÖNEM BAŞI MEVCUT"_s),
            movement(QDate(2024, 1, 1), false, "4", "5", "6", u"MÜŞTERİ"_s),
            movement(QDate(2024, 1, 31), true, "3", "2", "9", u"TEDARİKÇİ"_s),
            movement(QDate(2024, 2, 1), false, "1", "5", "8", u"MÜŞTERİ"_s)};
}

class ItemMovementReportsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(installResources().isEmpty());
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        services->openDocument = [this](const QString &path) {
            opened << path;
            return true;
        };
    }
    void TearDown() override
    {
        for (const QString &path : opened)
            QFile::remove(path);
    }

    ProgramDir home;
    ServicesScope services;
    DialogsScope dialogs;
    QStringList printed;
    QStringList opened;
};

} // namespace

TEST_F(ItemMovementReportsTest, PrintRowsAreTheRangesRowsEachWithTheFinalTotals)
{
    const QList<QVariantMap> rows
        = itemMovementPrintRows(u"S1"_s, u"ÇİVİ"_s, fourMovements(), QDate(2024, 1, 1), QDate(2024, 1, 31));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"tarih"_s).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(rows[0].value(u"islem"_s), u"ÇIKAN"_s);
    EXPECT_EQ(rows[0].value(u"fis"_s), u"FİŞ-NUMARA"_s);
    EXPECT_EQ(rows[0].value(u"ino"_s), u"31/01/2024"_s);
    EXPECT_EQ(rows[0].value(u"fno"_s), u"01/01/2024    -"_s);
    EXPECT_EQ(rows[1].value(u"mik"_s).value<Money>(), money("3"));
    for (const QVariantMap &r : rows) {
        const struct
        {
            const char16_t *column;
            const char *value;
        } totals[] = {{u"tgm", "3"},  {u"tcm", "4"},  {u"km", "-1"},   {u"tgt", "6"},
                      {u"tct", "20"}, {u"kt", "-14"}, {u"fark", "14"}, {u"bp", "0"}};
        for (const auto &t : totals)
            EXPECT_EQ(r.value(QString::fromUtf16(t.column)).value<Money>(), money(t.value))
                << QString::fromUtf16(t.column).toStdString();
    }
}

TEST_F(ItemMovementReportsTest, PrintingFillsSharrpAndARangeWithoutRowsPrintsItEmpty)
{
    const struct
    {
        QDate from, to;
        QList<ItemMovementRow> rows;
        MovementPrintOutcome outcome;
        int tableRows; // -1: the table is not touched
    } cases[] = {
        {QDate(2024, 1, 1), QDate(2024, 12, 31), fourMovements(), MovementPrintOutcome::Printed, 3},
        {QDate(2025, 1, 1), QDate(2025, 12, 31), fourMovements(), MovementPrintOutcome::Printed, 0},
        {QDate(2024, 1, 1), QDate(2024, 12, 31), {}, MovementPrintOutcome::NoMovements, 0},
        {QDate(2024, 2, 2), QDate(2024, 2, 1), fourMovements(), MovementPrintOutcome::Nothing, -1},
    };
    for (const auto &c : cases) {
        // Rows of an earlier print, to see them go.
        ASSERT_TRUE(reports::fillReportTable(u"sharrp"_s, {{{u"kod"_s, u"ESKİ"_s}}}));
        printed.clear();
        EXPECT_EQ(PrintItemMovements(u"FİRMA"_s, u"S1"_s, u"ÇİVİ"_s, c.rows, c.from, c.to), c.outcome);
        const QList<QVariantMap> table = reports::readReportTable(u"sharrp"_s);
        EXPECT_EQ(table.size(), c.tableRows < 0 ? 1 : c.tableRows);
        EXPECT_EQ(printed.size(), c.outcome == MovementPrintOutcome::Printed ? 1 : 0);
        if (!printed.isEmpty()) {
            EXPECT_TRUE(printed[0].contains(u"STOK HAREKETLERİ"_s));
        }
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(ItemMovementReportsTest, TheExportWritesOnlyTheRowsInRangeWithTheCarryAndTheSplitTotals)
{
    ItemMovementsSheet sheet;
    sheet.stockCode = u"S1"_s;
    sheet.stockName = u"ÇİVİ"_s;
    sheet.projectCode = u"Tüm Liste"_s;
    sheet.today = QDate(2024, 5, 17);
    sheet.from = QDate(2024, 1, 1);
    sheet.to = QDate(2024, 1, 31);
    sheet.rows = fourMovements();
    ASSERT_TRUE(ExportItemMovementsToExcel(sheet));
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened.first()));
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(book.cellText(1, 2), u"STOK HAREKETLERİ"_s);
    EXPECT_EQ(book.cellText(2, 2), u"S1"_s);
    EXPECT_EQ(book.cellText(4, 2), u"Tüm Liste"_s);
    EXPECT_EQ(book.cellText(3, 6), u"01/01/2024 - 31/01/2024"_s);
    EXPECT_EQ(book.cellText(6, 10), u"Ftr.No"_s);
    // Carried in: the first listed row's balance before it, 6 - 0 + 4.
    EXPECT_EQ(book.cellText(4, 5), u"Devir :"_s);
    EXPECT_EQ(book.cell(4, 6).toDouble(), 10.0);
    EXPECT_EQ(book.cell(7, 1).toDate(), QDate(2024, 1, 1));
    EXPECT_EQ(book.cell(7, 4).toDouble(), 4.0);
    EXPECT_EQ(book.cellText(8, 8), u"TEDARİKÇİ"_s);
    EXPECT_EQ(book.cell(8, 3).toDouble(), 3.0);
    EXPECT_EQ(book.cellText(9, 2), u"Toplam Miktar"_s);
    EXPECT_EQ(book.cell(9, 3).toDouble(), 3.0);
    EXPECT_EQ(book.cell(9, 4).toDouble(), 4.0);
    EXPECT_EQ(book.cellText(10, 2), u"Toplam Tutar"_s);
    EXPECT_EQ(book.cell(10, 3).toDouble(), 6.0);
    EXPECT_EQ(book.cell(10, 4).toDouble(), 20.0);
    EXPECT_EQ(book.cellText(11, 1), QString());

    // A reversed range or an empty list shows nothing.
    sheet.from = QDate(2024, 2, 1);
    EXPECT_FALSE(ExportItemMovementsToExcel(sheet));
    sheet.from = QDate(2024, 1, 1);
    sheet.rows.clear();
    EXPECT_FALSE(ExportItemMovementsToExcel(sheet));
    EXPECT_EQ(opened.size(), 1);
}

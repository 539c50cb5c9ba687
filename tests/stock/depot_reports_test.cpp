// The goods in a warehouse and the rows of the warehouse prints.
#include "depot_fixture.h"
#include "stock/depot_reports.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class DepotReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db.card(u"A1"_s, u"Zeytin"_s);
        db.card(u"B2"_s, u"Armut"_s);
        db.card(u"C3"_s, u"Çilek"_s);
        db.warehouse(u"D01"_s);
        db.warehouse(u"D02"_s);
    }
    // A line as any writer leaves it: a slip, an invoice ("FTR-") or a count ("SAYIM").
    void line(const char *warehouse, const char *item, const char *code, const char *quantity, const char *in,
              const char *out, const char *number = "1")
    {
        db.insert(u"depohareket"_s,
                  {{u"bankakodu"_s, QString::fromLatin1(warehouse)},
                   {u"sube"_s, QString::fromLatin1(item)},
                   {u"belge"_s, QString::fromUtf8(code)},
                   {u"bakiye"_s, amountOf(quantity)},
                   {u"yatan"_s, amountOf(in)},
                   {u"cekilen"_s, amountOf(out)},
                   {u"evrakno"_s, QString::fromLatin1(number)},
                   {u"tarih"_s, QDate(2024, 5, 2).startOfDay()}});
    }

    DepotDatabases db {false};
    DialogsScope dialogs;
};

} // namespace

TEST_F(DepotReportTest, TheGoodsOfAWarehouseCountEveryLineByItsLetterAndDropWhatIsGone)
{
    line("D01", "A1", "Ç-1-1-1-D01", "5", "10", "0");
    line("D01", "A1", "G-2-1-2-D01", "2", "0", "0", "FTR-7"); // an invoice line without amount
    line("D01", "B2", "Ç-3-3-3-D01", "4", "4", "0");
    line("D01", "B2", "G-4-4-4-D01", "4", "0", "4"); // all issued again
    line("D01", "C3", "Ç-5-1-5-D01", "1", "0", "0", "SAYIM");
    line("D02", "A1", "Ç-6-6-6-D02", "9", "9", "0");
    const DepotStockList list = ListDepotStock(db.firm(), u"D01"_s);
    ASSERT_TRUE(list.ok());
    EXPECT_EQ(list.rows,
              (QList<DepotStockRow> {{u"C3"_s, u"Çilek"_s, money("1"), Money()},
                                     {u"A1"_s, u"Zeytin"_s, money("5"), money("2")}}));

    const QList<QVariantMap> printed = depotStockPrintRows(*loadDepotCard(db.firm(), u"D01"_s), list.rows);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[1].value(u"fis"_s).toString(), u"A1"_s);
    EXPECT_EQ(printed[1].value(u"alacak"_s).value<Money>(), money("3"));
    EXPECT_EQ(printed[1].value(u"bakiye"_s).value<Money>(), money("2"));
    EXPECT_EQ(printed[1].value(u"firma"_s).toString(), u"Veli"_s);
}

TEST_F(DepotReportTest, TheTotalOfAllWarehousesCountsQuantitiesByLetterAndNamesMissingCards)
{
    line("D01", "A1", "Ç-1-1-1-D01", "5", "10", "0");
    line("D02", "A1", "Ç-2-2-2-D02", "3", "0", "0"); // a zero-amount receipt still counts
    line("D02", "A1", "G-3-3-3-D02", "1", "0", "2");
    line("D01", "Z9", "Ç-4-4-4-D01", "1", "1", "0");
    const AllDepotStock all = allDepotStockPrintRows(db.firm());
    ASSERT_TRUE(all.ok());
    ASSERT_EQ(all.rows.size(), 2);
    const QVariantMap &a = all.rows[0];
    EXPECT_EQ(a.value(u"kod"_s).toString(), u"TÜMÜ"_s);
    EXPECT_EQ(a.value(u"fis"_s).toString(), u"A1"_s);
    EXPECT_EQ(a.value(u"ack"_s).toString(), u"Zeytin"_s);
    EXPECT_EQ(a.value(u"qmik"_s).value<Money>(), money("7"));
    EXPECT_EQ(a.value(u"miktar"_s).value<Money>(), money("10"));
    EXPECT_EQ(a.value(u"borc"_s).value<Money>(), money("2"));
    EXPECT_EQ(a.value(u"alacak"_s).value<Money>(), money("8"));
    EXPECT_EQ(all.rows[1].value(u"bakiye"_s).value<Money>(), money("2"));
    EXPECT_EQ(all.missing, QStringList {u"Z9"_s});
}

TEST_F(DepotReportTest, TheLedgerPrintRunsItsQuantityFromTheFirstLine)
{
    QList<DepotLedgerLine> lines(3);
    const QDate days[] = {QDate(2024, 4, 1), QDate(2024, 5, 1), QDate(2024, 5, 9)};
    const DepotDirection directions[] = {DepotDirection::In, DepotDirection::Out, DepotDirection::In};
    const char *quantities[] = {"10", "4", "1"};
    for (int i = 0; i < 3; ++i) {
        lines[i].date = days[i];
        lines[i].direction = directions[i];
        lines[i].quantity = money(quantities[i]);
        lines[i].stockCode = u"A1"_s;
    }
    const QList<QVariantMap> rows = depotLedgerPrintRows({u"D01"_s, u"ANA"_s}, lines, QDate(2024, 5, 1),
                                                         QDate(2024, 5, 31), money("7"));
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"fis"_s).toString(), u"Çıkış"_s);
    EXPECT_EQ(rows[0].value(u"miktar"_s).value<Money>(), money("4"));
    EXPECT_EQ(rows[0].value(u"bakiye"_s).value<Money>(), money("6"));
    EXPECT_EQ(rows[1].value(u"bakiye"_s).value<Money>(), money("7"));
    EXPECT_EQ(rows[1].value(u"sbakiye"_s).value<Money>(), money("7"));
}

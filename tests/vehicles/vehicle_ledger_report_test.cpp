// A vehicle's listing printed and exported: the rows of the range as the grid shows them, the
// totals of the whole listing in the print, the carried balance and the range's sums in the
// workbook, and the range the screen asks for first.
#include "core/db/params.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "vehicles/Form502.h"
#include "vehicles/ledger/vehicle_ledger_report.h"
#include "vehicles/screens.h"
#include "vehicles_fixture.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace vehicles;

class VehicleLedgerReportTest : public ::testing::Test
{
protected:
    VehicleLedgerReportTest()
    {
        db.signIn(session());
        db.card(u"007"_s, u"34 ABC 07"_s, 50);
    }
    void add(int day, const char *operation, const char *amount, const char *quantity = "0",
             const char *price = "0") const
    {
        insertRow(db.firm(), u"arachareket"_s,
                  {{u"ano"_s, money("50")},
                   {u"islem"_s, QString::fromUtf8(operation)},
                   {u"fis"_s, u"F"_s + QString::number(day)},
                   {u"ack"_s, QString(120, u'Ş')},
                   {u"tutar"_s, money(amount)},
                   {u"miktar"_s, money(quantity)},
                   {u"fiyat"_s, money(price)},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, day), QTime(14, 0))}});
    }
    VehicleLedger listing() const
    {
        return vehicles::ListVehicleMovements(db.firm(), u"007"_s, VehicleLedgerFilter::All, 2);
    }
    static VehicleLedgerReportCard cardOf(const VehicleLedger &l)
    {
        return {*l.header, *l.totals, u"Tüm İşlemler"_s};
    }
    // The export of the range into a copy of a blank workbook, read back.
    Workbook exported(const VehicleLedger &l, const QDate &from, const QDate &to)
    {
        const QString path = dir.filePath(u"out.xlsx"_s);
        QFile::remove(path);
        EXPECT_TRUE(Workbook::createBlank(path));
        Workbook book;
        EXPECT_TRUE(book.open(path));
        EXPECT_TRUE(book.selectSheet(1));
        fillVehicleLedgerSheet(book, cardOf(l), VehicleLedgerReportRows(l.rows, from, to), from, to,
                               QDate(2025, 6, 15), 2);
        return book;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    VehicleDatabases db {false};
    QTemporaryDir dir;
};

TEST_F(VehicleLedgerReportTest, ThePrintTakesTheRangesRowsWithTheWholeListingsTotals)
{
    add(1, "GELİR", "1000", "4", "250");
    add(5, "YAKIT", "100", "2.5", "40");
    add(10, "BAKIM", "300");
    const VehicleLedger l = listing();
    const QList<GridRow> range = VehicleLedgerReportRows(l.rows, QDate(2025, 6, 2), QDate(2025, 6, 10));
    ASSERT_EQ(range.size(), 2) << "the last day is in, the day before the first is not";
    const QList<QVariantMap> rows = vehicleLedgerPrintRows(range, cardOf(l));
    ASSERT_EQ(rows.size(), 2);
    const QVariantMap &fuel = rows.first();
    EXPECT_EQ(fuel.value(u"kod"_s).toString(), u"007"_s);
    EXPECT_EQ(fuel.value(u"ad"_s).toString(), u"34 ABC 07"_s);
    EXPECT_EQ(fuel.value(u"tel1"_s).toString(), u"YAKIT"_s);
    EXPECT_EQ(fuel.value(u"ack"_s).toString().size(), 100);
    EXPECT_EQ(ToMoney(fuel.value(u"qmik"_s)), ToMoney(u"2.5"_s)) << "the quantity";
    EXPECT_EQ(ToMoney(fuel.value(u"miktar"_s)), Money::fromInt(40)) << "the price";
    EXPECT_EQ(ToMoney(fuel.value(u"borc"_s)), Money::fromInt(100));
    EXPECT_EQ(ToMoney(fuel.value(u"bakiye"_s)), Money::fromInt(900));
    EXPECT_EQ(ToMoney(rows.last().value(u"dalacak"_s)), Money::fromInt(1000));
    EXPECT_EQ(ToMoney(rows.last().value(u"dborc"_s)), Money::fromInt(400));
    EXPECT_EQ(ToMoney(rows.last().value(u"dbakiye"_s)), Money::fromInt(600));
}

TEST_F(VehicleLedgerReportTest, TheExportCarriesTheBalanceBeforeTheRangeAndSumsTheRangeAlone)
{
    struct Case
    {
        const char *name;
        const char *operation;
        const char *before; // so that the row's "Kalan" is 400
        const char *devir;
    } cases[] = {{"expense", "MASRAF", "500", "Devir :500.00"}, {"income", "GELİR", "300", "Devir :300.00"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        db.firm().exec(u"DELETE FROM arachareket"_s);
        add(1, "GELİR", c.before);
        add(3, c.operation, "100");
        add(4, "GELİR", "0");
        add(20, "MASRAF", "50");
        const VehicleLedger l = listing();
        const Workbook book = exported(l, QDate(2025, 6, 2), QDate(2025, 6, 4));
        EXPECT_EQ(book.cellText(1, 2), u"ARAÇ HAREKETLERİ"_s);
        EXPECT_EQ(book.cellText(3, 5), u"Tarih Aralığı :02/06/2025 - 04/06/2025"_s);
        EXPECT_EQ(book.cellText(4, 5), u"İşlem :Tüm İşlemler"_s);
        EXPECT_EQ(book.cellText(5, 1), QString::fromLatin1(c.devir));
        EXPECT_EQ(book.cellText(7, 1), u"03/06/2025"_s);
        EXPECT_EQ(book.cellText(7, 3), QString::fromUtf8(c.operation));
        EXPECT_EQ(book.cellText(9, 6), u"Toplamlar:"_s);
        EXPECT_EQ(book.cellText(7, 9), u"400.00"_s);
        const bool income = QString::fromUtf8(c.operation) == u"GELİR"_s;
        EXPECT_EQ(book.cellText(9, 7), income ? u"100.00"_s : u"0.00"_s);
        EXPECT_EQ(book.cellText(9, 8), income ? u"0.00"_s : u"100.00"_s);
    }
}

TEST_F(VehicleLedgerReportTest, ARangeWithoutMovementsExportsHeadingsAndZeroSumsOnRowSeven)
{
    add(1, "GELİR", "500");
    const Workbook book = exported(listing(), QDate(2025, 7, 1), QDate(2025, 7, 31));
    EXPECT_EQ(book.cellText(6, 1), u"Tarih"_s);
    EXPECT_EQ(book.cellText(6, 12), u"Yakıt %"_s);
    EXPECT_EQ(book.cellText(5, 1), QString()) << "no carried balance";
    EXPECT_EQ(book.cellText(7, 6), u"Toplamlar:"_s);
    EXPECT_EQ(book.cellText(7, 7), u"0.00"_s);
    EXPECT_EQ(book.cellText(7, 8), u"0.00"_s);
}

TEST_F(VehicleLedgerReportTest, TheScreenAsksForTheRangeFirstAndPrintsOnlyAnOrderedOne)
{
    registerScreens();
    installResources();
    QStringList printed;
    services().presentReport = [&printed](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    add(1, "GELİR", "500");
    add(14, "MASRAF", "100");
    auto *screen = qobject_cast<Form502 *>(ScreenRegistry::instance().show(u"Form502"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    pressKey(screen->MSFlexGrid1, Qt::Key_F9);
    EXPECT_TRUE(screen->Frame6->isHidden()) << "nothing listed";
    screen->Text1->setText(u"007"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    session().rightReports = false;
    pressKey(screen->MSFlexGrid1, Qt::Key_F9);
    EXPECT_TRUE(screen->Frame6->isHidden()) << "no right";
    session().rightReports = true;

    pressKey(screen->MSFlexGrid1, Qt::Key_F9);
    ASSERT_TRUE(screen->Frame6->isVisibleTo(screen));
    EXPECT_EQ(screen->maskedbox3->date(), QDate(2025, 1, 1));
    EXPECT_EQ(screen->MASKEDBOX2->date(), QDate(2025, 6, 15));
    EXPECT_EQ(focusedName(), u"maskedbox3"_s);
    screenShot(screen, "form502_dates.png");

    screen->maskedbox3->setDate(QDate(2025, 6, 20));
    pressKey(screen->maskedbox3, Qt::Key_Return);
    pressKey(screen->MASKEDBOX2, Qt::Key_Return);
    EXPECT_TRUE(printed.isEmpty()) << "a reversed range prints nothing";
    EXPECT_TRUE(screen->Frame6->isVisibleTo(screen));

    screen->maskedbox3->setDate(QDate(2025, 6, 2));
    screen->cmyaz->click();
    EXPECT_EQ(printed, QStringList {u"ARAÇ HAREKETLERİ"_s});
    EXPECT_TRUE(screen->Frame6->isHidden());
    const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().value(u"tel1"_s).toString(), u"MASRAF"_s);
    EXPECT_EQ(ToMoney(rows.first().value(u"dbakiye"_s)), Money::fromInt(400));

    // A range without movements prints an empty report.
    pressKey(screen->MSFlexGrid1, Qt::Key_F9);
    screen->maskedbox3->setDate(QDate(2025, 6, 2));
    screen->MASKEDBOX2->setDate(QDate(2025, 6, 3));
    pressKey(screen->MASKEDBOX2, Qt::Key_Return);
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(reports::readReportTable(u"hrkrpt"_s).isEmpty());
}

} // namespace
} // namespace zepo::test

// The leave overview, the staff debit/credit report and the address list as their user sees them:
// the branch box and the leavers' tick, F1 to the statement, a refill only on "YENİLE", a sort by
// value, and the prints and exports of the rows shown.
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "screen_driver.h"
#include "staff/Form16.h"
#include "staff/Form32.h"
#include "staff/Form88.h"
#include "staff/Form92.h"
#include "staff/requests.h"
#include "staff/screens.h"
#include "staff/staff_leave.h"
#include "staff_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

QStringList column(const Grid *grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r)
        out << grid->text(r, col);
    return out;
}

class StaffReportScreensTest : public ::testing::Test
{
protected:
    StaffReportScreensTest()
        : db(false)
    {
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        db.signIn(session());
        person(u"0001"_s, u"AYŞE YILMAZ"_s, u"MERKEZ"_s, u"01/06/2020"_s, u"-"_s,
               u"Atatürk Mahallesi Cumhuriyet Caddesi No:12 Daire:4 Kadıköy 3"_s);
        person(u"0002"_s, u"CAN DEMİR"_s, u"ŞUBE1"_s, u"__/__/____"_s, u"14/06/2025"_s, u"Kısa"_s);
        person(u"0003"_s, u"BORA ŞEN"_s, u"MERKEZ"_s, u"15/06/2024"_s, u"16/06/2025"_s, u"-"_s);
        leave(u"0001"_s, staff::annualLeave, 5);
        leave(u"0001"_s, u"Ücretsiz Mazeret İzni"_s, 2);
        leave(u"0002"_s, staff::annualLeave, 3);
        move(u"0001"_s, QDate(2025, 3, 1), "10000", u"G-1-0-1-0001"_s);
        move(u"0001"_s, QDate(2025, 3, 5), "4000", u"Ç-2-2-2-0001"_s);
        move(u"0003"_s, QDate(2024, 12, 31), "30", u"Ç-3-3-3-0003"_s);
        move(u"0003"_s, QDateTime(QDate(2025, 6, 15), QTime(18, 0)), "70", u"G-4-0-4-0003"_s);
        staff::registerScreens();
    }
    void person(const QString &code, const QString &name, const QString &branch, const QString &hired,
                const QString &left, const QString &address) const
    {
        insertRow(db.shared(), u"personeltanit"_s,
                  {{u"kod"_s, code},
                   {u"ad"_s, name},
                   {u"grup"_s, branch},
                   {u"istar"_s, hired},
                   {u"sno"_s, left},
                   {u"adres"_s, address},
                   {u"tel"_s, u"0 (212) 555 11 "_s + code.right(2)},
                   {u"ceptel"_s, u"0 (532) 555 22 "_s + code.right(2)}});
    }
    void leave(const QString &code, const QString &type, int days) const
    {
        insertRow(db.shared(), u"personel_izinler"_s,
                  {{u"kod"_s, code}, {u"tipi"_s, type}, {u"gun"_s, days}});
    }
    void move(const QString &code, const QVariant &day, const char *amount, const QString &mark) const
    {
        insertRow(db.shared(), u"personelhareket"_s,
                  {{u"kod"_s, code}, {u"tarih"_s, day}, {u"tutar"_s, money(amount)}, {u"belge"_s, mark}});
    }
    template<class Screen> Screen *open(const QString &name)
    {
        auto *screen = qobject_cast<Screen *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        return screen;
    }
    // The workbooks the exports open, and the prints' headings.
    void watchOutputs()
    {
        installResources();
        services->openDocument = [this](const QString &path) {
            opened << path;
            return true;
        };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
    }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    StaffDatabases db;
    QStringList opened, printed;
};

TEST_F(StaffReportScreensTest, TheLeaveOverviewListsByBranchAndLeaversAndOpensTheStatement)
{
    watchOutputs();
    auto *screen = open<staff::Form32>(u"Form32"_s);
    EXPECT_EQ(screen->windowTitle(), u"PERSONEL İZİNLERİ"_s);
    EXPECT_EQ(focusedName(), u"MSHFlexGrid1"_s);
    ASSERT_EQ(screen->Combo4->count(), 3);
    EXPECT_EQ(screen->Combo4->itemText(0), u"Tüm Liste"_s);
    Grid *grid = screen->MSHFlexGrid1;
    EXPECT_EQ(column(grid, 0), (QStringList {u"AYŞE YILMAZ"_s, u"BORA ŞEN"_s}));
    EXPECT_EQ(grid->text(1, 2), u"70"_s);
    EXPECT_EQ(grid->text(1, 4), u"65"_s);
    EXPECT_EQ(grid->text(1, 5), u"2"_s);
    EXPECT_EQ(grid->text(1, 9), u"7"_s);
    EXPECT_EQ(grid->text(2, 2), u"14"_s);
    screenShot(screen, "form32.png");

    QTest::mouseClick(screen->Check1, Qt::LeftButton);
    EXPECT_EQ(column(grid, 0), (QStringList {u"AYŞE YILMAZ"_s, u"BORA ŞEN"_s, u"CAN DEMİR"_s}));
    EXPECT_EQ(grid->text(3, 4), u"-3"_s);
    screen->Combo4->setCurrentIndex(screen->Combo4->findText(u"ŞUBE1"_s));
    emit screen->Combo4->activated(screen->Combo4->currentIndex());
    EXPECT_EQ(column(grid, 0), QStringList {u"CAN DEMİR"_s});

    QTest::mouseClick(screen->B6, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened[0]) && book.selectSheet(1));
    EXPECT_EQ(book.cellText(1, 2), u"PERSONEL İZİN RAPORU"_s);
    EXPECT_EQ(book.cellText(4, 1), u"CAN DEMİR"_s);
    EXPECT_EQ(book.cellText(4, 5), u"-3"_s);

    // F1: the statement of the row's staff member, also when it showed another.
    auto *statement = qobject_cast<staff::Form16 *>(
        ScreenRegistry::instance().show(u"Form16"_s, StaffCardRequest {u"0001"_s}));
    ASSERT_TRUE(statement);
    ASSERT_EQ(statement->Text2->text(), u"AYŞE YILMAZ"_s);
    activateScreen(screen);
    grid->setRow(1);
    pressKey(grid, Qt::Key_F1);
    settleEvents();
    statement = qobject_cast<staff::Form16 *>(ScreenRegistry::instance().find(u"Form16"_s));
    ASSERT_TRUE(statement);
    EXPECT_EQ(statement->Text1->text(), u"0002"_s);
    EXPECT_EQ(statement->Text2->text(), u"CAN DEMİR"_s);
}

TEST_F(StaffReportScreensTest, TheDebitCreditReportRefillsOnlyOnRequestAndSortsByValue)
{
    watchOutputs();
    auto *screen = open<staff::Form88>(u"Form88"_s);
    EXPECT_EQ(screen->windowTitle(), u"PERSONEL BORÇ ALACAK RAPORU"_s);
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2025, 1, 1));
    EXPECT_EQ(screen->DTPicker2->date(), QDate(2025, 6, 15));
    Grid *grid = screen->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 4);
    EXPECT_EQ(column(grid, 0), (QStringList {u"0001"_s, u"0003"_s, u"0002"_s}));
    EXPECT_EQ(grid->text(1, 5), u"-6,000.00"_s);
    EXPECT_EQ(grid->text(2, 2), u"30.00"_s);
    EXPECT_EQ(grid->text(2, 5), u"-40.00"_s);
    screenShot(screen, "form88.png");

    // A new range or the tick alone change nothing until "YENİLE".
    screen->DTPicker1->setDate(QDate(2025, 6, 1));
    QTest::mouseClick(screen->Check1, Qt::LeftButton);
    EXPECT_EQ(grid->rows(), 4);
    QTest::mouseClick(screen->Command1, Qt::LeftButton);
    EXPECT_EQ(column(grid, 0), QStringList {u"0003"_s});
    EXPECT_EQ(grid->text(1, 2), u"30.00"_s);

    screen->DTPicker1->setDate(QDate(2025, 1, 1));
    QTest::mouseClick(screen->Check1, Qt::LeftButton);
    QTest::mouseClick(screen->Command1, Qt::LeftButton);
    QHeaderView *heading = grid->horizontalHeader();
    QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                      QPoint(heading->sectionViewportPosition(3) + 5, heading->height() / 2));
    EXPECT_EQ(column(grid, 0), (QStringList {u"0002"_s, u"0003"_s, u"0001"_s}));

    QTest::mouseClick(screen->command6, Qt::LeftButton);
    EXPECT_EQ(printed, QStringList {u"PERSONEL BORÇ ALACAK RAPORU"_s});
    EXPECT_EQ(reportTableTexts(u"muslist"_s, {u"kod"_s, u"ad"_s, u"cep"_s, u"bak"_s}),
              (QList<QStringList> {{u"0002"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s},
                                   {u"0003"_s, u"30.00"_s, u"70.00"_s, u"0.00"_s},
                                   {u"0001"_s, u"0.00"_s, u"10,000.00"_s, u"4,000.00"_s}}));
    // The export names the range the rows were made with, not one typed since.
    screen->DTPicker1->setDate(QDate(2025, 2, 1));
    QTest::mouseClick(screen->Cmd_excelprn, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened[0]) && book.selectSheet(1));
    EXPECT_EQ(book.cellText(3, 5), u"Tarih Aralığı :01/01/2025 - 15/06/2025"_s);
    EXPECT_EQ(book.cellText(10, 2), u"Toplamlar"_s);
    EXPECT_EQ(book.cellText(10, 6), u"-6,040.00"_s);

    // A date that is no date refills nothing.
    screen->DTPicker2->clear();
    QTest::mouseClick(screen->Command1, Qt::LeftButton);
    EXPECT_TRUE(dialogs->said(u"Tarih Hatalı!"_s));
    EXPECT_EQ(grid->rows(), 4);
}

TEST_F(StaffReportScreensTest, TheAddressListShowsTheBranchsCardsAndPrintsTheAddressCut)
{
    watchOutputs();
    session().firmBranch = u"MERKEZ"_s;
    auto *screen = open<staff::Form92>(u"Form92"_s);
    EXPECT_EQ(screen->windowTitle(), u"PERSONEL ADRES VE TELEFONLU LİSTE"_s);
    Grid *grid = screen->MSFlexGrid1;
    EXPECT_EQ(column(grid, 0), (QStringList {u"0001"_s, u"0003"_s}));
    EXPECT_EQ(grid->text(1, 2).size(), 60);
    EXPECT_EQ(grid->text(1, 4), u"0 (532) 555 22 01"_s);
    screenShot(screen, "form92.png");
    QTest::mouseClick(screen->command6, Qt::LeftButton);
    EXPECT_EQ(printed, QStringList {u"PERSONEL ADRES VE TELEFON LİSTESİ"_s});
    const QList<QStringList> rows = reportTableTexts(u"muslist"_s, {u"kod"_s, u"ad"_s});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1], grid->text(1, 2).left(50));
    pressKey(grid, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form92"_s));
}

} // namespace

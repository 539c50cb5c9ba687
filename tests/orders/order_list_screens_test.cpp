// The order list, the dispatch note list and the waiting products driven by keys, and the order
// and dispatch screens' print keys.
#include "core/db/params.h"
#include "core/handoffs.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/requests.h"
#include "orders/dispatch/Form63.h"
#include "orders/order/Form318.h"
#include "orders/order/Form62.h"
#include "orders/order/Form65.h"
#include "orders/order/screens.h"
#include "rows.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/grid.h"
#include "ui/line_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class OrderListScreensTest : public ::testing::Test
{
protected:
    OrderListScreensTest()
    {
        installResources();
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        Session &s = session();
        s.firmConnection = s.sharedConnection = s.masterConnection = db();
        s.grantAllRights();
        orders::registerScreens();
    }
    const Database &db() { return m_db.db(); }
    void order(qint64 key, const QString &side, const QString &title, const QString &code,
               const char *quantity)
    {
        insertRow(db(), u"sipana"_s,
                  {{u"evr"_s, moneyParam(Money::fromInt(key))},
                   {u"belge"_s, side},
                   {u"evrak_tipi"_s, u"Sipariş"_s},
                   {u"kod"_s, u"C1"_s},
                   {u"firma"_s, title},
                   {u"ad"_s, title},
                   {u"seri"_s, u"A"_s},
                   {u"no"_s, moneyParam(Money::fromInt(key))},
                   {u"b1"_s, u"Hariç"_s},
                   {u"tarih"_s, dayParam(QDate(2025, 3, 10))}});
        insertRow(db(), u"sipdetay"_s,
                  {{u"evr"_s, moneyParam(Money::fromInt(key))},
                   {u"evrak_tipi"_s, u"Sipariş"_s},
                   {u"b1"_s, side == u"A" ? u"ALINAN"_s : u"VERİLEN"_s},
                   {u"skod"_s, code},
                   {u"sad"_s, code + u" MALI"_s},
                   {u"miktar"_s, money(quantity)},
                   {u"fiyat"_s, money("2")},
                   {u"kdv"_s, money("20")},
                   {u"tutar"_s, moneyParam(ToMoney(QString::fromLatin1(quantity)) * Money::fromInt(2))}});
    }
    void shot(QWidget *screen, const QString &name)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u"/"_s + name + u".png"_s);
    }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    QStringList printed;
    AnsweringCaller caller;

private:
    ProgramDir m_home;
    FreshDatabase m_db {Contents::Firm};
};

TEST_F(OrderListScreensTest, TheOrderListRefillsAsTypedAndHandsBackTheChosenKey)
{
    order(5, u"A"_s, u"AKSU GIDA"_s, u"S1"_s, "3");
    order(6, u"A"_s, u"BAKKAL AKIN"_s, u"S1"_s, "4");
    order(7, u"S"_s, u"AKDENİZ"_s, u"S1"_s, "5");
    auto *list = qobject_cast<orders::Form65 *>(caller.open(u"Form65"_s, {}, DocumentPreset {u"A"_s, {}}));
    ASSERT_TRUE(list);
    activateScreen(list);
    EXPECT_EQ(handoffs().pickedRecordNo, u"0"_s);
    EXPECT_EQ(list->Label2->text(), u"ALINAN TEKLİF-SİPARİŞLER"_s);
    Grid *grid = list->grid();
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(1, 3), u"AKSU GIDA"_s);

    typeText(list->searchBox(), u"ak"_s);
    EXPECT_EQ(grid->rows(), 2);
    list->Check1->setChecked(true);
    EXPECT_EQ(grid->rows(), 3);
    shot(list, u"form65"_s);
    pressKey(list->searchBox(), Qt::Key_Down);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    grid->setRow(2);
    pressKey(grid, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(caller.answers, (QStringList {u"6"_s}));
    EXPECT_EQ(handoffs().pickedRecordNo, u"6"_s);
}

TEST_F(OrderListScreensTest, TheNoteListOpensOnItsLastNoteAndPaintsTheInvoicedOnes)
{
    for (int i = 1; i <= 40; ++i)
        insertRow(db(), u"irsana"_s,
                  {{u"evr"_s, moneyParam(Money::fromInt(100 + i))},
                   {u"belge"_s, u"A"_s},
                   {u"seri"_s, u"A"_s},
                   {u"no"_s, moneyParam(Money::fromInt(i))},
                   {u"nad"_s, QString::number(i)},
                   {u"firma"_s, u"FİRMA"_s},
                   {u"ttarih"_s, QDateTime(QDate(2025, 3, 1).addDays(i), QTime(9, 0))}});
    insertRow(db(), u"datalar"_s, {{u"islem"_s, u"SATIŞ"_s}, {u"seri"_s, u"A"_s}, {u"fatno"_s, u"40"_s}});
    QWidget *list = caller.open(u"Form70"_s, {}, DocumentPreset {u"A"_s, {}});
    ASSERT_TRUE(list);
    activateScreen(list);
    auto *grid = boxOf<Grid>(list, u"MSFlexGrid1"_s);
    ASSERT_EQ(grid->rows(), 41);
    EXPECT_EQ(grid->row(), 40);
    // Scrolled as far as it goes: the last note in sight, the first ones out of it.
    EXPECT_GT(grid->topRow(), 1);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->gridModel()->index(39, 1))));
    EXPECT_EQ(grid->cellBackColor(40, 1), QColor(255, 255, 0));
    EXPECT_FALSE(grid->cellBackColor(39, 1).isValid());
    shot(list, u"form70"_s);
    pressKey(grid, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(caller.answers, (QStringList {u"140"_s}));
}

TEST_F(OrderListScreensTest, WaitingProductsShowTheOrdersOfTheCurrentProduct)
{
    order(1, u"A"_s, u"ACME"_s, u"S1"_s, "10");
    order(2, u"A"_s, u"ZETA"_s, u"S2"_s, "2");
    insertRow(db(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}, {u"stokismi"_s, u"ARMUT"_s}});
    insertRow(db(), u"stok"_s, {{u"stokkodu"_s, u"S2"_s}, {u"stokismi"_s, u"ÇİLEK"_s}});
    auto *screen = qobject_cast<orders::Form318 *>(ScreenRegistry::instance().show(u"Form318"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    Grid *products = screen->grid();
    ASSERT_EQ(products->rows(), 3);
    EXPECT_EQ(products->text(1, 0), u"S2"_s); // by quantity, the smaller first
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 0), u"ZETA"_s);
    pressKey(products, Qt::Key_Down);
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 0), u"ACME"_s);
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 4), u"10.00"_s);
    screen->Combo1->setCurrentText(u"ÜRÜN İSMİ"_s);
    EXPECT_EQ(products->text(1, 1), u"ARMUT"_s);
    shot(screen, u"form318"_s);
    pressKey(products, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form318"_s));
}

TEST_F(OrderListScreensTest, F9PrintsTheOrderAndTheLoadedSalesNote)
{
    order(9, u"A"_s, u"ACME"_s, u"S1"_s, "3");
    auto *form62 = qobject_cast<orders::Form62 *>(
        ScreenRegistry::instance().show(u"Form62"_s, DocumentPreset {u"A"_s, {}}));
    ASSERT_TRUE(form62);
    activateScreen(form62);
    form62->LoadOrder(9);
    pressKey(boxOf<LineGrid>(form62, u"MSFlexGrid1"_s), Qt::Key_F9);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed.last().contains(u"S1 MALI"_s)) << printed.last().toStdString();
    form62->close();

    insertRow(db(), u"irsana"_s,
              {{u"evr"_s, money("30")},
               {u"belge"_s, u"S"_s},
               {u"firma"_s, u"ACME"_s},
               {u"ttarih"_s, QDateTime(QDate(2025, 3, 10), QTime(9, 0))}});
    insertRow(
        db(), u"irsdetay"_s,
        {{u"evr"_s, money("30")}, {u"kod"_s, u"S7"_s}, {u"ad"_s, u"SEVK MALI"_s}, {u"miktar"_s, money("1")}});
    auto *form63 = qobject_cast<orders::Form63 *>(
        ScreenRegistry::instance().show(u"Form63"_s, DocumentPreset {{}, u"SATIŞ İRSALİYESİ"_s}));
    ASSERT_TRUE(form63);
    activateScreen(form63);
    auto *lines = boxOf<LineGrid>(form63, u"MSFlexGrid1"_s);
    pressKey(lines, Qt::Key_F9); // nothing loaded
    EXPECT_EQ(printed.size(), 1);
    form63->LoadDispatchNote(30);
    pressKey(lines, Qt::Key_F9);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed.last().contains(u"SEVK MALI"_s)) << printed.last().toStdString();
}

} // namespace
} // namespace zepo::test

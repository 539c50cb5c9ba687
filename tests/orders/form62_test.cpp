// The order screen driven by keys: a new order typed and saved, the save key held back right
// after a new stock card, and the payment panel refused on an offer.
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/requests.h"
#include "orders/order/Form62.h"
#include "rows.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/line_grid.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace orders;

class Form62Test : public ::testing::Test
{
protected:
    Form62Test()
    {
        const Database &db = m_db.db();
        insertRow(db, u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ACME"_s}});
        insertRow(db, u"stok"_s,
                  {{u"stokkodu"_s, u"S1"_s},
                   {u"stokismi"_s, u"VİDA"_s},
                   {u"satis fiyati1"_s, money("10")},
                   {u"kdv orani"_s, money("20")},
                   {u"birimi"_s, u"ADET"_s}});
        Session &s = session();
        s.firmConnection = s.sharedConnection = s.masterConnection = db;
        s.rightOrdersPrices = s.rightEdit = s.rightDelete = 1;
        ScreenRegistry::instance().add<Form62>(u"Form62"_s);
        registerStandInList(u"Form3"_s);
        screen = static_cast<Form62 *>(ScreenRegistry::instance().show(u"Form62"_s, DocumentPreset {u"S"_s}));
        screen->resize(1200, 800);
        activateScreen(screen);
    }

    template<class T = QLineEdit> T *box(const QString &name) { return boxOf<T>(screen, name); }
    void key(const QString &name, Qt::Key k)
    {
        pressKey(box<QWidget>(name), k);
        settleEvents();
    }
    int orders() { return int(m_db.db().rows(u"SELECT evr FROM sipana"_s).size()); }
    // A new order for C1, its account found by Enter and its first line filled from `code`.
    void startOrder()
    {
        key(u"Text1"_s, Qt::Key_F5);
        ASSERT_EQ(screen->mode(), Form62::Mode::New);
        box(u"Text1"_s)->setText(u"C1"_s);
        key(u"Text1"_s, Qt::Key_Return);
        EXPECT_EQ(box(u"Text2"_s)->text(), u"ACME"_s);
        EXPECT_EQ(focusedName(), u"Maskedbox1"_s);
    }

    ProgramDir home;
    ProcessStateScope state;
    DialogsScope dialogs;
    FreshDatabase m_db {Contents::Firm};
    Form62 *screen = nullptr;
};

TEST_F(Form62Test, TheSaveKeyRightAfterANewStockCardDoesNotSaveAndAfterTheNextEnterItDoes)
{
    EXPECT_EQ(box<QLabel>(u"Label21"_s)->text(), u"VERİLEN TEKLİF-SİPARİŞ"_s);
    startOrder();
    EXPECT_EQ(box<QLabel>(u"Label25"_s)->text(), u"YENİ KAYIT"_s);
    dialogs->answers = {Answer::Yes};
    screen->FillOrderStockLine(u"YENİ1"_s);
    ASSERT_TRUE(standInList(u"Form3"_s));
    insertRow(m_db.db(), u"stok"_s,
              {{u"stokkodu"_s, u"YENİ1"_s}, {u"stokismi"_s, u"SOMUN"_s}, {u"satis fiyati1"_s, money("5")}});
    EXPECT_TRUE(standInList(u"Form3"_s)->pick(u"YENİ1"_s));
    settleEvents();
    auto *grid = box<LineGrid>(u"MSFlexGrid1"_s);
    EXPECT_EQ(grid->text(1, LineGrid::Code), u"YENİ1"_s);
    EXPECT_EQ(screen->shownOrder().totals.grandTotal, Money::fromInt(5));

    key(u"MSFlexGrid1"_s, Qt::Key_F2);
    EXPECT_EQ(orders(), 0);
    EXPECT_EQ(screen->mode(), Form62::Mode::New);
    key(u"MSFlexGrid1"_s, Qt::Key_Return);
    key(u"MSFlexGrid1"_s, Qt::Key_F2);
    EXPECT_EQ(orders(), 1);
    EXPECT_EQ(screen->mode(), Form62::Mode::View);
    EXPECT_FALSE(box<QLabel>(u"Label25"_s)->isVisible());
    EXPECT_NE(screen->orderRecordNo(), 0);
    EXPECT_EQ(dialogs->entries.size(), 1); // the stock card's question only

    QPixmap shot = screen->grab();
    shot.save(u"/tmp/ord67-form62.png"_s);
}

// Key by key as the clerk types a line: the code and Enter fill the line and put the cursor on the
// quantity, so the next number typed is the quantity, and Enter goes on to the price.
TEST_F(Form62Test, ALineTypedCodeEnterQuantityEnterKeepsTheQuantityTyped)
{
    startOrder();
    auto *grid = box<LineGrid>(u"MSFlexGrid1"_s);
    grid->setRow(1);
    grid->setCol(LineGrid::Code);
    grid->setFocus();
    settleEvents();
    const auto type = [](const QString &text) {
        for (const QChar ch : text) {
            QTest::keyClicks(QApplication::focusWidget(), QString(ch));
            settleEvents();
        }
    };
    const auto enter = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    };
    type(u"S1"_s);
    enter();
    EXPECT_EQ(grid->text(1, LineGrid::Name), u"VİDA"_s);
    EXPECT_EQ(grid->col(), int(LineGrid::Quantity));
    type(u"5"_s);
    enter();
    EXPECT_EQ(grid->line(1).quantity, Money::fromInt(5));
    EXPECT_EQ(grid->line(1).price, Money::fromInt(10)) << "the typed quantity is not the price";
    EXPECT_EQ(grid->col(), int(LineGrid::Price));
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u"/form62-satir.png"_s);
}

TEST_F(Form62Test, ThePaymentPanelOpensForAnOrderAndNeverForAnOffer)
{
    startOrder();
    screen->FillOrderStockLine(u"S1"_s);
    key(u"MSFlexGrid1"_s, Qt::Key_F2);
    ASSERT_EQ(orders(), 1);
    auto *panel = box<QGroupBox>(u"Frame3"_s);
    box<QComboBox>(u"Combo2"_s)->setCurrentText(offerKindText);
    box<QPushButton>(u"Comm1"_s)->click();
    EXPECT_FALSE(panel->isVisible());

    box<QComboBox>(u"Combo2"_s)->setCurrentText(orderKindText);
    box<QPushButton>(u"Comm1"_s)->click();
    settleEvents();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(focusedName(), u"Text3"_s);
    bool converted = false;
    orderHooks().set(convertOrderHook, [&](Form62 &, bool intoInvoice) { converted = intoInvoice; });
    key(u"Text3"_s, Qt::Key_Return);
    key(u"Text8"_s, Qt::Key_Return);
    key(u"maskedbox3"_s, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Command8"_s);
    key(u"Command8"_s, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text36"_s);
    key(u"Text36"_s, Qt::Key_Return);
    EXPECT_TRUE(converted);
    orderHooks().set(convertOrderHook, {});
    QPixmap shot = screen->grab();
    shot.save(u"/tmp/ord67-form62-panel.png"_s);
}

} // namespace
} // namespace zepo::test

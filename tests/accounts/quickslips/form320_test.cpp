// The quick slip screen driven by keys: a sale typed into the goods grid and saved, the
// transfer grid stopping on its amount and then saved, the account list's pick, the close question.
#include "../entry_fixture.h"
#include "accounts/Form320.h"
#include "screen_driver.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form320Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        clock->now = [] { return QDateTime(QDate(2025, 6, 10), QTime(10, 0)); };
        Session &s = session();
        s.sharedConnection = db.shared();
        s.firmConnection = db.firm();
        s.grantAllRights();
        s.currentUserCode = u"ali"_s;
        db.account(u"120"_s, u"ALFA"_s);
        db.account(u"320"_s, u"GAMA"_s);
        db.insert(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"B2"_s}, {u"stokismi"_s, u"ARMUT"_s}});
        db.setCounter("100");
        ScreenRegistry::instance().add<Form320>(u"Form320"_s);
        screen = qobject_cast<Form320 *>(ScreenRegistry::instance().show(u"Form320"_s));
        ASSERT_TRUE(screen);
        activateScreen(screen);
    }
    // Each character to the box that has the focus, as the keyboard sends it.
    static void type(const QString &text)
    {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
        }
    }
    static void enter()
    {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    }
    int ledgerRows() const { return db.sharedRows(u"evraklar"_s).size(); }

    ProcessStateScope state;
    ServicesScope clock;
    DialogsScope dialogs;
    EntryDatabases db {true};
    Form320 *screen = nullptr;
};

TEST_F(Form320Test, ASaleTypedCellByCellIsSaved)
{
    Grid *grid = boxOf<Grid>(screen, u"MSFlexGrid1"_s);
    EXPECT_FALSE(screen->Label2->isVisible());
    EXPECT_EQ(screen->Combo1->currentText(), u"SATIŞ"_s);
    pressKey(grid, Qt::Key_F5);
    settleEvents();
    ASSERT_TRUE(screen->isNewRecord());
    EXPECT_TRUE(screen->Label2->isVisible());
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), GoodsColumn::SlipNo);

    type(u"F1"_s);
    enter();
    EXPECT_EQ(grid->col(), GoodsColumn::Account);
    type(u"120"_s);
    enter(); // the card found: its title, and on to the item
    EXPECT_EQ(grid->text(1, GoodsColumn::Title), u"ALFA"_s);
    EXPECT_EQ(grid->col(), GoodsColumn::Stock);
    type(u"B2"_s);
    enter();
    EXPECT_EQ(grid->text(1, GoodsColumn::StockName), u"ARMUT"_s);
    EXPECT_EQ(grid->col(), GoodsColumn::Quantity);
    type(u"2"_s);
    enter();
    type(u"5,5"_s); // a comma is the decimal point
    enter(); // the amount worked out and passed over
    EXPECT_EQ(grid->text(1, GoodsColumn::Amount), u"11.00"_s);
    EXPECT_EQ(grid->col(), GoodsColumn::Paid);
    type(u"4"_s);
    enter();
    EXPECT_EQ(grid->col(), GoodsColumn::Description);

    dialogs->answers << Answer::Yes;
    screen->Command1->click();
    settleEvents();
    EXPECT_EQ(dialogs->texts().last(), u"Kayıt Yapıldı"_s);
    EXPECT_FALSE(screen->isNewRecord());
    EXPECT_FALSE(screen->Label2->isVisible());
    EXPECT_EQ(ledgerRows(), 2);
    EXPECT_EQ(db.counter(), m("107"));
}

TEST_F(Form320Test, TransfersStopOnTheirAmountThenSave)
{
    screen->Combo1->setCurrentIndex(int(QuickSlipKind::Transfer));
    emit screen->Combo1->activated(int(QuickSlipKind::Transfer));
    settleEvents();
    Grid *grid = boxOf<Grid>(screen, u"MSFlexGrid2"_s);
    ASSERT_TRUE(screen->isNewRecord());
    EXPECT_TRUE(grid->isVisible());
    EXPECT_FALSE(boxOf<Grid>(screen, u"MSFlexGrid1"_s)->isVisible());
    const QStringList cells {u"01/06/2025"_s, u""_s,     u"V1"_s, u"120"_s, u"ALFA"_s, u"320"_s,
                             u"GAMA"_s,       u"KİRA"_s, u"0"_s,  u""_s,    u""_s,     u""_s};
    for (int c = 0; c < cells.size(); ++c)
        grid->setText(1, c, cells[c]);
    screen->Command1->click();
    settleEvents();
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), TransferColumn::Amount);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(ledgerRows(), 0);

    grid->setText(1, TransferColumn::Amount, u"75"_s);
    dialogs->answers << Answer::Yes;
    screen->Command1->click();
    settleEvents();
    EXPECT_EQ(dialogs->texts().last(), u"Kayıt Yapıldı"_s);
    EXPECT_EQ(ledgerRows(), 2);
    EXPECT_FALSE(screen->isNewRecord());
    EXPECT_EQ(grid->rows(), 2); // one blank row again
}

TEST_F(Form320Test, ClosingUnsavedRowsAsksNoByDefault)
{
    Grid *grid = boxOf<Grid>(screen, u"MSFlexGrid1"_s);
    pressKey(grid, Qt::Key_F5);
    settleEvents();
    dialogs->answers << Answer::No;
    pressKey(grid, Qt::Key_Escape);
    settleEvents();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Değişiklikleri Kaydetmeden Çıkacaktır! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(ScreenRegistry::instance().find(u"Form320"_s));
    dialogs->answers << Answer::Yes;
    pressKey(grid, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form320"_s));
}

TEST_F(Form320Test, TheAccountListsPickFillsTheRow)
{
    registerStandInList(u"Form185"_s);
    Grid *grid = boxOf<Grid>(screen, u"MSFlexGrid1"_s);
    pressKey(grid, Qt::Key_F5);
    settleEvents();
    type(u"F1"_s);
    enter();
    ASSERT_EQ(grid->col(), GoodsColumn::Account);
    pressKey(grid, Qt::Key_F4);
    settleEvents();
    StandInList *list = standInList(u"Form185"_s);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->pick(u"320"_s));
    settleEvents();
    EXPECT_EQ(grid->text(1, GoodsColumn::Account), u"320"_s);
    EXPECT_EQ(grid->text(1, GoodsColumn::Title), u"GAMA"_s);
    EXPECT_EQ(grid->col(), GoodsColumn::Stock);
    dialogs->answers << Answer::Yes; // closed without saving
    pressKey(grid, Qt::Key_Escape);
    settleEvents();
}

} // namespace

// The tanker screens driven by keys: the card typed, saved, picked and corrected; the trip
// report refreshed for one tanker and for all.
#include "fuel/Form402.h"
#include "fuel/Form403.h"
#include "fuel/Form412.h"
#include "fuel/screens.h"
#include "screen_driver.h"
#include "tanker_fixture.h"

#include "fuel/station_grid.h"
#include "fuel/tanker_trips.h"
#include "shell/command_run.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class TankerScreensTest : public TankerTest
{
protected:
    void SetUp() override
    {
        TankerTest::SetUp();
        session().amountDecimals = 2;
        fuel::registerScreens();
        registerStandInList(u"Form401"_s);
        registerStandInList(u"Form185"_s);
    }
    QWidget *runNode(const QString &node)
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [&](const shell::Command &c) { return c.key == node; });
        if (command == shell::treeCommands().cend())
            return nullptr;
        QWidget *screen = shell::runCommand(session(), *command);
        if (screen)
            activateScreen(screen);
        return screen;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }

    ProcessStateScope state;
    DialogsScope dialogs;
};

TEST_F(TankerScreensTest, ACardIsTypedSavedPickedCorrectedAndKeptWhileItHasOperations)
{
    auto *screen = qobject_cast<fuel::Form402 *>(runNode(u"tfufa2"_s));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"TANKER TANITIMI"_s);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    pressKey(screen->Text2, Qt::Key_PageUp); // nothing to save in view mode
    EXPECT_EQ(count(firm(), u"ttanit"_s), 0);
    pressKey(screen->Text2, Qt::Key_F5);
    EXPECT_EQ(screen->Label1->text(), u"YENİ KAYIT"_s);
    typeText(screen->Text2, u"34 TT 1"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    typeText(screen->Text3, u"D1"_s);
    pressKey(screen->Text3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text4"_s);
    typeText(screen->Text4, u"12000"_s);
    pressKey(screen->Text4, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text6"_s);
    typeText(screen->Text6, u"YENİ ARAÇ"_s);
    shoot(screen, u"form402.png"_s);
    pressKey(screen->Text6, Qt::Key_PageUp);
    EXPECT_TRUE(dialogs->said(u"Kaydedildi"_s));
    EXPECT_FALSE(screen->Label1->isVisible());
    ASSERT_EQ(count(firm(), u"ttanit"_s), 1);
    const qint64 number = screen->loaded();
    EXPECT_EQ(number, counter(u"mhkno"_s));
    EXPECT_EQ(fuel::loadTanker(firm(), number)->card.capacity, Money::fromInt(12000));

    // Picked from the list after the screen was emptied for another card.
    pressKey(screen->Text2, Qt::Key_F5);
    pressKey(screen->Text2, Qt::Key_F4); // no list while a card is typed
    EXPECT_FALSE(standInList(u"Form401"_s));
    pressKey(screen->Text2, Qt::Key_Escape); // closes the screen, whatever its mode
    settleEvents();
    screen = qobject_cast<fuel::Form402 *>(runNode(u"tfufa2"_s));
    ASSERT_TRUE(screen);
    ASSERT_FALSE(screen->card().inMode());
    pressKey(screen->Text2, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form401"_s));
    EXPECT_TRUE(standInList(u"Form401"_s)->pick(QString::number(number)));
    settleEvents();
    EXPECT_EQ(screen->Text2->text(), u"34 TT 1"_s);
    pressKey(screen->Text2, Qt::Key_F6);
    EXPECT_EQ(screen->Label1->text(), u"DÜZELTME BÖLÜMÜ"_s);
    screen->Text2->selectAll();
    typeText(screen->Text2, u"06 TT 2"_s);
    pressKey(screen->Text2, Qt::Key_PageUp);
    EXPECT_EQ(fuel::loadTanker(firm(), number)->card.plate, u"06 TT 2"_s);
    EXPECT_EQ(count(firm(), u"ttanit"_s), 1);

    ASSERT_EQ(fuel::SaveTankerMovement(session(), movement(number, fuel::fillKind, 10)).outcome,
              fuel::TankerOutcome::Saved);
    pressKey(screen->Text2, Qt::Key_F7);
    EXPECT_TRUE(dialogs->said(u"Tankere Ait İşlemler Var! Önce İşlemleri Silin."_s));
    EXPECT_EQ(count(firm(), u"ttanit"_s), 1);
}

TEST_F(TankerScreensTest, TheTripReportListsOneTankerOrAll)
{
    const qint64 a = newTanker(u"34 A"_s), b = newTanker(u"06 B"_s);
    for (const qint64 tanker : {a, b})
        ASSERT_EQ(fuel::SaveTankerMovement(session(), movement(tanker, fuel::fillKind, 1234)).outcome,
                  fuel::TankerOutcome::Saved);
    auto *screen = qobject_cast<fuel::Form412 *>(runNode(u"tfufa3"_s));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"TANKER SEFER RAPORLARI"_s);
    EXPECT_TRUE(screen->Combo1->currentText().isEmpty());
    EXPECT_EQ(screen->Combo1->itemText(0), fuel::allTankers);
    EXPECT_EQ(focusedName(), u"Combo1"_s);

    screen->Combo1->setEditText(u"34 A"_s);
    pressKey(screen->Combo1, Qt::Key_Return);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 0), u"34 A"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 2), u"7"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 4), u"1,234"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 6), u"1,234"_s);
    EXPECT_EQ(screen->MSFlexGrid1->colWidth(7), 0);

    screen->Combo1->setCurrentIndex(0);
    screen->Command1->click();
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_FALSE(screen->Frame2->isVisible());
    shoot(screen, u"form412.png"_s);
    screen->Combo1->setEditText(u"YOK"_s);
    pressKey(screen->Combo1, Qt::Key_Return);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
}

TEST_F(TankerScreensTest, OperationsAreEnteredByKeysCorrectedAndDeleted)
{
    account(u"A"_s, u"ALİ"_s);
    const qint64 tanker = newTanker(u"34 A"_s);
    newTanker(u"06 B"_s);
    auto *screen = qobject_cast<fuel::Form403 *>(runNode(u"tfufa1"_s));
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"TANKER İŞLEMLERİ"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    pressKey(screen->MSFlexGrid1, Qt::Key_F5); // no tanker yet
    EXPECT_FALSE(screen->Frame1->isVisible());
    pressKey(screen->MSFlexGrid1, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form401"_s));
    EXPECT_TRUE(standInList(u"Form401"_s)->pick(QString::number(tanker)));
    settleEvents();
    EXPECT_EQ(screen->Text2->text(), u"34 A"_s);

    // A fill: date, trip, the kind from its buttons, the stock code, quantity and price.
    const auto enterMovement = [&](QPushButton *kind, const char *quantity, const char *price) {
        pressKey(screen->MSFlexGrid1, Qt::Key_F5);
        EXPECT_TRUE(screen->Frame1->isVisible());
        EXPECT_EQ(focusedName(), u"DTPicker1"_s);
        EXPECT_EQ(screen->Text7->text(), u"1"_s);
        pressKey(screen->DTPicker1, Qt::Key_Return);
        pressKey(screen->Text7, Qt::Key_Return);
        EXPECT_TRUE(screen->Frame2->isVisible());
        EXPECT_EQ(focusedName(), u"Command1"_s);
        kind->setFocus();
        pressKey(kind, Qt::Key_Return);
        EXPECT_EQ(focusedName(), u"Text9"_s);
        typeText(screen->Text9, u"S"_s);
        pressKey(screen->Text9, Qt::Key_Return);
        EXPECT_EQ(screen->Text10->text(), u"MOTORİN"_s);
        pressKey(screen->Text10, Qt::Key_Return);
        EXPECT_EQ(focusedName(), u"Text29"_s);
        typeText(screen->Text29, QString::fromUtf8(quantity));
        pressKey(screen->Text29, Qt::Key_Return);
        EXPECT_EQ(focusedName(), u"Text16"_s);
        typeText(screen->Text16, QString::fromUtf8(price));
        pressKey(screen->Text16, Qt::Key_Return);
    };
    enterMovement(screen->Command2, "100", "2");
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_EQ(screen->Text1->text(), u"100"_s);
    EXPECT_EQ(screen->Text5->text(), QString()); // 0 shows empty
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 2), fuel::fillKind);

    // A transfer to a plate no card has stays in PLAKA NO.
    enterMovement(screen->Command5, "10", "2");
    EXPECT_EQ(focusedName(), u"Text13"_s);
    typeText(screen->Text13, u"YOK"_s);
    pressKey(screen->Text13, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text13"_s);
    EXPECT_EQ(count(firm(), u"tislem"_s), 1);
    pressKey(screen->Text13, Qt::Key_Escape);
    EXPECT_FALSE(screen->Frame1->isVisible());

    // A sale: the account by its code, quantity and price, Page Up.
    pressKey(screen->MSFlexGrid1, Qt::Key_F5);
    pressKey(screen->DTPicker1, Qt::Key_Return);
    pressKey(screen->Text7, Qt::Key_Return);
    pressKey(screen->Command1, Qt::Key_Return);
    EXPECT_FALSE(screen->Frame3->isVisible());
    typeText(screen->Text9, u"S"_s);
    pressKey(screen->Text9, Qt::Key_Return);
    pressKey(screen->Text10, Qt::Key_Return);
    fuel::StationGrid *grid = screen->MSFlexGrid2;
    EXPECT_EQ(focusedName(), u"MSFlexGrid2"_s);
    auto type = [&](const QString &text) {
        typeText(grid, text.left(1));
        typeText(QApplication::focusWidget(), text.mid(1));
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    };
    type(u"A"_s);
    EXPECT_EQ(grid->text(1, 1), u"ALİ"_s);
    EXPECT_EQ(grid->col(), 1);
    pressKey(grid, Qt::Key_Return);
    type(u"30"_s);
    type(u"2"_s);
    EXPECT_EQ(grid->col(), 4);
    EXPECT_EQ(ToMoney(grid->text(1, 4)), Money::fromInt(60));
    EXPECT_EQ(screen->Text14->text(), u"60.00"_s);
    shoot(screen, u"form403.png"_s);
    pressKey(grid, Qt::Key_PageUp);
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_EQ(debit(u"A"_s), Money::fromInt(60));
    EXPECT_EQ(screen->Text5->text(), u"30"_s);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);

    // The sale opened for correction and saved as 40 litres: one sale row, the account moved.
    screen->MSFlexGrid1->setRow(2);
    ASSERT_EQ(screen->MSFlexGrid1->text(2, 2), fuel::saleKind);
    pressKey(screen->MSFlexGrid1, Qt::Key_F6);
    EXPECT_TRUE(screen->Label1->isVisible());
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    EXPECT_EQ(grid->text(1, 0), u"A"_s);
    grid->setCol(2);
    type(u"40"_s);
    pressKey(grid, Qt::Key_Return);
    pressKey(grid, Qt::Key_Return); // the last column adds no line in a correction
    EXPECT_EQ(grid->rows(), 2);
    pressKey(grid, Qt::Key_PageUp);
    EXPECT_EQ(debit(u"A"_s), Money::fromInt(80));
    EXPECT_EQ(count(firm(), u"tislem"_s), 2);
    EXPECT_EQ(screen->Text5->text(), u"40"_s);

    // Deleted after three questions, No by default.
    screen->MSFlexGrid1->setRow(2);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(screen->MSFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.last().text, u"Seçilen Satır Silinecektir! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(debit(u"A"_s), Money());
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->Text5->text(), QString());
}

} // namespace
} // namespace zepo::test

// The contract screen driven as its user works it: a new job typed with its reservation, the
// calendar it marks, a cell's jobs, and the job list's price.
#include "ops/Form525.h"
#include "ops/screens.h"
#include "ops_fixture.h"
#include "screen_driver.h"

#include "shell/command_run.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using ops::Form525;

class Form525Test : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(contractTables());
        ops::registerScreens();
        registerStandInList(u"Form185"_s);
        account(u"120.01"_s, u"ALFA İNŞAAT"_s);
        vehicle(1, u"06 X 1"_s, {});
        vehicle(2, u"34 AB 12"_s, {});
    }
    void TearDown() override
    {
        ScreenRegistry::instance().unloadAll();
        settleEvents();
        OpsTest::TearDown();
    }
    Form525 *open()
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [](const shell::Command &c) { return c.key == u"nakusuf55"_s; });
        EXPECT_NE(command, shell::treeCommands().cend());
        auto *screen = qobject_cast<Form525 *>(shell::runCommand(session(), *command));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        settleEvents();
        return screen;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->window()->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }

    DialogsScope dialogs;
};

TEST_F(Form525Test, ANewJobWithItsReservationMarksTheCalendar)
{
    Form525 *s = open();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(s->MSFlexGrid1->heading(32), u"31"_s); // March 2025
    s->DTPicker1->setDate(QDate(2025, 4, 1));
    EXPECT_EQ(s->MSFlexGrid1->heading(32), QString());
    EXPECT_EQ(s->MSFlexGrid1->colWidth(32), 0);
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(2, 0), QColor(255, 255, 192));

    pressKey(s->MSFlexGrid2, Qt::Key_F5);
    ASSERT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(s->Text1->text(), u"41"_s);
    EXPECT_EQ(s->Label25->text(), u"YENİ KAYIT"_s);
    EXPECT_TRUE(s->Check1->isChecked());
    s->DTPicker3->setDate(QDate(2025, 4, 29));
    s->DTPicker4->setDate(QDate(2025, 5, 2));
    typeText(s->Text2, u"S-9"_s);
    pressKey(s->Text2, Qt::Key_Return);
    typeText(s->Text7, u"120.01"_s);
    pressKey(s->Text7, Qt::Key_Return);
    EXPECT_EQ(s->Text8->text(), u"ALFA İNŞAAT"_s);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    typeText(s->Text3, u"LİMAN"_s);
    typeText(s->Text9, u"1000"_s);
    EXPECT_EQ(s->Text5->value(), Money::fromInt(250));
    s->Text5->selectAll();
    typeText(s->Text5, u"150"_s);
    EXPECT_EQ(s->Text9->value(), Money::fromInt(600));
    s->Text5->clear();
    emit s->Text5->textEdited(QString());
    EXPECT_EQ(s->Text9->text(), QString());
    typeText(s->Text9, u"1000"_s);
    s->Combo1->setCurrentText(u"34 AB 12"_s);
    shoot(s, u"Form525-job.png"_s);
    pressKey(s->Text6, Qt::Key_Return);
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));
    EXPECT_FALSE(s->Frame1->isVisible());

    ASSERT_EQ(s->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid2->text(1, 7), u"02/05/2025"_s);
    EXPECT_EQ(s->MSFlexGrid2->text(1, 9), u"250"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(2, 30), u"*41*"_s);
    EXPECT_EQ(s->MSFlexGrid1->cellBackColor(2, 31), QColor(255, 192, 192));
    s->window()->resize(1200, 700);
    s->MSFlexGrid1->setTopRow(1);
    settleEvents();
    shoot(s, u"Form525-calendar.png"_s);

    s->MSFlexGrid1->setRow(2);
    s->MSFlexGrid1->setCol(31);
    s->ListCellReservations();
    EXPECT_EQ(s->Combo3->count(), 1);
    EXPECT_EQ(s->Combo3->itemText(0), u"41"_s);
    s->MSFlexGrid1->setCol(0);
    s->ListCellReservations();
    EXPECT_EQ(s->Combo3->count(), 0);
    EXPECT_EQ(s->Label21->text(), u"-"_s);
}

TEST_F(Form525Test, EscClosesTheJobFormAndUsesUpItsNumber)
{
    Form525 *s = open();
    pressKey(s->MSFlexGrid2, Qt::Key_F5);
    pressKey(s->Text2, Qt::Key_Escape);
    EXPECT_FALSE(s->Frame1->isVisible());
    pressKey(s->MSFlexGrid2, Qt::Key_F5);
    EXPECT_EQ(s->Text1->text(), u"42"_s);
}

} // namespace
} // namespace zepo::test

// The station's card screens driven by keys as their users work them: the tank with its goods in
// and out, the shift with its staff, the pump with its nozzles typed into the grid.
#include "fuel/Form14.h"
#include "fuel/screens.h"
#include "screen_driver.h"
#include "station_fixture.h"

#include "core/db/params.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class StationScreensTest : public StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        addDiesel();
        session().amountDecimals = 2;
        fuel::registerScreens();
        registerStandInList(u"Form187"_s);
        registerStandInList(u"Form199"_s);
    }
    template<class T> T *open(const QString &name)
    {
        auto *screen = qobject_cast<T *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    Money tankValue(const QString &column)
    {
        return ToMoney(firm().scalar(u"SELECT %1 FROM tankana"_s.arg(column)).value);
    }

    ProcessStateScope state;
    DialogsScope dialogs;
};

TEST_F(StationScreensTest, ATankIsTypedSavedFilledAndDeleted)
{
    auto *screen = open<fuel::Form14>(u"Form14"_s);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"TANK TANITIMI"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);
    pressKey(screen->Text1, Qt::Key_F5);
    EXPECT_EQ(screen->Label6->text(), u"YENİ KAYIT"_s);
    typeText(screen->Text1, u"T-1"_s);
    EXPECT_EQ(screen->Text1->currentText(), u"T_1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    typeText(screen->Text3, u"10000"_s);
    pressKey(screen->Text3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text12"_s);
    // An unknown code empties the product; the list's pick fills it.
    typeText(screen->Text12, u"YOK"_s);
    pressKey(screen->Text12, Qt::Key_Return);
    EXPECT_TRUE(screen->Text12->text().isEmpty());
    pressKey(screen->Text12, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form187"_s));
    EXPECT_TRUE(standInList(u"Form187"_s)->pick(u"MOT"_s));
    settleEvents();
    EXPECT_EQ(screen->Text2->text(), u"MOTORİN"_s);
    EXPECT_EQ(screen->Text6->text(), u"41.25"_s);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_FALSE(screen->Label6->isVisible());
    EXPECT_EQ(firm()
                  .scalar(u"SELECT count(*) FROM tankana WHERE ad = ? AND kod = ?"_s, {u"T_1"_s, u"MOT"_s})
                  .toInt(),
              1);
    EXPECT_EQ(tankValue(u"hacim"_s), Money::fromInt(10000));
    EXPECT_EQ(screen->Text1->findText(u"T_1"_s), 0);
    EXPECT_TRUE(screen->card().shown());

    // Goods in: the panel takes the litres, Enter books them and the tank is shown again.
    screen->Command7->click();
    ASSERT_TRUE(screen->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Text14"_s);
    typeText(screen->Text14, u"1000"_s);
    pressKey(screen->Text14, Qt::Key_Return);
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_EQ(tankValue(u"kalanmik"_s), Money::fromInt(1000));
    EXPECT_EQ(screen->Text5->text(), u"1,000.00"_s);
    screen->Command8->click();
    EXPECT_EQ(focusedName(), u"Text14"_s);
    shoot(screen, u"form14.png"_s);
    pressKey(screen->Text14, Qt::Key_Escape);
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_EQ(tankValue(u"cikanmik"_s), Money());

    // Typing over the shown tank forgets it: no delete until it is loaded again.
    typeText(screen->Text1, u"X"_s);
    pressKey(screen->Text1, Qt::Key_F7);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    screen->Text1->setEditText(QString());
    screen->Text1->activated(0);
    ASSERT_TRUE(screen->card().shown());
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    pressKey(screen->Text1, Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries.last().text, u"BU TANKIN KAYDI SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM tankana"_s).toInt(), 1);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(screen->Text1, Qt::Key_F7);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM tankana"_s).toInt(), 0);
    EXPECT_EQ(screen->Text1->count(), 0);
    EXPECT_TRUE(screen->Text2->text().isEmpty());
}

} // namespace
} // namespace zepo::test

// The station's card screens driven by keys as their users work them: the tank with its goods in
// and out, the shift with its staff, the pump with its nozzles typed into the grid.
#include "fuel/Form14.h"
#include "fuel/Form19.h"
#include "fuel/Form25.h"
#include "fuel/station_grid.h"
#include "fuel/screens.h"
#include "screen_driver.h"
#include "station_fixture.h"

#include "core/db/params.h"
#include "shell/command_run.h"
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

TEST_F(StationScreensTest, TheStationNodesOfTheTreeOpenTheirCards)
{
    const QList<std::pair<QString, QString>> nodes {{u"ufa4"_s, u"VARDİYA TANITIMI"_s},
                                                    {u"ufa1"_s, u"POMPA TANITIMI"_s},
                                                    {u"ufa2"_s, u"TANK TANITIMI"_s},
                                                    {u"ufl"_s, u"KASA"_s},
                                                    {u"ufa3"_s, u"AYAR"_s}};
    for (const auto &[node, caption] : nodes) {
        SCOPED_TRACE(node.toStdString());
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [&](const shell::Command &c) { return c.key == node; });
        ASSERT_NE(command, shell::treeCommands().cend());
        QWidget *screen = shell::runCommand(session(), *command);
        ASSERT_TRUE(screen);
        EXPECT_EQ(screen->windowTitle(), caption);
    }
}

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
    // A product outside the fuel group is refused at the save, and the entry stays to be mended.
    addProduct(u"YAG"_s, u"MADENİ YAĞ"_s, u"90"_s, u"MADENİ YAĞ"_s);
    typeText(screen->Text12, u"YAG"_s);
    pressKey(screen->Text12, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Tanka yalnız grubu AKARYAKIT"_s));
    dialogs->entries.clear();
    EXPECT_EQ(screen->Label6->text(), u"YENİ KAYIT"_s);
    EXPECT_TRUE(screen->Label6->isVisible());
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM tankana"_s).toInt(), 0);
    shoot(screen, u"form14-refused.png"_s);
    screen->Text12->setFocus(Qt::OtherFocusReason);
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

TEST_F(StationScreensTest, AShiftTakesItsSupervisorAndStaffByCodeAndFromTheList)
{
    for (const QString &code : {u"S"_s, u"P1"_s, u"P2"_s})
        ASSERT_TRUE(shared()
                        .insertRow(u"personeltanit"_s,
                                   {{u"kod"_s, code}, {u"ad"_s, u"AD "_s + code}, {u"sehir"_s, u"-"_s}})
                        .ok);
    auto shiftOf = [this](const QString &code) {
        return text(shared(), u"SELECT sehir FROM personeltanit WHERE kod = ?"_s, {code});
    };
    const qint64 numbered = counter(u"vkno"_s);
    auto *screen = open<fuel::Form25>(u"Form25"_s);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"VARDİYA TANITIMI"_s);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    pressKey(screen->Combo1, Qt::Key_F5);
    EXPECT_EQ(screen->Label6->text(), u"YENİ KAYIT"_s);
    typeText(screen->Combo1, u"GECE-1"_s);
    EXPECT_EQ(screen->Combo1->currentText(), u"GECE_1"_s);
    pressKey(screen->Combo1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(screen->Text2, u"S"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_EQ(screen->Text3->text(), u"AD S"_s);
    Grid *grid = screen->MSFlexGrid1;
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->row(), 1);
    EXPECT_EQ(grid->col(), 0);

    // A code typed into the row, then one picked from the list.
    typeText(grid, u"p"_s);
    typeText(QApplication::focusWidget(), u"1"_s);
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(grid->text(1, 1), u"AD P1"_s);
    EXPECT_EQ(grid->row(), 2);
    pressKey(grid, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form199"_s));
    EXPECT_TRUE(standInList(u"Form199"_s)->pick(u"P2"_s));
    settleEvents();
    EXPECT_EQ(grid->text(2, 1), u"AD P2"_s);
    EXPECT_EQ(grid->row(), 3);
    // Enter beside the code does nothing.
    grid->setRow(2);
    grid->setCol(1);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->rows(), 4);
    grid->setRow(3);
    grid->setCol(0);
    shoot(screen, u"form25.png"_s);
    pressKey(grid, Qt::Key_F2);
    EXPECT_FALSE(screen->Label6->isVisible());
    for (const QString &code : {u"S"_s, u"P1"_s, u"P2"_s})
        EXPECT_EQ(shiftOf(code), u"GECE_1"_s) << code.toStdString();
    EXPECT_EQ(counter(u"vkno"_s), numbered + 1);
    EXPECT_TRUE(screen->card().shown());
    EXPECT_EQ(grid->rows(), 4); // S, P1 and P2

    // Edit: the name stays, a row removed from the grid is released by the save.
    pressKey(screen->Combo1, Qt::Key_F6);
    EXPECT_EQ(screen->Label6->text(), u"DÜZELTME BÖLÜMÜ"_s);
    EXPECT_FALSE(screen->Combo1->isEnabled());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    // The supervisor taken again leads to an empty row after the staff, who all stay.
    pressKey(screen->Text2, Qt::Key_Return);
    ASSERT_EQ(grid->rows(), 5);
    EXPECT_EQ(grid->row(), 4);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    shoot(screen, u"form25-edit.png"_s);
    int p2 = 1;
    while (p2 < grid->rows() && grid->text(p2, 0) != u"P2"_s)
        ++p2;
    grid->setRow(p2);
    dialogs->answers = {Answer::Yes};
    pressKey(grid, Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries.last().text, u"SEÇİLEN SATIR SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    pressKey(grid, Qt::Key_F2);
    EXPECT_EQ(shiftOf(u"P2"_s), u"-"_s);
    EXPECT_EQ(shiftOf(u"P1"_s), u"GECE_1"_s);
    EXPECT_TRUE(screen->Combo1->isEnabled());

    dialogs->answers = {Answer::Yes};
    pressKey(screen->Combo1, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.last().text, u"SEÇİLEN VARDİYE KAYDI SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM vardiye"_s).toInt(), 0);
    EXPECT_EQ(shiftOf(u"S"_s), u"-"_s);
    EXPECT_EQ(screen->Combo1->count(), 0);
}

TEST_F(StationScreensTest, APumpsNozzlesAreTypedIntoTheGridAndKeptByTheirNumbers)
{
    ASSERT_TRUE(firm().insertRow(u"tankana"_s, {{u"ad"_s, u"T1"_s}, {u"kod"_s, u"MOT"_s}}).ok);
    const qint64 pumps = counter(u"pkno"_s), nozzles = counter(u"tbkno"_s);
    auto *screen = open<fuel::Form19>(u"Form19"_s);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"POMPA TANITIMI"_s);
    fuel::StationGrid *grid = screen->MSFlexGrid1;
    auto type = [&](const QString &text) {
        typeText(grid, text.left(1));
        typeText(QApplication::focusWidget(), text.mid(1));
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    };
    pressKey(screen->Text3, Qt::Key_F5);
    typeText(screen->Text3, u"1"_s);
    pressKey(screen->Text3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(screen->Text2, u"A"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    ASSERT_EQ(grid->rows(), 2);

    // Number, fuel by its name in capitals, tank, and Enter on the price opens the next row.
    type(u"1"_s);
    EXPECT_EQ(grid->col(), fuel::ProductColumn);
    type(u"motorin"_s);
    EXPECT_EQ(grid->text(1, fuel::ProductColumn), u"MOTORİN"_s);
    EXPECT_EQ(grid->text(1, fuel::ProductCodeColumn), u"MOT"_s);
    EXPECT_EQ(grid->col(), fuel::TankColumn);
    type(u"T1"_s);
    EXPECT_EQ(grid->text(1, fuel::TankCodeColumn), u"MOT"_s);
    EXPECT_EQ(grid->col(), fuel::PriceColumn);
    pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), fuel::NumberColumn);
    EXPECT_EQ(grid->text(2, fuel::PriceColumn), u"1"_s);

    // A name that is no card's is emptied; the list's pick lands on the tank.
    type(u"2"_s);
    type(u"MOTOR"_s);
    EXPECT_TRUE(grid->text(2, fuel::ProductColumn).isEmpty());
    EXPECT_EQ(grid->col(), fuel::ProductColumn);
    pressKey(grid, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form187"_s));
    EXPECT_TRUE(standInList(u"Form187"_s)->pick(u"MOT"_s));
    settleEvents();
    EXPECT_EQ(grid->text(2, fuel::ProductColumn), u"MOTORİN"_s);
    EXPECT_EQ(grid->col(), fuel::TankColumn);
    type(u"T9"_s);
    EXPECT_EQ(grid->col(), fuel::TankColumn);
    type(u"T1"_s);
    type(u"0"_s);
    EXPECT_EQ(grid->rows(), 4);
    shoot(screen, u"form19.png"_s);
    pressKey(grid, Qt::Key_F2);
    EXPECT_FALSE(screen->Label6->isVisible());
    EXPECT_EQ(counter(u"pkno"_s), pumps + 1);
    EXPECT_EQ(counter(u"tbkno"_s), nozzles + 4); // three rows and the heading
    EXPECT_EQ(text(firm(), u"SELECT pkod FROM tabanca WHERE tad = ?"_s, {u"2"_s}), u"1"_s);
    EXPECT_EQ(
        firm().scalar(u"SELECT count(*) FROM tabanca WHERE pad = ? AND pada = ?"_s, {u"1"_s, u"A"_s}).toInt(),
        2);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(2, fuel::EvrColumn), QString::number(nozzles + 2));

    // The same name again is refused with its message.
    pressKey(screen->Text3, Qt::Key_F5);
    typeText(screen->Text3, u"1"_s);
    pressKey(screen->Text3, Qt::Key_Return);
    pressKey(screen->Text2, Qt::Key_Return);
    type(u"9"_s);
    type(u"MOTORİN"_s);
    type(u"T1"_s);
    pressKey(grid, Qt::Key_F2);
    EXPECT_TRUE(dialogs->said(u"Bu İsimle Pompa Mevcut!"_s));
    EXPECT_EQ(screen->Label6->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(counter(u"pkno"_s), pumps + 1);
    screen->card().endModes();

    // Edit: the name is locked, a new island goes to the grid's nozzles, a row left out stays.
    screen->LoadPump(u"1"_s);
    pressKey(screen->Text3, Qt::Key_F6);
    EXPECT_FALSE(screen->Text3->isEnabled());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    screen->Text2->selectAll();
    typeText(screen->Text2, u"B"_s);
    grid->setRow(1);
    dialogs->answers = {Answer::Yes};
    pressKey(grid, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.last().text, u"SEÇİLEN SATIR SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    ASSERT_EQ(grid->rows(), 2);
    pressKey(grid, Qt::Key_F2);
    EXPECT_EQ(text(firm(), u"SELECT pada FROM tabanca WHERE tad = ?"_s, {u"2"_s}), u"B"_s);
    EXPECT_EQ(text(firm(), u"SELECT pada FROM tabanca WHERE tad = ?"_s, {u"1"_s}), u"A"_s);
    EXPECT_EQ(grid->rows(), 3);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(screen->Text3, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.last().text, u"BU POMPANIN KAYDI SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ?"_s);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM pompaana"_s).toInt(), 0);
    EXPECT_EQ(screen->Text3->count(), 0);
}

} // namespace
} // namespace zepo::test

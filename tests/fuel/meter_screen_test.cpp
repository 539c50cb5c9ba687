// The meter screen worked by keys: a shift opened from the list, a pump's meters typed and
// saved, the next pump offered, and the automation file taken into the grid.
#include "fuel/Form17.h"
#include "fuel/forecourt_file.h"
#include "fuel/screens.h"
#include "screen_driver.h"
#include "shift_fixture.h"

#include "core/handoffs.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate day(2025, 3, 5);

// Digits as the keyboard sends them, each its own key.
void typeDigits(QWidget *w, const char *digits)
{
    for (const char *d = digits; *d; ++d)
        pressKey(w, Qt::Key(Qt::Key_0 + (*d - '0')));
}

class MeterScreenTest : public ShiftTest
{
protected:
    void SetUp() override
    {
        ShiftTest::SetUp();
        addDiesel();
        session().amountDecimals = 2;
        services->now = [] { return QDateTime(day, QTime(8, 0)); };
        ASSERT_TRUE(firm()
                        .insertRow(u"vardiye"_s,
                                   {{u"ad"_s, u"SABAH"_s},
                                    {u"pkod"_s, u"S1"_s},
                                    {u"pad"_s, u"SORUMLU"_s},
                                    {u"kno"_s, moneyParam(Money::fromInt(1))}})
                        .ok);
        ASSERT_TRUE(
            firm()
                .insertRow(u"pompaana"_s, {{u"kod"_s, u"0"_s}, {u"ad"_s, u"P1"_s}, {u"ada"_s, u"A1"_s}})
                .ok);
        for (int n = 1; n <= 2; ++n)
            ASSERT_TRUE(firm()
                            .insertRow(u"tabanca"_s,
                                       {{u"pad"_s, u"P1"_s},
                                        {u"pada"_s, u"A1"_s},
                                        {u"tad"_s, QString::number(n)},
                                        {u"kod"_s, u"MOT"_s},
                                        {u"ad"_s, u"MOTORİN"_s},
                                        {u"pkod"_s, u"1"_s},
                                        {u"tbn"_s, QString::number(n)},
                                        {u"cpu"_s, u"05"_s},
                                        {u"totalizor"_s, moneyParam(Money::fromInt(10000 * n))},
                                        {u"evr"_s, moneyParam(Money::fromInt(n))}})
                            .ok);
        fuel::registerScreens();
    }
    fuel::Form17 *open()
    {
        auto *screen = qobject_cast<fuel::Form17 *>(ScreenRegistry::instance().show(u"Form17"_s));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        settleEvents();
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
};

TEST_F(MeterScreenTest, AShiftIsOpenedFromTheListAndAPumpsMetersTypedAndSaved)
{
    fuel::Form17 *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"SAYAÇLAR"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);
    EXPECT_FALSE(screen->Label7->isVisible());
    // Before a shift is chosen F4 on the pump name does nothing.
    pressKey(screen->Text6, Qt::Key_F4);
    EXPECT_FALSE(screen->Frame2->isVisible());

    pressKey(screen->Text6, Qt::Key_F5);
    EXPECT_TRUE(screen->Label7->isVisible());
    EXPECT_TRUE(screen->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"MSFlexGrid2"_s);
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 0), u"SABAH"_s);
    shoot(screen, u"form17-shift-list.png"_s);

    dialogs->answers = {Answer::Yes, Answer::Yes};
    pressKey(screen->MSFlexGrid2, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text, u"TARİH KONTROLÜ YAPTINIZ MI?"_s);
    EXPECT_EQ(dialogs->entries[1].defaultAnswer, Answer::No);
    EXPECT_EQ(fuel::readShiftState(firm()).number, 2);
    EXPECT_EQ(screen->Text2->text(), u"SORUMLU"_s);
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_TRUE(screen->Frame2->isVisible());
    EXPECT_EQ(focusedName(), u"MSFlexGrid3"_s);

    pressKey(screen->MSFlexGrid3, Qt::Key_Return);
    EXPECT_EQ(screen->Text6->text(), u"P1"_s);
    EXPECT_EQ(screen->Text5->text(), u"A1"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    Grid *grid = screen->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->col(), 2);
    EXPECT_EQ(grid->text(1, 4), u"10,000.00"_s);
    EXPECT_EQ(grid->text(1, 6), u"41.2500"_s);

    // 250 litres and F1 make the last meter; Enter goes to the test, Enter again to the next
    // nozzle, which sold nothing.
    typeDigits(grid, "250");
    pressKey(grid, Qt::Key_F1);
    EXPECT_EQ(grid->text(1, 2), u"10,250.00"_s);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->col(), 3);
    typeDigits(grid, "5");
    EXPECT_EQ(grid->text(1, 5), u"245.00"_s);
    EXPECT_EQ(grid->text(1, 7), u"10,106.25"_s);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->row(), 2);
    EXPECT_EQ(grid->col(), 2);
    pressKey(grid, Qt::Key_Insert);
    EXPECT_EQ(grid->text(2, 2), u"20,000.00"_s);
    EXPECT_EQ(screen->Text7->text(), u"10,106.25"_s);
    // Coming back to the screen keeps what was typed.
    activateScreen(screen);
    EXPECT_EQ(grid->text(1, 2), u"10,250.00"_s);
    shoot(screen, u"form17-meters.png"_s);

    pressKey(grid, Qt::Key_F2);
    EXPECT_EQ(firm().scalar(u"SELECT COUNT(*) FROM totdetay WHERE evr = 2"_s).toInt(), 2);
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT tutar FROM totana WHERE evr = 2"_s).value),
              ToMoney(u"10106.25"_s));
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_TRUE(screen->Text6->text().isEmpty());
    EXPECT_TRUE(screen->Frame2->isVisible());
    EXPECT_EQ(focusedName(), u"MSFlexGrid3"_s);

    // The pump chosen again shows its saved readings.
    pressKey(screen->MSFlexGrid3, Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 3), u"5.00"_s);
    pressKey(grid, Qt::Key_F4);
    EXPECT_EQ(focusedName(), u"MSFlexGrid3"_s);
    pressKey(screen->MSFlexGrid3, Qt::Key_Escape);
    EXPECT_EQ(focusedName(), u"Text6"_s);
    pressKey(screen->Text6, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form17"_s));
}

TEST_F(MeterScreenTest, TheOpenShiftIsShownAndTheAutomationFileFillsThePump)
{
    openNow(u"SABAH"_s, day);
    ProgramDir files;
    QString line(112, u' ');
    line.replace(79, 6, u"001000"_s);
    line.replace(91, 8, u"00041250"_s);
    line.replace(100, 2, u" 2"_s);
    line.replace(103, 2, u"05"_s);
    files.write(u"V.D1A"_s, (u"H1\r\nH2\r\n"_s + line + u"\r\n"_s).toLatin1());
    services->chooseFile = [&](const QString &, const QString &, const QString &filter) {
        EXPECT_EQ(filter, u"*.D1*"_s);
        return files.file(u"V.D1A"_s);
    };

    fuel::Form17 *screen = open();
    ASSERT_TRUE(screen);
    // The open shift is shown with its pumps to choose from.
    EXPECT_EQ(screen->Text1->text(), u"SABAH"_s);
    EXPECT_EQ(screen->DTPicker1->date(), day);
    EXPECT_EQ(focusedName(), u"MSFlexGrid3"_s);

    pressKey(screen->MSFlexGrid3, Qt::Key_Escape);
    pressKey(screen->Text6, Qt::Key_F5);
    EXPECT_EQ(focusedName(), u"MSFlexGrid3"_s);
    pressKey(screen->MSFlexGrid3, Qt::Key_Return);
    screen->OTO_TRANFER->click();
    EXPECT_TRUE(screen->Frame9->isVisible());
    shoot(screen, u"form17-automation-frame.png"_s);
    screen->vrd_sec->click();
    EXPECT_EQ(screen->Text15->text(), files.file(u"V.D1A"_s));
    EXPECT_EQ(handoffs().lastFileFolder, QDir(files.path()).absolutePath());
    screen->Command67->click();
    EXPECT_TRUE(dialogs->said(u"Vardiya Satışları Alındı."_s));
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 2), u"10.00"_s);
    screen->Check1->click();
    EXPECT_TRUE(fuel::priceFromFileOption());
    screen->Command122->click();
    EXPECT_FALSE(screen->Frame9->isVisible());
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 2), u"20,010.00"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 6), u"41.2500"_s);
    EXPECT_EQ(screen->Text7->text(), u"412.50"_s);
    shoot(screen, u"form17-automation.png"_s);
    pressKey(screen->MSFlexGrid1, Qt::Key_PageUp);
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT tutar FROM totana"_s).value), ToMoney(u"412.5"_s));
}

TEST_F(MeterScreenTest, AFillOfANozzleTheStationDoesNotHaveLeavesThePumpAsItWas)
{
    openNow(u"SABAH"_s, day);
    ProgramDir files;
    QString known(112, u' '), stray = known;
    known.replace(79, 6, u"001000"_s);
    known.replace(91, 8, u"00041250"_s);
    known.replace(100, 5, u" 2 05"_s);
    stray.replace(79, 6, u"000525"_s);
    stray.replace(91, 8, u"00021000"_s);
    stray.replace(100, 5, u" 3 05"_s);
    files.write(u"V.D1A"_s, (u"H1\r\nH2\r\n"_s + known + u"\r\n"_s + stray + u"\r\n"_s).toLatin1());
    services->chooseFile
        = [&](const QString &, const QString &, const QString &) { return files.file(u"V.D1A"_s); };

    fuel::Form17 *screen = open();
    ASSERT_TRUE(screen);
    pressKey(screen->MSFlexGrid3, Qt::Key_Escape);
    pressKey(screen->Text6, Qt::Key_F5);
    pressKey(screen->MSFlexGrid3, Qt::Key_Return);
    ASSERT_EQ(screen->MSFlexGrid1->text(2, 0), u"2"_s);
    screen->OTO_TRANFER->click();
    screen->vrd_sec->click();
    screen->Command67->click();
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"V.D1A alınmadı, hiçbir satış eklenmedi: istasyonun tabancalarına bağlanamayan "
                           u"satışlar var:\n4. satır: tabanca 3, pompa 05 istasyonda tanımlı değil, 5.25 L, "
                           u"210.00 TL"_s});
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 2), u"0.00"_s);
    EXPECT_TRUE(screen->Frame9->isVisible());
    shoot(screen, u"form17-automation-refused.png"_s);
}

TEST_F(MeterScreenTest, AShiftsReadingsAreViewedByTypedPumpAndRepricedBeforeTheScreenCloses)
{
    openNow(u"SABAH"_s, day);
    fuel::MeterRow read;
    read.nozzle = u"1"_s;
    read.product = u"MOTORİN"_s;
    read.first = ToMoney(u"10000"_s);
    read.last = ToMoney(u"10100"_s);
    read.litres = ToMoney(u"100"_s);
    read.price = ToMoney(u"40"_s);
    read.amount = ToMoney(u"4000"_s);
    read.nozzleRecord = 1;
    read.priceLevel = u"1"_s;
    ASSERT_EQ(fuel::SaveMeterReadings(session(), {u"P1"_s, u"A1"_s, {read}}).outcome,
              fuel::SaveOutcome::Saved);

    fuel::Form17 *screen = open();
    ASSERT_TRUE(screen);
    pressKey(screen->MSFlexGrid3, Qt::Key_Escape);
    typeText(screen->Text6, u"P1"_s);
    pressKey(screen->Text6, Qt::Key_Return);
    EXPECT_EQ(screen->Text5->text(), u"A1"_s);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 2), u"10,100.00"_s);
    // Nothing is typed outside new readings.
    pressKey(screen->MSFlexGrid1, Qt::Key_5);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 2), u"10,100.00"_s);

    dialogs->answers = {Answer::Yes};
    screen->b4->click();
    EXPECT_TRUE(dialogs->said(u"Güncelleme Tamam."_s));
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT tutar FROM totana"_s).value), ToMoney(u"4125"_s));
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form17"_s));
}

} // namespace
} // namespace zepo::test

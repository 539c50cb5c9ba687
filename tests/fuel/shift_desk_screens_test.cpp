// The shift's till and the shift cancel / meter screen driven by keys: deliveries typed row by
// row, saved, corrected and deleted; a shift opened from the list; a pump's new totalizers and
// the open shift cancelled.
#include "cash_desk_fixture.h"
#include "core/routines.h"
#include "core/services.h"
#include "fuel/Form27.h"
#include "fuel/Form64.h"
#include "fuel/screens.h"
#include "fuel/shift_cancel.h"
#include "fuel/station_grid.h"
#include "screen_driver.h"
#include "ui/date_box.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class ShiftDeskScreensTest : public CashDeskFixture
{
protected:
    void SetUp() override
    {
        CashDeskFixture::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(u"satdetay"_s)));
        session().amountDecimals = 2;
        session().rightDelete = session().rightShiftClose = session().rightMeterAndTill = 1;
        services->now = [] { return deskTime; };
        fuel::registerScreens();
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
    // Types `text` into the grid's current cell and confirms it with Enter.
    static void type(Grid *grid, const QString &text)
    {
        typeText(grid, text.left(1));
        typeText(QApplication::focusWidget(), text.mid(1));
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
};

TEST_F(ShiftDeskScreensTest, DeliveriesAreTypedSavedCorrectedAndDeleted)
{
    auto *s = open<fuel::Form27>(u"Form27"_s);
    ASSERT_TRUE(s);
    // The open shift is on view.
    EXPECT_EQ(s->Text1->text(), u"SABAH"_s);
    EXPECT_EQ(s->DTPicker1->date(), shiftDay);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_FALSE(s->Label6->isVisible());

    pressKey(s->Text1, Qt::Key_F5);
    EXPECT_EQ(s->Label6->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(s->Text3->text(), u"ALİ"_s);
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 0), u"09:30"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    EXPECT_EQ(s->MSFlexGrid1->col(), 1);
    type(s->MSFlexGrid1, u"F1"_s);
    type(s->MSFlexGrid1, u"nakit"_s);
    EXPECT_EQ(s->MSFlexGrid1->col(), 3);
    type(s->MSFlexGrid1, u"100"_s);
    ASSERT_EQ(s->MSFlexGrid1->rows(), 3); // Enter on the amount opens the next row
    EXPECT_EQ(s->MSFlexGrid1->row(), 2);
    pressKey(s->MSFlexGrid1, Qt::Key_Return);
    pressKey(s->MSFlexGrid1, Qt::Key_Return);
    type(s->MSFlexGrid1, u"50"_s);
    EXPECT_EQ(s->Text4->text(), u"150.00"_s);
    shoot(s, u"form27.png"_s);

    pressKey(s->MSFlexGrid1, Qt::Key_F2);
    EXPECT_EQ(s->mode(), fuel::Form27::Mode::Browse);
    EXPECT_FALSE(s->Label6->isVisible());
    const QString n = QString::number(number);
    EXPECT_EQ(
        deliveries(),
        (QStringList {u"101/102/100.00/%1/SABAH/NAKİT"_s.arg(n), u"103/104/50.00/%1/SABAH/0"_s.arg(n)}));
    ASSERT_EQ(s->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 1), u"F1"_s);
    EXPECT_EQ(s->Text4->text(), u"150.00"_s);

    // The first one corrected to 70: new numbers, the old pair gone.
    s->MSFlexGrid1->setRow(1);
    pressKey(s->MSFlexGrid1, Qt::Key_F6);
    EXPECT_EQ(s->Label6->text(), u"DÜZELTME BÖLÜMÜ"_s);
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    s->MSFlexGrid1->setCol(3);
    type(s->MSFlexGrid1, u"70"_s);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
    pressKey(s->MSFlexGrid1, Qt::Key_F2);
    EXPECT_EQ(deliveries(),
              (QStringList {u"103/104/50.00/%1/SABAH/0"_s.arg(n), u"108/109/70.00/%1/SABAH/NAKİT"_s.arg(n)}));
    EXPECT_EQ(s->Text4->text(), u"120.00"_s);

    // Deleted after the question, No by default.
    s->MSFlexGrid1->setRow(1);
    dialogs->answers = {Answer::No};
    pressKey(s->MSFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(deliveries().size(), 2);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    dialogs->answers = {Answer::Yes};
    pressKey(s->MSFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(deliveries(), QStringList {u"108/109/70.00/%1/SABAH/NAKİT"_s.arg(n)});
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);

    // Without the shift-close right the open shift's deliveries are not corrected.
    session().rightShiftClose = 0;
    pressKey(s->MSFlexGrid1, Qt::Key_F6);
    EXPECT_EQ(s->mode(), fuel::Form27::Mode::Browse);

    // Leaving typed rows asks first, No by default.
    pressKey(s->MSFlexGrid1, Qt::Key_F5);
    QPointer<fuel::Form27> alive(s);
    dialogs->answers = {Answer::No};
    pressKey(s->MSFlexGrid1, Qt::Key_Escape);
    settleEvents();
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(dialogs->entries.last().text, u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s);
    dialogs->answers = {Answer::Yes};
    pressKey(s->MSFlexGrid1, Qt::Key_Escape);
    settleEvents();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(ShiftDeskScreensTest, WithNoShiftOpenTheShiftChosenIsOpenedAfterTheQuestion)
{
    closeShift();
    ASSERT_TRUE(
        firm()
            .insertRow(u"vardiye"_s, {{u"ad"_s, u"AKŞAM"_s}, {u"pkod"_s, u"P2"_s}, {u"pad"_s, u"VELİ"_s}})
            .ok);
    auto *s = open<fuel::Form27>(u"Form27"_s);
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->Text1->text().isEmpty());
    pressKey(s->Text1, Qt::Key_F5);
    ASSERT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"MSFlexGrid2"_s);
    ASSERT_EQ(s->MSFlexGrid2->rows(), 3);
    const int evening = s->MSFlexGrid2->text(1, 0) == u"AKŞAM"_s ? 1 : 2;
    s->MSFlexGrid2->setRow(evening);

    dialogs->answers = {Answer::No};
    pressKey(s->MSFlexGrid2, Qt::Key_Return);
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_EQ(dialogs->entries.last().text, u"VARDİYA AÇILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_TRUE(s->Text1->text().isEmpty());
    EXPECT_EQ(focusedName(), u"MSFlexGrid2"_s);
    EXPECT_FALSE(fuel::readShiftState(firm()).open);

    dialogs->answers = {Answer::Yes};
    s->MSFlexGrid2->setRow(evening);
    pressKey(s->MSFlexGrid2, Qt::Key_Return);
    const fuel::ShiftState opened = fuel::readShiftState(firm());
    ASSERT_TRUE(opened.open);
    EXPECT_EQ(opened.name, u"AKŞAM"_s);
    EXPECT_EQ(s->shiftNumber(), opened.number);
    EXPECT_FALSE(s->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 0), u"09:30"_s);
    s->MSFlexGrid1->setCol(3);
    type(s->MSFlexGrid1, u"25"_s);
    pressKey(s->MSFlexGrid1, Qt::Key_F2);
    EXPECT_TRUE(deliveries().value(0).contains(u"/25.00/%1/AKŞAM/"_s.arg(opened.number)));
}

TEST_F(ShiftDeskScreensTest, APumpsMetersAreChangedAndTheOpenShiftCancelled)
{
    ASSERT_TRUE(
        firm().insertRow(u"pompaana"_s, {{u"ad"_s, u"P1"_s}, {u"ada"_s, u"A"_s}, {u"kod"_s, u"0"_s}}).ok);
    for (int evr : {1, 2})
        ASSERT_TRUE(firm()
                        .insertRow(u"tabanca"_s,
                                   {{u"evr"_s, moneyParam(Money::fromInt(evr))},
                                    {u"tad"_s, QString::number(evr)},
                                    {u"ad"_s, u"MOTORİN"_s},
                                    {u"pad"_s, u"P1"_s},
                                    {u"totalizor"_s, moneyParam(Money::fromInt(evr * 400))}})
                        .ok);
    ASSERT_TRUE(save({u"40"_s}).booked());
    auto *s = open<fuel::Form64>(u"Form64"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Text10->text(), u"SABAH"_s);
    EXPECT_EQ(s->Label8->text(), formatShortDate(shiftDay));
    EXPECT_TRUE(s->Frame1->isVisible());

    s->Text6->setFocus(Qt::OtherFocusReason);
    typeText(s->Text6, u"P1"_s);
    pressKey(s->Text6, Qt::Key_Return);
    EXPECT_EQ(s->Text5->text(), u"A"_s);
    ASSERT_EQ(s->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(s->MSFlexGrid1->text(2, 2), u"800.00"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);

    pressKey(s->MSFlexGrid1, Qt::Key_F6);
    EXPECT_TRUE(s->Label6->isVisible());
    s->MSFlexGrid1->setRow(1);
    type(s->MSFlexGrid1, u"650"_s);
    EXPECT_EQ(s->MSFlexGrid1->row(), 2);
    shoot(s, u"form64.png"_s);
    auto totalizers = [this] {
        QStringList out;
        for (const Row &r : firm().rows(u"SELECT totalizor FROM tabanca ORDER BY evr"_s))
            out << ToMoney(r.value(0)).format(2);
        return out;
    };
    dialogs->answers = {Answer::Yes, Answer::No};
    pressKey(s->MSFlexGrid1, Qt::Key_F2);
    EXPECT_TRUE(s->changeOpen());
    EXPECT_EQ(totalizers(), (QStringList {u"400.00"_s, u"800.00"_s}));
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(s->MSFlexGrid1, Qt::Key_F2);
    EXPECT_FALSE(s->changeOpen());
    EXPECT_FALSE(s->Label6->isVisible());
    EXPECT_EQ(totalizers(), (QStringList {u"650.00"_s, u"800.00"_s}));

    // The cancel: three questions, then the shift with its delivery gone.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    s->Command8->click();
    EXPECT_TRUE(dialogs->said(u"SON AÇILAN VARDİYA İPTAL EDİLMİŞTİR."_s));
    EXPECT_TRUE(s->Text10->text().isEmpty());
    EXPECT_FALSE(fuel::readShiftState(firm()).open);
    EXPECT_TRUE(deliveries().isEmpty());
    EXPECT_TRUE(cashRows().isEmpty());
    EXPECT_EQ(totalizers(), (QStringList {u"650.00"_s, u"800.00"_s}));

    // With no shift open the button says why, and asks nothing.
    dialogs->entries.clear();
    s->Command8->click();
    EXPECT_EQ(dialogs->texts(), QStringList {fuel::noOpenShiftMessage()});
    shoot(s, u"form64-acik-vardiya-yok.png"_s);
}

} // namespace
} // namespace zepo::test

// The shift account screen closing, re-opening and cancelling through its keys and buttons.
#include "../tree_node.h"
#include "ui/screen_registry.h"
#include "core/resources.h"
#include "fuel/close/Form30.h"
#include "fuel/requests.h"
#include "fuel/screens.h"
#include "shift_close_fixture.h"

#include <QDir>
#include <QLineEdit>
#include <QToolButton>

namespace zepo::test {
namespace {

class ShiftCloseScreenTest : public ShiftCloseTest
{
protected:
    void SetUp() override
    {
        ShiftCloseTest::SetUp();
        installResources();
        fuel::registerScreens();
        session().backupFolder = u"c:\\vesko\\prg"_s;
    }
    void TearDown() override
    {
        fuel::shiftAccountCommands().clear();
        ShiftCloseTest::TearDown();
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    QString state() { return table(firm(), u"SELECT svdurum FROM pkno"_s, u"t"_s).join(QString()); }

    DialogsScope dialogs;
};

TEST_F(ShiftCloseScreenTest, PageUpClosesTheShownShiftAndTheButtonsReopenAndCancelIt)
{
    auto *f = qobject_cast<fuel::Form30 *>(
        ScreenRegistry::instance().show(u"Form30"_s, ShiftAccountRequest {number, u"SABAH"_s}));
    ASSERT_TRUE(f);
    activateScreen(f);
    ASSERT_EQ(f->Text10->text(), u"SABAH"_s);
    dialogs->answers = {Answer::No};
    pressKey(f->Text10, Qt::Key_PageUp);
    EXPECT_EQ(state(), u"A"_s) << "No to the date question";

    const Money d = f->account().account[fuel::AccountFigure::tp3];
    dialogs->answers = {Answer::Yes};
    if (d > Money::fromInt(1) || d < Money::fromInt(-1))
        dialogs->answers << Answer::No; // the difference stays off the staff
    pressKey(f->Text10, Qt::Key_PageUp);
    EXPECT_TRUE(dialogs->said(u"VARDİYE KAPATILMIŞTIR"_s)) << dialogs->texts().join(u'\n').toStdString();
    EXPECT_EQ(state(), u"K"_s);
    EXPECT_EQ(f->Text10->text(), u"SABAH"_s) << "the closed shift shown again";
    ASSERT_TRUE(f->Com_geri->isVisibleTo(f));
    shoot(f, u"form30_closed.png"_s);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    f->Com_geri->click();
    EXPECT_TRUE(dialogs->said(u"Vardiyaya Geri Dönülmüştür."_s))
        << dialogs->texts().join(u'\n').toStdString();
    EXPECT_EQ(state(), u"A"_s);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    f->ipt->click();
    EXPECT_TRUE(dialogs->said(u"Vardiya İptal Edildi. Program Kapanacaktır!"_s));
    EXPECT_TRUE(table(firm(), u"SELECT evr FROM satana"_s, u"m"_s).isEmpty());
}

} // namespace
} // namespace zepo::test

// The shift details grid worked by keys on the screen: a card collection typed line by line
// with its payment buttons and POS panel, a lube-oil sale with its description box, and the
// lines saved with PageUp.
#include "fuel/screens.h"
#include "fuel/shift/Form9.h"
#include "screen_driver.h"
#include "shell/command_run.h"
#include "shift_details_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate day(2025, 3, 5);

class ShiftEditorScreenTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        for (const char *t : {"masraflar", "parametre"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"musteri", "evraklar", "bankatanit", "kno"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        services->now = [] { return QDateTime(day, QTime(8, 0)); };
        session().amountDecimals = 2;
        session().screenScale = 1.0;
        addDefinition(u"SABAH"_s, 1);
        ASSERT_TRUE(
            shared().insertRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"adsoyad"_s, u"ALİ VELİ"_s}}).ok);
        ASSERT_TRUE(shared()
                        .insertRow(u"bankatanit"_s,
                                   {{u"bankakodu"_s, u"B1"_s},
                                    {u"bankaadi"_s, u"ZİRAAT POS"_s},
                                    {u"ogunu"_s, u"30"_s},
                                    {u"kom"_s, u"1.5"_s}})
                        .ok);
        ASSERT_TRUE(firm()
                        .insertRow(u"stok"_s,
                                   {{u"stokkodu"_s, u"YAG"_s},
                                    {u"stokismi"_s, u"MOTOR YAĞI"_s},
                                    {u"grubu1"_s, u"MADENİ YAĞ"_s},
                                    {u"satis fiyati1"_s, moneyParam(Money::fromInt(40))}})
                        .ok);
        fuel::registerScreens();
        openNow(u"SABAH"_s, day);
    }
    fuel::Form9 *open()
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [](const shell::Command &c) { return c.key == u"usu"_s; });
        auto *screen = qobject_cast<fuel::Form9 *>(shell::runCommand(session(), *command));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }
    // A new entry of the kind at `index` of the combo, on its first line.
    void startEntry(fuel::Form9 *screen, int index)
    {
        pressKey(screen->Text34, Qt::Key_F5);
        screen->Combo1->setCurrentIndex(index);
        emit screen->Combo1->activated(index);
        pressKey(screen->Combo1, Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"MSFlexGrid1"_s);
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

TEST_F(ShiftEditorScreenTest, ACardCollectionIsTypedThroughTheButtonsAndThePosPanel)
{
    fuel::Form9 *screen = open();
    ASSERT_TRUE(screen);
    startEntry(screen, 1);
    Grid *grid = screen->MSFlexGrid1;
    pressKey(grid, Qt::Key_Return);
    typeText(grid, u"c1"_s);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 2), u"ALİ VELİ"_s);
    EXPECT_TRUE(screen->Frame2->isVisible());
    EXPECT_EQ(focusedName(), u"Command7"_s);
    shoot(screen, u"form9-payment-buttons.png"_s);

    // Esc leaves the buttons; coming back to the cell brings them again.
    pressKey(screen->Command7, Qt::Key_Escape);
    EXPECT_FALSE(screen->Frame2->isVisible());
    grid->setCol(2);
    grid->setCol(3);
    EXPECT_TRUE(screen->Frame2->isVisible());
    screen->Command8->click();
    EXPECT_TRUE(screen->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Text10"_s);
    typeText(screen->Text10, u"B1"_s);
    pressKey(screen->Text10, Qt::Key_Return);
    EXPECT_EQ(screen->Text11->text(), u"ZİRAAT POS"_s);
    EXPECT_EQ(focusedName(), u"Text12"_s);
    shoot(screen, u"form9-pos-panel.png"_s);
    pressKey(screen->Text12, Qt::Key_Return);
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_EQ(grid->text(1, 4), u"ZİRAAT POS - 05/03/2025"_s);
    EXPECT_EQ(grid->col(), 5);
    typeText(grid, u"250"_s);
    pressKey(grid, Qt::Key_Return);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(2, 0).toInt(), grid->text(1, 0).toInt() + 1);
    EXPECT_EQ(screen->Text16->text(), u"250.00"_s);
    shoot(screen, u"form9-collection.png"_s);

    pressKey(grid, Qt::Key_PageUp);
    EXPECT_EQ(dialogs->texts(), QStringList());
    const Rows saved = firm().rows(u"SELECT nktislem, tutar, cekno FROM satdetay"_s);
    ASSERT_EQ(saved.size(), 1) << "the empty line is not stored";
    EXPECT_EQ(saved.first().value(0).toString(), u"BANKA/POS"_s);
    EXPECT_EQ(ToMoney(saved.first().value(1)), Money::fromInt(250));
    EXPECT_EQ(saved.first().value(2).toString(), u"B1"_s);
}

TEST_F(ShiftEditorScreenTest, ALubeOilSaleGoesFromItsQuantityToItsDescriptionBox)
{
    ASSERT_TRUE(
        shared()
            .insertRow(
                u"evraklar"_s,
                {{u"musterikodu"_s, u"C1"_s}, {u"nevi2"_s, u"06 TR 12"_s}, {u"tarih"_s, dayParam(day)}})
            .ok);
    fuel::Form9 *screen = open();
    ASSERT_TRUE(screen);
    startEntry(screen, 5);
    Grid *grid = screen->MSFlexGrid1;
    pressKey(grid, Qt::Key_Return);
    typeText(grid, u"C1"_s);
    pressKey(grid, Qt::Key_Return);
    EXPECT_TRUE(screen->Combo4->isVisible());
    EXPECT_EQ(screen->Combo4->count(), 1);
    typeText(screen->Combo4, u"06"_s);
    EXPECT_EQ(screen->Combo4->currentText(), u"06 TR 12"_s) << "the plate completes as it is typed";
    EXPECT_EQ(grid->text(1, 3), u"06 TR 12"_s);
    pressKey(screen->Combo4, Qt::Key_Return);
    EXPECT_FALSE(screen->Combo4->isVisible());
    EXPECT_EQ(grid->col(), 5);
    typeText(grid, u"yag"_s);
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->col(), 7);
    typeText(grid, u"3"_s);
    EXPECT_EQ(grid->text(1, 9), u"120.00"_s);
    pressKey(grid, Qt::Key_Return);
    EXPECT_TRUE(screen->Text1->isVisible());
    EXPECT_EQ(focusedName(), u"Text1"_s);
    typeText(screen->Text1, u"Şişe, 1 lt"_s);
    EXPECT_EQ(grid->text(1, 10), u"Şişe, 1 lt"_s);
    shoot(screen, u"form9-lube-oil.png"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->col(), 0);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);

    // Esc in the entry asks first, No by default, and No keeps the screen.
    dialogs->answers = {Answer::No};
    pressKey(grid, Qt::Key_Escape);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(screen->isVisible());
}

TEST_F(ShiftEditorScreenTest, F7OnAStoredLineAsksFirstAndDeletesItOnYes)
{
    for (const char *t : {"user_log"})
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
    const qint64 shiftNo = ToMoney(firm().scalar(u"SELECT avkno FROM pkno"_s).value).wholePart();
    addDetail(shiftNo, 1, u"VERESİYE SATIŞLAR"_s,
              {{u"vardiye"_s, u"SABAH"_s},
               {u"tarih"_s, dayParam(day)},
               {u"mkod"_s, u"C1"_s},
               {u"mad"_s, u"ALİ"_s}});
    fuel::Form9 *screen = open();
    ASSERT_TRUE(screen);
    screen->Combo1->setCurrentIndex(0);
    emit screen->Combo1->activated(0);
    Grid *grid = screen->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 2);
    grid->setFocus();
    grid->setRow(1);
    shoot(screen, u"form9-delete.png"_s);

    NoticeWatch notice(u"Frame6"_s);
    dialogs->answers = {Answer::No};
    pressKey(grid, Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"SEÇİLEN KAYIT SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(grid->rows(), 2);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM satdetay"_s).toInt(), 1);
    EXPECT_TRUE(notice.shown.isEmpty()) << "nothing to wait for after a No";

    dialogs->answers = {Answer::Yes};
    pressKey(grid, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(firm().scalar(u"SELECT count(*) FROM satdetay"_s).toInt(), 0);
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(notice.shown, (QStringList {u"LÜTFEN BEKLEYİNİZ"_s, u"SİLİNİYOR"_s}));
    EXPECT_FALSE(screen->Frame6->isVisible()) << "hidden once the delete has ended";
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
}

} // namespace
} // namespace zepo::test

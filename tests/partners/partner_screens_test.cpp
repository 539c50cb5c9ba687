// The partner card and the partner movement screen driven by keys: a card made with its proposed
// code and loaded from the list, a movement entered in cash, corrected and deleted.
#include "partners/Form24.h"
#include "partners/Form39.h"
#include "partners/screens.h"
#include "partners_fixture.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class PartnerScreensTest : public ::testing::Test
{
protected:
    PartnerScreensTest()
        : db(false)
    {
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        db.signIn(session());
        db.card(u"0007"_s, u"VELİ KAYA"_s);
        partners::registerScreens();
        registerStandInList(u"Form94"_s);
    }

    template<class T> T *open(const QString &name)
    {
        auto *screen = qobject_cast<T *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    PartnerDatabases db;
};

TEST_F(PartnerScreensTest, ANewCardTakesTheProposedCodeIsSavedByKeysAndTheListLoadsAnother)
{
    auto *screen = open<partners::Form24>(u"Form24"_s);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"ORTAKLAR"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);

    pressKey(screen->Text1, Qt::Key_F5);
    EXPECT_EQ(screen->findChild<QLabel *>(u"Label1"_s)->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(screen->Text1->text(), u"0008"_s);
    // A code in use keeps the cursor without a word; "-" is typed as "_".
    screen->Text1->setText(u"0007"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text1"_s);
    screen->Text1->clear();
    typeText(screen->Text1, u"O-1"_s);
    EXPECT_EQ(screen->Text1->text(), u"O_1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(screen->Text2, u"AYŞE ÖZTÜRK"_s);
    for (const char *next : {"Text3", "Text4", "MaskEdBox1"}) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focusedName(), QString::fromLatin1(next));
    }
    screen->MaskEdBox1->setCursorPosition(0);
    typeText(screen->MaskEdBox1, u"02124445566"_s);
    for (const char *next : {"MaskEdBox2", "MaskEdBox3", "Text5", "Text6", "Text7", "Text8"}) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focusedName(), QString::fromLatin1(next));
    }
    // F2 does nothing in the note; Enter saves.
    pressKey(screen->Text8, Qt::Key_F2);
    EXPECT_TRUE(screen->card().isNew());
    pressKey(screen->Text8, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries.first().text, u"        KAYDEDİLDİ      "_s);
    EXPECT_FALSE(screen->card().inMode());
    EXPECT_TRUE(screen->card().shown());
    expectRow(db.cardRow(u"O_1"_s),
              {{u"ad"_s, u"AYŞE ÖZTÜRK"_s},
               {u"evtel"_s, u"0 212 444 55 66"_s},
               {u"ceptel"_s, u"_ ___ ___ __ __"_s},
               {u"adres"_s, u"-"_s},
               {u"bagkur"_s, u"0"_s}});
    EXPECT_EQ(screen->MaskEdBox1->displayText(), u"0 212 444 55 66"_s);

    // Delete in view mode empties the screen and changes nothing.
    const QStringList before = db.snapshot();
    pressKey(screen->Text2, Qt::Key_Delete);
    EXPECT_TRUE(screen->Text1->text().isEmpty());
    EXPECT_FALSE(screen->card().shown());
    EXPECT_EQ(db.snapshot(), before);

    pressKey(screen->Text1, Qt::Key_F4);
    StandInList *list = standInList(u"Form94"_s);
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->pick(u"0007"_s));
    settleEvents();
    EXPECT_EQ(screen->Text2->text(), u"VELİ KAYA"_s);
    EXPECT_EQ(screen->Text9->text(), u"0.00"_s);
    EXPECT_TRUE(screen->card().shown());
}

TEST_F(PartnerScreensTest, AMovementIsEnteredInCashCorrectedAndDeletedByKeys)
{
    auto *screen = open<partners::Form39>(u"Form39"_s);
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"ORTAK İŞLEMLERİ"_s);
    typeText(screen->Text1, u"0007"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(screen->Text2->text(), u"VELİ KAYA"_s);
    EXPECT_EQ(screen->Text4->text(), u"0 212 555 11 22"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);

    pressKey(screen->MSFlexGrid1, Qt::Key_F5);
    ASSERT_TRUE(screen->Frame1->isVisible());
    EXPECT_EQ(screen->Maskedbox1->date(), QDate(2025, 6, 15));
    EXPECT_EQ(focusedName(), u"Maskedbox1"_s);
    pressKey(screen->Maskedbox1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text12"_s);
    pressKey(screen->Text12, Qt::Key_Return);
    EXPECT_EQ(screen->Text12->text(), u"0"_s);
    EXPECT_TRUE(screen->Frame2->isVisible());
    EXPECT_EQ(focusedName(), u"Command8"_s);
    pressKey(screen->Command8, Qt::Key_Return);
    EXPECT_EQ(screen->Text13->text(), u"ÇIKAN"_s);
    EXPECT_FALSE(screen->Frame2->isVisible());
    EXPECT_EQ(focusedName(), u"Text11"_s);
    typeText(screen->Text11, u"KAR PAYI"_s);
    pressKey(screen->Text11, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text10"_s);
    // Nothing is saved for a zero amount.
    pressKey(screen->Text10, Qt::Key_Return);
    EXPECT_TRUE(screen->Frame1->isVisible());
    screen->Check1->click();
    EXPECT_EQ(focusedName(), u"Text10"_s);
    typeText(screen->Text10, u"1000"_s);
    pressKey(screen->Text10, Qt::Key_Return);
    EXPECT_FALSE(screen->Frame1->isVisible());
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 3), u"1,000.00"_s);
    EXPECT_EQ(screen->Text8->text(), u"1,000.00"_s);
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = 101"_s), 1);

    // A correction: the delete is refused while it is open.
    pressKey(screen->MSFlexGrid1, Qt::Key_F6);
    ASSERT_TRUE(screen->correcting());
    EXPECT_EQ(screen->Text10->value(), Money::fromInt(1000));
    pressKey(screen->MSFlexGrid1, Qt::Key_F7);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    screen->Text10->setFocus();
    screen->Text10->selectAll();
    typeText(screen->Text10, u"750"_s);
    pressKey(screen->Text10, Qt::Key_Return);
    EXPECT_FALSE(screen->correcting());
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 5), u"Ç-102-0-0-102"_s);
    EXPECT_EQ(screen->Text6->text(), u"750.00"_s);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(screen->MSFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_FALSE(screen->MSFlexGrid1->hasDataRows());
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s), 0);
    EXPECT_EQ(ToMoney(db.cardRow(u"0007"_s).value(u"bakiye"_s)), Money());
}

TEST_F(PartnerScreensTest, TheAmountWaitsForADirectionAndTheReportPanelOpensOnThisYear)
{
    auto *screen = open<partners::Form39>(u"Form39"_s);
    ASSERT_TRUE(screen);
    screen->ShowPartnerAccount(u"0007"_s);
    pressKey(screen->MSFlexGrid1, Qt::Key_F5);
    screen->Text10->setFocus();
    typeText(screen->Text10, u"5"_s);
    pressKey(screen->Text10, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Command8"_s);
    EXPECT_EQ(db.count(db.firm(), u"SELECT COUNT(*) FROM orthar"_s), 0);
    pressKey(screen->Command8, Qt::Key_Escape);
    screen->Text11->setFocus();
    pressKey(screen->Text11, Qt::Key_Escape);
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_FALSE(screen->entryOpen());

    screen->b5->click();
    ASSERT_TRUE(screen->Frame3->isVisible());
    EXPECT_EQ(screen->maskedbox3->date(), QDate(2025, 1, 1));
    EXPECT_EQ(screen->MASKEDBOX2->date(), QDate(2025, 6, 15));
    pressKey(screen->maskedbox3, Qt::Key_Escape);
    EXPECT_FALSE(screen->Frame3->isVisible());
}

} // namespace
} // namespace zepo::test

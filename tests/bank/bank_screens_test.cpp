// The bank screens driven by keys: a card saved, a movement entered and deleted, the period
// summary listed, a loan planned, saved and an instalment paid.
#include "bank/Form15.h"
#include "bank/Form23.h"
#include "bank/Form409.h"
#include "bank/Form510.h"
#include "bank/screens.h"
#include "bank_fixture.h"
#include "bank_screen_helpers.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class BankScreensTest : public ::testing::Test
{
protected:
    BankScreensTest()
        : db(false)
    {
        db.signIn(session());
        bank::registerScreens();
    }
    template<class T> T *open(const QString &name) { return openScreen<T>(name); }

    ProcessStateScope state;
    DialogsScope dialogs;
    BankDatabases db;
};

TEST_F(BankScreensTest, ACardIsTypedBoxByBoxAndSavedWithF2)
{
    auto *screen = open<bank::Form23>(u"Form23"_s);
    EXPECT_EQ(screen->windowTitle(), u"BANKA TANITIMI"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);
    typeText(screen->Text1, u"İŞ1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(screen->Text2, u"İŞ BANKASI POS"_s);
    screen->Combo2->setCurrentIndex(2); // POS
    screen->Text13->setValue(m("1.5"));
    // A limit that does not read stops the save, whichever key saves it: nothing is written.
    typeText(screen->Text11, u"1.500,00"_s);
    pressKey(screen->Text2, Qt::Key_F2);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Kredi Limiti: \"1.500,00\""_s));
    EXPECT_EQ(focusedName(), u"Text11"_s);
    EXPECT_TRUE(db.cardRow(u"İŞ1"_s).isEmpty());
    screen->Text11->clearValue();
    dialogs->entries.clear();
    shot(screen, "form23.png");
    pressKey(screen->Text2, Qt::Key_F2);
    expectRow(db.cardRow(u"İŞ1"_s),
              {{u"bankaadi"_s, u"İŞ BANKASI POS"_s}, {u"hesapturu"_s, u"POS"_s}, {u"kom"_s, money("1.5")}});
    EXPECT_EQ(column(screen->MSFlexGrid1, 0), QStringList {u"İŞ1"_s});
    EXPECT_EQ(focusedName(), u"Text1"_s);

    // Saving the same code again is refused with the card left as it was.
    typeText(screen->Text1, u"İŞ1"_s);
    typeText(screen->Text2, u"BAŞKA"_s);
    pressKey(screen->Text2, Qt::Key_F2);
    EXPECT_TRUE(dialogs->said(u"Bu Kodla Banka Mevcut!"_s));
    EXPECT_EQ(db.cardRow(u"İŞ1"_s).value(u"bankaadi"_s).toString(), u"İŞ BANKASI POS"_s);
}

TEST_F(BankScreensTest, AMovementIsEnteredByKeysAndDeletedFromTheGrid)
{
    db.card(u"B1"_s);
    auto *screen = open<bank::Form15>(u"Form15"_s);
    EXPECT_EQ(screen->windowTitle(), u"BANKA İŞLEMLERİ"_s);
    screen->DTPicker1->setDate(QDate(2025, 1, 1));
    screen->DTPicker2->setDate(QDate(2025, 12, 31));
    screen->DTPicker3->setDate(QDate(2025, 6, 10));
    EXPECT_EQ(focusedName(), u"DTPicker3"_s);
    pressKey(screen->DTPicker3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Combo2"_s);
    pressKey(screen->Combo2, Qt::Key_Return); // Para Yatırma
    typeText(screen->Text1, u"D001"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    typeText(screen->Text2, u"NAKİT YATAN"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    typeText(screen->Text3, u"1500"_s);
    pressKey(screen->Text3, Qt::Key_F2);
    ASSERT_EQ(db.movements(u"B1"_s).size(), 1);
    // The slip number is the text typed, stored and shown back as typed.
    EXPECT_EQ(db.movements(u"B1"_s).first().value(u"evrakno"_s).toString(), u"D001"_s);
    EXPECT_EQ(column(screen->MSFlexGrid1, 2).last(), u"D001"_s);
    EXPECT_EQ(column(screen->MSFlexGrid1, 3), (QStringList {u"Devreden"_s, u"NAKİT YATAN"_s}));
    EXPECT_EQ(column(screen->MSFlexGrid1, 8).last(), u"1,500.00"_s);
    EXPECT_EQ(ToMoney(db.cardRow(u"B1"_s).value(u"bakiye"_s)), m("1500"));
    shot(screen, "form15.png");

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->MSFlexGrid1->setRow(2);
    pressKey(screen->MSFlexGrid1, Qt::Key_F7);
    EXPECT_TRUE(db.movements(u"B1"_s).isEmpty());
    EXPECT_EQ(column(screen->MSFlexGrid1, 3), QStringList {u"Devreden"_s});
}

TEST_F(BankScreensTest, TheSummaryListsEveryCardAndItsCurrencyTotals)
{
    db.card(u"B1"_s);
    db.foreignRow(u"B1"_s, u"Para Yatırma"_s, "250", QDate(2025, 6, 1));
    auto *screen = open<bank::Form409>(u"Form409"_s);
    EXPECT_EQ(screen->windowTitle(), u"BANKA HESAP RAPORU"_s);
    screen->DTPicker1->setDate(QDate(2025, 6, 1));
    screen->DTPicker2->setDate(QDate(2025, 6, 30));
    pressKey(screen->DTPicker2, Qt::Key_Return);
    EXPECT_EQ(column(screen->MSFlexGrid1, 0), (QStringList {u"B1"_s, u"TOPLAM"_s}));
    EXPECT_EQ(column(screen->MSFlexGrid1, 7), (QStringList {u"250.00"_s, u"250.00"_s}));
    shot(screen, "form409.png");
}

TEST_F(BankScreensTest, ALoanIsPlannedSavedAndAnInstalmentPaid)
{
    db.card(u"B1"_s);
    auto *screen = open<bank::Form510>(u"Form510"_s);
    EXPECT_EQ(screen->windowTitle(), u"Krediler"_s);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    typeText(screen->Text1, u"KR-1"_s);
    screen->Text7->setValue(m("3"));
    screen->Text8->setValue(m("1000"));
    screen->DTPicker2->setDate(QDate(2024, 1, 31));
    pressKey(screen->DTPicker2, Qt::Key_Return);
    EXPECT_EQ(column(screen->MSFlexGrid2, 1),
              (QStringList {u"31/01/2024"_s, u"29/02/2024"_s, u"31/03/2024"_s}));
    EXPECT_EQ(focusedName(), u"Command2"_s);
    pressKey(screen->Text1, Qt::Key_F2);
    EXPECT_EQ(column(screen->MSFlexGrid1, 0), QStringList {u"KR-1"_s});
    pressKey(screen->MSFlexGrid2, Qt::Key_Space);
    EXPECT_EQ(column(screen->MSFlexGrid2, 8), (QStringList {u"ÖDENDİ"_s, QString(), QString()}));
    EXPECT_EQ(column(screen->MSFlexGrid1, 6), QStringList {u"1,000.00"_s});
    shot(screen, "form510.png");
}

} // namespace
} // namespace zepo::test

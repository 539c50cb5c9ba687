// The staff card driven by keys: a new card typed along the Enter chain, a card picked from the
// staff list or asked for by its code, the documents laid over the card with a scan found
// through the file finder, and a delete.
#include "accounts/account_documents_panel.h"
#include "core/handoffs.h"
#include "screen_driver.h"
#include "shell/files/Form33.h"
#include "staff/Form22.h"
#include "staff/requests.h"
#include "staff/screens.h"
#include "staff_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form22Test : public ::testing::Test
{
protected:
    Form22Test()
        : db(false)
    {
        db.signIn(session());
        db.card(u"0007"_s, u"AYŞE YILMAZ"_s);
        staff::registerScreens();
        ScreenRegistry::instance().add<shell::Form33>(u"Form33"_s);
        registerStandInList(u"Form199"_s);
    }
    staff::Form22 *open(const ScreenArgs &arguments = {})
    {
        auto *screen = qobject_cast<staff::Form22 *>(ScreenRegistry::instance().show(u"Form22"_s, arguments));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        return screen;
    }
    QVariantMap stored(const QString &code) const { return staff::readStaffCard(db.shared(), code).values; }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    StaffDatabases db;
};

TEST_F(Form22Test, ANewCardIsTypedAlongTheEnterChainAndSaved)
{
    staff::Form22 *screen = open();
    EXPECT_EQ(screen->windowTitle(), u"PERSONEL TANITIMI"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);
    auto *label = boxOf<QLabel>(screen, u"Label1"_s);
    EXPECT_FALSE(label->isVisible());

    pressKey(screen->Text1, Qt::Key_F5);
    EXPECT_EQ(label->text(), u"YENİ KAYIT GİRİŞİ"_s);
    EXPECT_TRUE(boxOf<QAbstractButton>(screen, u"Command9"_s)->isVisible());
    EXPECT_EQ(screen->Text1->text(), u"0008"_s);
    EXPECT_EQ(screen->Combo3->currentText(), u"AYLIK"_s);
    EXPECT_EQ(screen->Combo2->currentText(), u"Büro"_s);
    EXPECT_EQ(screen->MaskEdBox1->displayText(), u"_.___.___.__.__"_s);
    screen->Text1->clear();
    typeText(screen->Text1, u"P-8"_s);
    EXPECT_EQ(screen->Text1->text(), u"P_8"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(screen->Text2, u"ALİ VELİ"_s);
    pressKey(screen->Text2, Qt::Key_Return);
    pressKey(screen->Text3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    screen->MaskEdBox1->home(false);
    typeText(screen->MaskEdBox1, u"05321112233"_s);
    EXPECT_EQ(screen->MaskEdBox1->displayText(), u"0.532.111.22.33"_s);
    for (const char *next :
         {"MaskEdBox2", "MaskEdBox3", "Text4", "Combo1", "Text5", "Text6", "Text7", "Combo3", "Text8"}) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focusedName(), QString::fromLatin1(next));
    }
    screen->Text8->clear();
    pressKey(screen->Text8, Qt::Key_Return);
    EXPECT_EQ(screen->Text8->value(), Money());
    EXPECT_EQ(focusedName(), u"Text9"_s);
    screen->Text8->setValue(Money::fromInt(1000));
    for (const char *next : {"Text10", "Text11"}) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focusedName(), QString::fromLatin1(next));
    }
    // A surcharge whose rate is not typed works out no wage.
    for (QLineEdit *amount : {screen->Text16, screen->Text17, screen->Text18, screen->Text19, screen->Text20})
        EXPECT_EQ(amount->text(), QString()) << amount->objectName().toStdString();
    typeText(screen->Text11, u"12,5"_s);
    EXPECT_EQ(screen->Text16->text(), u"1,125"_s);
    typeText(screen->Text17, u"1200"_s);
    EXPECT_EQ(screen->Text12->text(), u"20.0000"_s);
    // The chain ends at the other-duty percentage.
    screen->Text11->setFocus();
    for (const char *next : {"Text12", "Text13", "Text14", "Text14"}) {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(focusedName(), QString::fromLatin1(next));
    }
    screenShot(screen, "form22_new.png");

    pressKey(screen->Text14, Qt::Key_F2);
    EXPECT_FALSE(screen->card().inMode());
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(focusedName(), u"Text1"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    expectRow(stored(u"P_8"_s),
              {{u"ad"_s, u"ALİ VELİ"_s},
               {u"tel"_s, u"0.532.111.22.33"_s},
               {u"maas"_s, money("1000")},
               {u"haftasonu_fark"_s, money("12.5")},
               {u"bayram_fark"_s, money("20")},
               {u"uyruk"_s, u"Büro"_s},
               // Text boxes left alone stay empty.
               {u"kimno"_s, QString()},
               {u"ana"_s, QString()},
               {u"adres"_s, QString()},
               {u"ozel"_s, QString()}});
    EXPECT_EQ(screen->Text21->text(), QString());
    EXPECT_EQ(screen->Text18->text(), QString());

    // A name on file under another code sends the cursor to the code.
    pressKey(screen->Text1, Qt::Key_F5);
    typeText(screen->Text2, u"AYŞE YILMAZ"_s);
    pressKey(screen->Text2, Qt::Key_PageUp);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Bu İsim Başka Kod ile Tanımlanmış :0007"_s});
    EXPECT_TRUE(screen->card().isNew());
    EXPECT_EQ(focusedName(), u"Text1"_s);
}

TEST_F(Form22Test, ACardPickedOrAskedForIsShownAndItsDocumentsFindTheirScan)
{
    staff::Form22 *screen = open();
    pressKey(screen->Text1, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form199"_s));
    handoffs().pickedStaffCode = u"0007"_s;
    ASSERT_TRUE(standInList(u"Form199"_s)->pick(u"0007"_s));
    EXPECT_EQ(screen->Text2->text(), u"AYŞE YILMAZ"_s);
    EXPECT_TRUE(handoffs().pickedStaffCode.isEmpty());
    EXPECT_TRUE(screen->card().shown());

    // A code of no card leaves the screen empty.
    open(StaffCardRequest {u"0099"_s});
    EXPECT_TRUE(screen->Text2->text().isEmpty());
    EXPECT_FALSE(screen->card().shown());
    open(StaffCardRequest {u"0007"_s});
    EXPECT_EQ(screen->Text2->text(), u"AYŞE YILMAZ"_s);
    screenShot(screen, "form22_card.png");

    pressKey(screen->Text2, Qt::Key_F6);
    EXPECT_TRUE(screen->card().isCorrecting());
    EXPECT_TRUE(screen->Text1->isReadOnly());
    QTest::mouseClick(screen->Command7, Qt::LeftButton);
    AccountDocumentsPanel *frame = screen->Frame7;
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(focusedName(), u"Combo3"_s);
    // The card is not saved while its documents lie over it.
    EXPECT_FALSE(screen->card().run(CardCommand::Save));
    EXPECT_TRUE(screen->card().isCorrecting());

    typeText(boxOf<QComboBox>(frame, u"Combo3"_s)->lineEdit(), u"Ehliyet"_s);
    QTest::mouseClick(boxOf<QPushButton>(frame, u"Command27"_s), Qt::LeftButton);
    Grid *papers = boxOf<Grid>(frame, u"MSFlexGrid3"_s);
    ASSERT_EQ(papers->rows(), 2);
    const QString scan = u"/belgeler/ehliyet.pdf"_s;
    QStringList filters;
    services->chooseFile = [&](const QString &, const QString &, const QString &filter) {
        filters << filter;
        return scan;
    };
    QTest::mouseClick(boxOf<QPushButton>(frame, u"Command9"_s), Qt::LeftButton);
    settleEvents();
    EXPECT_EQ(filters.size(), 1);
    EXPECT_EQ(papers->text(1, 6), scan);
    screenShot(screen, "form22_documents.png");

    dialogs->answers = {Answer::Yes};
    QTest::mouseClick(boxOf<QToolButton>(frame, u"Command11"_s), Qt::LeftButton);
    EXPECT_EQ(dialogs->texts().last(), u"Kaydedildi."_s);
    const Rows rows = db.shared().rows(u"SELECT kaynak, kod, isim, veriyolu FROM personel_belgeler"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0], (Row {u"PERSONEL"_s, u"0007"_s, u"Ehliyet"_s, scan}));

    QTest::mouseClick(boxOf<QToolButton>(frame, u"Command25"_s), Qt::LeftButton);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    pressKey(screen->Text2, Qt::Key_F2);
    EXPECT_FALSE(screen->card().inMode());
}

TEST_F(Form22Test, ADeleteAsksThreeTimesAndClearsTheCard)
{
    staff::Form22 *screen = open(StaffCardRequest {u"0007"_s});
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(screen->Text2, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_TRUE(stored(u"0007"_s).isEmpty());
    EXPECT_TRUE(screen->Text1->text().isEmpty());
    EXPECT_FALSE(screen->card().shown());
    EXPECT_EQ(focusedName(), u"Text1"_s);
}

} // namespace

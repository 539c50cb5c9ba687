// The staff statement screen driven by keys: a staff member picked or asked for, a payment entered,
// corrected and deleted, the kind buttons and the bank boxes, and the print of a date range.
#include "core/handoffs.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "rows.h"
#include "screen_driver.h"
#include "staff/Form16.h"
#include "staff/requests.h"
#include "staff/screens.h"
#include "staff_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form16Test : public ::testing::Test
{
protected:
    Form16Test()
        : db(false)
    {
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        db.signIn(session());
        session().firmBranch = u"MERKEZ"_s;
        db.card(u"0007"_s, u"AYŞE YILMAZ"_s, u"ŞUBE1"_s);
        insertRow(db.shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, u"B01"_s}, {u"bankaadi"_s, u"ZİRAAT BANKASI"_s}});
        EXPECT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = 1233"_s).ok);
        staff::registerScreens();
        registerStandInList(u"Form199"_s);
        registerStandInList(u"Form81"_s);
    }
    staff::Form16 *open(const ScreenArgs &arguments = {})
    {
        auto *screen = qobject_cast<staff::Form16 *>(ScreenRegistry::instance().show(u"Form16"_s, arguments));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        return screen;
    }
    int movements() const { return db.shared().scalar(u"SELECT COUNT(*) FROM personelhareket"_s).toInt(); }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    StaffDatabases db;
};

TEST_F(Form16Test, APaymentIsEnteredCorrectedAndDeletedByKeys)
{
    staff::Form16 *screen = open();
    EXPECT_EQ(screen->windowTitle(), u"PERSONEL İŞLEMLERİ"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);
    typeText(screen->Text1, u"0007"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(screen->Text2->text(), u"AYŞE YILMAZ"_s);
    EXPECT_EQ(screen->Text3->text(), u"ŞUBE1"_s);

    pressKey(screen->Text1, Qt::Key_F5);
    ASSERT_TRUE(screen->Frame1->isVisible());
    EXPECT_EQ(screen->Maskedbox1->date(), QDate(2025, 6, 15));
    EXPECT_EQ(focusedName(), u"Maskedbox1"_s);
    pressKey(screen->Maskedbox1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text13"_s);
    typeText(screen->Text13, u"F-1"_s);
    pressKey(screen->Text13, Qt::Key_Return);
    // The kind buttons take the focus, "ÖDEME" first.
    EXPECT_TRUE(screen->Frame2->isVisible());
    EXPECT_EQ(focusedName(), u"Command9"_s);
    pressKey(screen->Command9, Qt::Key_Return);
    EXPECT_EQ(screen->Text14->text(), u"ÖDEME"_s);
    EXPECT_EQ(focusedName(), u"Text15"_s);
    typeText(screen->Text15, u"Avans"_s);
    pressKey(screen->Text15, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text17"_s);
    typeText(screen->Text17, u"12,5"_s);
    EXPECT_EQ(screen->Text17->value(), ToMoney(u"12.5"_s));
    screenShot(screen, "form16_entry.png");
    pressKey(screen->Text17, Qt::Key_Return);
    EXPECT_FALSE(screen->Frame1->isVisible());
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 2), u"-Avans"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 3), u"12.50"_s);
    EXPECT_EQ(screen->Text8->text(), u"12.50"_s);
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM kasa"_s).toInt(), 1);
    pressKey(screen->MSFlexGrid1, Qt::Key_F1);
    EXPECT_EQ(dialogs->texts(), QStringList {u"ID:1234"_s});

    pressKey(screen->MSFlexGrid1, Qt::Key_F6);
    ASSERT_TRUE(screen->Frame1->isVisible());
    EXPECT_EQ(screen->Text15->text(), u"Avans"_s);
    EXPECT_EQ(screen->Text17->value(), ToMoney(u"12.5"_s));
    screen->Text17->setFocus();
    screen->Text17->clear();
    typeText(screen->Text17, u"300"_s);
    pressKey(screen->Text17, Qt::Key_Return);
    EXPECT_FALSE(screen->Frame1->isVisible());
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 3), u"300.00"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 8), u"1235"_s);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(screen->MSFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(movements(), 0);
    EXPECT_EQ(screen->Text8->text(), u"0.00"_s);
}

TEST_F(Form16Test, TheKindButtonsFillThePanelAndABankPaymentTakesAKnownBank)
{
    staff::Form16 *screen = open(StaffCardRequest {u"0007"_s});
    ASSERT_EQ(screen->Text2->text(), u"AYŞE YILMAZ"_s);
    pressKey(screen->Text1, Qt::Key_F5);
    // A day after today asks first, No by default; No keeps the date.
    screen->Maskedbox1->setDate(QDate(2025, 6, 20));
    dialogs->answers = {Answer::No};
    pressKey(screen->Maskedbox1, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(focusedName(), u"Maskedbox1"_s);

    screen->Maskedbox1->setDate(QDate(2025, 6, 15));
    pressKey(screen->Maskedbox1, Qt::Key_Return);
    pressKey(screen->Text13, Qt::Key_Return);
    QTest::mouseClick(screen->MAS, Qt::LeftButton);
    EXPECT_EQ(screen->Text13->text(), u"MAAŞ"_s);
    EXPECT_EQ(screen->Text15->text(), u"Haziran 2025"_s);
    EXPECT_TRUE(screen->Check1->isChecked());
    QTest::mouseClick(screen->Command8, Qt::LeftButton);
    EXPECT_EQ(screen->Text13->text(), u"-"_s);

    screen->Text14->setFocus();
    QTest::mouseClick(screen->Command10, Qt::LeftButton);
    EXPECT_EQ(screen->Text14->text(), u"BANKA ÖDEME"_s);
    EXPECT_TRUE(screen->Check2->isChecked());
    EXPECT_FALSE(screen->Check1->isChecked());
    EXPECT_TRUE(screen->bankBoxes->isVisible());
    screen->Text17->setFocus();
    typeText(screen->Text17, u"250"_s);
    pressKey(screen->Text17, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text9"_s);
    typeText(screen->Text9, u"B99"_s);
    pressKey(screen->Text9, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text9"_s);
    screen->Text9->setText(u"B01"_s);
    pressKey(screen->Text9, Qt::Key_Return);
    EXPECT_EQ(screen->Text10->text(), u"ZİRAAT BANKASI"_s);
    EXPECT_EQ(focusedName(), u"Text10"_s);
    pressKey(screen->Text10, Qt::Key_Return);
    EXPECT_FALSE(screen->Frame1->isVisible());
    EXPECT_EQ(db.shared().scalar(u"SELECT belge FROM bankahareket"_s).toString(), u"Ç-1234-1234-1234-B01"_s);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 2), u"ZİRAAT BANKASI-Haziran 2025"_s);
    screenShot(screen, "form16_statement.png");
}

TEST_F(Form16Test, ThePickerAndTheBranchDecideWhoIsShown)
{
    staff::Form16 *screen = open();
    pressKey(screen->Text1, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form199"_s));
    ASSERT_TRUE(standInList(u"Form199"_s)->pick(u"0007"_s));
    EXPECT_EQ(screen->Text2->text(), u"AYŞE YILMAZ"_s);

    session().firmBranch = u"ŞUBE2"_s;
    open(StaffCardRequest {u"0007"_s});
    EXPECT_TRUE(screen->Text2->text().isEmpty());
    EXPECT_EQ(screen->Label30->text(), u"-"_s);
}

TEST_F(Form16Test, TheStatementFollowsWhatIsBookedElsewhere)
{
    staff::Form16 *screen = open(StaffCardRequest {u"0007"_s});
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 1);
    staff::StaffMovement m;
    m.staffCode = u"0007"_s;
    m.staffName = u"AYŞE YILMAZ"_s;
    m.date = QDate(2025, 6, 15);
    m.operation = staff::staffKind::collection;
    m.amount = Money::fromInt(40);
    ASSERT_TRUE(staff::SaveStaffMovement(db.ledgerWork(), m).outcome.done());
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->Text8->text(), u"-40.00"_s);
}

TEST_F(Form16Test, ThePrintAsksForTheRangeFirst)
{
    installResources();
    QStringList printed;
    services->presentReport = [&printed](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    insertRow(db.shared(), u"personelhareket"_s,
              {{u"kod"_s, u"0007"_s},
               {u"tarih"_s, QDate(2024, 12, 20)},
               {u"kno"_s, 5},
               {u"borc"_s, money("100")},
               {u"alacak"_s, money("0")},
               {u"ack"_s, u"Eski"_s}});
    insertRow(db.shared(), u"personelhareket"_s,
              {{u"kod"_s, u"0007"_s},
               {u"tarih"_s, QDate(2025, 3, 1)},
               {u"kno"_s, 6},
               {u"borc"_s, money("0")},
               {u"alacak"_s, money("30")},
               {u"ack"_s, u"Yeni"_s}});
    staff::Form16 *screen = open(StaffCardRequest {u"0007"_s});
    handoffs().documentMode = u"A"_s;
    pressKey(screen->MSFlexGrid1, Qt::Key_F9);
    EXPECT_FALSE(screen->Frame4->isVisible());
    handoffs().documentMode.clear();

    pressKey(screen->MSFlexGrid1, Qt::Key_F9);
    ASSERT_TRUE(screen->Frame4->isVisible());
    EXPECT_EQ(screen->maskedbox3->date(), QDate(2025, 1, 1));
    EXPECT_EQ(screen->MASKEDBOX2->date(), QDate(2025, 6, 15));
    EXPECT_EQ(focusedName(), u"maskedbox3"_s);
    pressKey(screen->maskedbox3, Qt::Key_Return);
    pressKey(screen->MASKEDBOX2, Qt::Key_Return);
    EXPECT_EQ(printed, QStringList {u"PERSONEL HAREKETLERİ"_s});
    EXPECT_FALSE(screen->Frame4->isVisible());
    EXPECT_EQ(reportTableTexts(u"irs"_s, {u"sad"_s, u"tutar"_s, u"gtop"_s}),
              (QList<QStringList> {{u"-Yeni"_s, u"-30"_s, u"70"_s}}));
}

} // namespace

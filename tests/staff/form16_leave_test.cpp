// The leave panel of the staff statement driven as its user does: opened on the staff member
// shown, a leave typed along its form and saved, a refused overlap, a correction, a delete, the
// panel following another staff member, and its two workbooks.
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "screen_driver.h"
#include "staff/Form16.h"
#include "staff/leave_panel.h"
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

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form16LeaveTest : public ::testing::Test
{
protected:
    Form16LeaveTest()
        : db(false)
    {
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        db.signIn(session());
        session().firmBranch = u"MERKEZ"_s;
        insertRow(db.shared(), u"personeltanit"_s,
                  {{u"kod"_s, u"0007"_s},
                   {u"ad"_s, u"AYŞE YILMAZ"_s},
                   {u"grup"_s, u"ŞUBE1"_s},
                   {u"gorev"_s, u"ŞOFÖR"_s},
                   {u"istar"_s, u"01/06/2020"_s}});
        db.card(u"0008"_s, u"CAN DEMİR"_s, u"ŞUBE1"_s);
        insertRow(db.shared(), u"personel_izinler"_s,
                  {{u"kod"_s, u"0007"_s},
                   {u"tipi"_s, staff::annualLeave},
                   {u"baslangic"_s, QDate(2025, 3, 3)},
                   {u"bitis"_s, QDate(2025, 3, 7)},
                   {u"gun"_s, 5},
                   {u"izin_veren"_s, u"MÜDÜR"_s},
                   {u"aciklama"_s, u"Bahar"_s}});
        insertRow(db.shared(), u"personel_izinler"_s,
                  {{u"kod"_s, u"0008"_s}, {u"tipi"_s, u"Raporlu"_s}, {u"gun"_s, 2}});
        staff::registerScreens();
    }
    staff::Form16 *open(const QString &code)
    {
        auto *screen = qobject_cast<staff::Form16 *>(
            ScreenRegistry::instance().show(u"Form16"_s, StaffCardRequest {code}));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        return screen;
    }
    int leaves() const { return db.shared().scalar(u"SELECT COUNT(*) FROM personel_izinler"_s).toInt(); }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    StaffDatabases db;
};

TEST_F(Form16LeaveTest, ALeaveIsTypedAlongItsFormAndSaved)
{
    staff::Form16 *screen = open(u"0007"_s);
    staff::LeavePanel *panel = screen->Frame3;
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(screen->Command11, Qt::LeftButton);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->title(), u"İzinler"_s);
    EXPECT_EQ(panel->Text20->text(), u"01/06/2020"_s);
    EXPECT_EQ(panel->Text11->text(), u"70"_s);
    EXPECT_EQ(panel->Text12->text(), u"5"_s);
    EXPECT_EQ(panel->Text18->text(), u"65"_s);
    EXPECT_EQ(panel->Text19->text(), u"0"_s);
    ASSERT_EQ(panel->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(panel->MSFlexGrid2->text(1, 1), u"03/03/2025"_s);

    QTest::mouseClick(panel->Command12, Qt::LeftButton);
    ASSERT_TRUE(panel->Frame5->isVisible());
    EXPECT_FALSE(panel->Label29->isVisible());
    EXPECT_EQ(panel->Combo2->currentText(), u"Yıllık İzin"_s);
    EXPECT_EQ(panel->DTPicker1->date(), QDate(2025, 6, 15));
    EXPECT_EQ(focusedName(), u"Combo2"_s);
    pressKey(panel->Combo2, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    // A start after the end moves the end with it.
    panel->DTPicker1->clear();
    typeText(panel->DTPicker1, u"20062025"_s);
    pressKey(panel->DTPicker1, Qt::Key_Return);
    EXPECT_EQ(panel->DTPicker2->date(), QDate(2025, 6, 20));
    EXPECT_EQ(focusedName(), u"DTPicker2"_s);
    panel->DTPicker2->clear();
    typeText(panel->DTPicker2, u"23062025"_s); // Friday to Monday
    pressKey(panel->DTPicker2, Qt::Key_Return);
    EXPECT_EQ(panel->Text21->value(), Money::fromInt(3));
    EXPECT_EQ(focusedName(), u"Text21"_s);
    pressKey(panel->Text21, Qt::Key_Return);
    typeText(panel->Text23, u"MÜDÜR"_s);
    pressKey(panel->Text23, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text22"_s);
    typeText(panel->Text22, u"Bayram'ı "_s);
    pressKey(panel->Text22, Qt::Key_Return); // only "Kaydet" saves
    EXPECT_EQ(leaves(), 2);
    screenShot(screen, "form16_leave_form.png");
    QTest::mouseClick(panel->Command16, Qt::LeftButton);
    EXPECT_FALSE(panel->Frame5->isVisible());
    EXPECT_EQ(leaves(), 3);
    ASSERT_EQ(panel->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(panel->MSFlexGrid2->text(2, 5), u"Bayramı"_s);
    EXPECT_EQ(panel->Text12->text(), u"8"_s);
    EXPECT_EQ(panel->Text18->text(), u"62"_s);
    screenShot(screen, "form16_leave_panel.png");
}

TEST_F(Form16LeaveTest, AnOverlapIsRefusedACorrectionAndADeleteGoThrough)
{
    staff::Form16 *screen = open(u"0007"_s);
    staff::LeavePanel *panel = screen->Frame3;
    QTest::mouseClick(screen->Command11, Qt::LeftButton);

    // A new leave around the one on file.
    QTest::mouseClick(panel->Command12, Qt::LeftButton);
    panel->DTPicker1->setDate(QDate(2025, 3, 1));
    panel->DTPicker2->setDate(QDate(2025, 3, 10));
    EXPECT_EQ(panel->Text21->value(), Money::fromInt(8));
    QTest::mouseClick(panel->Command16, Qt::LeftButton);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Bu Tarihler Arası Personel İzin Kaydı Vardır!"_s});
    EXPECT_TRUE(panel->Frame5->isVisible());
    EXPECT_EQ(leaves(), 2);
    QTest::mouseClick(panel->Command17, Qt::LeftButton);
    EXPECT_FALSE(panel->Frame5->isVisible());

    panel->MSFlexGrid2->setRow(1);
    QTest::mouseClick(panel->Command13, Qt::LeftButton);
    ASSERT_TRUE(panel->Frame5->isVisible());
    EXPECT_TRUE(panel->Label29->isVisible());
    EXPECT_EQ(panel->Text23->text(), u"MÜDÜR"_s);
    EXPECT_EQ(panel->DTPicker2->date(), QDate(2025, 3, 7));
    screenShot(screen, "form16_leave_correction.png");
    panel->Combo2->setCurrentIndex(2);
    panel->DTPicker2->setDate(QDate(2025, 3, 4));
    QTest::mouseClick(panel->Command16, Qt::LeftButton);
    EXPECT_EQ(leaves(), 2);
    EXPECT_EQ(panel->MSFlexGrid2->text(1, 0), u"Ücretsiz Mazeret İzni"_s);
    EXPECT_EQ(panel->MSFlexGrid2->text(1, 3), u"2"_s);
    EXPECT_EQ(panel->Text12->text(), u"0"_s);
    EXPECT_EQ(panel->Text19->text(), u"2"_s);

    dialogs->answers = {Answer::Yes};
    panel->MSFlexGrid2->setRow(1);
    QTest::mouseClick(panel->Command14, Qt::LeftButton);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(leaves(), 1);
    EXPECT_EQ(panel->MSFlexGrid2->rows(), 1);
}

TEST_F(Form16LeaveTest, ThePanelFollowsTheStaffMemberShown)
{
    staff::Form16 *screen = open(u"0007"_s);
    staff::LeavePanel *panel = screen->Frame3;
    QTest::mouseClick(screen->Command11, Qt::LeftButton);
    QTest::mouseClick(panel->Command12, Qt::LeftButton);
    ASSERT_TRUE(panel->Frame5->isVisible());

    // Another staff member: his own entitlement and leave; the form begun for the first goes.
    screen->Text1->setText(u"0008"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(screen->Text2->text(), u"CAN DEMİR"_s);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_FALSE(panel->Frame5->isVisible());
    EXPECT_TRUE(panel->Text20->text().isEmpty());
    EXPECT_EQ(panel->Text11->text(), u"0"_s);
    EXPECT_EQ(panel->Text19->text(), u"2"_s);
    ASSERT_EQ(panel->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(panel->MSFlexGrid2->text(1, 0), u"Raporlu"_s);

    // A code of no card: nobody's leave, and nothing to begin.
    screen->Text1->setText(u"9999"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(panel->MSFlexGrid2->rows(), 1);
    QTest::mouseClick(panel->Command12, Qt::LeftButton);
    EXPECT_FALSE(panel->Frame5->isVisible());
    QTest::mouseClick(panel->Command15, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
    QTest::mouseClick(screen->Command11, Qt::LeftButton);
    EXPECT_FALSE(panel->isVisible());
}

TEST_F(Form16LeaveTest, TheListAndTheFormGoToTheirWorkbooks)
{
    installResources();
    QStringList opened;
    services->openDocument = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    staff::Form16 *screen = open(u"0007"_s);
    staff::LeavePanel *panel = screen->Frame3;
    QTest::mouseClick(screen->Command11, Qt::LeftButton);
    QTest::mouseClick(panel->Command18, Qt::LeftButton);
    QTest::mouseClick(panel->Command19, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2);
    Workbook list, form;
    ASSERT_TRUE(list.open(opened[0]) && list.selectSheet(1));
    EXPECT_EQ(list.cellText(1, 2), u"PERSONEL İZİN LİSTESİ"_s);
    EXPECT_EQ(list.cellText(3, 3), u"Şube/Görev :ŞUBE1 / ŞOFÖR"_s);
    EXPECT_EQ(list.cellText(5, 6), u"Bahar"_s);
    ASSERT_TRUE(form.open(opened[1]) && form.selectSheet(1));
    EXPECT_EQ(form.cellText(12, 2), u"03/03/2025"_s);
    EXPECT_EQ(form.cellText(25, 6), u"MÜDÜR"_s);
    for (const ScriptedDialogs::Entry &e : dialogs->entries)
        EXPECT_TRUE(e.text.startsWith(u"Dosya Kaydedildi: "_s)) << e.text.toStdString();
}

} // namespace

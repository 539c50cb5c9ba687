// The shift account screen driven by keys: the open shift from the tree, a shift handed over by
// the shift list, the date and the shift list panel, the print and the close's hook.
#include "../tree_node.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "fuel/close/Form30.h"
#include "fuel/requests.h"
#include "fuel/screens.h"
#include "shift_account_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate day(2025, 3, 5);

class ShiftAccountScreenTest : public ShiftAccountTest
{
protected:
    void SetUp() override
    {
        ShiftAccountTest::SetUp();
        installResources();
        session().amountDecimals = 2;
        session().firmName = u"DENEME PETROL"_s;
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        fuel::registerScreens();
        addDefinition(u"SABAH"_s, 1);
        addDefinition(u"AKŞAM"_s, 2);
    }
    void TearDown() override
    {
        fuel::shiftAccountCommands().clear();
        ShiftAccountTest::TearDown();
    }
    // The open shift SABAH with 100 L of diesel for 4,000.00 and `delivered` handed in.
    qint64 openShift(const QString &delivered)
    {
        const qint64 number = openNow(u"SABAH"_s, day);
        addReading(number, u"MOTORİN"_s, u"100"_s, u"4000"_s);
        EXPECT_TRUE(firm().exec(u"UPDATE totana SET tutar = 4000"_s).ok);
        addDelivery(day, delivered);
        return number;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    static QString box(fuel::Form30 *f, const QString &name) { return boxOf<QLineEdit>(f, name)->text(); }

    ServicesScope services;
    DialogsScope dialogs;
    QStringList printed;
};

TEST_F(ShiftAccountScreenTest, TheTreeShowsTheOpenShift)
{
    openShift(u"3950"_s);
    auto *f = qobject_cast<fuel::Form30 *>(runTreeNode(u"ufa"_s));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"HESAP ÖZETİ"_s);
    EXPECT_EQ(f->Text10->text(), u"SABAH"_s);
    EXPECT_EQ(f->DTPicker1->date(), day);
    EXPECT_EQ(box(f, u"Text7"_s), u"4,000.00"_s);
    EXPECT_EQ(box(f, u"Text14"_s), u"4,000.00"_s);
    EXPECT_EQ(box(f, u"Text30"_s), u"-50.00"_s);
    EXPECT_TRUE(f->Label25->isVisibleTo(f));
    EXPECT_EQ(f->Label25->text(), u"AÇIK"_s);
    EXPECT_EQ(f->Label25->palette().color(QPalette::Window), QColor(Qt::red));
    ASSERT_EQ(f->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(f->MSFlexGrid1->text(1, 0), u"MOTORİN"_s);
    EXPECT_EQ(f->MSFlexGrid1->text(1, 4), u"40.0000"_s);
    EXPECT_TRUE(f->ipt->isVisibleTo(f)) << "the only shift";
    EXPECT_TRUE(dialogs->entries.isEmpty());
    shoot(f, u"form30_open.png"_s);

    f->b5->click();
    EXPECT_TRUE(dialogs->said(u"VARDİYE AÇIK !"_s));
    EXPECT_TRUE(printed.isEmpty());
    pressKey(f->Text10, Qt::Key_F9);
    EXPECT_EQ(printed.size(), 1);

    QStringList ran;
    fuel::shiftAccountCommands().set(u"kayit"_s, [&](fuel::Form30 &) { ran << u"kayit"_s; });
    pressKey(f->Text10, Qt::Key_PageUp);
    pressKey(boxOf<QLineEdit>(f, u"Text15"_s), Qt::Key_F2);
    EXPECT_EQ(ran, (QStringList {u"kayit"_s, u"kayit"_s}));
}

TEST_F(ShiftAccountScreenTest, TheShiftIsReadUnderTheWaitWindow)
{
    openShift(u"3950"_s);
    auto *f = qobject_cast<fuel::Form30 *>(runTreeNode(u"ufa"_s));
    ASSERT_TRUE(f);
    f->Text10->setText(u"SABAH"_s);
    WaitWatch wait;
    pressKey(f->Text10, Qt::Key_Return);
    EXPECT_EQ(wait.shown, QStringList {u"HESAP İNCELENİYOR"_s});
    EXPECT_FALSE(wait.standing);
    EXPECT_EQ(box(f, u"Text7"_s), u"4,000.00"_s) << "read while it stood";
}

TEST_F(ShiftAccountScreenTest, AHandedOverShiftThenTheDateAndTheShiftList)
{
    const qint64 number = openShift(u"4010"_s);
    closeShift();
    fuel::Form30 *f = qobject_cast<fuel::Form30 *>(
        ScreenRegistry::instance().show(u"Form30"_s, ShiftAccountRequest {number, u"SABAH"_s}));
    ASSERT_TRUE(f);
    activateScreen(f);
    EXPECT_EQ(box(f, u"Text30"_s), u"10.00"_s);
    EXPECT_EQ(f->Label25->text(), u"FAZLA"_s);
    EXPECT_EQ(f->Label25->palette().color(QPalette::Window), QColor(Qt::cyan));
    // Another show without a shift asked for loads nothing.
    ASSERT_TRUE(firm().exec(u"DELETE FROM pkasa"_s).ok);
    ScreenRegistry::instance().show(u"Form30"_s);
    EXPECT_EQ(box(f, u"Text15"_s), u"4,010.00"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // The user's date clears; the list then picks the shift of that day.
    f->DTPicker1->setDate(day.addDays(1));
    EXPECT_TRUE(f->Text10->text().isEmpty());
    EXPECT_TRUE(box(f, u"Text7"_s).isEmpty());
    EXPECT_EQ(f->MSFlexGrid1->rows(), 1);
    pressKey(f->Text10, Qt::Key_F4);
    ASSERT_TRUE(f->Frame4->isVisibleTo(f));
    pressKey(f->MSFlexGrid4, Qt::Key_Return);
    EXPECT_TRUE(f->Text10->text().isEmpty()) << "no shift that day";
    f->DTPicker1->setDate(day);
    pressKey(f->Text10, Qt::Key_F4);
    f->MSFlexGrid4->setRow(1);
    pressKey(f->MSFlexGrid4, Qt::Key_Return);
    EXPECT_FALSE(f->Frame4->isVisibleTo(f));
    EXPECT_EQ(f->Text10->text(), u"SABAH"_s);
    EXPECT_EQ(box(f, u"Text7"_s), u"4,000.00"_s);
    EXPECT_TRUE(dialogs->said(u"KASAYA PARA ÖDENMEMİŞ"_s));

    // Promotions typed and saved into the shift's meter header.
    f->Text2->setValue(ToMoney(u"12"_s));
    f->Comma1->click();
    EXPECT_TRUE(dialogs->said(u"KAYDEDİLDİ"_s));
    EXPECT_EQ(fuel::ComputeShiftAccount(session(), u"SABAH"_s, number).promotionsGiven.format(2), u"12.00"_s);
    shoot(f, u"form30_list.png"_s);
}

} // namespace
} // namespace zepo::test

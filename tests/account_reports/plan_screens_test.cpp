// The two plan screens as their user works them: Enter marking rows, the function keys of the
// planned items and of settling, a locked firm, the print panel, and the month read again.

#include "account_reports/plans/Form308.h"
#include "account_reports/plans/Form55.h"
#include "account_reports/screens.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/services.h"
#include "plan_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace account_reports::plans;

class PlanScreensTest : public ::testing::Test
{
protected:
    PlanScreensTest()
    {
        account_reports::registerScreens();
        services->now = [] { return QDateTime(PlanToday, QTime(10, 0)); };
        services->waitWindow = [this](bool shown, const QString &) { waits << shown; };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        EXPECT_TRUE(installResources().isEmpty());
    }
    template<class F> F *open(const QString &name)
    {
        auto *s = qobject_cast<F *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(s);
        activateScreen(s);
        settleEvents();
        return s;
    }
    static QStringList column(const Grid *g, int col)
    {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r)
            out << g->text(r, col);
        return out;
    }
    static int rowOf(const Grid *g, const QString &text, int col = TextCol)
    {
        for (int r = 1; r < g->rows(); ++r)
            if (g->text(r, col) == text)
                return r;
        return -1;
    }
    static void enterOn(Grid *g, int row)
    {
        g->setFocus();
        g->setRow(row);
        pressKey(g, Qt::Key_Return);
    }

    PlanDatabases db;
    DialogsScope dialogs;
    ServicesScope services;
    QList<bool> waits;
    QStringList printed;
};

TEST_F(PlanScreensTest, EnterMarksTheRowsSettlingCanCloseAndF10ClosesThem)
{
    Form55 *s = open<Form55>(u"Form55"_s);
    ASSERT_TRUE(s);
    Grid *g = s->MSFlexGrid1;
    EXPECT_EQ(s->Combo2->currentText(), u"Tüm İşlemler"_s);
    EXPECT_EQ(g->rows(), 12);
    EXPECT_EQ(waits, (QList<bool> {true, false}));
    EXPECT_EQ(s->Text1->text(), u"2,120.00"_s);
    EXPECT_EQ(s->Text6->text(), u"740.00"_s);

    // A paper and a settled row take no mark.
    enterOn(g, rowOf(g, u"ÇEK ZİRAAT - VELİ - C-78"_s));
    enterOn(g, rowOf(g, u"ÖDENMİŞ KİRA"_s));
    EXPECT_TRUE(s->marks().isEmpty());
    EXPECT_TRUE(g->markedRows().isEmpty());

    const int term = rowOf(g, u"20/06/2025"_s, DueCol);
    ASSERT_EQ(g->text(term, KindCol), u"CARİ"_s);
    enterOn(g, term);
    enterOn(g, rowOf(g, u"AYŞE - TV"_s));
    enterOn(g, rowOf(g, u"PLAN GELİR"_s));
    enterOn(g, rowOf(g, u"AYŞE - TV"_s)); // unmarked again
    EXPECT_EQ(s->marks(),
              (QList<PlanMark> {{u"11"_s, u"M1"_s, u"CARİ"_s}, {u"31"_s, QString(), u"MASRAF"_s}}));
    EXPECT_EQ(g->markedRows().size(), 2);
    EXPECT_EQ(g->col(), 0);

    // No keeps the marks; Yes closes the rows and builds again.
    dialogs->answers << Answer::No;
    pressKey(g, Qt::Key_F10);
    EXPECT_EQ(s->marks().size(), 2);
    dialogs->answers << Answer::Yes;
    pressKey(g, Qt::Key_F10);
    EXPECT_TRUE(s->marks().isEmpty());
    EXPECT_EQ(g->text(rowOf(g, u"PLAN GELİR"_s), StateCol), u"ÖDENDİ"_s);
    EXPECT_EQ(column(g, StateCol).count(u"ÖDENDİ"_s), 5);
    EXPECT_EQ(s->Text4->text(), u"210.00"_s); // 30 + 100 + 80 collected
}

TEST_F(PlanScreensTest, ALockedFirmRefusesTheCommandsButEnterStillMarks)
{
    session().firmLocked = 1;
    Form55 *s = open<Form55>(u"Form55"_s);
    ASSERT_TRUE(s);
    Grid *g = s->MSFlexGrid1;
    const int item = rowOf(g, u"PLAN GELİR"_s);
    enterOn(g, item);
    EXPECT_EQ(s->marks().size(), 1);
    for (Qt::Key key : {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F10})
        pressKey(g, key);
    EXPECT_TRUE(s->Frame1->isHidden());
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(g->rows(), 12);
    EXPECT_EQ(s->marks().size(), 1);
}

TEST_F(PlanScreensTest, F5EntersAPlannedItemAndF6ChangesIt)
{
    Form55 *s = open<Form55>(u"Form55"_s);
    ASSERT_TRUE(s);
    Grid *g = s->MSFlexGrid1;
    g->setFocus();
    pressKey(g, Qt::Key_F5);
    ASSERT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(s->Label9->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(focusedName(), u"MASKEDBOX1"_s);
    s->MASKEDBOX1->setDate(QDate(2025, 6, 16));
    pressKey(s->MASKEDBOX1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text12"_s);
    pressKey(s->Text12, Qt::Key_Return); // empty: "0"
    EXPECT_EQ(s->Text12->text(), u"0"_s);
    EXPECT_EQ(focusedName(), u"Command3"_s);
    s->Command4->click();
    EXPECT_EQ(s->Text14->text(), u"TAHSİLAT"_s);
    EXPECT_EQ(focusedName(), u"Text11"_s);
    typeText(s->Text11, u"AVANS İADESİ"_s);
    pressKey(s->Text11, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text9"_s);
    typeText(s->Text9, u"12a"_s);
    pressKey(s->Text9, Qt::Key_Return); // not an amount: said, nothing saved
    EXPECT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(rowOf(g, u"AVANS İADESİ"_s), -1);
    s->Text9->clear();
    typeText(s->Text9, u"500"_s);
    pressKey(s->Text9, Qt::Key_Return);
    EXPECT_TRUE(s->Frame1->isHidden());
    const int row = rowOf(g, u"AVANS İADESİ"_s);
    ASSERT_NE(row, -1);
    EXPECT_EQ(g->text(row, CollectionCol), u"500.00"_s);
    const QString first = g->text(row, RecordCol);

    // F6 on it: the panel holds it; 750 makes one row under a new number.
    g->setRow(row);
    pressKey(g, Qt::Key_F6);
    ASSERT_TRUE(s->editing());
    EXPECT_EQ(s->Label9->text(), u"DÜZELTME BÖLÜMÜ"_s);
    EXPECT_EQ(s->Text11->text(), u"AVANS İADESİ"_s);
    EXPECT_EQ(s->Text9->value(), Money::fromInt(500));
    s->Text9->setFocus();
    s->Text9->selectAll();
    typeText(s->Text9, u"750"_s);
    pressKey(s->Text9, Qt::Key_Return);
    EXPECT_FALSE(s->editing());
    const int changed = rowOf(g, u"AVANS İADESİ"_s);
    ASSERT_NE(changed, -1);
    EXPECT_EQ(g->text(changed, CollectionCol), u"750.00"_s);
    EXPECT_NE(g->text(changed, RecordCol), first);
    EXPECT_EQ(column(g, TextCol).count(u"AVANS İADESİ"_s), 1);

    // F6 on a settled item does nothing; Esc in the panel leaves it unsaved.
    g->setRow(rowOf(g, u"ÖDENMİŞ KİRA"_s));
    pressKey(g, Qt::Key_F6);
    EXPECT_TRUE(s->Frame1->isHidden());
    g->setRow(changed);
    pressKey(g, Qt::Key_F6);
    pressKey(s->MASKEDBOX1, Qt::Key_Escape);
    EXPECT_TRUE(s->Frame1->isHidden());
    EXPECT_FALSE(s->editing());
}

TEST_F(PlanScreensTest, ThePrintButtonOpensTheRangeAndThenPrints)
{
    Form55 *s = open<Form55>(u"Form55"_s);
    ASSERT_TRUE(s);
    s->Command6->click();
    ASSERT_TRUE(s->Frame3->isVisible());
    EXPECT_EQ(s->maskedbox3->date(), QDate(2025, 1, 1));
    EXPECT_EQ(s->MASKEDBOX2->date(), QDate(2025, 12, 31));
    EXPECT_TRUE(printed.isEmpty());
    s->maskedbox3->setDate(QDate(2025, 6, 12));
    s->MASKEDBOX2->setDate(QDate(2025, 6, 13));
    s->Command6->click();
    EXPECT_TRUE(s->Frame3->isHidden());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"ÖDENMİŞ KİRA"_s));
    EXPECT_TRUE(printed[0].contains(u"PLAN GELİR"_s));
    EXPECT_FALSE(printed[0].contains(u"C-77"_s));

    // Without the right to reports the panel never opens.
    session().rightReports = 0;
    s->Command6->click();
    EXPECT_TRUE(s->Frame3->isHidden());
}

TEST_F(PlanScreensTest, TheMonthIsReadAgainAtEachBuild)
{
    Form308 *s = open<Form308>(u"Form308"_s);
    ASSERT_TRUE(s);
    Grid *g = s->MSFlexGrid1;
    EXPECT_EQ(g->rows(), 10);
    EXPECT_EQ(s->Label1->text(), u"Haziran & 2025"_s);
    EXPECT_EQ(s->Text1->text(), u"2,115.00"_s);
    EXPECT_EQ(s->Text5->text(), u"180.00"_s);
    EXPECT_EQ(s->Text6->text(), u"2,050.00"_s);

    // Any row not settled takes a mark.
    enterOn(g, rowOf(g, u"ÇEK ZİRAAT - VELİ - C-78"_s));
    enterOn(g, rowOf(g, u"ÖDENMİŞ KİRA"_s));
    EXPECT_EQ(s->marks().size(), 1);

    db.planned(u"ÖDEME"_s, u"SONRADAN"_s, u"Gider"_s, "9", QDate(2025, 6, 28), 77);
    s->MonthlyPaymentPlan();
    EXPECT_NE(rowOf(g, u"SONRADAN"_s), -1);
    EXPECT_TRUE(s->marks().isEmpty());

    s->DTPicker1->setDate(QDate(2025, 4, 20));
    EXPECT_EQ(s->Label1->text(), u"Nisan & 2025"_s);
    EXPECT_EQ(g->rows(), 3);

    s->command6->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"Nisan & 2025"_s));
}

} // namespace
} // namespace zepo::test

// The two-date and monthly summaries and the monthly analyses as their user opens them from the
// tree: what each computes on its own, the keys that compute and print, and the kinds that list
// nothing.
#include "../tree_node.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "fuel/close/Form38.h"
#include "fuel/close/Form404.h"
#include "fuel/close/Form56.h"
#include "fuel/screens.h"
#include "shift_account_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate day(2025, 3, 5);

class SummaryScreenTest : public ShiftAccountTest
{
protected:
    void SetUp() override
    {
        ShiftAccountTest::SetUp();
        installResources();
        session().amountDecimals = 2;
        session().rightReports = 1;
        session().firmName = u"DENEME PETROL"_s;
        services->now = [] { return QDateTime(day, QTime(10, 0)); };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        fuel::registerScreens();
        // A closed shift of the 1st whose stored tp2 is not the sum of its parts.
        QVariantMap row {{u"tarih"_s, dayParam(day.addDays(-4))}, {u"kno"_s, moneyParam(Money())}};
        for (const QString &c : fuel::accountFigureColumns())
            row.insert(c, moneyParam(Money::fromInt(c == u"tp2"_s ? 500 : c == u"tp3"_s ? -40 : 10)));
        EXPECT_TRUE(firm().insertRow(u"ozet"_s, row).ok);
        EXPECT_TRUE(firm()
                        .insertRow(u"totdetay"_s,
                                   {{u"tarih"_s, dayParam(day.addDays(-4))},
                                    {u"ad"_s, u"MOTORİN"_s},
                                    {u"mik"_s, moneyParam(Money::fromInt(100))},
                                    {u"tut"_s, moneyParam(Money::fromInt(4000))}})
                        .ok);
        addRow(1, day.addDays(-4), fuel::kindText(fuel::ShiftDetailKind::CashPaidOut),
               {{u"fis"_s, u"77"_s}, {u"mad"_s, u"ÖZ TİCARET"_s}, {u"tutar"_s, u"125.5"_s}});
    }
    static QString box(QWidget *f, const QString &name) { return boxOf<QLineEdit>(f, name)->text(); }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }

    ServicesScope services;
    DialogsScope dialogs;
    QStringList printed;
};

TEST_F(SummaryScreenTest, TheTwoDateSummaryComputesOnEnterAndPrints)
{
    auto *f = qobject_cast<fuel::Form56 *>(runTreeNode(u"fufa1"_s));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"HESAP ÖZETİ"_s);
    EXPECT_EQ(f->DTPicker1->date(), day);
    EXPECT_EQ(f->MSFlexGrid1->rows(), 4); // the three fuel cards, nothing computed
    EXPECT_EQ(box(f, u"Text7"_s), QString());
    pressKey(f->MSFlexGrid1, Qt::Key_F9);
    EXPECT_TRUE(printed.isEmpty());

    f->DTPicker1->setDate(day.addDays(-10));
    f->DTPicker2->setFocus();
    pressKey(f->DTPicker2, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Comm"_s);
    EXPECT_EQ(f->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(f->MSFlexGrid1->text(1, 1), u"100.00"_s);
    EXPECT_EQ(box(f, u"Text7"_s), u"10.00"_s);
    EXPECT_EQ(box(f, u"Text31"_s), u"60.00"_s);
    EXPECT_EQ(box(f, u"Text30"_s), u"0.00"_s);
    EXPECT_FALSE(f->Label25->isVisible());
    shoot(f, u"form56.png"_s);
    pressKey(f->MSFlexGrid1, Qt::Key_F9);
    EXPECT_EQ(printed, QStringList {u"HESAP ÖZETİ"_s});
    pressKey(f->DTPicker1, Qt::Key_Escape);
    settleEvents();
}

TEST_F(SummaryScreenTest, TheMonthlySummaryComputesTheMonthOnOpening)
{
    auto *f = qobject_cast<fuel::Form38 *>(runTreeNode(u"fufa2"_s));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->windowTitle(), u"AYLIK HESAP ÖZETİ"_s);
    EXPECT_EQ(box(f, u"Text31"_s), u"500.00"_s);
    EXPECT_EQ(box(f, u"Text30"_s), u"-40.00"_s);
    EXPECT_TRUE(f->Label25->isVisible());
    EXPECT_EQ(f->Label25->text(), u"AÇIK"_s);
    EXPECT_EQ(f->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(f->MSFlexGrid1->text(1, 2), u"40.00"_s);
    shoot(f, u"form38.png"_s);
    f->DTPicker1->setDate(QDate(2025, 2, 1));
    pressKey(f->DTPicker1, Qt::Key_Return);
    EXPECT_EQ(box(f, u"Text7"_s), u"0.00"_s);
    EXPECT_EQ(f->MSFlexGrid1->rows(), 1);
    pressKey(f->MSFlexGrid1, Qt::Key_F9);
    EXPECT_EQ(printed, QStringList {u"HESAP ÖZETİ"_s});
}

TEST_F(SummaryScreenTest, TheAnalysesListTheMonthsCashPaidOut)
{
    auto *f = qobject_cast<fuel::Form404 *>(runTreeNode(u"fufa7"_s));
    ASSERT_TRUE(f);
    settleEvents();
    EXPECT_EQ(f->windowTitle(), u"AYLIK ANALİZLER"_s);
    EXPECT_EQ(f->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(f->MSFlexGrid1->text(1, 1), u"77"_s);
    EXPECT_EQ(f->Text16->text(), u"125.50"_s);
    shoot(f, u"form404.png"_s);
    f->Combo1->setCurrentIndex(3);
    emit f->Combo1->activated(3);
    EXPECT_EQ(f->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(f->Text16->text(), u"0"_s);
    f->Combo1->setCurrentIndex(0);
    emit f->Combo1->activated(0);
    f->DTPicker1->setDate(QDate(2025, 4, 1));
    EXPECT_EQ(f->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(f->Text16->text(), u"0.00"_s);
    f->command6->click();
    EXPECT_EQ(printed, QStringList {u"AYLIK ANALİZLER"_s});
}

} // namespace
} // namespace zepo::test

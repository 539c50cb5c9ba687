// The ageing, group statement and periodic analysis screens as their user works them: the
// question before the ageing, its painted cells and hidden months, dates out of order, the print
// that needs the reports right and the export that does not.

#include "account_reports/Form323.h"
#include "account_reports/Form352.h"
#include "account_reports/Form414.h"
#include "account_reports/debt_ageing.h"
#include "account_reports/screens.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/services.h"
#include "core/workbook/workbook.h"
#include "rows.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace account_reports;

const QDate Today(2025, 3, 15);

class AgeingScreensTest : public ::testing::Test
{
protected:
    AgeingScreensTest()
    {
        Session &s = session();
        s.sharedConnection = s.firmConnection = s.masterConnection = db.db();
        s.screenScale = 1.0;
        s.firmBranch = u"-"_s;
        s.amountDecimals = 2;
        s.rightReports = 1;
        account_reports::registerScreens();
        services->now = [] { return QDateTime(Today, QTime(10, 0)); };
        services->waitWindow = [this](bool shown, const QString &text) {
            if (shown)
                waits << text;
        };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        services->openDocument = [this](const QString &path) {
            exported << path;
            return true;
        };
        EXPECT_TRUE(installResources().isEmpty());
        insertRow(db.db(), u"musteri"_s,
                  {{u"musterino"_s, u"A"_s},
                   {u"firmaismi"_s, u"ALFA"_s},
                   {u"bakiye"_s, money("1000")},
                   {u"kara"_s, u"H"_s},
                   {u"b1"_s, u"MERKEZ"_s}});
        for (const auto &[day, debit] : {std::pair {QDate(2025, 3, 2), "300"}, {QDate(2025, 2, 20), "500"}})
            insertRow(db.db(), u"evraklar"_s,
                      {{u"musterikodu"_s, u"A"_s},
                       {u"tarih"_s, dayParam(day)},
                       {u"borc"_s, money(debit)},
                       {u"alacak"_s, money("0")},
                       {u"kayitno"_s, money("1")}});
    }
    template<class F> F *open(const QString &name)
    {
        auto *s = qobject_cast<F *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(s);
        activateScreen(s);
        settleEvents();
        return s;
    }

    ProcessStateScope state;
    ProgramDir home;
    DialogsScope dialogs;
    ServicesScope services;
    FreshDatabase db {Contents::Firm};
    QStringList waits, printed, exported;
};

TEST_F(AgeingScreensTest, TheAgeingAsksFirstPaintsItsCellsAndShowsTheMonthsReached)
{
    Form414 *s = open<Form414>(u"Form414"_s);
    ASSERT_TRUE(s);
    Grid *g = s->MSHFlexGrid1;
    EXPECT_EQ(g->rows(), 1); // nothing until asked
    EXPECT_EQ(s->Combo4->currentText(), AllBranches);

    dialogs->answers << Answer::Yes;
    s->Command5->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(waits, QStringList {u"BEKLEYİN..."_s});
    ASSERT_EQ(g->rows(), 2);
    EXPECT_EQ(g->text(1, AgeThisMonthCol), u"300.00"_s);
    EXPECT_EQ(g->text(1, monthColumn(2)), u"200.00"_s);
    EXPECT_EQ(g->text(1, AgeValorCol), u"5"_s);
    // March: one and two months back show, the rest stay hidden.
    EXPECT_EQ(g->colWidth(monthColumn(1)), 1100);
    EXPECT_EQ(g->colWidth(monthColumn(2) + 1), 400);
    EXPECT_EQ(g->colWidth(monthColumn(3)), 0);

    pressKey(g, Qt::Key_F9);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"ALFA"_s));

    // No closes the screen.
    QPointer<Form414> alive(s);
    dialogs->answers << Answer::No;
    s->Command5->click();
    settleEvents();
    EXPECT_TRUE(alive.isNull());
}

TEST_F(AgeingScreensTest, DatesOutOfOrderAreSaidAndBuildNothing)
{
    Form323 *g = open<Form323>(u"Form323"_s);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->DTPicker1->date(), QDate(2025, 3, 1));
    g->Command7->click();
    EXPECT_EQ(g->MSFlexGrid1->rows(), 2);
    g->DTPicker1->setDate(QDate(2025, 3, 20));
    g->Command7->click();
    EXPECT_TRUE(dialogs->said(u"Başlangıç Tarihi Bitiş Tarihinden Sonra Olamaz!"_s));
    EXPECT_EQ(g->MSFlexGrid1->rows(), 2);

    Form352 *p = open<Form352>(u"Form352"_s);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->DTPicker2->date(), QDate(2025, 3, 31));
    p->DTPicker2->setDate(QDate(2025, 2, 1));
    p->Command1->click();
    EXPECT_EQ(p->MSFlexGrid1->rows(), 1);
}

TEST_F(AgeingScreensTest, ThePeriodicPrintNeedsTheReportsRightAndTheExportNot)
{
    Form352 *p = open<Form352>(u"Form352"_s);
    ASSERT_TRUE(p);
    p->Command1->click();
    EXPECT_EQ(waits, QStringList {u"HESAPLANIYOR..."_s});
    ASSERT_EQ(p->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(p->MSFlexGrid1->text(1, 1), u"500.00"_s); // February carried into March
    EXPECT_EQ(p->MSFlexGrid1->text(1, 4), u"800.00"_s);

    session().rightReports = 0;
    p->b5->click();
    EXPECT_TRUE(printed.isEmpty());
    p->Cmd_excelprn->click();
    ASSERT_EQ(exported.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(exported[0]));
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(book.cellText(7, 1), u"ALFA"_s);
    EXPECT_EQ(book.cellText(8, 3), u"300.00"_s);

    session().rightReports = 1;
    p->b5->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"800.00"_s));
}

} // namespace
} // namespace zepo::test

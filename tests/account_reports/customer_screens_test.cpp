// The customer report screens as their user works them: the due list's sorts and print, the
// month's sales and its daily table behind a question, the balances with the statement on
// Enter, and the discount terms sorted by their headings.

#include "account_fixture.h"
#include "account_reports/Form3033.h"
#include "account_reports/Form406.h"
#include "account_reports/Form407.h"
#include "account_reports/Form413.h"
#include "account_reports/customer_prints.h"
#include "account_reports/report_parts.h"
#include "account_reports/screens.h"
#include "core/handoffs.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "screen_driver.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate Today(2025, 6, 15);

class CustomerScreensTest : public ::testing::Test
{
protected:
    CustomerScreensTest()
    {
        Session &s = session();
        s.sharedConnection = db.shared();
        s.firmConnection = db.shared();
        s.masterConnection = db.shared();
        s.screenScale = 1.0;
        s.firmBranch = u"-"_s;
        account_reports::registerScreens();
        services->now = [] { return QDateTime(Today, QTime(10, 0)); };
        services->waitWindow = [this](bool shown, const QString &) { waits << shown; };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        EXPECT_TRUE(installResources().isEmpty());
        EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(u"iskontolar"_s)));
        // A debtor, two creditors, with terms 5 and 30.
        db.card({u"B"_s, u"BORÇLU"_s});
        db.card({u"A"_s, u"ALACAKLI"_s});
        db.card({u"C"_s, u"CİRO"_s});
        term(u"B"_s, u"5"_s);
        term(u"A"_s, u"30"_s);
        term(u"C"_s, u"5"_s);
        db.row(u"B"_s, Today.addDays(-40), "250", "0", u"Ç-ST-1"_s);
        db.row(u"A"_s, Today.addDays(-40), "0", "40", u"G-NK-2"_s);
        db.row(u"C"_s, Today.addDays(-9), "0", "1000", u"G-ÇK-3"_s);
    }
    void term(const QString &code, const QString &days) const
    {
        ASSERT_TRUE(db.shared().exec(u"UPDATE musteri SET banka = ? WHERE musterino = ?"_s, {days, code}).ok);
    }
    template<class T> T *open(const QString &name)
    {
        auto *s = qobject_cast<T *>(ScreenRegistry::instance().show(name));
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

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    AccountDatabase db;
    QList<bool> waits;
    QStringList printed;
};

TEST_F(CustomerScreensTest, DueListRecalculatesOnOpenAndSortsByTheChosenColumn)
{
    auto *s = open<account_reports::Form3033>(u"Form3033"_s);
    ASSERT_TRUE(s);
    Grid *g = s->MSHFlexGrid1;
    EXPECT_EQ(s->Combo1->currentText(), u"FİRMA ÜNVANI"_s);
    EXPECT_FALSE(g->hasDataRows()); // until "YENİLE"
    s->Comm->click();
    // The cards' balances were brought up to date when the screen opened.
    EXPECT_EQ(column(g, 0), (QStringList {u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(column(g, 5), (QStringList {u"0"_s, u"250.00"_s, u"0"_s}));
    EXPECT_EQ(column(g, 8), (QStringList {u"40.00"_s, u""_s, u"1,000.00"_s}));
    EXPECT_EQ(s->Text5->text(), u"250.00"_s);
    EXPECT_EQ(s->Text1->text(), u"1,040.00"_s);

    const auto sortBy = [s](int choice) {
        s->Combo1->setCurrentIndex(choice);
        emit s->Combo1->activated(choice);
    };
    sortBy(3); // "VADESİ": 030 before 005
    EXPECT_EQ(column(g, 4).first(), u"030"_s);
    sortBy(1); // "BAKİYE" over every account: the largest debt first
    EXPECT_EQ(column(g, 0), (QStringList {u"B"_s, u"A"_s, u"C"_s}));
    sortBy(2); // "GÜNÜ GELEN HESAP"
    EXPECT_EQ(column(g, 0), (QStringList {u"C"_s, u"B"_s, u"A"_s}));
    s->Combo2->setCurrentIndex(1); // "ALACAKLILAR": the largest credit first
    s->Comm->click();
    sortBy(1);
    EXPECT_EQ(column(g, 0), (QStringList {u"C"_s, u"A"_s}));

    // Enter opens nothing; F9 prints the rows as shown.
    g->setFocus();
    g->setRow(1);
    pressKey(g, Qt::Key_Return);
    EXPECT_TRUE(handoffs().pickedAccountCode.isEmpty());
    pressKey(g, Qt::Key_F9);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"VADESİ GELEN HESAPLAR RAPORU"_s));
    EXPECT_TRUE(printed[0].contains(u"1,000.00"_s));

    // A limit that does not read as an amount builds nothing.
    s->Text6->setText(u"1,2,3"_s);
    s->Comm->click();
    EXPECT_EQ(g->rows(), 3);
}

TEST_F(CustomerScreensTest, MonthlySalesBuildOnActivationAndTheDailyTableAsksFirst)
{
    db.row(u"B"_s, Today, "75", "0", u"S-ST-9"_s);
    ASSERT_TRUE(
        db.shared().exec(u"UPDATE evraklar SET islem = ? WHERE belge LIKE ?"_s, {u"ÇIKAN"_s, u"S-ST%"_s}).ok);
    auto *s = open<account_reports::Form406>(u"Form406"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->DTPicker1->date(), Today);
    EXPECT_EQ(column(s->MSHFlexGrid1, 0), (QStringList {u"B"_s, u"A"_s, u"C"_s}));
    EXPECT_EQ(s->Text5->text(), u"75.00"_s);

    dialogs->answers = {Answer::No};
    s->b9->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Bu İşlem Bir Kaç Dakika Sürebilir! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(printed.isEmpty());
    dialogs->answers = {Answer::Yes};
    s->b9->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"GÜNLÜK MÜŞTERİ SATIŞLARI"_s));
    EXPECT_TRUE(printed[0].contains(u"75.00"_s));

    // The group panel: Enter through the boxes, the last one lists.
    s->B1->click();
    EXPECT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    typeText(s->Frame1->box(0), u"YOK"_s);
    pressKey(s->Frame1->box(0), Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    pressKey(s->Frame1->box(1), Qt::Key_Return);
    pressKey(s->Frame1->box(2), Qt::Key_Return);
    EXPECT_FALSE(s->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"MSHFlexGrid1"_s);
    EXPECT_FALSE(s->MSHFlexGrid1->hasDataRows());
    EXPECT_EQ(s->Text5->text(), u"0.00"_s);
}

TEST_F(CustomerScreensTest, BalancesOpenTheStatementOnEnterAndResortByTheLastPayment)
{
    db.card({u"D"_s, u"DİĞER BORÇLU"_s});
    db.row(u"D"_s, Today.addDays(-300), "900", "0", u"Ç-ST-4"_s);
    db.row(u"D"_s, Today.addDays(-120), "0", "10", u"G-NK-5"_s);
    auto *s = open<account_reports::Form407>(u"Form407"_s);
    ASSERT_TRUE(s);
    // The report reads the cached balances: up to date once the due list has opened.
    EXPECT_EQ(s->Combo1->currentText(), u"BAKİYE"_s);
    delete open<account_reports::Form3033>(u"Form3033"_s);
    s->b4->click();
    Grid *g = s->MSHFlexGrid1;
    EXPECT_EQ(column(g, 6), (QStringList {u"D"_s, u"B"_s}));
    EXPECT_EQ(column(g, 4), (QStringList {u"120"_s, u"-"_s}));
    EXPECT_EQ(s->Text5->text(), u"1,140.00"_s);

    s->Combo1->setCurrentIndex(3);
    emit s->Combo1->activated(3);
    // Only re-sorted, the longest unpaid first: never paid before any number of days.
    EXPECT_EQ(column(g, 6), (QStringList {u"B"_s, u"D"_s}));
    EXPECT_EQ(column(g, 4), (QStringList {u"-"_s, u"120"_s}));

    g->setFocus();
    g->setRow(2);
    pressKey(g, Qt::Key_Return);
    EXPECT_EQ(handoffs().pickedAccountCode, u"D"_s);
    EXPECT_EQ(handoffs().callerTag, u"407"_s);

    pressKey(g, Qt::Key_F9);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"MÜŞTERİ BAKİYE-ÖDEME RAPORU"_s));
}

TEST_F(CustomerScreensTest, DiscountTermsSortTheBalanceByAmountAndDropTheHandOffs)
{
    insertRow(db.shared(), u"iskontolar"_s, {{u"ckod"_s, u"B"_s}, {u"isk"_s, money("7.5")}});
    delete open<account_reports::Form3033>(u"Form3033"_s); // the cached balances
    handoffs().pickedAccountCode = u"X"_s;
    auto *s = open<account_reports::Form413>(u"Form413"_s);
    ASSERT_TRUE(s);
    EXPECT_TRUE(handoffs().pickedAccountCode.isEmpty());
    Grid *g = s->MSHFlexGrid1;
    EXPECT_EQ(column(g, 1), (QStringList {u"ALACAKLI"_s, u"BORÇLU"_s, u"CİRO"_s}));
    EXPECT_EQ(column(g, 3), (QStringList {u"0.00"_s, u"7.50"_s, u"0.00"_s}));
    EXPECT_EQ(column(g, 9), (QStringList {u"-40"_s, u"0"_s, u"-1000"_s})); // B's debt is all of May
    EXPECT_EQ(column(g, 4), (QStringList {u""_s, u"250.00"_s, u""_s}));

    g->horizontalHeader()->sectionClicked(account_reports::TermBalance);
    EXPECT_EQ(column(g, 0), (QStringList {u"C"_s, u"A"_s, u"B"_s}));
    EXPECT_EQ(g->col(), account_reports::TermBalance);

    s->Check1->setChecked(true);
    s->Command5->click();
    EXPECT_EQ(column(g, 0), QStringList {u"B"_s});
    s->command6->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"7.50"_s));

    db.shared().exec(u"DELETE FROM iskontolar"_s);
    s->Command5->click();
    EXPECT_FALSE(g->hasDataRows());
    s->command6->click(); // nothing on an empty list
    EXPECT_EQ(printed.size(), 1);
}

} // namespace
} // namespace zepo::test

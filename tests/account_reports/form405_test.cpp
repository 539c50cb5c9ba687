// The dated debit and credit screen as its user works it: the menu's report type already in
// the first build, Enter marking whole rows for the letters, the letter template by its box
// and a missing one said, the wait window while it reads.

#include "account_fixture.h"
#include "account_reports/Form307.h"
#include "account_reports/Form405.h"
#include "account_reports/screens.h"
#include "bank/requests.h"
#include "core/handoffs.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate Today(2025, 6, 15);

class Form405Test : public ::testing::Test
{
protected:
    Form405Test()
    {
        Session &s = session();
        s.sharedConnection = db.shared();
        s.firmConnection = db.shared();
        s.masterConnection = db.shared();
        s.screenScale = 1.0;
        s.firmBranch = u"-"_s;
        s.firmTitle = u"ÖRNEK TİCARET"_s;
        account_reports::registerScreens();
        services->now = [] { return QDateTime(Today, QTime(10, 0)); };
        services->waitWindow = [this](bool shown, const QString &) { waits << shown; };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        EXPECT_TRUE(installResources().isEmpty());
        db.card({u"B"_s, u"BORÇLU"_s});
        db.card({u"A"_s, u"ALACAKLI"_s});
        db.card({u"C"_s, u"CİRO"_s});
        db.row(u"B"_s, Today.addDays(-3), "250", "0");
        db.row(u"A"_s, Today.addDays(-3), "0", "40");
        db.row(u"C"_s, Today.addDays(-3), "99", "0");
    }
    account_reports::Form405 *open(int type)
    {
        auto *s = qobject_cast<account_reports::Form405 *>(
            ScreenRegistry::instance().show(u"Form405"_s, BankReportPreset {type}));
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

TEST_F(Form405Test, TheMenusTypeIsInTheFirstBuild)
{
    account_reports::Form405 *s = open(2);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Combo1->currentText(), u"Alacaklılar"_s);
    EXPECT_EQ(column(s->MSFlexGrid1, 0), QStringList {u"A"_s});
    EXPECT_EQ(s->Text1->text(), u"0.00"_s);
    EXPECT_EQ(s->Text5->text(), u"40.00"_s);
    EXPECT_EQ(waits, (QList<bool> {true, false}));

    // Another type waits for "YENİLE".
    s->Combo1->setCurrentIndex(0);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
    s->Command1->click();
    EXPECT_EQ(column(s->MSFlexGrid1, 0), (QStringList {u"A"_s, u"B"_s, u"C"_s}));
}

TEST_F(Form405Test, LettersTakeTheRowsMarkedWithEnterWhereverTheCursorGoes)
{
    account_reports::Form405 *s = open(0);
    ASSERT_TRUE(s);
    Grid *g = s->MSFlexGrid1;
    ASSERT_EQ(column(g, 0), (QStringList {u"A"_s, u"B"_s, u"C"_s}));
    g->setFocus();
    g->setCol(1);
    g->setRow(1);
    pressKey(g, Qt::Key_Return); // the creditor
    g->setRow(2);
    pressKey(g, Qt::Key_Return);
    pressKey(g, Qt::Key_Return); // unmarked again
    g->setRow(3);
    pressKey(g, Qt::Key_Return);
    g->setCol(3);
    g->setRow(2);

    s->PrintReconciliationLetters();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"ALACAKLI"_s));
    EXPECT_TRUE(printed[0].contains(u"40.00 TL"_s)); // positive, like a debtor's
    EXPECT_TRUE(printed[0].contains(u"CİRO"_s));
    EXPECT_TRUE(printed[0].contains(u"99.00 TL"_s));
    EXPECT_FALSE(printed[0].contains(u"BORÇLU"_s));
    EXPECT_TRUE(printed[0].contains(u"ÖRNEK TİCARET"_s));

    // The template by its box; a missing one is said and nothing prints.
    s->Combo2->setCurrentText(u"MUTABAKAT8"_s);
    s->PrintReconciliationLetters();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[1].contains(u"DÖNEM SONU MUTABAKAT MEKTUBU"_s));
    ASSERT_TRUE(QFile::remove(reports::reportTemplatePath(u"mutabakat8.rpt"_s)));
    s->PrintReconciliationLetters();
    EXPECT_EQ(printed.size(), 2);
    EXPECT_TRUE(dialogs->said(u"Rapor Dosyası Bulunamadı!"_s));

    // F1 hands the row's account to the statement.
    pressKey(g, Qt::Key_F1);
    EXPECT_EQ(handoffs().pickedAccountCode, u"B"_s);

    // The list prints every row; a rebuild clears the marks.
    pressKey(g, Qt::Key_F9);
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[2].contains(u"BORÇLU"_s));
    s->Command1->click();
    EXPECT_TRUE(g->markedRows().isEmpty());
}

TEST_F(Form405Test, RiskScreenListsByItsTypeAndPrintsTheShownTexts)
{
    db.card({u"R"_s, u"RİSKLİ"_s, {}, {}, {}, u"MERKEZ"_s, u"TL"_s, u"H"_s, "200"});
    db.row(u"R"_s, Today.addDays(-1), "1200.5", "0");
    ASSERT_TRUE(
        account_reports::DatedBalances(db.shared(), {account_reports::BalanceType::None, Today, Today})
            .error.isEmpty()); // the cached balances
    handoffs().pickedAccountCode = u"X"_s;
    auto *s = qobject_cast<account_reports::Form307 *>(ScreenRegistry::instance().show(u"Form307"_s));
    ASSERT_TRUE(s);
    EXPECT_TRUE(handoffs().pickedAccountCode.isEmpty());
    EXPECT_EQ(column(s->MSHFlexGrid1, 0), QStringList {u"R"_s});
    EXPECT_EQ(s->MSHFlexGrid1->text(1, 7), u"1,000.50"_s);
    s->Combo1->setCurrentIndex(1);
    emit s->Combo1->activated(1);
    EXPECT_EQ(s->MSHFlexGrid1->rows(), 5);
    s->COMMAND6->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"CARİ HESAPLAR RİSK RAPORU"_s));
    EXPECT_TRUE(printed[0].contains(u"-40.00"_s)); // the creditor under no limit
}

} // namespace
} // namespace zepo::test

// The statement hands its discount and invoicing panel the slips marked with F3: b13 opens the
// panel on them, the run invoices exactly those, and the statement shows them invoiced at once.
#include "../accounts/statement_fixture.h"
#include "../support/screen_driver.h"
#include "accounts/Form1.h"
#include "accounts/statement/statement_hooks.h"
#include "invoices/batch_invoice.h"
#include "invoices/screens.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StatementPanelTest : public StatementTest
{
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        for (const char *t :
             {"detay", "masraflar", "masrafhareketi", "arachareket", "arac_operasyon", "evrakstok"})
            ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(QString::fromLatin1(t))));
        s.masterConnection = master.db();
        s.firmConnection = firm.db();
        s.sharedConnection = shared.db();
        s.grantAllRights();
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        ScreenRegistry::instance().setSession(&s);
        ScreenRegistry::instance().add<Form1>(u"Form1"_s);
        invoices::registerScreens();
    }
    void TearDown() override
    {
        ScreenRegistry::instance().clear();
        statementHooks().clear();
        StatementTest::TearDown();
    }

    Session s;
    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
};

TEST_F(StatementPanelTest, F3MarksThenB13InvoicesExactlyTheMarkedSlips)
{
    card(u"C001"_s);
    insertRow(firm.db(), u"stok"_s,
              {{u"stokkodu"_s, u"S01"_s}, {u"stokismi"_s, u"Vida"_s}, {u"ambalaj durumu"_s, u"20"_s}});
    for (const auto &[day, posting, quantity] : {std::tuple {12, 103, 10}, std::tuple {14, 107, 2}})
        ledger(u"C001"_s,
               {day,
                u"Ç-ST-%1-0-0-C001-S01-0-0"_s.arg(posting),
                Money::fromInt(120 * quantity),
                {{u"miktar"_s, QVariant::fromValue(Money::fromInt(quantity))},
                 {u"fiyati"_s, money("120")},
                 {u"kdv"_s, money("0")},
                 {u"stokkodu"_s, u"S01"_s},
                 {u"stokismi"_s, u"Vida"_s},
                 {u"nevi2"_s, u"PRJ1"_s}}});

    auto *statement = static_cast<Form1 *>(
        ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {u"C001"_s}));
    statement->resize(1400, 800);
    activateScreen(statement);
    QApplication::processEvents();
    auto *grid = statement->findChild<Grid *>(u"MSHFlexGrid1"_s);
    auto rowOf = [&](int posting) {
        for (int r = 1; r < grid->rows(); ++r)
            if (const StatementRow *row = statement->rowAt(r); row && row->posting == Money::fromInt(posting))
                return r;
        return 0;
    };
    grid->setRow(rowOf(103));
    pressKey(grid, Qt::Key_F3);
    ASSERT_TRUE(statement->invoiceMarks().active);

    statement->findChild<QToolButton *>(u"b13"_s)->click();
    QApplication::processEvents();
    QWidget *panel = ScreenRegistry::instance().find(u"Frame16"_s);
    ASSERT_TRUE(panel);
    activateScreen(panel);
    EXPECT_TRUE(boxOf<QFrame>(panel, u"Frame10"_s)->isVisible());
    EXPECT_TRUE(boxOf<QRadioButton>(panel, u"Option9"_s)->isChecked());
    EXPECT_EQ(boxOf<QLineEdit>(panel, u"Text16"_s)->text(), u"1,200.00"_s);

    boxOf<QLineEdit>(panel, u"Text27"_s)->setText(u"F"_s);
    boxOf<QLineEdit>(panel, u"Text24"_s)->setText(u"3"_s);
    dialogs->answers = {Answer::Yes};
    pressKey(boxOf<QWidget>(panel, u"DTPicker5"_s), Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(ScreenRegistry::instance().find(u"Frame16"_s), nullptr);

    const Rows stamped = shared.db().rows(u"SELECT kayitno, fatura_kno FROM evraklar ORDER BY kayitno"_s);
    ASSERT_EQ(stamped.size(), 2);
    EXPECT_FALSE(ToMoney(stamped[0][1]).isZero());
    EXPECT_TRUE(ToMoney(stamped[1][1]).isZero());
    // The statement loaded again: the marks are gone and the row shows its invoice.
    EXPECT_FALSE(statement->invoiceMarks().active);
    const StatementRow *invoiced = statement->rowAt(rowOf(103));
    ASSERT_TRUE(invoiced);
    EXPECT_EQ(invoiced->invoiceKey, ToMoney(stamped[0][1]));
}

TEST_F(StatementPanelTest, B13DoesNothingWithoutTheDiscountRight)
{
    card(u"C001"_s);
    ledger(u"C001"_s, {12, u"Ç-ST-103-0-0-C001-S01-0-0"_s, Money::fromInt(120), {}});
    s.rightAccountDiscount = 0;
    auto *statement = static_cast<Form1 *>(
        ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {u"C001"_s}));
    QApplication::processEvents();
    statement->findChild<QToolButton *>(u"b13"_s)->click();
    EXPECT_EQ(ScreenRegistry::instance().find(u"Frame16"_s), nullptr);
    s.rightAccountDiscount = 1;
    statement->findChild<QToolButton *>(u"b13"_s)->click();
    EXPECT_NE(ScreenRegistry::instance().find(u"Frame16"_s), nullptr);
}

} // namespace

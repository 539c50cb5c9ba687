// The bank movements beside movements another session holds: one box, no balance it did not read,
// the rows on view kept with the bank and period they were listed by; once the lock ends the same
// step shows the money.
#include "bank/Form15.h"
#include "bank/screens.h"
#include "bank_fixture.h"
#include "bank_screen_helpers.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/services.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class HeldBankScreenTest : public ::testing::Test
{
protected:
    HeldBankScreenTest()
        : db(false)
    {
        db.signIn(session());
        bank::registerScreens();
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        db.card(u"B1"_s);
        db.card(u"B2"_s);
        db.foreignRow(u"B1"_s, u"Para Yatırma"_s, "4000", QDate(2025, 6, 1));
        db.foreignRow(u"B2"_s, u"Para Yatırma"_s, "125", QDate(2025, 6, 2));
        // The screen's own connection, opened with the short bound.
        WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
        session().firmConnection = session().sharedConnection
            = Database::open(testServer(), db.firm().name());
    }

    static void endOfStep()
    {
        endOfUserStep();
        settleEvents();
    }
    static QStringList shown(bank::Form15 *s)
    {
        return {s->Combo1->currentText(), s->DTPicker1->date().toString(Qt::ISODate), s->Label1->text(),
                column(s->MSFlexGrid1, 3).join(u','), column(s->MSFlexGrid1, 8).join(u',')};
    }
    void expectOneHeldBox()
    {
        ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogs->texts().first().contains(u"bankahareket tablosu başka bir oturumun kilidinde"_s))
            << dialogs->texts().first().toStdString();
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    BankDatabases db;
};

TEST_F(HeldBankScreenTest, OpenedBesideHeldMovementsItSaysItOnceAndShowsNoBalanceItDidNotRead)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    {
        Database holder = holdingTable(db.firm().name(), u"bankahareket"_s);
        const ExpectedSqlFailures held;
        ScreenRegistry::instance().show(u"Form15"_s);
        endOfStep();
        EXPECT_FALSE(ScreenRegistry::instance().find(u"Form15"_s)) << "opened on a balance it did not read";
        expectOneHeldBox();
        holder.rollback();
    }
    endOfStep();
    dialogs->entries.clear();
    const QPointer<bank::Form15> s = openScreen<bank::Form15>(u"Form15"_s);
    ASSERT_TRUE(s) << "the lock ended: the same step opens it";
    EXPECT_TRUE(s->Label1->text().contains(u"Bakiye: 4,000.00 TL"_s)) << s->Label1->text().toStdString();
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

TEST_F(HeldBankScreenTest, ARefusedListingKeepsTheRowsOnViewWithTheBankAndPeriodTheyWereListedBy)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    const QPointer<bank::Form15> s = openScreen<bank::Form15>(u"Form15"_s);
    ASSERT_TRUE(s);
    const QStringList before = shown(s);
    ASSERT_TRUE(before[2].contains(u"Bakiye: 4,000.00 TL"_s)) << before[2].toStdString();
    struct Step
    {
        const char *what;
        std::function<void()> press;
    };
    const Step steps[] = {
        {"LİSTELE with another period",
         [&] {
             s->DTPicker1->setDate(QDate(2025, 6, 2));
             s->Command1->click();
         }},
        {"another bank chosen", [&] { s->Combo1->setCurrentIndex(1); }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        dialogs->entries.clear();
        Database holder = holdingTable(db.firm().name(), u"bankahareket"_s);
        {
            const ExpectedSqlFailures held;
            QStringList behindTheBox;
            dialogs->shown = [&](const ScriptedDialogs::Entry &) {
                behindTheBox = shown(s);
                shootScreen(s, u"banka-listele-bekleme.png"_s);
            };
            step.press();
            dialogs->shown = {};
            EXPECT_EQ(behindTheBox.mid(2), before.mid(2)) << "behind the box the figures read before";
        }
        holder.rollback();
        expectOneHeldBox();
        EXPECT_EQ(shown(s), before);
        endOfStep();
    }
    dialogs->entries.clear();
    s->Combo1->setCurrentIndex(1);
    EXPECT_TRUE(s->Label1->text().contains(u"Bakiye: 125.00 TL"_s)) << s->Label1->text().toStdString();
    shootScreen(s, u"banka-sonra.png"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

} // namespace
} // namespace zepo::test

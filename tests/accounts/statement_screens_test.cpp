// The statement screen, the entry screen and the row routines together, as a user drives them:
// a cash collection corrected by F6 and saved by keys, the correction given up with Esc, and the
// row deleted by F7.
#include "accounts/requests.h"
#include "accounts/Form1.h"
#include "accounts/Form5.h"
#include "accounts/screens.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/statement/statement_hooks.h"
#include "core/handoffs.h"
#include "core/ledger_correction.h"
#include "core/login_state.h"
#include "deletion_fixture.h"
#include "doviz_table.h"
#include "accounts/statement_routines.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StatementScreensTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        for (const char *t : {"ajanda", "aciklamalar", "iskontolar", "personel_belgeler"})
            ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"parametre", "satdetay"})
            ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t)))) << t;
        createDovizTable(db.firm());
        clock->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        ledgerCorrection().reset();
        handoffs() = Handoffs();
        s.sharedConnection = db.shared();
        s.firmConnection = db.firm();
        s.masterConnection = db.firm();
        s.grantAllRights();
        s.currentUserCode = u"ali"_s;
        s.firmCode = u"F01"_s;
        s.firmName = u"DENEME TİCARET"_s;
        s.closedPeriodDate = QDate(2024, 12, 31);
        ScreenRegistry &r = ScreenRegistry::instance();
        r.clear();
        r.setSession(&s);
        accounts::registerScreens();
        statement::registerScreens();

        CollectionOrPayment e;
        e.account = account;
        e.currencyConfirmed = true;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F1"_s;
        e.direction = MovementDirection::Giren;
        e.kind = PaymentKind::Cash;
        e.description = u"PEŞİN"_s;
        e.amount = u"250"_s;
        e.rate = u"1"_s;
        ASSERT_TRUE(SaveCollectionOrPayment(e, db.session()).saved());
        oldRow = db.sharedRows(u"evraklar"_s).value(0);
    }
    void TearDown() override
    {
        ScreenRegistry &r = ScreenRegistry::instance();
        r.unloadAll();
        r.clear();
        r.setSession(nullptr);
        for (const QString &name : {statement_hooks::deleteLedgerRow, statement_hooks::correctLedgerRow})
            statementHooks().set(name, {});
        ledgerCorrection().reset();
        handoffs() = Handoffs();
    }

    Form1 *openStatement()
    {
        auto *form = qobject_cast<Form1 *>(
            ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {u"C1"_s}));
        EXPECT_TRUE(form);
        if (!form)
            return nullptr;
        form->resize(1400, 800);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::qWait(0);
        return form;
    }
    static Grid *grid(Form1 *form) { return form->findChild<Grid *>(u"MSHFlexGrid1"_s); }
    static QString text(QWidget *screen, const char *name)
    {
        auto *b = screen->findChild<QLineEdit *>(QString::fromLatin1(name));
        EXPECT_TRUE(b) << name;
        return b ? b->text() : QString();
    }
    // The statement's data rows as "code|credit".
    static QStringList shownRows(Form1 *form)
    {
        QStringList out;
        for (const StatementRow &r : form->statement().rows)
            out << r.code + u'|' + r.creditOrZero().format(2);
        return out;
    }
    // F6 or F7 on the first data row.
    static void onFirstRow(Form1 *form, Qt::Key key)
    {
        Grid *g = grid(form);
        g->setRow(1);
        g->setFocus();
        QTest::keyClick(g, key);
    }
    accounts::Form5 *entryScreen()
    {
        auto *entry = qobject_cast<accounts::Form5 *>(ScreenRegistry::instance().find(u"Form5"_s));
        EXPECT_TRUE(entry) << "the entry screen is not open";
        if (entry) {
            entry->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(entry));
        }
        return entry;
    }
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    // The statement comes to the front again as it does when the entry screen closes.
    static void backTo(Form1 *form)
    {
        QTest::qWait(0);
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QTest::qWait(0);
    }
    int logRows() const { return db.count(db.firm(), u"user_log"_s, u"WHERE islem_tipi = ?"_s, {u"SİL"_s}); }

    ServicesScope clock;
    DialogsScope dialogs;
    DeletionDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    Session s;
    QVariantMap oldRow;
};

} // namespace

TEST_P(StatementScreensTest, ARowCorrectedByF6ThenDeletedByF7)
{
    Form1 *form = openStatement();
    ASSERT_TRUE(form);
    ASSERT_EQ(shownRows(form).size(), 1);
    EXPECT_EQ(text(form, "Text9"), u"-250.00"_s);

    onFirstRow(form, Qt::Key_F6);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(entryEditMode(), 1);
    accounts::Form5 *entry = entryScreen();
    ASSERT_TRUE(entry);
    EXPECT_TRUE(entry->correcting());
    EXPECT_EQ(entry->findChild<QLabel *>(u"Label35"_s)->text(), u"BAKİYE : -250.00"_s);
    EXPECT_EQ(text(entry, "Text3"), u"ÖDEME"_s);
    EXPECT_EQ(text(entry, "Text4"), u"GİREN"_s);
    EXPECT_EQ(text(entry, "Text24"), u"NAKİT"_s);
    EXPECT_EQ(text(entry, "Text25"), u"PEŞİN"_s);
    EXPECT_EQ(text(entry, "Text27"), u"250.00"_s);

    // Date, project, slip number, description, the amount, then the currency panel saves.
    EXPECT_EQ(focused(), u"MASKEDBOX1"_s);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text25"_s);
    key(Qt::Key_Return);
    ASSERT_EQ(focused(), u"Text27"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"300"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Commandtl"_s);
    key(Qt::Key_Return);
    backTo(form);

    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form5"_s));
    EXPECT_EQ(entryEditMode(), 0);
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(money(ledger[0][u"alacak"_s]), m("300"));
    EXPECT_NE(ledger[0][u"id"_s], oldRow[u"id"_s]);
    const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(money(cash[0][u"giren"_s]), m("300"));
    EXPECT_EQ(logRows(), 1);
    EXPECT_EQ(shownRows(form), QStringList {ledger[0][u"belge"_s].toString() + u"|300.00"_s});
    EXPECT_EQ(text(form, "Text9"), u"-300.00"_s);
    EXPECT_EQ(text(form, "Text30"), u"-300.00"_s);
    EXPECT_EQ(form->findChild<QLabel *>(u"Label9"_s)->text(), u"Kayıt Sayısı : 1"_s);
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("-300"));

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    onFirstRow(form, Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s), 0);
    EXPECT_EQ(db.count(db.shared(), u"kasa"_s), 0);
    EXPECT_EQ(logRows(), 2);
    EXPECT_TRUE(shownRows(form).isEmpty());
    EXPECT_EQ(text(form, "Text9"), u"0"_s);
    EXPECT_EQ(text(form, "Text30"), QString());
    EXPECT_EQ(form->findChild<QLabel *>(u"Label9"_s)->text(), u"Kayıt Sayısı : 0"_s);
}

TEST_P(StatementScreensTest, ACorrectionGivenUpWithEscKeepsTheRow)
{
    Form1 *form = openStatement();
    ASSERT_TRUE(form);
    // Closing the entry screen sums the card again; the books stay as they were.
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s), cash = db.sharedRows(u"kasa"_s);
    onFirstRow(form, Qt::Key_F6);
    EXPECT_EQ(entryEditMode(), 1);
    accounts::Form5 *entry = entryScreen();
    ASSERT_TRUE(entry);
    EXPECT_EQ(text(entry, "Text27"), u"250.00"_s);
    key(Qt::Key_Escape);
    backTo(form);

    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form5"_s));
    EXPECT_EQ(entryEditMode(), 0);
    EXPECT_EQ(db.sharedRows(u"evraklar"_s), ledger);
    EXPECT_EQ(db.sharedRows(u"kasa"_s), cash);
    ASSERT_EQ(shownRows(form).size(), 1);
    EXPECT_EQ(shownRows(form)[0], oldRow[u"belge"_s].toString() + u"|250.00"_s);
    EXPECT_EQ(logRows(), 0);
}

INSTANTIATE_TEST_SUITE_P(Shared, StatementScreensTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

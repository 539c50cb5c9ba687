// The cash book and the daily cash report beside a cash book another session holds: one box, nothing
// shown that was not read, what was shown kept; once the lock ends the same step shows the money. An
// opening that only shows writes nothing.
#include "cash/Form13.h"
#include "cash/overviews/Form53.h"
#include "cash/screens.h"
#include "cash_fixture.h"
#include "core/db/database.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/services.h"
#include "lookups/requests.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

namespace zepo::test {
namespace {

class HeldCashScreensTest : public ::testing::Test
{
protected:
    HeldCashScreensTest()
        : db(false)
    {
        db.signIn(session());
        cash::registerScreens();
        for (const char *list : {"Form185", "Form198", "Form199", "Form81", "Form94"})
            registerStandInList(QString::fromLatin1(list));
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        db.bookMove(cash::operation::opening, u"MERKEZ"_s, "250", QDate(2025, 6, 10));
        db.bookMove(cash::operation::transferOut, u"ŞUBE"_s, "69.40", QDate(2025, 6, 15));
        // The screens' own connection, opened with the short bound.
        WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
        session().firmConnection = session().sharedConnection = other();
    }
    ~HeldCashScreensTest() override { watchStatements({}); }

    Database other() const { return Database::open(testServer(), db.firm().name()); }
    // The holder, with a cash book taken whole as an administrator's work takes it.
    Database holding(const QString &book = u"kasa"_s) const { return holdingTable(db.firm().name(), book); }
    static void endOfStep()
    {
        endOfUserStep();
        settleEvents();
    }
    template<class Screen> QPointer<Screen> open(const QString &name)
    {
        QPointer<Screen> s = qobject_cast<Screen *>(ScreenRegistry::instance().show(name));
        if (s)
            activateScreen(s);
        endOfStep();
        return s;
    }
    // A screen whose opening is refused: whether it is still there once the step is over.
    bool stays(const QString &name)
    {
        const QPointer<QWidget> s = ScreenRegistry::instance().show(name);
        endOfStep();
        return s && ScreenRegistry::instance().find(name);
    }
    static void expectHeldBox(const QStringList &said, const QString &book = u"kasa"_s)
    {
        ASSERT_EQ(said.size(), 1) << said.join(u" | "_s).toStdString();
        EXPECT_TRUE(said.first().contains(book + u" tablosu başka bir oturumun kilidinde"_s)
                    && said.first().endsWith(u"O iş bitince yeniden deneyin."_s))
            << said.first().toStdString();
    }
    static QStringList shown(cash::Form13 *s)
    {
        return {s->Combo1->currentText(), s->Text1->text(),   s->Text2->text(),
                s->Text3->text(),         s->Label13->text(), QString::number(s->MSHFlexGrid1->rows())};
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    CashDatabases db;
};

TEST_F(HeldCashScreensTest, AnOpeningThatOnlyShowsWritesNothingAndBoxlessRowsAreGivenTheHeadOffice)
{
    int writes = 0;
    watchStatements([&](const QString &sql, bool done) {
        if (!done && !sql.trimmed().startsWith(u"SELECT"_s, Qt::CaseInsensitive))
            ++writes;
    });
    QPointer<cash::Form13> s = open<cash::Form13>(u"Form13"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(writes, 0);
    EXPECT_EQ(s->Text3->text(), u"180.60"_s);
    s->close();
    settleEvents();

    // Rows another screen wrote without a box are listed under the head office's.
    ASSERT_TRUE(
        db.shared().exec(u"UPDATE kasa SET b1 = ? WHERE islem = ?"_s, {u"-"_s, cash::operation::opening}).ok);
    s = open<cash::Form13>(u"Form13"_s);
    ASSERT_TRUE(s);
    EXPECT_GT(writes, 0);
    EXPECT_EQ(s->Text3->text(), u"180.60"_s);
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM kasa WHERE b1 = ?"_s, {u"-"_s}).toInt(), 0);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

TEST_F(HeldCashScreensTest,
       TheCashBookBesideAHeldBookSaysItOnceShowsNoBalanceItDidNotReadAndKeepsWhatItShowed)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    {
        // Opening: one box, no save question, and no screen of zeros.
        Database holder = holding();
        const ExpectedSqlFailures held;
        EXPECT_FALSE(stays(u"Form13"_s)) << "opened without its rows";
        expectHeldBox(dialogs->texts());
        holder.rollback();
    }
    dialogs->entries.clear();
    const QPointer<cash::Form13> s = open<cash::Form13>(u"Form13"_s);
    ASSERT_TRUE(s) << "the lock ended: the same step opens it";
    EXPECT_EQ(s->Text3->text(), u"180.60"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    const QStringList before = shown(s);

    // Another currency asked for: refused, the rows of TL stay with the choice they were listed by.
    {
        Database holder = holding(u"dolar"_s);
        const ExpectedSqlFailures held;
        QStringList behindTheBox;
        dialogs->shown = [&](const ScriptedDialogs::Entry &) {
            behindTheBox = shown(s);
            shootScreen(s, u"kasa-bekleme.png"_s);
        };
        s->Combo1->setCurrentText(u"$"_s);
        dialogs->shown = {};
        EXPECT_EQ(behindTheBox, before) << "the currency of the rows on view, behind the box too";
        shootScreen(s, u"kasa-reddedildi.png"_s);
        EXPECT_EQ(shown(s), before);
        expectHeldBox(dialogs->texts(), u"dolar"_s);
        holder.rollback();
    }
    endOfStep();
    dialogs->entries.clear();
    s->Combo1->setCurrentText(u"$"_s);
    EXPECT_EQ(s->Text3->text(), u"0"_s);
    EXPECT_EQ(s->Label13->text(), u"Kayıt Sayısı : 0"_s);
    s->Combo1->setCurrentText(u"TL"_s);
    shootScreen(s, u"kasa-sonra.png"_s);
    EXPECT_EQ(shown(s), before);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(HeldCashScreensTest, TheDailyCashReportBesideAHeldBookSaysItOnceAndShowsNoZeros)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    {
        Database holder = holding();
        const ExpectedSqlFailures held;
        EXPECT_FALSE(stays(u"Form53"_s)) << "opened with figures it did not read";
        expectHeldBox(dialogs->texts());
        holder.rollback();
    }
    dialogs->entries.clear();
    const QPointer<cash::Form53> s = open<cash::Form53>(u"Form53"_s);
    ASSERT_TRUE(s);
    const QStringList before {s->Text2->text(), s->Text3->text(), s->Text6->text()};
    EXPECT_EQ(before, (QStringList {u"250.00"_s, u"69.40"_s, u"250.00"_s}))
        << "every box: the transfer cancels";

    // "YENİLE" refused: the report on view stays.
    s->DTPicker1->setDate(QDate(2025, 6, 1));
    {
        Database holder = holding();
        const ExpectedSqlFailures held;
        dialogs->shown
            = [&](const ScriptedDialogs::Entry &) { shootScreen(s, u"gunluk-kasa-bekleme.png"_s); };
        s->Comm->click();
        dialogs->shown = {};
        EXPECT_EQ((QStringList {s->Text2->text(), s->Text3->text(), s->Text6->text()}), before);
        expectHeldBox(dialogs->texts());
        holder.rollback();
    }
    endOfStep();
    s->Comm->click();
    shootScreen(s, u"gunluk-kasa-sonra.png"_s);
    EXPECT_EQ((QStringList {s->Text2->text(), s->Text3->text(), s->Text6->text()}),
              (QStringList {u"0.00"_s, u"319.40"_s, u"250.00"_s}));
}

} // namespace
} // namespace zepo::test

namespace zepo::test {
namespace {

// Rows to give the head office while another session writes the cash books: the opening waits its
// bound as a read does and says so once, with no question about waiting on, and writes nothing.
TEST_F(HeldCashScreensTest, BoxlessRowsBesideAnotherWriterAreToldOnceAsARead)
{
    ASSERT_TRUE(
        db.shared().exec(u"UPDATE kasa SET b1 = ? WHERE islem = ?"_s, {u"-"_s, cash::operation::opening}).ok);
    Database writer = other();
    ASSERT_TRUE(writer.begin());
    ASSERT_TRUE(
        writer.exec(u"UPDATE kasa SET aciklama = aciklama WHERE islem = ?"_s, {cash::operation::opening}).ok);
    {
        const ExpectedSqlFailures held;
        EXPECT_FALSE(stays(u"Form13"_s)) << "opened without its rows under their box";
    }
    writer.rollback();
    ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_EQ(dialogs->entries.first().kind, u"say"_s);
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM kasa WHERE b1 = ?"_s, {u"-"_s}).toInt(), 1);
    endOfStep();
    dialogs->entries.clear();
    const QPointer<cash::Form13> s = open<cash::Form13>(u"Form13"_s);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Text3->text(), u"180.60"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

} // namespace
} // namespace zepo::test

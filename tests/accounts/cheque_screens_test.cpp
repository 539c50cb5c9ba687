// The black list, the surcharge and the account cheque screens as their users drive them.
#include "accounts/Form12.h"
#include "accounts/Form52.h"
#include "accounts/Form59.h"
#include "accounts/requests.h"
#include "accounts/screens.h"
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "entry_fixture.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class ChequeScreensTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installResources();
        Session &s = session();
        s.sharedConnection = db.shared();
        s.firmConnection = db.firm();
        s.grantAllRights();
        s.amountDecimals = 2;
        s.screenScale = 1;
        s.firmBranch = u"-"_s;
        s.currentUserCode = u"ali"_s;
        clock->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        accounts::registerScreens();
        registerStandInList(u"Form1"_s);
        clock->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
    }
    void card(const char *code, const char *title, const char *list, const char *debit) const
    {
        db.insert(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, QString::fromUtf8(code)},
                   {u"firmaismi"_s, QString::fromUtf8(title)},
                   {u"adsoyad"_s, u"YETKİLİ"_s},
                   {u"kara"_s, QString::fromUtf8(list)},
                   {u"b1"_s, u"MERKEZ"_s},
                   {u"sube"_s, u"TL"_s}});
        db.insert(db.shared(), u"evraklar"_s,
                  {{u"musterikodu"_s, QString::fromUtf8(code)},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, 1), QTime(0, 0))},
                   {u"borc"_s, amountOf(debit)},
                   {u"alacak"_s, amountOf("0")}});
    }
    template<class T> T *open(const QString &name)
    {
        auto *screen = qobject_cast<T *>(ScreenRegistry::instance().show(name));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        return screen;
    }

    ProcessStateScope scope;
    ServicesScope clock;
    DialogsScope dialogs;
    EntryDatabases db {false};
    QStringList printed;
};

QStringList column(const Grid *grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid->rows(); ++r)
        out << grid->text(r, col);
    return out;
}

} // namespace

TEST_F(ChequeScreensTest, BlackListFromTheStatementOpensTheChosenAccountsStatement)
{
    card("K2", "ZETA LTD", "E", "-40");
    card("K1", "ALFA AŞ", "E", "120.5");
    card("K3", "BETA AŞ", "H", "999");
    handoffs().callerTag = u"HRK"_s;
    auto *form = open<accounts::Form59>(u"Form59"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), u"KARA LİSTE"_s);
    Grid *grid = form->grid();
    EXPECT_EQ(column(grid, 0), (QStringList {u"K1"_s, u"K2"_s})) << "by firm title";
    EXPECT_EQ(column(grid, 5), (QStringList {u"120.50"_s, u"-40.00"_s}));
    EXPECT_EQ(boxOf<QLineEdit>(form, u"Text1"_s)->text(), u"120.50"_s);
    EXPECT_EQ(boxOf<QLineEdit>(form, u"Text10"_s)->text(), u"2"_s);

    pressKey(grid, Qt::Key_F9);
    EXPECT_EQ(printed.size(), 1);
    EXPECT_EQ(reports::readReportTable(u"muslist"_s).size(), 2);

    form->grab().save(u"/tmp/form59.png"_s);
    grid->setRow(2);
    pressKey(grid, Qt::Key_Return);
    settleEvents();
    StandInList *statement = standInList(u"Form1"_s);
    ASSERT_TRUE(statement);
    ASSERT_EQ(statement->requests.size(), 1);
    const auto *preset = requestOf<AccountStatementPreset>(statement->requests[0]);
    ASSERT_TRUE(preset);
    EXPECT_EQ(preset->accountCode, u"K2"_s);
    EXPECT_EQ(handoffs().pickedAccountCode, u"K2"_s);
}

TEST_F(ChequeScreensTest, BlackListFromTheTreeOnlyHandsTheCodeBack)
{
    card("K1", "ALFA AŞ", "E", "10");
    AnsweringCaller caller;
    caller.show();
    QWidget *form = caller.open(u"Form59"_s);
    ASSERT_TRUE(form);
    activateScreen(form);
    pressKey(qobject_cast<accounts::Form59 *>(form)->grid(), Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(caller.answers, QStringList {u"K1"_s});
    EXPECT_EQ(standInList(u"Form1"_s), nullptr);
}

TEST_F(ChequeScreensTest, SurchargeIsMarkedPreviewedAndSavedByKeys)
{
    card("K1", "ALFA AŞ", "H", "1234.5678");
    card("K2", "BETA AŞ", "H", "200");
    card("K3", "GAMA AŞ", "E", "900");
    db.setCounter("100");
    auto *form = open<accounts::Form52>(u"Form52"_s);
    ASSERT_TRUE(form);
    Grid *grid = boxOf<Grid>(form, u"MSFlexGrid1"_s);
    EXPECT_EQ(column(grid, 1), (QStringList {u"K1"_s, u"K2"_s}));

    pressKey(grid, Qt::Key_F3);
    EXPECT_FALSE(boxOf<QWidget>(form, u"Frame1"_s)->isVisible()) << "nothing marked";
    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(grid->text(1, 0), u"*"_s);
    EXPECT_EQ(grid->cellForeColor(1, 2), QColor(255, 0, 0));

    pressKey(grid, Qt::Key_F3);
    EXPECT_TRUE(boxOf<QWidget>(form, u"Frame1"_s)->isVisible());
    EXPECT_EQ(boxOf<QLabel>(form, u"Label7"_s)->text(), u"Zam Oranı %"_s);
    EXPECT_EQ(boxOf<DateBox>(form, u"MaskEdBox1"_s)->date(), QDate(2025, 6, 15));
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text8"_s);
    typeText(QApplication::focusWidget(), u"5"_s);
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(boxOf<QWidget>(form, u"Frame1"_s)->isVisible());
    EXPECT_EQ(grid->text(1, 5), u"61.73"_s);
    EXPECT_EQ(grid->text(1, 6), u"1,296.30"_s);
    EXPECT_EQ(grid->text(2, 5), QString());
    EXPECT_EQ(boxOf<QLineEdit>(form, u"Text1"_s)->text(), u"61.73"_s);
    settleEvents();
    form->grab().save(u"/tmp/form52.png"_s);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(grid, Qt::Key_PageUp);
    ASSERT_EQ(dialogs->entries.size(), 4);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[3].text, u"KAYDEDİLDİ"_s);
    const QList<QVariantMap> rows
        = db.sharedRows(u"evraklar"_s, u"WHERE stokismi = ?"_s, {u"% 5 ZAM Farkı"_s});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"belge"_s].toString(), u"Ç-NK-101-0-0-K1-0-0-0"_s);
    EXPECT_EQ(column(grid, 0), (QStringList {QString(), QString()})) << "a save leaves no mark";
}

TEST_F(ChequeScreensTest, ChequeSeriesIsEnteredGeneratedAndBookedForTheTypedAccount)
{
    card("K1", "ALFA AŞ", "H", "1000");
    db.setCounter("100");
    auto *form = open<accounts::Form12>(u"Form12"_s);
    ASSERT_TRUE(form);
    EXPECT_EQ(focusedName(), u"Text5"_s);
    typeText(boxOf<QLineEdit>(form, u"Text5"_s), u"K1"_s);
    pressKey(boxOf<QLineEdit>(form, u"Text5"_s), Qt::Key_Return);
    EXPECT_EQ(boxOf<QLineEdit>(form, u"Text4"_s)->text(), u"ALFA AŞ"_s);
    EXPECT_EQ(boxOf<QLineEdit>(form, u"Text8"_s)->text(), u"1,000.00"_s);

    boxOf<QPushButton>(form, u"b2"_s)->click();
    auto *kind = boxOf<QComboBox>(form, u"Combo2"_s);
    EXPECT_EQ(focusedName(), u"Combo2"_s);
    EXPECT_EQ(boxOf<QComboBox>(form, u"Combo3"_s)->currentText(), u"Çek"_s);
    kind->setCurrentIndex(0);
    pressKey(kind, Qt::Key_Return);
    Grid *lines = boxOf<Grid>(form, u"MSFlexGrid1"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    EXPECT_EQ(lines->value(1, 1).toDate(), QDate(2025, 6, 15));
    lines->setCell(1, 1, GridCell::date(QDate(2025, 1, 31)));
    lines->setText(1, 2, u"000123"_s);
    lines->setText(1, 3, u"ZİRAAT"_s);
    lines->setText(1, 6, u"AHMET"_s);
    lines->setCell(1, 7, GridCell::money(m("1000"), 2));
    boxOf<MoneyBox>(form, u"Text3"_s)->setValue(m("4"));
    boxOf<QPushButton>(form, u"STEKLECMD"_s)->click();
    ASSERT_EQ(lines->rows(), 5);
    EXPECT_EQ(lines->text(4, 1), u"30/04/2025"_s);
    EXPECT_EQ(lines->text(4, 2), u"126"_s);
    EXPECT_EQ(boxOf<QLabel>(form, u"Label10"_s)->text(), u"Toplam : 4,000.00"_s);
    settleEvents();
    form->grab().save(u"/tmp/form12.png"_s);

    boxOf<QPushButton>(form, u"cmkk"_s)->click();
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u' ').toStdString();
    EXPECT_FALSE(boxOf<QWidget>(form, u"Frame1"_s)->isVisible());
    EXPECT_EQ(db.sharedRows(u"cekler"_s).size(), 4);
    Grid *list = boxOf<Grid>(form, u"MSHFlexGrid1"_s);
    EXPECT_EQ(column(list, 3), (QStringList {u"000123"_s, u"124"_s, u"125"_s, u"126"_s}));
    EXPECT_EQ(list->row(), 4);
    EXPECT_EQ(boxOf<QLineEdit>(form, u"Text8"_s)->text(), u"-3,000.00"_s);
}

// An account looked up beside cheques another session holds: one box, and none of the figures of
// the account shown before stand beside the code typed; the code stays for the next Enter, which
// shows the account once the holder lets go.
TEST_F(ChequeScreensTest, AnAccountLookedUpBesideHeldChequesShowsNoFigureItDidNotRead)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    card("K1", "ALFA AŞ", "H", "1000");
    card("K2", "BETA LTD", "H", "250");
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
    session().sharedConnection = Database::open(testServer(), db.shared().name());
    auto *form = open<accounts::Form12>(u"Form12"_s);
    ASSERT_TRUE(form);
    auto *code = boxOf<QLineEdit>(form, u"Text5"_s);
    const auto figures = [&] {
        QStringList out;
        for (const char *box : {"Text4", "Text6", "Text7", "Text8"})
            out << boxOf<QLineEdit>(form, QString::fromLatin1(box))->text();
        return out;
    };
    typeText(code, u"K1"_s);
    pressKey(code, Qt::Key_Return);
    ASSERT_EQ(figures().last(), u"1,000.00"_s);
    {
        Database holder = holdingTable(db.shared().name(), u"cekler"_s);
        const ExpectedSqlFailures held;
        code->setFocus();
        code->clear();
        typeText(code, u"K2"_s);
        pressKey(code, Qt::Key_Return);
        settleEvents();
        form->grab().save(u"/tmp/form12-held.png"_s);
        holder.rollback();
    }
    ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->texts().first().contains(u"cekler tablosu başka bir oturumun kilidinde"_s));
    EXPECT_EQ(code->text(), u"K2"_s);
    EXPECT_EQ(figures(), QStringList(4)) << figures().join(u',').toStdString();
    endOfUserStep();
    dialogs->entries.clear();
    code->setFocus();
    pressKey(code, Qt::Key_Return);
    EXPECT_EQ(figures(), (QStringList {u"BETA LTD"_s, u"250.00"_s, u"0.00"_s, u"250.00"_s}));
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

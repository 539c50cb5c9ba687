// The invoice screen saving by keys: a sale saved on account and shown again, the line without a
// quantity refused, and a dollar invoice on a day without rates sent to the rate table.
#include "core/db/params.h"
#include "core/ini.h"
#include "core/paths.h"
#include "form7_fixture.h"
#include "invoices/invoice_cancel.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_save.h"
#include "invoices/screens.h"
#include "shell/requests.h"
#include "ui/date_box.h"
#include "ui/money_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::invoices::line_col;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form7SaveTest : public Form7Fixture
{
protected:
    void SetUp() override
    {
        Form7Fixture::SetUp();
        prepareSaving();
        ASSERT_TRUE(firm.db()
                        .insertRow(u"stok"_s,
                                   {{u"stokkodu"_s, u"S1"_s},
                                    {u"stokismi"_s, u"ÜRÜN S1"_s},
                                    {u"barkod3"_s, u"TL"_s},
                                    {u"kdv orani"_s, moneyParam(Money::fromInt(20))},
                                    {u"kalan mik"_s, moneyParam(Money::fromInt(10))},
                                    {u"satis fiyati1"_s, moneyParam(Money::fromInt(10))}})
                        .ok);
    }
    // A new sale to C001 with one line of S1.
    void newSale()
    {
        open(u"S"_s, 860);
        key(box(u"Text1"_s), Qt::Key_F5);
        ASSERT_TRUE(form()->card().isNew());
        box(u"Text1"_s)->setText(u"C001"_s);
        key(box(u"Text1"_s), Qt::Key_Return);
        ASSERT_EQ(box(u"Text2"_s)->text(), u"YILDIZ GIDA LTD."_s);
        lineOfS1();
    }
    void lineOfS1()
    {
        toCell(1, Code);
        QLineEdit *editor = box(u"Text54"_s);
        editor->setText(u"S1"_s);
        key(editor, Qt::Key_Return);
        ASSERT_EQ(form()->lines().text(1, Description), u"ÜRÜN S1"_s);
    }
    // The save check opens the payment panel; Enter in its due date saves.
    void saveOnAccount()
    {
        toCell(1, Quantity);
        key(grid(), Qt::Key_PageUp);
        key(box<DateBox>(u"MaskEdBox2"_s), Qt::Key_Return);
    }
    QStringList said()
    {
        QStringList texts;
        for (const auto &e : dialogs->entries)
            texts << e.text;
        return texts;
    }
};

} // namespace

TEST_F(Form7SaveTest, PageUpSavesTheSaleOnAccountAndShowsItStored)
{
    newSale();
    dialogs->entries.clear();
    toCell(1, Quantity);
    key(grid(), Qt::Key_PageUp);
    ASSERT_TRUE(box<QWidget>(u"Frame3"_s)->isVisible());
    EXPECT_EQ(box(u"Text35"_s)->text(), u"VERESİYE"_s);
    EXPECT_EQ(box<DateBox>(u"MaskEdBox2"_s)->date(), QDate(2025, 7, 15));
    form()->grab().save(u"/tmp/form7_payment.png"_s);
    key(box<DateBox>(u"MaskEdBox2"_s), Qt::Key_Return);
    EXPECT_EQ(said(), QStringList {savedMessage()});
    EXPECT_FALSE(box<QWidget>(u"Frame3"_s)->isVisible());
    EXPECT_FALSE(form()->card().inMode());
    const Money saved = form()->shownKey();
    ASSERT_FALSE(saved.isZero());
    EXPECT_FALSE(box<QComboBox>(u"Combo4"_s)->isEnabled()) << "the VAT mode stays as saved";
    EXPECT_EQ(form()->lines().text(1, Code), u"S1"_s);

    const Rows ledger = shared.db().rows(u"SELECT belge, borc, transfer FROM evraklar WHERE fatura_kno = ?"_s,
                                         {moneyParam(saved)});
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger.value(0).value(0).toString(), u"S-ST-"_s + saved.toPlainString());
    EXPECT_EQ(ToMoney(ledger.value(0).value(1)), Money::fromInt(12));
    EXPECT_EQ(ToMoney(ledger.value(0).value(2)), Money::fromInt(-1)); // on account
    const Rows header
        = firm.db().rows(u"SELECT vadetarihi, gtop FROM datalar WHERE evr = ?"_s, {moneyParam(saved)});
    ASSERT_EQ(header.size(), 1);
    // The account's 30 days from the invoice date.
    EXPECT_EQ(header.value(0).value(0).toDate(), QDate(2025, 7, 15));
    form()->grab().save(u"/tmp/form7_saved.png"_s);
}

// The toolbar keeps every button in its place as the new invoice's mode ends with the save.
TEST_F(Form7SaveTest, TheToolbarKeepsItsPlacesAfterASave)
{
    newSale();
    const auto places = [this] {
        QList<QPoint> at;
        for (const char *name : {"b6", "yzfs", "excel_buton", "Efatura"})
            at << box<QWidget>(QString::fromLatin1(name))->mapTo(form(), QPoint(0, 0));
        return at;
    };
    const QList<QPoint> before = places();
    saveOnAccount();
    ASSERT_EQ(said(), QStringList {savedMessage()});
    QApplication::processEvents();
    shootScreen(form(), u"fatura-kaydedildi-arac-cubugu.png"_s);
    EXPECT_EQ(places(), before);
}

TEST_F(Form7SaveTest, ANumberTypedWithABlankOrAPlusIsRefusedAsTheStoredOneAndSavedWithoutThem)
{
    ASSERT_TRUE(firm.db()
                    .insertRow(u"datalar"_s,
                               {{u"evr"_s, moneyParam(Money::fromInt(5))},
                                {u"islem"_s, u"SATIŞ"_s},
                                {u"seri"_s, u"A"_s},
                                {u"fatno"_s, u"0005"_s},
                                {u"m_kod"_s, u"C001"_s}})
                    .ok);
    newSale();
    box(u"Text6"_s)->setText(u"A"_s);
    for (const QString &typed : {u" 5"_s, u"5 "_s, u"+5"_s}) {
        dialogs->entries.clear();
        box(u"Text7"_s)->setText(typed);
        key(box(u"Text7"_s), Qt::Key_Return);
        EXPECT_EQ(said(), QStringList {duplicateNumberMessage()}) << typed.toStdString();
        EXPECT_EQ(box(u"Text7"_s)->text(), u"5"_s);
        EXPECT_TRUE(box(u"Text7"_s)->hasFocus());
    }
    // Saved without Enter in the number box: the check before the payment refuses it too.
    dialogs->entries.clear();
    box(u"Text7"_s)->setText(u"+5 "_s);
    toCell(1, Quantity);
    key(grid(), Qt::Key_PageUp);
    EXPECT_EQ(said(), QStringList {duplicateNumberMessage()});
    EXPECT_FALSE(box<QWidget>(u"Frame3"_s)->isVisible());
    EXPECT_TRUE(form()->card().isNew());

    dialogs->entries.clear();
    box(u"Text7"_s)->setText(u" +0006 "_s);
    key(box(u"Text7"_s), Qt::Key_Return);
    EXPECT_EQ(box(u"Text7"_s)->text(), u"0006"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    lineOfS1();
    saveOnAccount();
    EXPECT_EQ(said(), QStringList {savedMessage()});
    const Rows stored
        = firm.db().rows(u"SELECT evr, fatno FROM datalar WHERE seri = ? ORDER BY fatno"_s, {u"A"_s});
    ASSERT_EQ(stored.size(), 2);
    EXPECT_EQ(ToMoney(stored.value(1).value(0)), form()->shownKey());
    EXPECT_EQ(stored.value(1).value(1).toString(), u"0006"_s);
}

TEST_F(Form7SaveTest, ALineWithoutQuantityIsRefusedAndAnEmptyLineOffered)
{
    newSale();
    form()->lines().setText(1, Quantity, u"0"_s);
    form()->showLines();
    const int stored = firm.db().scalar(u"SELECT COUNT(*) FROM datalar"_s).toInt();
    dialogs->entries.clear();
    toCell(1, Quantity);
    key(grid(), Qt::Key_F2);
    EXPECT_EQ(said(), QStringList {noLinesMessage()});
    EXPECT_TRUE(form()->card().isNew());
    EXPECT_EQ(form()->lines().count(), 1);
    EXPECT_EQ(form()->lines().text(1, Code), QString());
    EXPECT_EQ(firm.db().scalar(u"SELECT COUNT(*) FROM datalar"_s).toInt(), stored);
}

TEST_F(Form7SaveTest, ADollarInvoiceOnADayWithoutRatesOpensTheRateTableAndSavesNothing)
{
    registerStandInList(u"Form304"_s);
    newSale();
    box<QComboBox>(u"TEXT28"_s)->setCurrentText(u"$"_s);
    box<MoneyBox>(u"Text27"_s)->setValue(Money::fromInt(30));
    dialogs->entries.clear();
    saveOnAccount();
    EXPECT_EQ(said(), QStringList());
    EXPECT_TRUE(form()->card().isNew());
    StandInList *rates = standInList(u"Form304"_s);
    ASSERT_TRUE(rates);
    ASSERT_EQ(rates->requests.size(), 1);
    const auto *day = requestOf<RatesDayPreset>(rates->requests.at(0));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->day, box<DateBox>(u"MaskEdBox1"_s)->date());
    EXPECT_EQ(firm.db().scalar(u"SELECT COUNT(*) FROM detay"_s).toInt(), 0);
}

TEST_F(Form7SaveTest, F8CancelsTheShownInvoiceAfterThreeYesAndACorrectionReplacesIt)
{
    newSale();
    saveOnAccount();
    const Money first = form()->shownKey();
    ASSERT_FALSE(first.isZero());

    // A correction to 2 units is saved under a new key in place of the stored invoice.
    key(grid(), Qt::Key_F6);
    ASSERT_TRUE(form()->card().isCorrecting());
    toCell(1, Quantity);
    key(grid(), Qt::Key_2);
    key(grid(), Qt::Key_Return);
    dialogs->entries.clear();
    saveOnAccount();
    EXPECT_EQ(said(), QStringList {savedMessage()});
    const Money second = form()->shownKey();
    EXPECT_NE(second, first);
    const Rows stored = firm.db().rows(u"SELECT evr FROM datalar"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(ToMoney(stored.value(0).value(0)), second);
    const Rows ledger = shared.db().rows(u"SELECT borc FROM evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ToMoney(ledger.value(0).value(0)), Money::fromInt(24));

    // No at the last question keeps it; three Yes take it and everything it posted away.
    dialogs->entries.clear();
    NoticeWatch notice(u"Frame1"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    key(grid(), Qt::Key_F8);
    EXPECT_EQ(said(), QStringList(3, cancelQuestion()));
    EXPECT_EQ(form()->shownKey(), second);
    EXPECT_TRUE(notice.shown.isEmpty()) << "nothing to wait for after a No";
    form()->grab().save(u"/tmp/form7_corrected.png"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    key(grid(), Qt::Key_F8);
    EXPECT_TRUE(form()->shownKey().isZero());
    EXPECT_EQ(notice.shown, (QStringList {u"LÜTFEN BEKLEYİNİZ"_s, u"SİLİNİYOR"_s}));
    EXPECT_FALSE(form()->findChild<QWidget *>(u"Frame1"_s)) << "gone once the cancel has ended";
    EXPECT_EQ(firm.db().scalar(u"SELECT COUNT(*) FROM datalar"_s).toInt(), 0);
    EXPECT_EQ(shared.db().scalar(u"SELECT COUNT(*) FROM evraklar"_s).toInt(), 0);
    EXPECT_EQ(ToMoney(firm.db().scalar(u"SELECT \"kalan mik\" FROM stok"_s).value), Money::fromInt(10));
}

TEST_F(Form7SaveTest, ThePanelsCashButtonSavesTheGrandTotalPaidAtTheInvoiceDate)
{
    newSale();
    toCell(1, Quantity);
    key(grid(), Qt::Key_PageUp);
    // A discount of 2 on the 10 of the only line: 20 % off, 9.60 with VAT.
    box<MoneyBox>(u"Text43"_s)->setValue(Money::fromInt(2));
    EXPECT_EQ(box(u"Text42"_s)->text(), u"2.00"_s);
    key(box<MoneyBox>(u"Text43"_s), Qt::Key_Return);
    EXPECT_EQ(form()->lines().text(1, Discount), u"20"_s);
    ASSERT_TRUE(box<QWidget>(u"Frame2"_s)->isVisible());
    QPushButton *cash = box<QPushButton>(u"Command8"_s);
    cash->setFocus();
    key(cash, Qt::Key_Return);
    EXPECT_EQ(box(u"Text35"_s)->text(), u"NAKİT"_s);
    EXPECT_EQ(box<MoneyBox>(u"Text36"_s)->value(), ToMoney(u"9.6"_s));
    EXPECT_EQ(box(u"Text34"_s)->text(), u"9.60"_s);
    const auto shownColour = [&] { return box(u"Text34"_s)->palette().color(QPalette::Text); };
    EXPECT_EQ(shownColour(), QColor(255, 0, 0)) << "red while the paid amount is typed";
    form()->grab().save(u"/tmp/form7_panel.png"_s);
    dialogs->entries.clear();
    key(box<MoneyBox>(u"Text36"_s), Qt::Key_Return);
    EXPECT_EQ(said(), QStringList {savedMessage()});
    const Rows cashRows = shared.db().rows(u"SELECT giren FROM kasa"_s);
    ASSERT_EQ(cashRows.size(), 1);
    EXPECT_EQ(ToMoney(cashRows.value(0).value(0)), ToMoney(u"9.6"_s));
    EXPECT_EQ(firm.db().scalar(u"SELECT vadetarihi FROM datalar"_s).value.toDate(), QDate(2025, 6, 15));
}

TEST_F(Form7SaveTest, PostingTicksClearedForOneInvoiceAreTickedAgainForTheNext)
{
    ASSERT_TRUE(firm.db()
                    .insertRow(u"sipana"_s,
                               {{u"evrak_tipi"_s, u"Sipariş"_s},
                                {u"kod"_s, u"C001"_s},
                                {u"belge"_s, u"A"_s},
                                {u"evr"_s, moneyParam(Money::fromInt(7))}})
                    .ok);
    ASSERT_TRUE(firm.db()
                    .insertRow(u"sipdetay"_s,
                               {{u"skod"_s, u"S1"_s},
                                {u"miktar"_s, moneyParam(Money::fromInt(5))},
                                {u"fiyat"_s, moneyParam(Money::fromInt(10))},
                                {u"evr"_s, moneyParam(Money::fromInt(7))}})
                    .ok);
    using Ticks = QList<std::pair<bool, bool>>; // ticked, enabled
    const auto ticks = [&] {
        Ticks shown;
        for (const QString &name : {u"Check1"_s, u"Check2"_s, u"Check3"_s})
            shown << std::pair {box<QCheckBox>(name)->isChecked(), box<QCheckBox>(name)->isEnabled()};
        return shown;
    };
    const auto ledgerRows = [&] {
        return shared.db()
            .scalar(u"SELECT COUNT(*) FROM evraklar WHERE fatura_kno = ?"_s, {moneyParam(form()->shownKey())})
            .toInt();
    };
    const auto stockLeft
        = [&] { return ToMoney(firm.db().scalar(u"SELECT \"kalan mik\" FROM stok"_s).value); };
    const auto orderLeft = [&] { return ToMoney(firm.db().scalar(u"SELECT miktar FROM sipdetay"_s).value); };

    // Without the delete right the ticks can only be looked at; with it they can be changed.
    for (const int rightDelete : {0, 1}) {
        SCOPED_TRACE(rightDelete);
        s.rightDelete = rightDelete;
        const Money stock = stockLeft(), order = orderLeft();
        ASSERT_TRUE(firm.db().exec(u"UPDATE parametre SET b3 = 0"_s).ok);
        newSale();
        toCell(1, Quantity);
        key(grid(), Qt::Key_PageUp);
        EXPECT_EQ(ticks(), Ticks(3, {false, false}));
        key(box<DateBox>(u"MaskEdBox2"_s), Qt::Key_Return);
        ASSERT_FALSE(form()->card().inMode()) << dialogs->texts().join(u'|').toStdString();
        EXPECT_EQ(ledgerRows(), 0);
        EXPECT_EQ(stockLeft(), stock);
        EXPECT_EQ(orderLeft(), order);

        // The firm posts again: so does the next invoice on the same screen.
        ASSERT_TRUE(firm.db().exec(u"UPDATE parametre SET b3 = 1"_s).ok);
        newSale();
        toCell(1, Quantity);
        key(grid(), Qt::Key_PageUp);
        EXPECT_EQ(ticks(), Ticks(3, {true, rightDelete == 1}));
        form()->grab().save(u"/tmp/form7_ticks_again_%1.png"_s.arg(rightDelete));
        key(box<DateBox>(u"MaskEdBox2"_s), Qt::Key_Return);
        ASSERT_FALSE(form()->card().inMode()) << dialogs->texts().join(u'|').toStdString();
        EXPECT_EQ(ledgerRows(), 1);
        EXPECT_EQ(stockLeft(), stock - Money::fromInt(1));
        EXPECT_EQ(orderLeft(), order - Money::fromInt(1));
    }
}

namespace {

// The invoice screen on a connection of its own with a short bound, beside a table another session
// takes whole.
class Form7HeldTest : public Form7SaveTest
{
protected:
    void SetUp() override
    {
        if (!testingPostgres())
            GTEST_SKIP() << "SQLite's readers go on beside a writer";
        Form7SaveTest::SetUp();
        WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
        s.firmConnection = Database::open(testServer(), firm.db().name());
    }
    Database holding(const QString &table) const { return holdingTable(firm.db().name(), table); }
    static void endOfStep()
    {
        endOfUserStep();
        settleEvents();
    }
    void expectHeldBox(const QString &table)
    {
        const QStringList texts = said();
        ASSERT_EQ(texts.size(), 1) << texts.join(u" | "_s).toStdString();
        EXPECT_TRUE(texts.first().contains(table + u" tablosu başka bir oturumun kilidinde"_s))
            << texts.first().toStdString();
    }
    // What the screen shows of the invoice: number, title, lines and totals.
    QStringList shown()
    {
        QStringList out {box(u"Text6"_s)->text(), box(u"Text7"_s)->text(), box(u"Text2"_s)->text(),
                         box<QLabel>(u"Label10"_s)->text(), form()->shownKey().toPlainString()};
        for (int row = 1; row <= form()->lines().count(); ++row)
            out << form()->lines().text(row, Code) + u' ' + form()->lines().text(row, Quantity);
        for (int c = 0; c < grid()->cols(); ++c)
            out << grid()->text(1, c);
        return out;
    }
};

} // namespace

TEST_F(Form7HeldTest, ASaveBesideHeldCardsSaysItOnceKeepsTheLinesAndSavesOnceTheLockEnds)
{
    newSale();
    toCell(1, Quantity);
    const QStringList before = shown();
    dialogs->entries.clear();
    {
        Database holder = holding(u"stok"_s);
        const ExpectedSqlFailures held;
        dialogs->shown
            = [&](const ScriptedDialogs::Entry &) { shootScreen(form(), u"fatura-kayit-bekleme.png"_s); };
        key(grid(), Qt::Key_PageUp);
        dialogs->shown = {};
        shootScreen(form(), u"fatura-kayit-reddedildi.png"_s);
        expectHeldBox(u"stok"_s);
        EXPECT_EQ(shown(), before);
        EXPECT_TRUE(form()->card().isNew());
        EXPECT_FALSE(box<QWidget>(u"Frame3"_s)->isVisible());
        holder.rollback();
    }
    EXPECT_EQ(firm.db().scalar(u"SELECT COUNT(*) FROM datalar"_s).toInt(), 0);
    endOfStep();
    dialogs->entries.clear();
    saveOnAccount();
    EXPECT_EQ(said(), QStringList {savedMessage()});
    EXPECT_EQ(firm.db().scalar(u"SELECT COUNT(*) FROM datalar"_s).toInt(), 1);
}

TEST_F(Form7HeldTest, BrowsingBesideHeldLinesStaysOnTheInvoiceShown)
{
    for (const char *number : {"1", "2"}) {
        newSale();
        box(u"Text6"_s)->setText(u"A"_s);
        box(u"Text7"_s)->setText(QString::fromLatin1(number));
        key(box(u"Text7"_s), Qt::Key_Return);
        lineOfS1();
        saveOnAccount();
        ASSERT_EQ(said().last(), savedMessage());
        if (QString::fromLatin1(number) == u"2"_s)
            break;
        form()->close();
        settleEvents();
    }
    ASSERT_EQ(box(u"Text7"_s)->text(), u"2"_s);
    const QStringList second = shown();
    auto *previous = box<QToolButton>(u"on_ft"_s);
    dialogs->entries.clear();
    {
        Database holder = holding(u"detay"_s);
        const ExpectedSqlFailures held;
        dialogs->shown
            = [&](const ScriptedDialogs::Entry &) { shootScreen(form(), u"fatura-onceki-bekleme.png"_s); };
        previous->click();
        settleEvents();
        dialogs->shown = {};
        shootScreen(form(), u"fatura-onceki-reddedildi.png"_s);
        expectHeldBox(u"detay"_s);
        EXPECT_EQ(shown(), second);
        holder.rollback();
    }
    endOfStep();
    dialogs->entries.clear();
    previous->click();
    settleEvents();
    shootScreen(form(), u"fatura-onceki-sonra.png"_s);
    EXPECT_EQ(box(u"Text7"_s)->text(), u"1"_s);
    EXPECT_NE(shown(), second);
    EXPECT_EQ(form()->lines().text(1, Code), u"S1"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

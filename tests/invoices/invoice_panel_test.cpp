// The discount and invoicing panel driven by keys: when the statement may open it, the amount of
// the period, the invoice data by Enter and the invoice it issues, the marked slips' mode, and
// the refusals that say or do nothing.
#include "../support/screen_driver.h"
#include "accounts/statement/account_discount.h"
#include "accounts/statement/statement_hooks.h"
#include "batch_books.h"
#include "invoices/batch_panel.h"
#include "invoices/invoice_panel.h"
#include "invoices/screens.h"
#include "ui/date_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace zepo::test {
namespace {

class InvoicePanelTest : public ::testing::Test, public Books
{
protected:
    InvoicePanelTest()
        : Books(false)
    {
        EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(u"iskontolar"_s)));
        services->now = [] { return QDateTime(QDate(2025, 3, 15), QTime(10, 0)); };
        session.rightAccountDiscount = 1;
        ScreenRegistry::instance().setSession(&session);
        registerScreens();
    }
    ~InvoicePanelTest() override { statementHooks().clear(); }

    QWidget *open(const BatchPanelRequest &r)
    {
        QWidget *panel = ScreenRegistry::instance().show(u"Frame16"_s, r);
        panel->resize(620, 560);
        activateScreen(panel);
        QApplication::processEvents();
        return panel;
    }
    QWidget *panel() const { return ScreenRegistry::instance().find(u"Frame16"_s); }
    template<class T = QLineEdit> T *box(const QString &name) const { return boxOf<T>(panel(), name); }
    void enter(const QString &name)
    {
        pressKey(box<QWidget>(name), Qt::Key_Return);
        QApplication::processEvents();
    }
    static BatchPanelRequest account()
    {
        BatchPanelRequest r {u"C1"_s, u"ACME TİCARET"_s, u"0312"_s, u"100.00"_s};
        r.accountName = u"Ali Veli"_s;
        r.currency = u"TL"_s;
        return r;
    }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
};

TEST(BatchPanelOpening, NeedsTheRightAnAccountAMovementAndAnOpenFirm)
{
    Session s;
    s.rightAccountDiscount = 1;
    EXPECT_TRUE(batchPanelOpens(s, u"C1"_s, 3));
    EXPECT_FALSE(batchPanelOpens(s, u"C1"_s, 2)); // heading and the empty last row only
    EXPECT_FALSE(batchPanelOpens(s, QString(), 3));
    Session locked = s;
    locked.firmLocked = 1;
    EXPECT_FALSE(batchPanelOpens(locked, u"C1"_s, 3));
    Session noRight = s;
    noRight.rightAccountDiscount = 0;
    EXPECT_FALSE(batchPanelOpens(noRight, u"C1"_s, 3));
}

TEST_F(InvoicePanelTest, ThePeriodsSlipsInvoicedByEnterThroughTheInvoiceData)
{
    const qint64 id = slip({});
    insertRow(db.shared(), u"iskontolar"_s,
              {{u"ckod"_s, u"C1"_s}, {u"stok"_s, u"ELMA"_s}, {u"skod"_s, u"S1"_s}, {u"isk"_s, amountOf(10)}});
    db.setCounters(db.shared(), {{u"ftsonseri"_s, u"B"_s}, {u"ftsonsayi"_s, amountOf(41)}});
    open(account());
    EXPECT_EQ(box(u"Text16"_s)->text(), u"100.00"_s);
    EXPECT_EQ(box(u"Text1"_s)->text(), u"10.00"_s); // 10 % of the item's sales
    EXPECT_FALSE(box<QFrame>(u"Frame10"_s)->isVisible());
    EXPECT_EQ(box<DateBox>(u"DTPicker1"_s)->date(), QDate(2025, 1, 1));
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    EXPECT_EQ(box(u"Text27"_s)->text(), u"B"_s);
    EXPECT_EQ(box(u"Text24"_s)->text(), u"42"_s);

    box<QPushButton>(u"FTR_GO"_s)->click();
    QApplication::processEvents();
    ASSERT_TRUE(box<QFrame>(u"Frame10"_s)->isVisible());
    EXPECT_EQ(focusedName(), u"maskedbox3"_s);
    EXPECT_EQ(box<DateBox>(u"DTPicker5"_s)->date(), QDate(2025, 3, 15));
    box<QCheckBox>(u"Check3"_s)->setChecked(true);
    panel()->grab().save(u"/tmp/batch_invoice_panel.png"_s);

    enter(u"maskedbox3"_s);
    EXPECT_EQ(focusedName(), u"Text27"_s);
    enter(u"Text27"_s);
    EXPECT_EQ(focusedName(), u"Text24"_s);
    enter(u"Text24"_s);
    EXPECT_EQ(focusedName(), u"DTPicker5"_s);
    dialogs->answers = {Answer::Yes};
    enter(u"DTPicker5"_s);
    settleEvents();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, batchConfirmQuestion());
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(slipAt(id, "borc"), Money::fromInt(120));
    EXPECT_EQ(db.firm().scalar(u"SELECT seri || '/' || fatno FROM datalar"_s).toString(), u"B/42"_s);
    EXPECT_EQ(db.firm().scalar(u"SELECT belge FROM datalar"_s).toString(), u"S-10.00-0-0-120-0-0"_s);
    EXPECT_EQ(panel(), nullptr); // closed after the run
}

TEST_F(InvoicePanelTest, RefusalsSayOrDoNothing)
{
    open(account());
    // No slip in the period: the invoice data stay hidden.
    box<QPushButton>(u"FTR_GO"_s)->click();
    EXPECT_FALSE(box<QFrame>(u"Frame10"_s)->isVisible());
    EXPECT_TRUE(dialogs->said(batchNothingMessage()));

    slip({});
    box<DateBox>(u"DTPicker2"_s)->setDate(QDate(2025, 3, 14));
    EXPECT_EQ(box(u"Text16"_s)->text(), u"100.00"_s);
    box<QPushButton>(u"FTR_GO"_s)->click();
    dialogs->entries.clear();
    // A due date before the invoice date: Enter does nothing at all.
    box<DateBox>(u"DTPicker5"_s)->setDate(QDate(2025, 3, 14));
    enter(u"DTPicker5"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    // A number with a letter goes back to its box; No to the question writes nothing.
    box<DateBox>(u"DTPicker5"_s)->setDate(QDate(2025, 3, 20));
    box(u"Text24"_s)->setText(u"A12"_s);
    enter(u"DTPicker5"_s);
    EXPECT_EQ(focusedName(), u"Text24"_s);
    box(u"Text24"_s)->setText(u"5"_s);
    dialogs->answers = {Answer::No};
    enter(u"Text10"_s);
    EXPECT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(db.firm().scalar(u"SELECT COUNT(*) FROM datalar"_s).toInt(), 0);
    EXPECT_NE(panel(), nullptr);
}

TEST_F(InvoicePanelTest, TheRateOrTheAmountGivesTheDiscountThatB17Posts)
{
    slip({});
    open(account());
    ASSERT_EQ(box(u"Text16"_s)->text(), u"100.00"_s);
    auto typeInto = [&](const QString &name, const QString &text) {
        QLineEdit *b = box(name);
        b->setFocus();
        b->selectAll();
        typeText(b, text);
    };
    auto shown = [&] {
        return QStringList {box(u"Text17"_s)->text(), box(u"Text1"_s)->text(), box(u"Text19"_s)->text(),
                            box(u"Text18"_s)->text()};
    };
    typeInto(u"Text17"_s, u"12,5"_s); // the keypad's comma, kept as typed
    EXPECT_EQ(shown(), (QStringList {u"12,5"_s, u"12.50"_s, u"12.50"_s, u"87.50"_s}));
    typeInto(u"Text1"_s, u"25"_s);
    EXPECT_EQ(shown(), (QStringList {u"25.0000"_s, u"25"_s, u"25.00"_s, u"75.00"_s}));
    typeInto(u"Text1"_s, u"100"_s);
    EXPECT_EQ(shown(), (QStringList {u"0.0000"_s, u"0"_s, u"0.00"_s, u"100.00"_s}));
    typeInto(u"Text17"_s, u"150"_s);
    EXPECT_EQ(shown(), (QStringList {u"0"_s, u"0.00"_s, u"0.00"_s, u"100.00"_s}));
    box<QPushButton>(u"b17"_s)->click(); // no discount: nothing asked, nothing posted
    EXPECT_TRUE(dialogs->entries.isEmpty());

    typeInto(u"Text17"_s, u"10"_s);
    EXPECT_EQ(shown(), (QStringList {u"10"_s, u"10.00"_s, u"10.00"_s, u"90.00"_s}));
    panel()->grab().save(u"/tmp/discount_panel.png"_s);
    dialogs->answers = {Answer::Yes};
    box<QPushButton>(u"b17"_s)->click();
    settleEvents();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, discountQuestion(u"10"_s));
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(panel(), nullptr);
    const Rows posted
        = db.shared().rows(u"SELECT alacak, tarih, pbirim FROM evraklar WHERE nevi1 = ?"_s, {u"İSK"_s});
    ASSERT_EQ(posted.size(), 1);
    EXPECT_EQ(ToMoney(posted[0][0]), Money::fromInt(10));
    EXPECT_EQ(dateOf(posted[0][1]), QDate(2025, 3, 15));
    EXPECT_EQ(posted[0][2].toString(), u"TL"_s);
    EXPECT_EQ(at(db.shared(), u"SELECT bakiye FROM musteri"_s), Money::fromInt(-10));
}

TEST_F(InvoicePanelTest, MarkedSlipsOpenStraightInTheInvoiceData)
{
    SlipSpec bought;
    bought.prefix = u"G-ST"_s;
    const qint64 id = slip(bought);
    BatchPanelRequest r = account();
    r.marked = true;
    r.markedKind = u"Alış"_s;
    r.markedTotal = Money::fromInt(100);
    const MarkedSlipRow row = markedRow(bought);
    r.markedRows = {{row.description, row.code, row.nevi2}};
    open(r);
    EXPECT_TRUE(box<QRadioButton>(u"Option10"_s)->isChecked());
    EXPECT_FALSE(box<QRadioButton>(u"Option9"_s)->isEnabled());
    EXPECT_FALSE(box<DateBox>(u"DTPicker1"_s)->isEnabled());
    EXPECT_TRUE(box<QFrame>(u"Frame10"_s)->isVisible());
    EXPECT_EQ(focusedName(), u"maskedbox3"_s);
    EXPECT_EQ(box(u"Text16"_s)->text(), u"100.00"_s);
    EXPECT_TRUE(box(u"Text27"_s)->text().isEmpty()); // a purchase proposes no number
    panel()->grab().save(u"/tmp/batch_invoice_panel_marked.png"_s);

    box(u"Text27"_s)->setText(u"AL"_s);
    box(u"Text24"_s)->setText(u"7"_s);
    dialogs->answers = {Answer::Yes};
    enter(u"DTPicker5"_s);
    EXPECT_EQ(slipAt(id, "fatura_kno"), Money::fromInt(120));
    EXPECT_EQ(slipAt(id, "fiyati"), ToMoney(u"41.6667"_s)); // 50 net of 20 %
    EXPECT_EQ(db.firm().scalar(u"SELECT islem FROM datalar"_s).toString(), u"ALIŞ"_s);
}

} // namespace
} // namespace zepo::test

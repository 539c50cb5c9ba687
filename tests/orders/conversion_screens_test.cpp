// The conversions started from the payment panels by keys: a received order posted as a sale paid
// in cash and gone from the screen, and a dispatch note invoiced on account and kept on display.
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/requests.h"
#include "orders/dispatch/Form63.h"
#include "orders/dispatch/dispatch_save.h"
#include "orders/order/Form62.h"
#include "orders/order/order_save.h"
#include "orders/posting/conversions.h"
#include "orders/posting/screens.h"
#include "rows.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/money_box.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace orders;

class ConversionScreensTest : public ::testing::Test
{
protected:
    ConversionScreensTest()
    {
        insertRow(db(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ACME"_s}});
        insertRow(db(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}, {u"stokismi"_s, u"VİDA"_s}});
        Session &s = session();
        s.firmConnection = s.sharedConnection = s.masterConnection = db();
        s.rightInvoices = s.rightEdit = s.rightDelete = 1;
        ScreenRegistry::instance().add<Form62>(u"Form62"_s);
        ScreenRegistry::instance().add<Form63>(u"Form63"_s);
        registerConversionHooks();
    }
    ~ConversionScreensTest() override
    {
        orderHooks().set(convertOrderHook, {});
        dispatchHooks().set(convertDispatchHook, {});
    }

    const Database &db() { return m_db.db(); }
    int count(const char *table)
    {
        return db().scalar(u"SELECT COUNT(*) FROM %1"_s.arg(QLatin1String(table))).toInt();
    }
    void key(QWidget *screen, const QString &name, Qt::Key k)
    {
        pressKey(boxOf<QWidget>(screen, name), k);
        settleEvents();
    }

    ProgramDir home;
    ProcessStateScope state;
    DialogsScope dialogs;
    FreshDatabase m_db {Contents::Firm};
};

TEST_F(ConversionScreensTest, AReceivedOrderPaidInCashIsPostedAndLeavesTheScreenEmpty)
{
    OrderSave save;
    save.order.header = {OrderDirection::Received, u"C1"_s, u"ACME"_s, {}, {}, {}, {}, {}, u"B"_s, u"7"_s};
    save.order.header.date = today();
    OrderLine line;
    line.code = u"S1"_s;
    line.name = u"VİDA"_s;
    line.quantity = Money::fromInt(2);
    line.price = Money::fromInt(59);
    line.vat = Money::fromInt(18);
    save.order.lines = {line};
    const OrderSaveResult saved = SaveOrder(session(), save);
    ASSERT_TRUE(saved.outcome.booked());

    auto *screen
        = static_cast<Form62 *>(ScreenRegistry::instance().show(u"Form62"_s, DocumentPreset {u"A"_s}));
    screen->resize(1200, 800);
    activateScreen(screen);
    screen->LoadOrder(saved.key);
    settleEvents();
    boxOf<QPushButton>(screen, u"Comm1"_s)->click();
    settleEvents();
    ASSERT_EQ(focusedName(), u"Text3"_s);
    boxOf<QLineEdit>(screen, u"Text3"_s)->setText(u"F"_s);
    key(screen, u"Text3"_s, Qt::Key_Return);
    boxOf<QLineEdit>(screen, u"Text8"_s)->setText(u"77"_s);
    key(screen, u"Text8"_s, Qt::Key_Return);
    key(screen, u"maskedbox3"_s, Qt::Key_Return);
    key(screen, u"Command8"_s, Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"Text36"_s);
    EXPECT_EQ(boxOf<MoneyBox>(screen, u"Text36"_s)->value(), Money::fromInt(118));
    screen->grab().save(u"/tmp/ord70-form62-panel.png"_s);

    dialogs->answers = {Answer::Yes};
    key(screen, u"Text36"_s, Qt::Key_Return);
    EXPECT_TRUE(dialogs->said(u"Sipariş Onaylandı!"_s)) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_EQ(dialogs->entries.at(0).text, orderInvoiceQuestion());
    EXPECT_EQ(count("sipana"), 0);
    EXPECT_EQ(count("datalar"), 1);
    EXPECT_EQ(count("kasa"), 1);
    EXPECT_FALSE(boxOf<QGroupBox>(screen, u"Frame3"_s)->isVisible());
    EXPECT_TRUE(boxOf<QLineEdit>(screen, u"Text1"_s)->text().isEmpty());
}

TEST_F(ConversionScreensTest, TheSecondConvertPressPostsTheNoteOnAccountAndKeepsItShown)
{
    DispatchSave save;
    DispatchHeader &h = save.note.header;
    h.kind = DispatchKind::Sales;
    h.accountCode = u"C1"_s;
    h.title = u"ACME"_s;
    h.date = h.invoiceDate = today();
    h.series = u"A"_s;
    h.invoiceNumber = u"8"_s;
    h.dispatchNumber = u"71"_s;
    save.note.lines = {{u"S1"_s,
                        u"VİDA"_s,
                        Money::fromInt(3),
                        Money::fromInt(10),
                        {},
                        Money::fromInt(18),
                        {},
                        {},
                        u"ADET"_s}};
    const DispatchSaveResult saved = SaveDispatchNote(session(), save);
    ASSERT_TRUE(saved.outcome.booked());

    auto *screen = static_cast<Form63 *>(
        ScreenRegistry::instance().show(u"Form63"_s, DocumentPreset {{}, u"SATIŞ İRSALİYESİ"_s}));
    screen->resize(1200, 800);
    activateScreen(screen);
    screen->LoadDispatchNote(saved.key);
    settleEvents();
    boxOf<QPushButton>(screen, u"FTR"_s)->click();
    settleEvents();
    EXPECT_EQ(count("datalar"), 0);
    // The payment kind's buttons come up with the panel.
    ASSERT_EQ(focusedName(), u"Command8"_s);
    key(screen, u"Command9"_s, Qt::Key_Return);
    ASSERT_EQ(focusedName(), u"MaskEdBox3"_s);
    screen->grab().save(u"/tmp/ord70-form63-panel.png"_s);
    key(screen, u"MaskEdBox3"_s, Qt::Key_Return);
    EXPECT_TRUE(dialogs->said(u"İrsaliye Fatura Edilmiştir."_s))
        << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_EQ(count("datalar"), 1);
    EXPECT_EQ(count("kasa"), 0);
    EXPECT_EQ(count("irsana"), 1);
    EXPECT_FALSE(boxOf<QGroupBox>(screen, u"Frame3"_s)->isVisible());
    EXPECT_EQ(screen->noteKey(), saved.key);
}

} // namespace
} // namespace zepo::test

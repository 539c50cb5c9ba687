// The invoice screen driven by keys: a line filled from a stock card, an unknown code defined on
// the stock card and handed back, the price keys, a stored invoice loaded, looked up and stepped
// to, and the start of its correction.
#include "core/db/params.h"
#include "core/handoffs.h"
#include "form7_fixture.h"
#include "invoices/invoice_line_fill.h"
#include "invoices/invoice_pricing.h"
#include "invoices/screens.h"
#include "shell/requests.h"
#include "stock/requests.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QLabel>
#include <QToolButton>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::invoices::line_col;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form7FillTest : public Form7Fixture
{
protected:
    void SetUp() override
    {
        Form7Fixture::SetUp();
        for (const char *t : {"masraflar", "arac", "stok_altkod", "evrakstok"})
            ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"muhasebe"_s)));
        registerInvoiceRoutines();
        item(u"S1"_s, "10");
        item(u"S2"_s, "50");
    }
    void item(const QString &code, const char *price)
    {
        ASSERT_TRUE(firm.db()
                        .insertRow(u"stok"_s,
                                   {{u"stokkodu"_s, code},
                                    {u"stokismi"_s, u"ÜRÜN "_s + code},
                                    {u"barkod3"_s, u"TL"_s},
                                    {u"kdv orani"_s, moneyParam(m("20"))},
                                    {u"kalan mik"_s, moneyParam(m("10"))},
                                    {u"satis fiyati1"_s, moneyParam(m(price))}})
                        .ok);
    }
    // The code typed into the code editor of `row` and Enter.
    void typeCode(int row, const QString &code)
    {
        toCell(row, Code);
        QLineEdit *editor = box(u"Text54"_s);
        ASSERT_TRUE(editor->isVisible());
        editor->setText(code);
        key(editor, Qt::Key_Return);
    }
    void storeInvoice(qint64 key, const QString &number, DocumentMode mode = DocumentMode::Sales,
                      const QString &eInvoiceNo = {}, const QString &series = u"A"_s)
    {
        InvoiceHeader h;
        h.key = key;
        h.mode = mode;
        h.series = series;
        h.number = number;
        h.date = QDate(2025, 6, 10);
        h.accountCode = u"C001"_s;
        h.title = u"YILDIZ GIDA"_s;
        h.currency = Currency::Dollar;
        h.total = m("100");
        h.vat = m("20");
        h.grandTotal = m("110");
        h.withholdingAmount = m("10");
        h.eInvoiceNo = eInvoiceNo;
        ASSERT_EQ(insertHeader(firm.db(), h), QString());
        for (const qint64 id : {10, 9, 11}) {
            InvoiceLine l;
            l.key = key;
            l.lineId = id;
            l.code = u"S"_s + QString::number(id);
            l.quantity = Money::fromInt(id);
            l.price = m("2.5");
            l.vatRate = m("20");
            l.amount = l.quantity * l.price;
            ASSERT_EQ(insertLine(firm.db(), l), QString());
        }
    }
};

} // namespace

TEST_F(Form7FillTest, LinesFilledFromCardsAndTheirPriceKeys)
{
    registerStandInList(u"Form3"_s);
    registerStandInList(u"Form304"_s);
    open(u"S"_s, 860);
    key(box(u"Text1"_s), Qt::Key_F5);
    ASSERT_TRUE(form()->card().isNew());

    typeCode(1, u"S1"_s);
    EXPECT_EQ(form()->lines().text(1, Description), u"ÜRÜN S1"_s);
    EXPECT_EQ(grid()->text(1, Price), u"10.0000"_s);
    EXPECT_EQ(grid()->col(), Quantity) << "the quantity is typed next";
    EXPECT_TRUE(grid()->hasFocus());

    // An unknown code: asked, Yes opens a new stock card whose saved code fills the line.
    form()->lines().addLine(LineKind::Stock);
    form()->showLines();
    dialogs->answers = {Answer::Yes};
    typeCode(2, u"YENİ"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, defineStockQuestion());
    StandInList *card = standInList(u"Form3"_s);
    ASSERT_TRUE(card);
    ASSERT_EQ(card->requests.size(), 1);
    const auto *asked = requestOf<StockCardRequest>(card->requests.at(0));
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->callerTag, u"7"_s);
    item(u"S9"_s, "30");
    EXPECT_TRUE(card->pick(u"S9"_s));
    settleEvents();
    EXPECT_EQ(form()->lines().text(2, Code), u"S9"_s);
    EXPECT_EQ(grid()->text(2, Price), u"30.0000"_s);

    // F8 on the first price spreads it over the other line; F11 adds VAT to it alone (No).
    dialogs->entries.clear();
    toCell(1, Price);
    key(grid(), Qt::Key_F8);
    EXPECT_EQ(grid()->text(2, Price), u"20.0000"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, distributedMessage());
    dialogs->entries.clear();
    dialogs->answers = {Answer::No};
    toCell(1, Price);
    key(grid(), Qt::Key_F11);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(grid()->text(1, Price), u"12.0000"_s);
    EXPECT_EQ(grid()->text(2, Price), u"20.0000"_s);
    form()->grab().save(u"/tmp/form7_fill.png"_s);

    // A dollar item on a day without rates opens the rate table on the invoice's day.
    ASSERT_TRUE(firm.db().insertRow(u"stok"_s, {{u"stokkodu"_s, u"D1"_s}, {u"barkod3"_s, u"$"_s}}).ok);
    form()->lines().addLine(LineKind::Stock);
    form()->showLines();
    typeCode(3, u"D1"_s);
    StandInList *rates = standInList(u"Form304"_s);
    ASSERT_TRUE(rates);
    ASSERT_EQ(rates->requests.size(), 1);
    const auto *day = requestOf<RatesDayPreset>(rates->requests.at(0));
    ASSERT_TRUE(day);
    EXPECT_EQ(day->day, box<DateBox>(u"MaskEdBox1"_s)->date());
}

TEST_F(Form7FillTest, AStoredInvoiceLoadedLookedUpSteppedAndCorrected)
{
    storeInvoice(40, u"7"_s);
    storeInvoice(41, u"8"_s, DocumentMode::Purchase, u"ABC2025000000001"_s);
    storeInvoice(42, u"9"_s, DocumentMode::Sales, u"ABC2025000000002"_s);
    open(u"A"_s, 860);
    ASSERT_TRUE(runInvoiceHook(invoice_hooks::loadInvoice, *form(), u"40"_s));
    settleEvents();
    EXPECT_EQ(form()->shownKey(), Money::fromInt(40));
    for (int row = 1; row <= 3; ++row)
        EXPECT_EQ(grid()->text(row, Code), u"S"_s + QString::number(8 + row)) << row;
    EXPECT_EQ(box(u"Text30"_s)->text(), u"$"_s);
    EXPECT_EQ(box<QLabel>(u"Label62"_s)->text(), u"Tevkifat Dahil Toplam 120.00"_s);
    EXPECT_EQ(box(u"Text17"_s)->text(), u"110.00"_s);
    EXPECT_EQ(box<QLabel>(u"Label21"_s)->text(), titleOf(DocumentMode::Purchase))
        << "the screen keeps its kind";
    form()->grab().save(u"/tmp/form7_loaded.png"_s);

    // ">" steps to the next number; past the last only series and number stay.
    box<QToolButton>(u"son_ft"_s)->click();
    settleEvents();
    EXPECT_EQ(form()->shownKey(), Money::fromInt(41));
    box<QToolButton>(u"son_ft"_s)->click();
    box<QToolButton>(u"son_ft"_s)->click();
    settleEvents();
    EXPECT_EQ(form()->shownKey(), Money());
    EXPECT_EQ(box(u"Text6"_s)->text(), u"A"_s);
    EXPECT_EQ(box(u"Text7"_s)->text(), u"10"_s);
    EXPECT_EQ(grid()->text(1, Code), QString());

    // The number typed and Enter in view mode finds the sent sales invoice: not corrected,
    // though the purchase screen shows it.
    box(u"Text7"_s)->setText(u"9"_s);
    key(box(u"Text7"_s), Qt::Key_Return);
    EXPECT_EQ(form()->shownKey(), Money::fromInt(42));
    toCell(1, Code);
    key(grid(), Qt::Key_F6);
    EXPECT_FALSE(form()->card().inMode());
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Gönderilmiş E-Faturada Düzeltme Yapılamaz!"_s);

    // The purchase with an e-invoice number may be corrected; "x" goes back to view mode with
    // the content kept.
    box<QToolButton>(u"on_ft"_s)->click();
    settleEvents();
    EXPECT_EQ(form()->shownKey(), Money::fromInt(41));
    toCell(1, Code);
    key(grid(), Qt::Key_F6);
    EXPECT_TRUE(form()->card().isCorrecting());
    EXPECT_TRUE(box(u"Text1"_s)->hasFocus());
    form()->grab().save(u"/tmp/form7_correcting.png"_s);
    box<QToolButton>(u"Cmipt"_s)->click();
    settleEvents();
    EXPECT_FALSE(form()->card().inMode());
    EXPECT_EQ(form()->shownKey(), Money::fromInt(41));
    EXPECT_EQ(grid()->text(1, Code), u"S9"_s);
}

TEST_F(Form7FillTest, ANumberTypedInViewModeFindsItsInvoiceByValueOrLeavesOnlyItself)
{
    storeInvoice(40, u"2"_s);
    storeInvoice(41, u"0005"_s);
    storeInvoice(43, u"5"_s, DocumentMode::Sales, {}, u"A-"_s);
    storeInvoice(44, u"1"_s);
    storeInvoice(45, u"12B"_s);
    storeInvoice(46, u" 7"_s); // as the legacy transfer copied it
    open(u"A"_s, 860);
    struct Step
    {
        const char *typed;
        qint64 key; // 0: not found
    };
    // Each typed under series A over the invoice of the step before. Only an empty box or a
    // whole 0 asks for number 1; any other text is looked up as it stands, a sign included, and
    // without the blanks around it. The box holds 20 characters: 20 digits are past the money
    // range.
    const Step steps[] = {{"0002", 40}, {"5", 41},  {"0001", 44},
                          {"02", 40},   {"77", 0},  {"", 44},
                          {"abc", 0},   {"0", 44},  {"12345678901234567890", 0},
                          {"12B", 45},  {"-5", 0},  {"00", 44},
                          {"0,00", 0},  {"  ", 44}, {" 5 ", 41},
                          {"7", 46},    {"+7", 0},  {"0007", 46}};
    for (const Step &s : steps) {
        SCOPED_TRACE(s.typed);
        box(u"Text6"_s)->setText(u"A"_s);
        box(u"Text7"_s)->setText(QString::fromLatin1(s.typed));
        key(box(u"Text7"_s), Qt::Key_Return);
        settleEvents();
        EXPECT_EQ(form()->shownKey(), Money::fromInt(s.key));
        EXPECT_EQ(box(u"Text6"_s)->text(), u"A"_s);
        if (s.key) {
            EXPECT_EQ(grid()->text(1, Code), u"S9"_s);
            EXPECT_EQ(box(u"Text17"_s)->text(), u"110.00"_s);
            EXPECT_EQ(box(u"Text1"_s)->text(), u"C001"_s);
            EXPECT_TRUE(box<QWidget>(u"TEXT28"_s)->hasFocus()) << "a dollar invoice goes on to its currency";
            continue;
        }
        EXPECT_EQ(box(u"Text7"_s)->text(), QString::fromLatin1(s.typed));
        EXPECT_EQ(grid()->text(1, Code), QString());
        EXPECT_TRUE(box(u"Text17"_s)->text().isEmpty() || ToMoney(box(u"Text17"_s)->text()).isZero())
            << box(u"Text17"_s)->text().toStdString();
        EXPECT_EQ(box(u"Text1"_s)->text(), QString());
        EXPECT_EQ(box(u"Text2"_s)->text(), QString());
        EXPECT_TRUE(box(u"Text1"_s)->hasFocus());
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(Form7FillTest, TheAutomaticPricingPanelPricesASaleFromItsCost)
{
    ASSERT_TRUE(firm.db().exec(u"UPDATE parametre SET s2 = ?"_s, {moneyParam(m("25"))}).ok);
    ASSERT_TRUE(firm.db().exec(u"UPDATE stok SET \"son alis fiyati\" = ?"_s, {moneyParam(m("100"))}).ok);
    open(u"S"_s, 860);
    key(box(u"Text1"_s), Qt::Key_F5);
    typeCode(1, u"S1"_s);
    ASSERT_EQ(grid()->col(), Quantity);
    key(grid(), Qt::Key_2);
    key(grid(), Qt::Key_Return);
    QWidget *panel = box<QWidget>(u"Frame7"_s);
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(box(u"Text33"_s)->text(), u"100.00"_s);
    EXPECT_TRUE(box(u"Text48"_s)->hasFocus());
    EXPECT_EQ(box(u"Text49"_s)->text(), u"125.00"_s);
    form()->grab().save(u"/tmp/form7_pricing.png"_s);

    // Esc closes it and changes nothing; Enter takes the sale price.
    key(box(u"Text48"_s), Qt::Key_Escape);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(form()->lines().money(1, RawPrice), m("10"));
    toCell(1, Quantity);
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(panel->isVisible());
    box(u"Text48"_s)->setText(u"40"_s);
    EXPECT_EQ(box(u"Text49"_s)->text(), u"140.00"_s);
    key(box(u"Text48"_s), Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(grid()->text(1, Price), u"140.00"_s);
    EXPECT_EQ(form()->lines().money(1, RawPrice), m("140"));
    EXPECT_EQ(grid()->col(), Price);
}

// The invoice screen's grid and account driven by keys: numbers typed into cells, Enter completing
// a line, the totals panel and its words, the line tools, the pickers of a line's kind, and the
// account's look-ups.
#include "form7_fixture.h"
#include "core/db/params.h"
#include "core/handoffs.h"
#include "invoices/Form7.h"
#include "invoices/invoice_hooks.h"
#include "invoices/requests.h"
#include "invoices/screens.h"
#include "lookups/requests.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::invoices::line_col;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form7LinesTest : public Form7Fixture
{
protected:
    void SetUp() override
    {
        Form7Fixture::SetUp();
        for (const char *t : {"masraflar", "arac"})
            ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"muhasebe"_s)));
        registerInvoiceRoutines();
    }
    void typeKeys(const QList<Qt::Key> &keys)
    {
        for (Qt::Key k : keys)
            key(grid(), k);
    }
    void newInvoice()
    {
        key(box(u"Text1"_s), Qt::Key_F5);
        ASSERT_TRUE(form()->card().isNew());
    }
};

} // namespace

TEST_F(Form7LinesTest, TypingALineAndCompletingItWithEnter)
{
    open(u"S"_s, 860);
    newInvoice();
    toCell(1, Quantity);
    typeKeys({Qt::Key_2});
    EXPECT_EQ(grid()->text(1, Quantity), u"2.00"_s);
    typeKeys({Qt::Key_5, Qt::Key_Period});
    EXPECT_EQ(grid()->text(1, Quantity), u"25."_s);
    typeKeys({Qt::Key_5});
    EXPECT_EQ(grid()->text(1, Quantity), u"25.5"_s);
    EXPECT_EQ(form()->lines().text(1, RawQuantity), u"25.5"_s);
    key(grid(), Qt::Key_Return);
    EXPECT_EQ(grid()->col(), Price);
    typeKeys({Qt::Key_2});
    EXPECT_EQ(form()->lines().text(1, RawAmount), u"51."_s);

    toCell(1, Vat);
    typeKeys({Qt::Key_2, Qt::Key_0});
    EXPECT_EQ(box(u"Text13"_s)->text(), u"51.00"_s);
    EXPECT_EQ(box(u"Text16"_s)->text(), u"10.20"_s);
    EXPECT_EQ(box(u"Text17"_s)->text(), u"61.20"_s);
    EXPECT_EQ(box(u"Text12"_s)->text(), u"ALTMIŞBİR TL YİRMİ KR"_s);
    EXPECT_EQ(box<QLabel>(u"Label10"_s)->text(), u"Satır Sayısı:1"_s);

    // Digits in the kind change nothing.
    toCell(1, Kind);
    typeKeys({Qt::Key_7});
    EXPECT_EQ(grid()->text(1, Kind), u"STK"_s);

    // Enter on the amount completes the line: a new one of "0"s under the warehouse above.
    form()->lines().setText(1, Warehouse, u"D2"_s);
    toCell(1, Amount);
    key(grid(), Qt::Key_Return);
    ASSERT_EQ(form()->lines().count(), 2);
    EXPECT_EQ(grid()->row(), 2);
    EXPECT_EQ(grid()->col(), Code);
    EXPECT_EQ(grid()->text(2, Quantity), u"0"_s);
    EXPECT_EQ(grid()->text(2, Warehouse), u"D2"_s);
    EXPECT_EQ(focusedName(), u"Text54"_s) << "the code editor lies over the new line's code";
    EXPECT_EQ(grid()->text(1, Price), u"2.0000"_s);

    // "+" adds a line whose shown numbers are empty.
    box<QToolButton>(u"STEKLECMD"_s)->click();
    settleEvents();
    ASSERT_EQ(form()->lines().count(), 3);
    EXPECT_EQ(grid()->text(3, Quantity), QString());
    EXPECT_EQ(grid()->text(3, Warehouse), u"D2"_s);

    // F7 asks, No by default; Yes removes the line.
    dialogs->answers = {Answer::No, Answer::Yes};
    toCell(3, Quantity);
    key(grid(), Qt::Key_F7);
    EXPECT_EQ(form()->lines().count(), 3);
    key(grid(), Qt::Key_F7);
    EXPECT_EQ(form()->lines().count(), 2);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text, u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(grid()->row(), 1);
}

TEST_F(Form7LinesTest, TheVatIncludedTickAndTheVatModeListShowAndSetOneAnother)
{
    ASSERT_TRUE(firm.db().exec(u"UPDATE parametre SET dahilmi = ?"_s, {u"EVET"_s}).ok);
    open(u"S"_s, 860);
    auto *tick = box<QCheckBox>(u"Check4"_s);
    auto *list = box<QComboBox>(u"Combo4"_s);
    EXPECT_EQ(tick->text(), u"Kdv Dahil Fatura"_s);
    EXPECT_TRUE(tick->isChecked()) << "the firm's prices include VAT";
    newInvoice();
    toCell(1, Quantity);
    typeKeys({Qt::Key_1, Qt::Key_Return, Qt::Key_1, Qt::Key_2, Qt::Key_0});
    toCell(1, Vat);
    typeKeys({Qt::Key_2, Qt::Key_0});
    EXPECT_EQ(box(u"Text17"_s)->text(), u"120.00"_s);
    form()->grab().save(u"/tmp/form7_vat_included.png"_s);

    // The tick chooses in the list and the totals follow; the list's choice shows in the tick.
    const struct
    {
        bool viaTick, included;
        const char *grandTotal;
    } steps[] = {{true, false, "144.00"}, {true, true, "120.00"}, {false, false, "144.00"}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.grandTotal);
        if (step.viaTick) {
            tick->click();
        } else {
            list->setCurrentIndex(step.included ? 0 : 1);
            emit list->activated(list->currentIndex());
        }
        settleEvents();
        EXPECT_EQ(tick->isChecked(), step.included);
        EXPECT_EQ(list->currentText(), step.included ? u"Dahil"_s : u"Hariç"_s);
        EXPECT_EQ(box(u"Text17"_s)->text(), QString::fromLatin1(step.grandTotal));
    }

    // A stored invoice shows its own mode; once saved, neither can be changed.
    InvoiceHeader stored = form()->shownHeader();
    stored.vatMode = VatMode::Included;
    form()->showHeader(stored);
    EXPECT_TRUE(tick->isChecked());
    form()->lockVatMode();
    EXPECT_FALSE(tick->isEnabled());
    EXPECT_FALSE(list->isEnabled());
}

TEST_F(Form7LinesTest, ANumberCellKeepsItsKeysAsTypedAndEnterStopsAtOneThatDoesNotRead)
{
    open(u"S"_s, 860);
    newInvoice();
    toCell(1, Quantity);
    typeKeys({Qt::Key_2});
    key(grid(), Qt::Key_Return);
    toCell(1, Quantity);
    // A minus is never a point, and "1.500,00" never 1.50: either stays as typed until put right.
    for (const QList<Qt::Key> &keys : {QList<Qt::Key> {Qt::Key_Minus, Qt::Key_3},
                                       QList<Qt::Key> {Qt::Key_1, Qt::Key_Period, Qt::Key_5, Qt::Key_0,
                                                       Qt::Key_0, Qt::Key_Comma, Qt::Key_0, Qt::Key_0}}) {
        dialogs->entries.clear();
        typeKeys(keys);
        const QString typed = grid()->text(1, Quantity);
        EXPECT_TRUE(typed == u"-3"_s || typed == u"1.500,00"_s) << typed.toStdString();
        EXPECT_EQ(form()->lines().text(1, RawQuantity), u"2"_s) << "the line keeps its quantity";
        form()->grab().save(u"/tmp/form7_unread_cell.png"_s);
        key(grid(), Qt::Key_Return);
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_TRUE(dialogs->entries[0].text.startsWith(grid()->heading(Quantity) + u": \""_s + typed))
            << dialogs->entries[0].text.toStdString();
        EXPECT_EQ(grid()->col(), Quantity) << "Enter goes nowhere";
        toCell(1, Price);
        EXPECT_EQ(grid()->text(1, Quantity), u"2.00"_s) << "left, the cell shows the line's quantity again";
        toCell(1, Quantity);
    }
    typeKeys({Qt::Key_1, Qt::Key_Comma, Qt::Key_5, Qt::Key_0, Qt::Key_0, Qt::Key_Period, Qt::Key_0});
    EXPECT_EQ(form()->lines().text(1, RawQuantity), u"1500"_s);
}

TEST_F(Form7LinesTest, KindsPickersAndTheDiscountTools)
{
    for (const QString &list : {u"Form187"_s, u"Form198"_s, u"Form501"_s})
        registerStandInList(list);
    open(u"A"_s);
    newInvoice();
    // Enter on the kind cycles it: stock, income/expense, vehicle.
    form()->lines().setText(1, Code, u"X"_s);
    toCell(1, Kind);
    key(grid(), Qt::Key_Return);
    EXPECT_EQ(form()->lines().text(1, Kind), u"GG"_s);
    EXPECT_EQ(form()->lines().text(1, Code), QString());

    // F4 on an income/expense line of a purchase: the expense list, locked to expenses.
    key(box(u"Text54"_s), Qt::Key_F4);
    StandInList *list = standInList(u"Form198"_s);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->requests.size(), 1);
    const auto *preset = requestOf<IncomeExpenseKindPreset>(list->requests[0]);
    ASSERT_TRUE(preset);
    EXPECT_EQ(*preset, (IncomeExpenseKindPreset {u"GİDER"_s, true}));
    list->close();
    settleEvents();
    // The other kinds open their own lists.
    for (const auto &[kind, name] :
         {std::pair {u"ARAÇ"_s, u"Form501"_s}, std::pair {u"STK"_s, u"Form187"_s}}) {
        form()->lines().setText(1, Kind, kind);
        toCell(1, Code);
        key(box(u"Text54"_s), Qt::Key_F4);
        ASSERT_TRUE(standInList(name)) << name.toStdString();
        standInList(name)->close();
        settleEvents();
    }

    // The discount given as an amount: 15 on a line of 150 is 10 %.
    form()->lines().setText(1, RawQuantity, u"1"_s);
    form()->lines().setText(1, RawPrice, u"150"_s);
    form()->lines().setText(1, RawAmount, u"150"_s);
    toCell(1, Discount);
    form()->RunInvoiceCommand(u"isk"_s);
    settleEvents();
    ASSERT_TRUE(box<QWidget>(u"Frame4"_s)->isVisible());
    box<MoneyBox>(u"Text44"_s)->setValue(m("15"));
    key(box<MoneyBox>(u"Text44"_s), Qt::Key_Return);
    EXPECT_FALSE(box<QWidget>(u"Frame4"_s)->isVisible());
    EXPECT_EQ(form()->lines().text(1, Discount), u"10"_s);
    EXPECT_EQ(box(u"Text14"_s)->text(), u"15.00"_s);

    // F3 in a mode: the three discounts combined.
    toCell(1, Discount);
    key(grid(), Qt::Key_F3);
    ASSERT_TRUE(box<QWidget>(u"Frame11"_s)->isVisible());
    box(u"Text66"_s)->setText(u"10"_s);
    box(u"Text67"_s)->setText(u"5"_s);
    box(u"Text68"_s)->setText(u"2"_s);
    EXPECT_EQ(box(u"Text69"_s)->text(), u"16.21"_s);
    key(box(u"Text69"_s), Qt::Key_Return);
    EXPECT_EQ(form()->lines().text(1, RawDiscount), u"16.21"_s);
    EXPECT_FALSE(box<QWidget>(u"Frame11"_s)->isVisible());
}

TEST_F(Form7LinesTest, TheAccountByCodeAndTaxNumber)
{
    card(u"C001"_s, {{u"efatura"_s, 1}, {u"vergi numarasi"_s, u"4440001"_s}});
    ASSERT_TRUE(
        shared.db().insertRow(u"muhasebe"_s, {{u"mh_ckod"_s, u"C001"_s}, {u"mh_ad"_s, u"YILDIZ ŞUBE"_s}}).ok);
    s.eInvoiceEnabled = 1; // an e-invoice user is known without asking the integrator
    open(u"S"_s);
    box(u"Text1"_s)->setText(u"YOK"_s);
    key(box(u"Text1"_s), Qt::Key_Return);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << "an unknown code in view mode asks nothing";

    newInvoice();
    dialogs->answers = {Answer::No};
    box(u"Text1"_s)->setText(u"YOK"_s);
    key(box(u"Text1"_s), Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"BU KODLA KAYITLI MÜŞTERİ BULUNAMADI! MÜŞTERİYİ TANITMAK İSTER MİSİNİZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);

    box(u"Text1"_s)->clear();
    box(u"Text11"_s)->setText(u"4440001"_s);
    key(box(u"Text11"_s), Qt::Key_Return);
    EXPECT_EQ(box(u"Text1"_s)->text(), u"C001"_s);
    EXPECT_EQ(box(u"Text2"_s)->text(), u"YILDIZ GIDA LTD."_s);
    EXPECT_EQ(box<QComboBox>(u"Combo3"_s)->currentText(), u"E-FATURA"_s);
    EXPECT_TRUE(form()->accountChosen());
    EXPECT_EQ(focusedName(), u"maskedbox3"_s);
    EXPECT_EQ(dialogs->entries.size(), 1);

    // A billing title of the account fills the boxes and keeps the account chosen.
    QCompleter *titles = box(u"Text2"_s)->completer();
    ASSERT_TRUE(titles);
    EXPECT_EQ(titles->model()->rowCount(), 1);
    emit titles->activated(u"YILDIZ ŞUBE"_s);
    EXPECT_EQ(box(u"Text2"_s)->text(), u"YILDIZ ŞUBE"_s);
    EXPECT_EQ(box(u"Text11"_s)->text(), u"-"_s);
    EXPECT_TRUE(form()->accountChosen());

    // The code editor types capitals, "_" for "-".
    toCell(1, Code);
    ASSERT_EQ(focusedName(), u"Text54"_s);
    typeText(box(u"Text54"_s), u"ci-1"_s);
    EXPECT_EQ(form()->lines().text(1, Code), u"Cİ_1"_s);
}

TEST_F(Form7LinesTest, TheUnitButtonsFollowTheQuantityWhenTheFirmAsks)
{
    ASSERT_TRUE(firm.db().exec(u"UPDATE parametre SET b1 = ?"_s, {moneyParam(Money::fromInt(1))}).ok);
    open(u"S"_s);
    newInvoice();
    toCell(1, Quantity);
    typeKeys({Qt::Key_3});
    key(grid(), Qt::Key_Return);
    ASSERT_TRUE(box<QWidget>(u"Frame6"_s)->isVisible());
    EXPECT_EQ(focusedName(), u"qCommand1"_s);
    key(box<QWidget>(u"qCommand10"_s), Qt::Key_Down);
    EXPECT_EQ(focusedName(), u"Text31"_s);
    box(u"Text31"_s)->setText(u"ÇUVAL"_s);
    key(box(u"Text31"_s), Qt::Key_Return);
    EXPECT_FALSE(box<QWidget>(u"Frame6"_s)->isVisible());
    EXPECT_EQ(form()->lines().text(1, Unit), u"ÇUVAL"_s);
    EXPECT_EQ(grid()->col(), Price);

    toCell(1, Quantity);
    key(grid(), Qt::Key_Return);
    key(box<QWidget>(u"qCommand1"_s), Qt::Key_Return);
    EXPECT_EQ(form()->lines().text(1, Unit), u"AD"_s);
}

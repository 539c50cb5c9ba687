// The installment sale screen driven by keys: a new sale from the statement's "kredi" typed
// through to F2 and saved, a correction that loads a saved sale and takes a line back, a sale
// number with no header, and an item picked from the stock list during a correction.
#include "accounts/Form1.h"
#include "accounts/Form43.h"
#include "accounts/requests.h"
#include "installment_screen_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace zepo;
using namespace zepo::installments;
using namespace zepo::test;
using namespace Qt::StringLiterals;

using accounts::Form43;

namespace {

class Form43Test : public InstallmentScreenTest
{
protected:
    void SetUp() override
    {
        InstallmentScreenTest::SetUp();
        ScreenRegistry::instance().add<Form43>(u"Form43"_s);
    }

    static Form43 *shown() { return qobject_cast<Form43 *>(ScreenRegistry::instance().find(u"Form43"_s)); }
    Form43 *correct(qint64 sale)
    {
        auto *screen = qobject_cast<Form43 *>(ScreenRegistry::instance().show(
            u"Form43"_s, InstallmentCorrectionRequest {u"C1"_s, u"ALFA TİCARET"_s, sale}));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        return screen;
    }
    template<class W = QLineEdit> static W *box(const char *name)
    {
        return boxOf<W>(shown(), QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(Form43Test, ANewSaleFromTheStatementIsTypedThroughAndSaved)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.add<Form1>(u"Form1"_s);
    auto *statement = qobject_cast<Form1 *>(registry.show(u"Form1"_s, AccountStatementPreset {u"C1"_s}));
    ASSERT_TRUE(statement);
    activateScreen(statement);
    const qsizetype before = statement->statement().rows.size();

    statement->RunStatementCommand(u"kredi"_s);
    Form43 *screen = shown();
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(screen->windowTitle(), u"TAKSİT"_s);
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    EXPECT_EQ(box<DateBox>("MaskEdBox1")->date(), QDate(2025, 6, 10));

    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text2"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box("Text2")->text(), u"0"_s);
    Grid *goods = box<Grid>("MSFlexGrid2");
    EXPECT_EQ(QApplication::focusWidget(), goods);
    // Two chairs, then 250 typed for the line: its price is worked back.
    enter("S2");
    ASSERT_EQ(screen->goods().size(), 1);
    EXPECT_EQ(screen->goods()[0].stockName, u"SANDALYE"_s);
    EXPECT_EQ(goods->text(1, 1), u"SANDALYE"_s);
    EXPECT_EQ(goods->col(), 2);
    enter("2");
    EXPECT_EQ(screen->goods()[0].quantity, m("2"));
    EXPECT_EQ(goods->col(), 3);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(goods->col(), 6);
    enter("250");
    EXPECT_EQ(screen->goods()[0].price, m("125"));
    EXPECT_EQ(box<MoneyBox>("Text18")->value(), m("250"));
    EXPECT_EQ(goods->rows(), 3) << "a new line after the last";
    EXPECT_EQ(goods->row(), 2);
    EXPECT_EQ(goods->col(), 0);

    key(Qt::Key_PageUp);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    enter("300");
    EXPECT_EQ(focusedName(), u"Text3"_s) << "a down payment above the goods is refused";
    EXPECT_TRUE(dialogs->said(u"PEŞİNAT VADESİZ TUTARDAN BÜYÜK OLAMAZ!"_s));
    box<MoneyBox>("Text3")->selectAll();
    enter("50");
    EXPECT_EQ(box("Text12")->text(), u"50.00"_s);
    EXPECT_EQ(focusedName(), u"Text13"_s);
    enter("10");
    EXPECT_EQ(box<MoneyBox>("Text20")->value(), m("20"));
    EXPECT_EQ(box<MoneyBox>("Text19")->value(), m("270"));
    EXPECT_EQ(box<MoneyBox>("Text8")->value(), m("220"));
    EXPECT_EQ(focusedName(), u"MaskEdBox2"_s);
    EXPECT_EQ(box<DateBox>("MaskEdBox2")->date(), QDate(2025, 7, 10));
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Command11"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text17"_s);
    EXPECT_EQ(screen->intervalDays(), 30);
    enter("101");
    EXPECT_EQ(focusedName(), u"Text17"_s) << "over a hundred installments";
    box("Text17")->selectAll();
    enter("4");
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    ASSERT_EQ(screen->plan().size(), 4);
    EXPECT_EQ(screen->plan()[1], (PlanEntry {QDate(2025, 8, 10), m("55")}));
    Grid *plan = box<Grid>("MSFlexGrid1");
    EXPECT_EQ(plan->text(1, 0), u"PEŞİNAT"_s);
    EXPECT_EQ(plan->text(1, 2), u"50.00"_s);
    EXPECT_EQ(plan->text(3, 0), u"2.TAKSİT"_s);

    // The second installment typed by hand; the rest spread over the others.
    plan->setRow(3);
    key(Qt::Key_Delete);
    EXPECT_EQ(focusedName(), u"Text11"_s);
    EXPECT_EQ(plan->cellBackColor(3, 2), QColor(255, 192, 192));
    enter("100");
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    EXPECT_EQ(screen->plan()[0].amount, m("40"));
    EXPECT_EQ(screen->plan()[1].amount, m("100"));
    EXPECT_EQ(plan->text(2, 2), u"40.00"_s);
    EXPECT_EQ(plan->cellBackColor(3, 2), QColor(255, 255, 128));

    QPointer<Form43> alive(screen);
    key(Qt::Key_F2);
    EXPECT_FALSE(alive);
    ASSERT_EQ(db.firmRows(u"taksitana"_s).size(), 1);
    const QList<QVariantMap> installments = db.firmRows(u"taksit"_s);
    ASSERT_EQ(installments.size(), 4);
    expectRow(installments[1], {{u"tarih"_s, QDate(2025, 8, 10)}, {u"tutar"_s, amountOf("100")}});
    EXPECT_GT(statement->statement().rows.size(), before);
    EXPECT_EQ(boxOf<QLineEdit>(statement, u"Text2"_s)->text(), u"C1"_s);
}

TEST_F(Form43Test, ACorrectionLoadsTheSaleTakesALineBackAndSavesItAgain)
{
    const qint64 sale = saved();
    Form43 *screen = correct(sale);
    EXPECT_TRUE(box<QLabel>("Label4")->isVisible());
    ASSERT_EQ(screen->goods().size(), 2) << "the surcharge row is no goods";
    EXPECT_EQ(screen->plan(), goldenSale(account).plan);
    EXPECT_EQ(box("Text2")->text(), u"F7"_s);
    EXPECT_EQ(box<Grid>("MSFlexGrid1")->rows(), 5);
    EXPECT_EQ(box<MoneyBox>("Text18")->value(), m("200"));

    Grid *goods = box<Grid>("MSFlexGrid2");
    goods->setRow(2);
    dialogs->answers = {Answer::Yes};
    key(Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"SEÇİLEN MAL İADE ALINACAKTIR! ONAYLIYOR MUSUNUZ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    ASSERT_EQ(screen->goods().size(), 1);
    EXPECT_EQ(screen->returns().size(), 1);
    EXPECT_EQ(goods->rows(), 2);
    // The totals and the plan follow the goods at once.
    const Money subtotal = box<MoneyBox>("Text18")->value();
    EXPECT_LT(subtotal, m("200"));
    const SaleTotals t = ComputeSaleTotals(subtotal, m("100"), m("10"));
    EXPECT_EQ(box<MoneyBox>("Text19")->value(), t.total);
    ASSERT_EQ(screen->plan().size(), 3);
    EXPECT_EQ(screen->plan()[0].amount,
              ComputeInstallmentPlan(QDate(2025, 7, 10), 30, 3, t.total, m("100"))[0].amount);
    // With one line left nothing more goes back.
    key(Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.size(), 1);

    QPointer<Form43> alive(screen);
    box<Grid>("MSFlexGrid1")->setFocus();
    key(Qt::Key_F2);
    EXPECT_FALSE(alive);
    EXPECT_EQ(db.sharedRows(u"evraklar"_s, u"WHERE substr(belge, 1, 6) = ?"_s, {u"G-TKI-"_s}).size(), 1);
    const QList<QVariantMap> headers = db.firmRows(u"taksitana"_s);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_NE(ToMoney(headers[0][u"kno"_s]), Money::fromInt(sale));
}

TEST_F(Form43Test, ACorrectionOfAnUnknownSaleShowsAnEmptyScreenAndEscapeInTheGoodsAsks)
{
    Form43 *screen = correct(99);
    EXPECT_TRUE(screen->correcting());
    EXPECT_TRUE(box<QLabel>("Label4")->isVisible());
    ASSERT_EQ(screen->goods().size(), 1);
    EXPECT_FALSE(screen->goods()[0].sold());
    EXPECT_TRUE(screen->plan().isEmpty());
    EXPECT_EQ(box<Grid>("MSFlexGrid1")->text(1, 0), u"PEŞİNAT"_s);

    box<Grid>("MSFlexGrid2")->setFocus();
    dialogs->answers = {Answer::No};
    key(Qt::Key_Escape);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(shown());
    // Elsewhere Escape closes without a question.
    QPointer<Form43> alive(screen);
    box("Text17")->setFocus();
    key(Qt::Key_Escape);
    EXPECT_FALSE(alive);
    EXPECT_EQ(dialogs->entries.size(), 1);
}

TEST_F(Form43Test, AnItemPickedDuringACorrectionIsAddedWithoutReloading)
{
    registerStandInList(u"Form187"_s);
    Form43 *screen = correct(saved());
    Grid *goods = box<Grid>("MSFlexGrid2");
    goods->setRow(1);
    dialogs->answers = {Answer::Yes};
    key(Qt::Key_F7);
    ASSERT_EQ(screen->goods().size(), 1);

    key(Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form187"_s));
    EXPECT_TRUE(standInList(u"Form187"_s)->pick(u"S1"_s));
    settleEvents();
    // A loaded line is never written over: the item comes on a line of its own.
    ASSERT_EQ(screen->goods().size(), 2);
    EXPECT_EQ(screen->goods()[0].stockCode, u"S2"_s);
    EXPECT_EQ(screen->goods()[1].stockCode, u"S1"_s);
    EXPECT_EQ(screen->goods()[1].quantity, m("1"));
    EXPECT_EQ(goods->row(), 2);
    EXPECT_EQ(goods->col(), 2);
    EXPECT_EQ(screen->returns().size(), 1) << "the sale was not loaded again";
    EXPECT_EQ(screen->plan().size(), 3);
}

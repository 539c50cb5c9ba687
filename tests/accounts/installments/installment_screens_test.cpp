// The installment panel over the statement, its receipts and the overdue list, driven by keys:
// F2 walks the views; a sale corrected and cancelled from the sales table; late interest and a
// payment with its slip from the due days; receipts from a row or for a typed amount; the
// overdue days of every account.
#include "accounts/Form1.h"
#include "accounts/Form303.h"
#include "accounts/Form43.h"
#include "accounts/installment_panel_view.h"
#include "accounts/receipt_frame.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "installment_screen_fixture.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

using namespace zepo;
using namespace zepo::installments;
using namespace zepo::test;
using namespace Qt::StringLiterals;

using accounts::InstallmentPanel;

namespace {

class InstallmentScreensTest : public InstallmentScreenTest
{
protected:
    void SetUp() override
    {
        InstallmentScreenTest::SetUp();
        installResources();
        clock->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        ScreenRegistry &r = ScreenRegistry::instance();
        r.add<Form1>(u"Form1"_s);
        r.add<accounts::Form43>(u"Form43"_s);
        accounts::registerInstallmentPanel();
        accounts::registerReceipts();
    }
    void TearDown() override { statementHooks().clear(); }

    Form1 *openStatement()
    {
        statement = qobject_cast<Form1 *>(
            ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {u"C1"_s}));
        EXPECT_TRUE(statement);
        statement->resize(1000, 700);
        activateScreen(statement);
        boxOf<Grid>(statement, u"MSHFlexGrid1"_s)->setFocus();
        return statement;
    }
    QWidget *panel() const { return statement->findChild<InstallmentPanel *>(u"Frame12"_s); }
    template<class W = QWidget> W *inPanel(const char *name) const
    {
        return boxOf<W>(panel(), QString::fromLatin1(name));
    }
    Grid *panelGrid() const { return inPanel<Grid>("MSFlexGrid1"); }
    QString caption() const { return inPanel<QLabel>("Label34")->text(); }

    QStringList printed;
    Form1 *statement = nullptr;
};

} // namespace

TEST_F(InstallmentScreensTest, F2WalksTheViewsAndEscapeCloses)
{
    saved();
    openStatement();
    key(Qt::Key_F2);
    ASSERT_TRUE(panel() && panel()->isVisible());
    EXPECT_EQ(caption(), u"TAKSİT TABLOSU"_s);
    EXPECT_EQ(statement->installmentView(), 2);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    EXPECT_EQ(panelGrid()->rows(), 4);
    EXPECT_EQ(panelGrid()->text(2, 4), u"36.67"_s);
    EXPECT_TRUE(inPanel("Frame4")->isVisible());
    EXPECT_FALSE(inPanel("Frame14")->isVisible());

    key(Qt::Key_F2);
    EXPECT_EQ(caption(), u"SATIŞ TABLOSU"_s);
    EXPECT_EQ(statement->installmentView(), 3);
    ASSERT_EQ(panelGrid()->rows(), 2);
    EXPECT_EQ(panelGrid()->text(1, 2), u"MASA-SANDALYE"_s);
    EXPECT_EQ(panelGrid()->text(1, 6), u"110.00"_s);
    EXPECT_TRUE(inPanel("Frame14")->isVisible());

    key(Qt::Key_F2);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(statement->installmentView(), 1);
    EXPECT_EQ(focusedName(), u"MSHFlexGrid1"_s);

    key(Qt::Key_F2);
    EXPECT_EQ(caption(), u"TAKSİT TABLOSU"_s);
    key(Qt::Key_Escape);
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(statement->installmentView(), 1);
    EXPECT_EQ(focusedName(), u"MSHFlexGrid1"_s);
}

TEST_F(InstallmentScreensTest, ASaleIsCorrectedAndCancelledFromTheSalesTable)
{
    saved();
    openStatement();
    key(Qt::Key_F2);
    key(Qt::Key_F2);
    key(Qt::Key_F6);
    auto *sale = qobject_cast<accounts::Form43 *>(ScreenRegistry::instance().find(u"Form43"_s));
    ASSERT_TRUE(sale);
    EXPECT_TRUE(sale->correcting());
    EXPECT_EQ(sale->goods().size(), 2);
    QPointer<QWidget> alive(sale);
    sale->close();
    settleEvents();
    EXPECT_FALSE(alive);
    EXPECT_EQ(caption(), u"SATIŞ TABLOSU"_s) << "the view refilled after the sale screen";
    EXPECT_EQ(statement->installmentView(), 3);

    panelGrid()->setFocus();
    dialogs->answers = {Answer::No};
    key(Qt::Key_F7);
    EXPECT_EQ(db.count(db.firm(), u"taksitana"_s), 1);
    dialogs->answers = {Answer::Yes};
    key(Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[1].text, u"SEÇİLEN SATIŞ İPTAL EDİLECEKTİR! ONAYLIYOR MUSUNUZ?"_s);
    EXPECT_EQ(dialogs->entries[1].defaultAnswer, Answer::No);
    EXPECT_EQ(db.count(db.firm(), u"taksitana"_s), 0);
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s), 0);
    EXPECT_TRUE(panel()->isVisible());
    EXPECT_EQ(caption(), u"SATIŞ TABLOSU"_s);
    EXPECT_EQ(panelGrid()->rows(), 1);
    EXPECT_TRUE(statement->statement().rows.size() <= 1) << "the statement refilled";
}

TEST_F(InstallmentScreensTest, LateInterestAndAPaymentWithItsSlip)
{
    saved();
    s.lateInterestRate = m("2.5");
    setToday(QDate(2025, 9, 20));
    openStatement();
    key(Qt::Key_F2);
    // 72 days of 36.667 gives 1, 42 days gives 1, 12 days nothing: the rate counts as 2.
    key(Qt::Key_F3);
    ASSERT_TRUE(inPanel("Frame5")->isVisible());
    EXPECT_EQ(inPanel<QLabel>("Label32")->text(), u"2"_s);
    EXPECT_EQ(inPanel<MoneyBox>("Text26")->value(), m("2"));
    EXPECT_EQ(focusedName(), u"Text26"_s);
    key(Qt::Key_Return);
    const QList<QVariantMap> interest
        = db.sharedRows(u"evraklar"_s, u"WHERE stokismi = ?"_s, {u"NAKİT /VADE FARKI EKLENDİ"_s});
    ASSERT_EQ(interest.size(), 1);
    expectRow(interest[0], {{u"borc"_s, amountOf("2")}, {u"tarih"_s, QDate(2025, 9, 20)}});
    EXPECT_FALSE(panel()->isVisible());
    EXPECT_EQ(statement->installmentView(), 1);

    key(Qt::Key_F2);
    key(Qt::Key_F11);
    ASSERT_TRUE(inPanel("Frame3")->isVisible());
    // The sale drew up to 508, the interest 509: the payment will be 510.
    EXPECT_EQ(inPanel<QLabel>("Label36")->text(), u"510"_s);
    EXPECT_EQ(inPanel<QLabel>("Label33")->text(), u"110.00"_s);
    EXPECT_EQ(focusedName(), u"Text15"_s);
    enter("EYLUL");
    EXPECT_EQ(focusedName(), u"Text21"_s);
    inPanel<MoneyBox>("Text21")->selectAll();
    dialogs->answers = {Answer::Yes};
    enter("50");
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"MAKBUZ YAZDIRMAK İSTER MİSİNİZ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(
        db.count(db.shared(), u"evraklar"_s, u"WHERE stokismi = ?"_s, {u"NAKİT /TAKSİT ÖDEMESİ EYLUL"_s}), 1);
    EXPECT_FALSE(inPanel("Frame3")->isVisible());
    EXPECT_EQ(caption(), u"TAKSİT TABLOSU"_s);
    EXPECT_EQ(panelGrid()->text(1, 4), u"0.00"_s);
    EXPECT_EQ(printed, QStringList {u"TAKSİT ÖDEME PLANI"_s});
    // The slip: the days still open after the payment, each with the amount paid in words.
    const QList<QVariantMap> slip = reports::readReportTable(u"tkdet"_s);
    ASSERT_EQ(slip.size(), 2);
    expectRow(slip[0],
              {{u"trh"_s, u"09/08/2025"_s},
               {u"kalan"_s, amountOf("23.33")},
               {u"tak"_s, u"ELLİ"_s},
               {u"fy"_s, amountOf("50")},
               {u"kod"_s, u"C1"_s}});

    // Paying what is left prints one row of nothing, dated today.
    key(Qt::Key_F11);
    dialogs->answers = {Answer::Yes};
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    const QList<QVariantMap> last = reports::readReportTable(u"tkdet"_s);
    ASSERT_EQ(last.size(), 1);
    expectRow(last[0],
              {{u"trh"_s, u"20/09/2025"_s}, {u"tutar"_s, amountOf("0")}, {u"kalan"_s, amountOf("0")}});
}

TEST_F(InstallmentScreensTest, ReceiptsFromARowOrForATypedAmount)
{
    saved();
    ASSERT_TRUE(db.shared().exec(u"UPDATE kno SET fis = ?"_s, {amountOf("7")}).ok);
    ASSERT_TRUE(PayInstallments({account, u"1500"_s, u"NOT"_s}, db.session()).done());
    openStatement();
    Grid *grid = boxOf<Grid>(statement, u"MSHFlexGrid1"_s);
    int paymentRow = 0;
    for (int r = 1; r < grid->rows(); ++r)
        if (const StatementRow *row = statement->rowAt(r); row && row->code.startsWith(u"G-NK"_s))
            paymentRow = r;
    ASSERT_GT(paymentRow, 0);
    grid->setRow(paymentRow);

    boxOf<QPushButton>(statement, u"Command10"_s)->click();
    EXPECT_EQ(printed, QStringList {u"MAKBUZ"_s});
    QList<QVariantMap> receipt = reports::readReportTable(u"tktah"_s);
    ASSERT_EQ(receipt.size(), 1);
    expectRow(receipt[0],
              {{u"mistel"_s, u"TAHSİLAT MAKBUZU"_s},
               {u"ftel"_s, u"BİN BEŞYÜZ TL"_s},
               {u"tut"_s, amountOf("1500")}});
    EXPECT_EQ(db.counter(u"fis"_s), m("7")) << "a row's receipt draws no number";

    // "Tediye Fişi" on a collection opens the frame; each frame spends its number.
    boxOf<QPushButton>(statement, u"Command9"_s)->click();
    QWidget *frame = statement->findChild<QWidget *>(u"Frame7"_s);
    ASSERT_TRUE(frame && frame->isVisible());
    EXPECT_EQ(boxOf<QLineEdit>(frame, u"Text42"_s)->text(), u"7"_s);
    EXPECT_EQ(focusedName(), u"Text42"_s);
    key(Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    grid->setRow(paymentRow);
    boxOf<QPushButton>(statement, u"Command9"_s)->click();
    EXPECT_EQ(boxOf<QLineEdit>(frame, u"Text42"_s)->text(), u"8"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text29"_s);
    enter("1500");
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(db.counter(u"fis"_s), m("9"));
    receipt = reports::readReportTable(u"tktah"_s);
    ASSERT_EQ(receipt.size(), 1);
    expectRow(receipt[0],
              {{u"mistel"_s, u"TEDİYE FİŞİ"_s},
               {u"ftel"_s, u"BİN BEŞYÜZ"_s},
               {u"tarih"_s, u"C1"_s},
               {u"taktrh"_s, u"10/06/2025"_s},
               {u"vd"_s, amountOf("8")}});
    EXPECT_EQ(printed.size(), 2);
}

TEST_F(InstallmentScreensTest, TheOverdueListOfEveryAccount)
{
    saved();
    setToday(QDate(2025, 8, 9));
    auto *list = static_cast<accounts::Form303 *>(new accounts::Form303(s));
    QPointer<QWidget> keep(list);
    activateScreen(list);
    Grid *grid = boxOf<Grid>(list, u"MSFlexGrid1"_s);
    ASSERT_EQ(grid->rows(), 2) << "10 July only; 9 August is today";
    EXPECT_TRUE(grid->text(1, 1).startsWith(u"C1 -"_s));
    EXPECT_EQ(boxOf<QLineEdit>(list, u"Text4"_s)->text(), u"36.67"_s);
    list->PrintOverdueList();
    EXPECT_EQ(printed, QStringList {u"GECİKEN ÖDEMELER"_s});
    EXPECT_EQ(reports::readReportTable(u"musba"_s).size(), 1);

    setToday(QDate(2025, 7, 10));
    list->FillOverdueList();
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(boxOf<QLineEdit>(list, u"Text4"_s)->text(), u"0.00"_s);
    list->PrintOverdueList();
    EXPECT_EQ(printed.size(), 1) << "nothing to print";
    delete keep;
}

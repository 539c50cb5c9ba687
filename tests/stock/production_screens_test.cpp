// The production, label and stock profit screens offscreen, by keys.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/schema/catalog.h"
#include "stock/Form116.h"
#include "stock/Form130.h"
#include "stock/Form72.h"
#include "stock/production.h"
#include "stock_screen_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class ProductionScreenTest : public StockScreenTest
{
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        ScreenRegistry &r = ScreenRegistry::instance();
        r.add<Form72>(u"Form72"_s);
        r.add<Form116>(u"Form116"_s);
        r.add<Form130>(u"Form130"_s);
    }
    static QStringList column(const Grid *grid, int col)
    {
        QStringList texts;
        for (int row = 1; row < grid->rows(); ++row)
            texts << grid->text(row, col);
        return texts;
    }
};

} // namespace

TEST_F(ProductionScreenTest, TheProfitListIsWorkedOutAgainEachTimeTheScreenComesUp)
{
    auto *form = open<Form72>(u"Form72"_s);
    EXPECT_FALSE(form->MSFlexGrid1->hasDataRows());
    EXPECT_EQ(form->Text1->text(), u"0"_s);

    db.card(u"A"_s, u"ELMA"_s,
            {{u"toplam giran mik"_s, amountOf("10")},
             {u"toplam giren tut"_s, amountOf("1000")},
             {u"toplam cikan mik"_s, amountOf("4")},
             {u"toplam cikan tut"_s, amountOf("600")},
             {u"kalan mik"_s, amountOf("6")}});
    db.card(u"B"_s, u"ARMUT"_s,
            {{u"toplam cikan mik"_s, amountOf("2")}, {u"toplam cikan tut"_s, amountOf("50")}});
    QWidget other;
    activate(&other);
    activate(form);
    settle();
    EXPECT_EQ(column(form->MSFlexGrid1, 0), (QStringList {u"A"_s, u"B"_s}));
    EXPECT_EQ(column(form->MSFlexGrid1, 5), (QStringList {u"200.00"_s, u"50.00"_s}));
    EXPECT_EQ(form->MSFlexGrid1->text(1, 3), u"1,000.00"_s);
    EXPECT_EQ(form->Text1->text(), u"250.00"_s);
    key(form->MSFlexGrid1, Qt::Key_Escape);
    settle();
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form72"_s), nullptr);
}

TEST_F(ProductionScreenTest, LabelsAreSearchedMarkedAndPrintedByKeys)
{
    ASSERT_TRUE(installResources().isEmpty());
    QStringList printed;
    services->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    for (const auto &[code, name] :
         {std::pair {u"AB1"_s, u"ELMA"_s}, {u"AC1"_s, u"ARMUT"_s}, {u"A1"_s, u"AYVA"_s}, {u"B1"_s, u"BAL"_s}})
        db.card(code, name, {{u"satis fiyati1"_s, amountOf("2.5")}, {u"grubu1"_s, u"MEYVE"_s}});
    auto *form = open<Form116>(u"Form116"_s);
    EXPECT_EQ(focused(), u"Text1"_s);
    EXPECT_EQ(form->Combo1->count(), 1);
    EXPECT_EQ(form->Combo4->currentText(), u"ÜRÜN ETİKETİ"_s);
    EXPECT_EQ(form->Combo5->currentText(), u"LİSTEDEKİ ÜRÜNLERİ YAZ"_s);

    type(form->Text1, u"a-1"_s);
    EXPECT_EQ(form->Text1->text(), u"a_1"_s);
    key(form->Text1, Qt::Key_Return);
    Grid *grid = form->MSHFlexGrid1;
    EXPECT_EQ(column(grid, 1), (QStringList {u"AB1"_s, u"AC1"_s}));
    EXPECT_EQ(grid->text(1, 3), u"2.50"_s);

    key(form->Text1, Qt::Key_Down);
    EXPECT_EQ(focused(), u"MSHFlexGrid1"_s);
    EXPECT_EQ(grid->row(), 2);
    const QRect cell = grid->visualRect(grid->model()->index(1, 2));
    // As the window system delivers it: press, release, press, double-click, release.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(column(grid, 0), (QStringList {QString(), u"*"_s}));

    form->Command2->click();
    settle();
    ASSERT_EQ(printed, QStringList {u"ÜRÜN ETİKETLERİ"_s});
    auto printedCodes = [] {
        QStringList codes;
        for (const QVariantMap &r : reports::readReportTable(u"muslist"_s))
            codes << r.value(u"kod"_s).toString();
        return codes;
    };
    EXPECT_EQ(printedCodes(), QStringList {u"*AC1*"_s});
    grid->setRow(1);
    form->Combo4->setCurrentIndex(1);
    form->Combo5->setCurrentIndex(1);
    form->Command2->click();
    settle();
    EXPECT_EQ(printed.value(1), u"RAF ETİKETLERİ"_s);
    EXPECT_EQ(printedCodes(), QStringList {u"*AB1*"_s});

    // A letter typed on the grid starts a new search text.
    key(grid, Qt::Key_B);
    EXPECT_EQ(focused(), u"Text1"_s);
    EXPECT_EQ(form->Text1->text(), u"B"_s);
    key(form->Text1, Qt::Key_Return);
    EXPECT_EQ(column(grid, 1), QStringList {u"B1"_s});
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(ProductionScreenTest, ARecipeIsTypedSavedRunAndDeletedByKeys)
{
    ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(u"uretim"_s)));
    db.card(u"P"_s, u"MASA"_s);
    db.card(u"A"_s, u"TAHTA"_s, {{u"satis fiyati1"_s, amountOf("5")}, {u"birimi"_s, u"AD"_s}});
    db.card(u"B"_s, u"VİDA"_s, {{u"satis fiyati1"_s, amountOf("6")}});
    auto *form = open<Form130>(u"Form130"_s);
    Grid *grid = form->MSFlexGrid1;
    EXPECT_EQ(focused(), u"Text1"_s);
    registerStandInList(u"Form187"_s);
    key(form->Text1, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form187"_s));
    EXPECT_TRUE(standInList(u"Form187"_s)->pick(u"P"_s));
    settle();
    EXPECT_EQ(form->Text2->text(), u"MASA"_s);
    EXPECT_EQ(form->shownRecipeNumber(), 0);

    key(grid, Qt::Key_F5);
    EXPECT_EQ(form->Label1->text(), u"YENİ REÇETE"_s);
    keysInto(form->Text1, u"P"_s);
    EXPECT_EQ(form->Text2->text(), u"MASA"_s);
    ASSERT_EQ(grid->rows(), 2);
    cell(grid, u"A"_s);
    EXPECT_EQ(grid->text(1, Form130::Name), u"TAHTA"_s);
    EXPECT_EQ(grid->text(1, Form130::Unit), u"AD"_s);
    EXPECT_EQ(grid->col(), int(Form130::Ratio));
    cell(grid, u"2"_s);
    cell(grid, QString());
    cell(grid, QString());
    cell(grid, u"99"_s);
    EXPECT_EQ(grid->value(1, Form130::Value).value<Money>(), money("10")) << "the value is quantity x price";
    ASSERT_EQ(grid->rows(), 3) << "Enter in the value adds a line";
    cell(grid, u"B"_s);
    cell(grid, u"0,5"_s);
    EXPECT_EQ(form->Text10->text(), u"13.00"_s);

    key(grid, Qt::Key_F2);
    ASSERT_TRUE(form->Frame2->isVisible());
    keysInto(form->Text11, u"1"_s);
    EXPECT_FALSE(form->newMode());
    EXPECT_FALSE(form->Frame2->isVisible());
    EXPECT_NE(form->shownRecipeNumber(), 0);
    EXPECT_EQ(form->Text9->text(), u"1"_s);
    EXPECT_EQ(form->Text10->text(), u"13.00"_s);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM uretim WHERE skod = 'P'"_s), 2);

    form->toolbar[6]->click();
    ASSERT_TRUE(form->Frame1->isVisible());
    EXPECT_EQ(focused(), u"MaskEdBox1"_s);
    EXPECT_EQ(form->MaskEdBox1->date(), QDate(2024, 5, 17));
    key(form->MaskEdBox1, Qt::Key_Return);
    keysInto(form->Text12, u"U1"_s);
    key(form->Text13, Qt::Key_Return);
    key(form->Text14, Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text15"_s);
    keysInto(form->Text15, u"3"_s);
    EXPECT_EQ(focused(), u"Text16"_s);
    EXPECT_EQ(form->Text16->value(), money("39"));
    key(form->Text16, Qt::Key_Return);
    settle();
    EXPECT_FALSE(form->Frame1->isVisible());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 3);
    EXPECT_EQ(form->Text3->text(), u"3.00"_s) << "the header shows the run";
    EXPECT_EQ(form->Text4->text(), u"39.00"_s);

    dialogs->answers = {Answer::No, Answer::Yes};
    for (int i = 0; i < 2; ++i) {
        key(grid, Qt::Key_F8);
        settle();
    }
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM uretim"_s), 0);
    EXPECT_EQ(form->Text1->text(), QString());
    EXPECT_FALSE(grid->hasDataRows());

    // With no recipe on the screen the run makes nothing, without a word.
    form->toolbar[6]->click();
    keysInto(form->Text15, u"2"_s);
    key(form->Text16, Qt::Key_Return);
    settle();
    EXPECT_TRUE(form->Frame1->isVisible());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM evrakstok"_s), 3);
    EXPECT_EQ(dialogs->entries.size(), 2);
}

TEST_F(ProductionScreenTest, AnEditWithoutTheDeleteRightStillReplacesTheShownRecipe)
{
    ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(u"uretim"_s)));
    db.card(u"P"_s, u"MASA"_s);
    QString error;
    const qint64 first = SaveRecipe(db.session(), u"P"_s, u"1"_s,
                                    {{u"A"_s, u"TAHTA"_s, u"AD"_s, money("2"), money("5"), money("10")},
                                     {u"B"_s, u"VİDA"_s, u"AD"_s, money("1"), money("6"), money("6")}},
                                    0, &error);
    ASSERT_NE(first, 0) << error.toStdString();
    session().rightEdit = 1;
    session().rightDelete = 0;
    auto *form = open<Form130>(u"Form130"_s);
    keysInto(form->Text1, u"P"_s);
    EXPECT_EQ(form->shownRecipeNumber(), first);
    Grid *grid = form->MSFlexGrid1;
    key(grid, Qt::Key_F6);
    EXPECT_EQ(form->Label1->text(), u"DÜZELTME BÖLÜMÜ"_s);
    grid->setFocus();
    grid->setRow(2);
    dialogs->answers = {Answer::Yes};
    key(grid, Qt::Key_F7);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(form->Text10->text(), u"10.00"_s);
    key(grid, Qt::Key_PageUp);
    keysInto(form->Text11, u"2"_s);
    EXPECT_FALSE(form->editMode());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM uretim"_s), 1);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM uretim WHERE evr = ?"_s,
                       {QVariant::fromValue(Money::fromInt(first))}),
              0);
    EXPECT_EQ(form->Text9->text(), u"2"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
}

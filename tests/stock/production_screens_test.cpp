// The production, label and stock profit screens offscreen, by keys.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "stock/Form116.h"
#include "stock/Form72.h"
#include "stock_screen_fixture.h"
#include "ui/grid.h"

#include <QComboBox>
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

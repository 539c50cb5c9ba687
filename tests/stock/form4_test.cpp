// Form4, the item movements screen, offscreen: the running quantity, its filters, the delete,
// the print panel and what closing leaves behind.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "stock/Form3.h"
#include "stock/Form4.h"
#include "stock/requests.h"
#include "stock_screen_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

// The stock list: takes what the opener left; the test answers for it.
class StandInStockList : public QWidget
{
public:
    explicit StandInStockList(Session &) { seen << handoffs().pickedStockCode + u'|' + handoffs().callerTag; }
    static inline QStringList seen;
};

class Form4Test : public StockScreenTest
{
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        ScreenRegistry::instance().add<Form4>(u"Form4"_s);
        ScreenRegistry::instance().add<Form3>(u"Form3"_s);
        // Opening 10, a sale of 4 to P1, a count surplus of 1.
        db.card(u"S1"_s, u"ÇİVİ"_s);
        db.movement(u"S1"_s, Direction::In, "10", "2.5", 1, QDate(2023, 12, 31), u"DÖNEM BAŞI MEVCUT"_s,
                    u"-"_s);
        db.movement(u"S1"_s, Direction::Out, "4", "3", 2, QDate(2024, 2, 1), u"MÜŞTERİ"_s, u"P1"_s);
        db.movement(u"S1"_s, Direction::In, "1", "2.5", 3, QDate(2024, 2, 2), u"SAYIM FAZLASI"_s,
                    u"MERKEZ"_s);
    }
    Form4 *open(const ScreenArgs &args)
    {
        auto *form = static_cast<Form4 *>(ScreenRegistry::instance().show(u"Form4"_s, args));
        activate(form);
        return form;
    }
    static QStringList column(Form4 *f, int col)
    {
        QStringList out;
        for (int r = 1; r < f->MSHFlexGrid1->rows(); ++r)
            out << f->MSHFlexGrid1->text(r, col);
        return out;
    }
    static void pickProject(Form4 *f, const QString &code)
    {
        const int at = f->Combo2->findText(code);
        ASSERT_GE(at, 0) << code.toStdString();
        f->Combo2->setCurrentIndex(at);
        emit f->Combo2->activated(at);
    }
};

} // namespace

TEST_F(Form4Test, ListsTheRunningQuantityAndFiltersByProjectAndDirection)
{
    Form4 *f = open(ItemMovementsRequest {u"S1"_s});
    EXPECT_EQ(f->windowTitle(), u"STOK HAREKETLERİ"_s);
    EXPECT_EQ(column(f, 6), (QStringList {u"10.00"_s, u"6.00"_s, u"7.00"_s}));
    EXPECT_EQ(column(f, 4), (QStringList {u"10.00"_s, QString(), u"1.00"_s}));
    EXPECT_EQ(f->Text3->text(), u"ÇİVİ"_s);
    EXPECT_EQ(f->Text6->text(), u"7.00"_s);
    EXPECT_EQ(f->Label9->text(), u"Kayıt Sayısı : 3"_s);
    EXPECT_TRUE(f->Frame2->isHidden());
    // The last row is current and the grid has the focus.
    EXPECT_EQ(f->MSHFlexGrid1->row(), 3);
    EXPECT_EQ(focused(), u"MSHFlexGrid1"_s);
    for (int hidden : {1, 3, 12, 13, 14})
        EXPECT_EQ(f->MSHFlexGrid1->colWidth(hidden), 0) << hidden;

    // A project code lists its rows only, from 0 again; the header stays.
    QStringList projects;
    for (int i = 0; i < f->Combo2->count(); ++i)
        projects << f->Combo2->itemText(i);
    EXPECT_EQ(projects, (QStringList {u"Tüm Liste"_s, u"MERKEZ"_s, u"P1"_s}));
    pickProject(f, u"P1"_s);
    EXPECT_EQ(column(f, 6), QStringList {u"-4.00"_s});
    EXPECT_EQ(f->Label9->text(), u"Kayıt Sayısı : 1"_s);
    EXPECT_EQ(f->Text6->text(), u"7.00"_s);
    pickProject(f, u"Tüm Liste"_s);
    EXPECT_EQ(column(f, 6).size(), 3);

    // Opened again as "Stok Giriş-Çıkış Hareketleri": the direction choice, issues only.
    ScreenRegistry::instance().show(u"Form4"_s, CallerPreset {u"SGÇ"_s});
    EXPECT_FALSE(f->Frame2->isHidden());
    EXPECT_EQ(column(f, 6), (QStringList {u"10.00"_s, u"11.00"_s}));
    f->Option2->click();
    EXPECT_EQ(column(f, 6), QStringList {u"-4.00"_s});
    EXPECT_EQ(f->Label9->text(), u"Kayıt Sayısı : 1"_s);
    pickProject(f, u"MERKEZ"_s);
    EXPECT_TRUE(column(f, 6).isEmpty());
    EXPECT_EQ(f->Label9->text(), u"Kayıt Sayısı : 0"_s);
}

TEST_F(Form4Test, TheItemComesWithTheRequestAndAPickLeftBehindIsNotListed)
{
    handoffs().pickedStockCode = u"S1"_s;
    Form4 *f = open({});
    EXPECT_FALSE(f->MSHFlexGrid1->hasDataRows());
    EXPECT_TRUE(f->Text2->text().isEmpty());
    ScreenRegistry::instance().show(u"Form4"_s, ItemMovementsRequest {u"S1"_s});
    EXPECT_EQ(f->Text3->text(), u"ÇİVİ"_s);
    EXPECT_EQ(column(f, 6).size(), 3);
}

TEST_F(Form4Test, F7DeletesTheChosenRowAndTheListComesBack)
{
    Form4 *f = open(ItemMovementsRequest {u"S1"_s});
    f->MSHFlexGrid1->setRow(2);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    key(f->MSHFlexGrid1, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(column(f, 6), (QStringList {u"10.00"_s, u"11.00"_s}));
    EXPECT_EQ(f->Text2->text(), u"S1"_s);
    EXPECT_EQ(f->Text6->text(), u"11.00"_s);

    // Del empties the screen and goes back to the code box; the code comes back by Enter.
    key(f->MSHFlexGrid1, Qt::Key_Delete);
    EXPECT_EQ(f->Text3->text(), QString());
    EXPECT_FALSE(f->MSHFlexGrid1->hasDataRows());
    EXPECT_EQ(focused(), u"Text2"_s);
    type(f->Text2, u"S1"_s);
    key(f->Text2, Qt::Key_Return);
    EXPECT_EQ(column(f, 6).size(), 2);
}

TEST_F(Form4Test, ThePrintPanelNeedsTheReportsRightAndPrintsTheRange)
{
    ASSERT_TRUE(installResources().isEmpty());
    QStringList printed;
    services->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    Form4 *f = open(ItemMovementsRequest {u"S1"_s});
    key(f->MSHFlexGrid1, Qt::Key_F9);
    EXPECT_TRUE(f->Frame1->isHidden());

    session().rightReports = 1;
    key(f->MSHFlexGrid1, Qt::Key_F9);
    ASSERT_FALSE(f->Frame1->isHidden());
    EXPECT_EQ(f->MaskEdBox1->date(), QDate(2024, 1, 1));
    EXPECT_EQ(f->MaskEdBox2->date(), QDate(2024, 5, 17));
    EXPECT_EQ(focused(), u"MaskEdBox1"_s);
    key(f->MaskEdBox1, Qt::Key_Return);
    EXPECT_EQ(focused(), u"MaskEdBox2"_s);
    key(f->MaskEdBox2, Qt::Key_Return);
    EXPECT_EQ(printed, QStringList {u"STOK HAREKETLERİ"_s});
    EXPECT_TRUE(f->Frame1->isHidden());
    // The opening row of last year is outside the range.
    EXPECT_EQ(reports::readReportTable(u"sharrp"_s).size(), 2);
}

TEST_F(Form4Test, ClosingEmptiesTheHandedCodeAndTheCallerTag)
{
    Form4 *f = open(CallerPreset {u"SGÇ"_s});
    handoffs().pickedStockCode = u"S1"_s; // a pick of the stock list
    EXPECT_EQ(handoffs().itemMovementsOpenMode, 2);
    key(f->Text2, Qt::Key_Escape);
    settle();
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form4"_s), nullptr);
    EXPECT_EQ(handoffs().pickedStockCode, QString());
    EXPECT_EQ(handoffs().callerTag, QString());
    EXPECT_EQ(handoffs().itemMovementsOpenMode, 0);
}

TEST_F(Form4Test, F4OpensTheStockListAndItsChoiceIsListed)
{
    ScreenRegistry::instance().add<StandInStockList>(u"Form187"_s);
    StandInStockList::seen.clear();
    Form4 *f = open(ItemMovementsRequest {});
    EXPECT_FALSE(f->MSHFlexGrid1->hasDataRows());
    type(f->Text2, u"ÇİV"_s);
    key(f->Text2, Qt::Key_F4);
    EXPECT_EQ(StandInStockList::seen, QStringList {u"ÇİV|SHARKD"_s});
    EXPECT_TRUE(ScreenRegistry::instance().answer(ScreenRegistry::instance().find(u"Form187"_s), u"S1"_s));
    ScreenRegistry::instance().unload(u"Form187"_s);
    settle();
    EXPECT_EQ(f->Text3->text(), u"ÇİVİ"_s);
    EXPECT_EQ(column(f, 6).size(), 3);
}

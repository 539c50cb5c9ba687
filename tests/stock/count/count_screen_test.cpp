// The count screen offscreen, by keys: a scan and its quantity, the count typed over "Sayım",
// the save, the panel of saved counts, the close question and a sheet refused.
#include "../stock_screen_fixture.h"
#include "core/workbook/workbook.h"
#include "stock/Form327.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class CountScreenTest : public StockScreenTest
{
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        for (const char *t : {"depotanit", "barozet"})
            ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        db.card(u"A1"_s, u"ELMA"_s, {{u"barkod1"_s, u"869001"_s}});
        db.card(u"B2"_s, u"ARMUT"_s);
        db.movement(u"A1"_s, Direction::In, "10", "4", 1, QDate(2024, 5, 1), u"ALIŞ"_s);
        db.movement(u"B2"_s, Direction::In, "3", "2", 2, QDate(2024, 5, 1), u"ALIŞ"_s);
        ScreenRegistry::instance().add<Form327>(u"Form327"_s);
    }
    Form327 *open()
    {
        auto *screen = static_cast<Form327 *>(ScreenRegistry::instance().show(u"Form327"_s));
        activate(screen);
        return screen;
    }
    static void keysInto(QWidget *box, const QString &text)
    {
        type(box, text);
        key(box, Qt::Key_Return);
        settle();
    }
};

} // namespace

TEST_F(CountScreenTest, AScanItsQuantityAndTheSaveByKeys)
{
    Form327 *s = open();
    EXPECT_EQ(s->DTPicker1->date(), QDate(2024, 5, 17));
    EXPECT_EQ(focused(), u"Text2"_s);
    keysInto(s->Text2, u"869001"_s);
    EXPECT_EQ(focused(), u"Text3"_s);
    EXPECT_FALSE(s->Combo5->isEnabled());
    keysInto(s->Text3, u"8"_s);
    EXPECT_EQ(focused(), u"Text2"_s);
    keysInto(s->Text2, u"B2"_s);
    keysInto(s->Text3, u"1"_s);
    Grid *grid = s->MSHFlexGrid1;
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(1, Form327::Book), Money::fromInt(10).format(2));
    EXPECT_EQ(grid->text(1, Form327::Difference), Money::fromInt(-2).format(2));

    // The count typed over "Sayım" replaces it; "," is a point.
    grid->setFocus();
    grid->setRow(2);
    grid->setCol(Form327::Counted);
    QTest::keyClick(grid, Qt::Key_F2);
    QWidget *editor = QApplication::focusWidget();
    ASSERT_NE(editor, grid);
    if (auto *line = qobject_cast<QLineEdit *>(editor))
        line->clear();
    type(editor, u"2,5"_s);
    key(editor, Qt::Key_Return);
    settle();
    EXPECT_EQ(s->countList().rows()[1].counted, money("2.5"));
    EXPECT_EQ(grid->text(2, Form327::Difference), money("-0.5").format(2));

    s->grab().save(QStringLiteral("/tmp/count48-form327.png"));

    dialogs->answers << Answer::Yes;
    s->command4->click();
    settle();
    EXPECT_TRUE(dialogs->said(u"Sayım Bilgileri Kaydedildi."_s));
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(db.cardTotals(u"A1"_s).leftQuantity, money("8"));
    EXPECT_EQ(db.cardTotals(u"B2"_s).leftQuantity, money("2.5"));

    // The panel lists the count of the date with its totals: A1 −2 and B2 −0.5 at 4 and 2.
    s->Command1->click();
    settle();
    ASSERT_TRUE(s->Frame3->isVisible());
    ASSERT_EQ(s->Combo4->count(), 1);
    s->Combo4->setCurrentIndex(0);
    emit s->Combo4->activated(0);
    settle();
    EXPECT_EQ(s->MSHFlexGrid2->rows(), 3);
    EXPECT_EQ(s->Text5->text(), money("-9").format(2));
    s->grab().save(QStringLiteral("/tmp/count48-form327-panel.png"));

    // Esc asks; No keeps the screen.
    dialogs->answers << Answer::No;
    s->Text2->setFocus();
    key(s->Text2, Qt::Key_Escape);
    settle();
    EXPECT_EQ(dialogs->entries.last().text, u"Sayım Ekranından Çıkacaksınız! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(CountScreenTest, ASheetWithAQuantityThatDoesNotReadLeavesTheCountAsItWas)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"sayim.xlsx"_s);
    Workbook book;
    ASSERT_TRUE(Workbook::createBlank(path));
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    book.setCell(2, 2, u"B2"_s);
    book.setCell(2, 3, 4.0);
    book.setCell(3, 2, u"869001"_s);
    book.setCell(3, 3, u"12 kg"_s);
    ASSERT_TRUE(book.saveAs(path));

    Form327 *s = open();
    keysInto(s->Text2, u"869001"_s);
    keysInto(s->Text3, u"8"_s);
    s->Text8->setFocus();
    type(s->Text8, path);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    s->Command10->click();
    settle();
    ASSERT_FALSE(dialogs->entries.isEmpty());
    const auto &told = dialogs->entries.last();
    EXPECT_TRUE(told.text.startsWith(u"Sayım Excel'den Alınamadı!\nSatır 3, C sütunu"_s))
        << told.text.toStdString();
    EXPECT_EQ(told.title, u"Uyarı"_s);
    EXPECT_EQ(told.icon, Icon::Critical);
    ASSERT_EQ(s->countList().rows().size(), 1);
    EXPECT_EQ(s->countList().rows()[0].counted, money("8"));
    Grid *grid = s->MSHFlexGrid1;
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, Form327::Counted), money("8").format(2));
}

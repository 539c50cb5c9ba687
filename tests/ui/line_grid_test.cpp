// The document line grid typed by keys: each line's amount from quantity, price, discount and
// VAT, the price worked back from a typed amount, Enter moving on to a new line, and the
// document's totals after every key.
#include "ui/line_grid.h"

#include <QApplication>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

struct Typed
{
    const char *code, *name, *quantity, *price, *discount, *vat;
    const char *amountShown; // once the VAT is typed
};

class LineGridTest : public ::testing::Test
{
protected:
    void open(LineAmountIs kind)
    {
        grid = new LineGrid(&window, kind);
        layout->addWidget(grid);
        window.resize(900, 400);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->show();
        grid->addLine({});
        grid->setRow(1);
        grid->setCol(LineGrid::Code);
        grid->setFocus();
    }
    static void key(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        QApplication::processEvents(); // an editor commits and closes once its key is done
    }
    // Typing opens the cell's editor, which takes the rest of the keys; Enter moves on.
    static void cell(const char *text)
    {
        const QString typed = QString::fromUtf8(text);
        for (const QChar c : typed) {
            if (c.unicode() < 128)
                QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
        key(Qt::Key_Return);
    }
    void line(const Typed &t)
    {
        for (const char *text : {t.code, t.name, t.quantity, t.price, t.discount, t.vat})
            cell(text);
    }

    QWidget window;
    QVBoxLayout *layout = new QVBoxLayout(&window);
    LineGrid *grid = nullptr;
};

} // namespace

TEST_F(LineGridTest, LinesTypedByKeysAndTheirTotals)
{
    struct Case
    {
        const char *name;
        LineAmountIs kind;
        QList<Typed> lines;
        const char *goods, *discounts, *vat, *general;
    };
    const Case cases[] = {
        {"2 x 50, 10 % off, 20 % VAT: the amount before both",
         LineAmountIs::Gross,
         {{"S1", "ÇİVİ", "2", "50", "10", "20", "100.00"}},
         "100",
         "10",
         "18",
         "108"},
        {"the same line with its amount after both",
         LineAmountIs::Payable,
         {{"S1", "ÇİVİ", "2", "50", "10", "18", "106.20"}},
         "100",
         "10",
         "16.2",
         "106.2"},
        {"a comma typed is the decimal point",
         LineAmountIs::Gross,
         {{"S2", "VİDA", "1,5", "10", "0", "8", "15.00"}},
         "15",
         "0",
         "1.2",
         "16.2"},
        {"Enter past the last cell opens the next line",
         LineAmountIs::Gross,
         {{"S1", "ÇİVİ", "3", "12.5", "0", "8", "37.50"}, {"S2", "VİDA", "4", "25", "50", "18", "100.00"}},
         "137.5",
         "50",
         "12",
         "99.5"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        open(c.kind);
        for (int i = 0; i < c.lines.size(); ++i) {
            line(c.lines[i]);
            EXPECT_EQ(grid->text(i + 1, LineGrid::Amount), QString::fromLatin1(c.lines[i].amountShown));
            EXPECT_EQ(grid->text(i + 1, LineGrid::Name), QString::fromUtf8(c.lines[i].name));
            // Enter in the VAT goes to the amount; once more, to the next line's code.
            EXPECT_EQ(grid->col(), LineGrid::Amount);
            key(Qt::Key_Return);
            EXPECT_EQ(grid->row(), i + 2);
            EXPECT_EQ(grid->col(), LineGrid::Code);
        }
        const DocumentTotals &t = grid->totals();
        EXPECT_EQ(t.goods, m(c.goods));
        EXPECT_EQ(t.discounts, m(c.discounts));
        EXPECT_EQ(t.vat, m(c.vat));
        EXPECT_EQ(t.general, m(c.general));
        // The totals kept key by key are those of the lines as they stand.
        EXPECT_EQ(t, DocumentTotals::of(grid->lines(), grid->vatMode()));
        delete grid;
        grid = nullptr;
    }
}

TEST_F(LineGridTest, ATypedAmountWorksThePriceBack)
{
    struct Case
    {
        LineAmountIs kind;
        Typed line;
        const char *amount; // typed over the line's
        const char *priceShown;
        const char *general;
    };
    const Case cases[] = {
        {LineAmountIs::Gross, {"S1", "ÇİVİ", "2", "50", "0", "20", "100.00"}, "90", "45.00", "108"},
        {LineAmountIs::Payable, {"S1", "ÇİVİ", "2", "50", "0", "18", "118.00"}, "236", "100.00", "236"},
        // 100 for three: the price is kept to four places, the total stays what was typed.
        {LineAmountIs::Gross, {"S1", "ÇİVİ", "3", "1", "0", "0", "3.00"}, "100", "33.33", "100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.amount);
        open(c.kind);
        line(c.line);
        cell(c.amount);
        EXPECT_EQ(grid->text(1, LineGrid::Price), QString::fromLatin1(c.priceShown));
        EXPECT_EQ(grid->totals().general, m(c.general));
        EXPECT_EQ(grid->totals(), DocumentTotals::of(grid->lines(), grid->vatMode()));
        delete grid;
        grid = nullptr;
    }
}

TEST_F(LineGridTest, ALineRemovedOrTheVatModeChangedTotalsAgain)
{
    open(LineAmountIs::Gross);
    grid->setLines({{u"S1"_s, u"ÇİVİ"_s, u"KG"_s, {m("2"), m("60"), m("10"), m("20"), {}}},
                    {u"S2"_s, u"VİDA"_s, u"AD"_s, {m("1"), m("100"), m("0"), m("8"), {}}}});
    EXPECT_EQ(grid->totals().general, m("237.6"));
    grid->setVatMode(VatMode::Included);
    EXPECT_EQ(grid->totals().general, m("208"));
    grid->removeRow(2);
    EXPECT_EQ(grid->totals().general, m("108"));
    EXPECT_EQ(grid->totals().lines, 1);
    EXPECT_EQ(grid->text(1, LineGrid::Unit), u"KG"_s);
}

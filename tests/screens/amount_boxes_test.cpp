// Every amount, price and quantity box of every screen reads what people type by one rule: the
// boxes are found by walking the registered screens, and the same inputs are typed into each.
#include "screen_driver.h"
#include "screen_walk.h"
#include "all_screens.h"
#include "support.h"
#include "typed_amounts.h"
#include "core/db/params.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QApplication>
#include <QLineEdit>

namespace zepo::test {
namespace {

using namespace Qt::StringLiterals;

// Types `c` over whatever the box holds: a box that reads it holds it as typed; one that does not
// says why on Enter and keeps the focus.
void typeCase(ScriptedDialogs &dialogs, QLineEdit *box, const TypedAmountCase &c)
{
    SCOPED_TRACE(c.typed.toStdString());
    box->setFocus();
    box->selectAll();
    typeText(box, c.typed);
    EXPECT_EQ(box->text(), c.typed) << "typed keys are taken as they come";
    const std::optional<Money> reads = c.readIn(typedDecimals(box), takesNegatives(box));
    if (reads) {
        EXPECT_EQ(amountProblem(box), QString());
        EXPECT_EQ(typedAmount(box), *reads);
        return;
    }
    const QString problem = amountProblem(box);
    EXPECT_FALSE(problem.isEmpty()) << "refused";
    dialogs.entries.clear();
    pressKey(box, Qt::Key_Return);
    ASSERT_EQ(dialogs.entries.size(), 1) << "Enter says why";
    EXPECT_EQ(dialogs.entries.first().text, problem);
    EXPECT_EQ(QApplication::focusWidget(), box) << "and goes nowhere";
    EXPECT_EQ(box->text(), c.typed);
}

// How many characters the box takes (some hold two, as a rate does): an input longer than that
// cannot be typed whole.
int roomOf(QLineEdit *box)
{
    box->setFocus();
    box->selectAll();
    typeText(box, QString(20, u'1'));
    const int room = int(box->text().size());
    box->setText(QString());
    return room;
}

// A box its user knows as an amount, a price or a quantity, by the caption it stands under.
bool namedAsAmount(const QLineEdit *box)
{
    const QString caption = upperTr(boxCaption(box));
    return caption.contains(u"TUTAR"_s) || caption.contains(u"FİYAT"_s) || caption.contains(u"MİKTAR"_s);
}

void typeIntoBoxes(ScriptedDialogs &dialogs, QWidget *screen, int &seen)
{
    for (QLineEdit *box : screen->findChildren<QLineEdit *>()) {
        if (box->isReadOnly())
            continue;
        if (!isAmountBox(box)) {
            EXPECT_FALSE(namedAsAmount(box))
                << qPrintable(box->objectName() + u" \""_s + boxCaption(box)) << "\" reads by no amount rule";
            continue;
        }
        SCOPED_TRACE(box->objectName().toStdString());
        ++seen;
        reveal(box, screen);
        box->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), box) << "the box takes the keys";
        const int room = roomOf(box);
        for (const TypedAmountCase &c : typedAmountCases()) {
            if (c.typed.size() <= room)
                typeCase(dialogs, box, c);
        }
        box->setText(QString());
    }
}

// An amount cell of an entry grid: the same inputs into its editor. What the editor reads is what
// the cell takes (the grid's own test shows the commit); one that does not read keeps the editor
// open on Enter, the cell as it was.
void typeIntoCells(ScriptedDialogs &dialogs, QWidget *screen, int &seen)
{
    for (Grid *grid : screen->findChildren<Grid *>()) {
        for (int col = 0; col < grid->cols(); ++col) {
            const GridColumn &column = grid->gridModel()->column(col);
            if (!column.takesAmounts() || grid->isColumnHidden(col) || grid->colWidth(col) == 0)
                continue;
            SCOPED_TRACE((grid->objectName() + u" "_s + column.heading).toStdString());
            ++seen;
            // Grids take typing in the screen's entry mode only.
            reveal(grid, screen);
            grid->setEditable(true);
            const bool added = !grid->hasDataRows();
            if (added)
                grid->addRow();
            for (const TypedAmountCase &c : typedAmountCases()) {
                SCOPED_TRACE(c.typed.toStdString());
                grid->setFocus();
                grid->setRow(1);
                grid->setCol(col);
                const QVariant before = grid->value(1, col);
                grid->edit(grid->currentIndex());
                auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
                ASSERT_TRUE(editor) << "the cell opens";
                editor->selectAll();
                typeText(editor, c.typed);
                EXPECT_EQ(editor->text(), c.typed) << "typed keys are taken as they come";
                if (const std::optional<Money> reads = c.readIn(typedDecimals(editor), column.negatives)) {
                    EXPECT_EQ(amountProblem(editor), QString());
                    EXPECT_EQ(typedAmount(editor), *reads);
                } else {
                    dialogs.entries.clear();
                    pressKey(editor, Qt::Key_Return);
                    ASSERT_EQ(dialogs.entries.size(), 1) << "Enter says why";
                    EXPECT_TRUE(dialogs.entries.first().text.startsWith(column.heading + u": "_s))
                        << dialogs.entries.first().text.toStdString();
                    EXPECT_EQ(QApplication::focusWidget(), editor) << "and goes nowhere";
                }
                pressKey(editor, Qt::Key_Escape);
                settleEvents();
                EXPECT_EQ(grid->value(1, col), before);
            }
            // The screen closes as it opened, with nothing typed to lose.
            if (added)
                grid->removeRow(1);
        }
    }
}

class AmountBoxes : public ::testing::Test
{
protected:
    ProcessStateScope state;
    DialogsScope dialogs;
    WalkedFirm firm;
};

TEST_F(AmountBoxes, EveryScreenReadsTypedAmountsByOneRuleAndRefusesTheRestWithItsReason)
{
    ASSERT_TRUE(firm.ok());
    registerAllScreens();
    int boxes = 0, cells = 0;
    forEachRegisteredScreen([&](const QString &, QWidget *screen) {
        typeIntoBoxes(dialogs.dialogs(), screen, boxes);
        typeIntoCells(dialogs.dialogs(), screen, cells);
        dialogs->entries.clear();
    });
    EXPECT_GT(boxes, 0);
    EXPECT_GT(cells, 0);
}

} // namespace
} // namespace zepo::test

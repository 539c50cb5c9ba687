// Form316, the quick stock-card correction, offscreen: marks, the panel, the correction.
#include "stock/Form316.h"
#include "stock_screen_fixture.h"
#include "typed_amounts.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form316Test : public StockScreenTest
{
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        for (const auto &[code, name] : {std::pair {u"S1", u"VİDA"}, {u"S2", u"ÇİVİ"}, {u"S3", u"AHŞAP"}})
            db.card(QString::fromUtf16(code), QString::fromUtf16(name), {{u"kdv orani"_s, amountOf("8")}});
        ScreenRegistry::instance().add<Form316>(u"Form316"_s);
        form = static_cast<Form316 *>(ScreenRegistry::instance().show(u"Form316"_s));
        activate(form);
    }
    // The codes of the rows marked "*".
    QStringList marked()
    {
        QStringList out;
        for (int row = 1; row < form->MSFlexGrid1->rows(); ++row) {
            if (form->MSFlexGrid1->text(row, 0) == u"*"_s)
                out << form->MSFlexGrid1->text(row, Form316::codeColumn);
        }
        return out;
    }

    Form316 *form = nullptr;
};

} // namespace

TEST_F(Form316Test, EnterMarksAndUnmarksAndAHeadingSortsWithTheMarks)
{
    Grid *grid = form->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->text(1, 1), u"AHŞAP"_s);
    EXPECT_EQ(grid->heading(1), u"Stok İsmi"_s);
    EXPECT_EQ(grid->colWidth(Form316::codeColumn), 0);
    grid->setRow(2);
    key(grid, Qt::Key_Return);
    grid->setRow(3);
    key(grid, Qt::Key_Return);
    EXPECT_EQ(marked(), (QStringList {u"S2"_s, u"S1"_s}));
    key(grid, Qt::Key_Return);
    EXPECT_EQ(marked(), QStringList {u"S2"_s});
    grid->setRow(3);
    key(grid, Qt::Key_Return);
    grid->sort(Form316::codeColumn);
    EXPECT_EQ(grid->text(1, Form316::codeColumn), u"S1"_s);
    EXPECT_EQ(marked(), (QStringList {u"S1"_s, u"S2"_s}));
}

TEST_F(Form316Test, TheCorrectionWritesTheMarkedCardsAndTheListComesBackUnmarked)
{
    Grid *grid = form->MSFlexGrid1;
    grid->setRow(1);
    key(grid, Qt::Key_Return);
    grid->setRow(3);
    key(grid, Qt::Key_Return);
    form->Command1->click();
    ASSERT_TRUE(form->Frame1->isVisible());
    EXPECT_EQ(focused(), u"Combo1"_s);
    form->Combo1->setCurrentText(u"KDV ORANI"_s);
    key(form->Combo1, Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text1"_s);
    type(form->Text1, u"20"_s);
    dialogs->answers = {Answer::Yes};
    key(form->Text1, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok WHERE \"kdv orani\" = 20 AND \"ambalaj durumu\" = '20'"_s),
              2);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok WHERE stokkodu = 'S2' AND \"kdv orani\" = 8"_s), 1);
    EXPECT_FALSE(form->Frame1->isVisible());
    EXPECT_EQ(focused(), u"MSFlexGrid1"_s);
    EXPECT_TRUE(marked().isEmpty());
    EXPECT_TRUE(grid->markedRows().isEmpty());
    EXPECT_EQ(grid->text(1, 8), u"20"_s);
}

TEST_F(Form316Test, APriceIsReadByTheRuleOfEveryAmountBoxAndWhatDoesNotReadWritesNothing)
{
    Grid *grid = form->MSFlexGrid1;
    grid->setRow(1);
    key(grid, Qt::Key_Return);
    const auto price = [&] {
        return ToMoney(db.firm().scalar(u"SELECT \"satis fiyati1\" FROM stok WHERE stokkodu = 'S3'"_s).value);
    };
    for (const TypedAmountCase &c : typedAmountCases()) {
        SCOPED_TRACE(c.typed.toStdString());
        const Money before = price();
        form->Command1->click();
        form->Combo1->setCurrentText(u"SATIŞ FİYATI 1"_s);
        key(form->Combo1, Qt::Key_Return);
        form->Text1->clear();
        type(form->Text1, c.typed);
        dialogs->entries.clear();
        const std::optional<Money> reads = c.readIn(4, false);
        if (reads)
            dialogs->answers = {Answer::Yes};
        key(form->Text1, Qt::Key_Return);
        ASSERT_EQ(dialogs->entries.size(), 1);
        if (reads) {
            EXPECT_EQ(price(), *reads);
            grid->setRow(1);
            key(grid, Qt::Key_Return);
            continue;
        }
        EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"SATIŞ FİYATI 1: \""_s + c.typed))
            << dialogs->entries[0].text.toStdString();
        EXPECT_EQ(price(), before);
        key(form->Text1, Qt::Key_Escape);
    }
}

TEST_F(Form316Test, ThePanelNeedsTheCardEditRightAndAnOpenFirm)
{
    session().rightCardEdit = 0;
    form->Command1->click();
    EXPECT_FALSE(form->Frame1->isVisible());
    session().rightCardEdit = 1;
    session().firmLocked = 1;
    form->Command1->click();
    EXPECT_FALSE(form->Frame1->isVisible());
    session().firmLocked = 0;
    form->Command1->click();
    EXPECT_TRUE(form->Frame1->isVisible());
    key(form->Combo1, Qt::Key_Escape);
    EXPECT_FALSE(form->Frame1->isVisible());
    key(form->MSFlexGrid1, Qt::Key_Escape);
    settle();
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form316"_s), nullptr);
}

// The daily cash report screen: what it lists at opening, that only "YENİLE" lists again, and
// its Excel sheet of the listing on view.
#include "cash/book/cash_moves.h"
#include "cash/overviews/Form53.h"
#include "cash/screens.h"
#include "cash_fixture.h"
#include "core/resources.h"
#include "core/services.h"
#include "core/workbook/workbook.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace zepo::test {
namespace {

class DailyCashScreenTest : public ::testing::Test
{
protected:
    DailyCashScreenTest()
        : db(true)
    {
        db.signIn(session());
        cash::registerScreens();
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        services->openDocument = [this](const QString &path) {
            opened << path;
            return true;
        };
        installResources();
        db.bookMove(cash::operation::opening, u"MERKEZ"_s, "250", QDate(2025, 6, 10));
        db.bookMove(cash::operation::transferOut, u"ŞUBE"_s, "40", QDate(2025, 6, 15));
    }
    static QStringList texts(cash::Form53 *s)
    {
        return {s->Text2->text(), s->Text3->text(), s->Text4->text(), s->Text5->text(), s->Text6->text()};
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    CashDatabases db;
    QStringList opened;
};

TEST_F(DailyCashScreenTest, ListsOnOpeningAndOnRefreshOnlyAndExportsWhatIsShown)
{
    auto *s = qobject_cast<cash::Form53 *>(ScreenRegistry::instance().show(u"Form53"_s));
    ASSERT_TRUE(s);
    activateScreen(s);
    EXPECT_EQ(s->windowTitle(), u"GÜNLÜK KASA"_s);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    EXPECT_EQ(s->Comm->text(), u"YENİLE"_s);
    QStringList boxes;
    for (int i = 0; i < s->Combo44->count(); ++i)
        boxes << s->Combo44->itemText(i);
    EXPECT_EQ(boxes, (QStringList {u"TÜM LİSTE"_s, u"MERKEZ"_s, u"ŞUBE"_s}));
    EXPECT_EQ(s->Combo1->currentText(), u"TL"_s);
    EXPECT_EQ(s->DTPicker2->date(), QDate(2025, 6, 15));

    // Today in every box: the transfer's two ends, the opening brought forward.
    ASSERT_EQ(s->MSFlexGrid1->rows(), 2);
    ASSERT_EQ(s->MSFlexGrid2->rows(), 2);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 4), u"ŞUBE"_s);
    EXPECT_EQ(s->MSFlexGrid1->text(1, 3), u"40.00"_s);
    EXPECT_EQ(s->MSFlexGrid2->text(1, 4), u"MERKEZ"_s);
    EXPECT_EQ(texts(s), (QStringList {u"250.00"_s, u"40.00"_s, u"290.00"_s, u"40.00"_s, u"250.00"_s}));
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        s->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u"/form53.png"_s);

    // A choice alone lists nothing; "YENİLE" does. Nothing came in: no export.
    s->Combo44->setCurrentText(u"MERKEZ"_s);
    EXPECT_EQ(s->MSFlexGrid1->rows(), 2);
    s->Comm->click();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(s->Text6->text(), u"210.00"_s);
    s->Cmd_excelprn->click();
    EXPECT_TRUE(opened.isEmpty());

    s->DTPicker1->setDate(QDate(2025, 6, 10));
    s->Comm->click();
    EXPECT_EQ(texts(s), (QStringList {u"0.00"_s, u"250.00"_s, u"250.00"_s, u"40.00"_s, u"210.00"_s}));
    s->Combo44->setCurrentText(u"ŞUBE"_s); // not listed yet: the sheet keeps to what is shown
    s->Cmd_excelprn->click();
    ASSERT_EQ(opened.size(), 1);
    Workbook sheet;
    ASSERT_TRUE(sheet.open(opened[0]));
    ASSERT_TRUE(sheet.selectSheet(1));
    EXPECT_EQ(sheet.cellText(2, 1), u"Kasa : MERKEZ"_s);
    EXPECT_EQ(sheet.cellText(4, 1), u"Devir : 0.00"_s);
    EXPECT_EQ(sheet.cellText(5, 1), u"Kasa Bakiye : 210.00"_s);
    EXPECT_EQ(sheet.cellText(8, 4), u"250.00"_s);
    EXPECT_EQ(sheet.cellText(9, 4), u"Toplam : 250.00"_s);

    // The dates the wrong way round: nothing listed, the money in hand is what was brought.
    s->Combo44->setCurrentText(u"MERKEZ"_s);
    s->DTPicker1->setDate(QDate(2025, 6, 16));
    s->Comm->click();
    EXPECT_EQ(s->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(s->MSFlexGrid2->rows(), 1);
    EXPECT_EQ(s->Text6->text(), s->Text2->text());
    EXPECT_EQ(s->Text6->text(), u"210.00"_s);

    QPointer<cash::Form53> alive(s);
    pressKey(s->MSFlexGrid2, Qt::Key_Escape);
    settleEvents();
    EXPECT_TRUE(alive.isNull());
}

} // namespace
} // namespace zepo::test

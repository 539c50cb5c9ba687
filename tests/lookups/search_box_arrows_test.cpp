// The arrows in the search boxes of the bank and vehicle lists: Left and Right edit the text,
// Up and Down go to the grid.
#include "lists_fixture.h"
#include "lookups/Form501.h"
#include "lookups/Form81.h"

#include <QLineEdit>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::ListsTest;

TEST_F(ListsTest, BankAndVehicleSearchBoxesKeepLeftAndRightForTheText)
{
    for (const char *code : {"B1", "B2"})
        insert(
            shared.db(), u"bankatanit"_s,
            {{u"bankakodu"_s, QString::fromLatin1(code)}, {u"bankaadi"_s, u"ZİRAAT"_s}, {u"not"_s, u"TL"_s}});
    for (int no : {1, 2})
        insert(firm.db(), u"arac"_s,
               {{u"no"_s, no},
                {u"kod"_s, u"A%1"_s.arg(no)},
                {u"plaka"_s, u"34 A %1"_s.arg(no)},
                {u"aractipi"_s, u"ÇEKİCİ"_s}});
    const struct
    {
        const char *name;
        std::function<LookupList *()> open;
        QString typed; // found by both rows
    } lists[] = {{"bank list", [this] { return new Form81(session()); }, u"Zİ"_s},
                 {"vehicle list", [this] { return new Form501(session()); }, u"34"_s}};
    for (const auto &l : lists) {
        SCOPED_TRACE(l.name);
        std::unique_ptr<LookupList> list(l.open());
        list->show();
        QLineEdit *search = list->searchBox();
        Grid *grid = list->grid();
        search->setFocus();
        search->setText(l.typed);
        ASSERT_EQ(grid->rows(), 3);
        grid->setRow(2);

        QTest::keyClick(search, Qt::Key_Left);
        EXPECT_EQ(search->cursorPosition(), 1);
        QTest::keyClick(search, Qt::Key_Left);
        QTest::keyClick(search, Qt::Key_Right);
        EXPECT_EQ(search->cursorPosition(), 1);
        EXPECT_EQ(list->focusWidget(), search);
        EXPECT_EQ(grid->row(), 2) << "the row stays";

        for (const Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
            search->setFocus();
            QTest::keyClick(search, key);
            EXPECT_EQ(list->focusWidget(), grid);
            EXPECT_EQ(grid->row(), 2);
        }
    }
}

// The picker hand-off: a caller sets its tag, shows a list, the user picks with Enter, and the
// list answers that caller; top-level windows and the main window's document area alike.
#include "lookups_fixture.h"
#include "screen_driver.h"
#include "lookups/requests.h"
#include "ui/grid.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::LookupsTest;
using zepo::test::typeKey;
using zepo::test::waitUntil;

namespace {

// A screen with a code box that takes accounts and items from the lists.
class TestCaller : public zepo::test::AnsweringCaller
{
public:
    TestCaller()
    {
        setObjectName(u"TestCaller"_s);
        box = new QLineEdit(this);
        onAnswer = [this](const QString &code) { box->setText(code); };
    }
    QLineEdit *box;
    TestCaller *picker = this;
};

class PickerTest : public LookupsTest, public ::testing::WithParamInterface<bool>
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        account(u"C001"_s, u"ALFA"_s, u"Ali"_s);
        account(u"C002"_s, u"BETA"_s, u"Can"_s);
        account(u"K001"_s, u"KAPPA"_s, u"Efe"_s);
        item(u"S1"_s, u"VİDA"_s);
        if (inDocumentArea()) {
            // As the main window: a tree beside the document area, which takes the focus when a
            // screen closes.
            auto *layout = new QHBoxLayout(&mainWindow);
            tree = new QLineEdit(&mainWindow);
            area = new QMdiArea(&mainWindow);
            layout->addWidget(tree);
            layout->addWidget(area, 1);
            mainWindow.resize(1400, 800);
            mainWindow.show();
            ScreenRegistry::instance().setHost([this](QWidget *screen) { place(screen); });
            QObject::connect(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed, tree,
                             [this] { tree->setFocus(); });
        }
        caller = new TestCaller;
        if (inDocumentArea()) {
            place(caller);
            area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(caller->parentWidget()));
        } else {
            caller->show();
            caller->activateWindow();
        }
        ASSERT_TRUE(QTest::qWaitForWindowActive(caller->window()));
    }
    void TearDown() override
    {
        delete caller;
        LookupsTest::TearDown();
    }
    bool inDocumentArea() const { return GetParam(); }
    // As the main window hosts a screen.
    void place(QWidget *screen)
    {
        QMdiSubWindow *frame = area->addSubWindow(screen);
        frame->setAttribute(Qt::WA_DeleteOnClose);
        frame->show();
    }
    static Grid *gridOf(QWidget *list) { return list->findChild<Grid *>(u"MSHFlexGrid1"_s); }

    QWidget mainWindow;
    QLineEdit *tree = nullptr;
    QMdiArea *area = nullptr;
    TestCaller *caller = nullptr;
};

} // namespace

TEST_P(PickerTest, ThePickedCodeIsTheAnswerOfTheCallersShow)
{
    caller->box->setFocus();
    QWidget *list = caller->open(u"Form185"_s, u"KD"_s);
    ASSERT_TRUE(list);
    Grid *grid = gridOf(list);
    EXPECT_EQ(grid->col(), 0) << "the code box's tag searches codes";
    EXPECT_TRUE(handoffs().callerTag.isEmpty()) << "the list takes its tag";

    grid->setFocus();
    typeKey(grid, u"c"_s, Qt::Key_C);
    auto *search = list->findChild<QLineEdit *>(u"Text1"_s);
    EXPECT_EQ(search->text(), u"C"_s);
    ASSERT_EQ(grid->rows(), 3);
    QTest::keyClick(search, Qt::Key_Down); // into the grid, one row down
    EXPECT_EQ(grid->row(), 2);
    QTest::keyClick(grid, Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return caller->box->text() == u"C002"_s; }))
        << caller->box->text().toStdString();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form185"_s)) << "the list closed";
    EXPECT_EQ(handoffs().pickedAccountCode, u"C002"_s) << "the list's mailbox is written as well";
    EXPECT_EQ(caller->answers, QStringList {u"C002"_s});
    EXPECT_EQ(handoffs().callerTag, u"LST"_s);
    EXPECT_EQ(handoffs().accountListRow, 2);
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == caller->box; }))
        << "the keys are back in the box";
}

TEST_P(PickerTest, EscHandsNothingBackAndTheCallerKeepsItsFields)
{
    caller->box->setText(u"eski"_s);
    caller->box->setFocus();
    handoffs().pickedStockCode.clear();
    QWidget *list = caller->open(u"Form187"_s);
    ASSERT_TRUE(list);
    QTest::keyClick(gridOf(list), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !ScreenRegistry::instance().find(u"Form187"_s); }));
    EXPECT_EQ(caller->box->text(), u"eski"_s);
    EXPECT_TRUE(caller->answers.isEmpty());
    EXPECT_TRUE(handoffs().pickedStockCode.isEmpty());
    EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == caller->box; }))
        << "the keys are back in the box without a pick as well";

    // A double-click picks as Enter does.
    list = caller->open(u"Form187"_s);
    Grid *grid = gridOf(list);
    const QRect cell = grid->visualRect(grid->gridModel()->index(0, 1));
    // As the window system delivers it: press, release, press, double-click, release.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_TRUE(waitUntil([&] { return caller->box->text() == u"S1"_s; }))
        << caller->box->text().toStdString();
}

TEST_P(PickerTest, EachListHandsItsCodeBackToItsCaller)
{
    ensureTables(shared.db(), {"personeltanit", "personelhareket"});
    ensureTables(firm.db(), {"masraflar", "masrafhareketi", "depotanit", "ortak"});
    insert(shared.db(), u"personeltanit"_s, {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"Deniz"_s}});
    insert(firm.db(), u"masraflar"_s, {{u"masrafkodu"_s, u"G1"_s}, {u"masrafismi"_s, u"KİRA"_s}});
    insert(firm.db(), u"depotanit"_s, {{u"bankakodu"_s, u"D1"_s}, {u"bankaadi"_s, u"Merkez"_s}});
    insert(firm.db(), u"ortak"_s, {{u"kod"_s, u"O1"_s}, {u"ad"_s, u"Ortak"_s}});

    const struct
    {
        const char *list, *code, *tag;
    } cases[] = {{"Form199", "P1", ""}, {"Form198", "G1", "LS"}, {"Form312", "D1", ""}, {"Form94", "O1", ""}};
    for (const auto &c : cases) {
        handoffs().callerTag.clear();
        QWidget *list = caller->open(QString::fromLatin1(c.list));
        ASSERT_TRUE(list) << c.list;
        auto *grid = list->findChild<Grid *>(u"MSFlexGrid1"_s);
        ASSERT_TRUE(grid && grid->hasDataRows()) << c.list;
        QTest::keyClick(grid, Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return caller->box->text() == QString::fromLatin1(c.code); }))
            << c.list << ": " << caller->box->text().toStdString();
        EXPECT_FALSE(ScreenRegistry::instance().find(QString::fromLatin1(c.list))) << c.list;
        EXPECT_EQ(handoffs().callerTag, QString::fromLatin1(c.tag)) << c.list;
    }
}

INSTANTIATE_TEST_SUITE_P(Windows, PickerTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "DocumentArea" : "TopLevel"; });

TEST_P(PickerTest, TwoCallersOfOneListGetEachTheirOwnPickAndAClosedCallerNone)
{
    // A second screen asks the same list while the first one's request is still open: the list
    // answers only the caller of its last show, once.
    TestCaller second;
    if (inDocumentArea())
        place(&second);
    else
        second.show();
    QWidget *list = caller->open(u"Form185"_s);
    ASSERT_TRUE(list);
    EXPECT_EQ(second.open(u"Form185"_s), list) << "one list, shown again";
    Grid *grid = gridOf(list);
    grid->setRow(3);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !ScreenRegistry::instance().find(u"Form185"_s); }));
    EXPECT_EQ(second.answers, QStringList {u"K001"_s});
    EXPECT_TRUE(caller->answers.isEmpty());
    EXPECT_TRUE(caller->box->text().isEmpty());

    // The first caller asks again: its own pick, and nothing more for the second.
    list = caller->open(u"Form185"_s);
    grid = gridOf(list);
    grid->setRow(1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !ScreenRegistry::instance().find(u"Form185"_s); }));
    EXPECT_EQ(caller->answers, QStringList {u"C001"_s});
    EXPECT_EQ(second.answers, QStringList {u"K001"_s});
    caller->answers.clear();

    // The caller closes before the list answers: the pick goes nowhere.
    list = caller->open(u"Form185"_s);
    caller->close();
    grid = gridOf(list);
    grid->setRow(1);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !ScreenRegistry::instance().find(u"Form185"_s); }));
    EXPECT_TRUE(caller->answers.isEmpty());
    EXPECT_EQ(second.answers, QStringList {u"K001"_s});
}

TEST_P(PickerTest, TheStaffListOpenedOnPartOfANameSearchesItInItsSearchBox)
{
    ensureTables(shared.db(), {"personeltanit", "personelhareket"});
    for (const auto &[code, name] :
         {std::pair {"P1", "Deniz"}, std::pair {"P2", "Derya"}, std::pair {"P3", "Can"}})
        insert(shared.db(), u"personeltanit"_s,
               {{u"kod"_s, QString::fromLatin1(code)}, {u"ad"_s, QString::fromLatin1(name)}});
    QWidget *list = caller->open(u"Form199"_s, {}, StaffListSearch {u"De"_s});
    ASSERT_TRUE(list);
    auto *search = list->findChild<QLineEdit *>(u"Text1"_s);
    auto *grid = list->findChild<Grid *>(u"MSFlexGrid1"_s);
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == search; }));
    EXPECT_EQ(search->text(), u"De"_s);
    EXPECT_EQ(grid->rows(), 3) << "Deniz and Derya";
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caller->box->text() == u"P1"_s; }))
        << caller->box->text().toStdString();
}

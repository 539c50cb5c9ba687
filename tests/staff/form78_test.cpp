// The salary screen driven by keys: staff marked in the schedule, their salaries and allowances
// credited, the lists switched by F2 and the month cancelled by F7.
#include "rows.h"
#include "screen_driver.h"
#include "staff/Form78.h"
#include "staff/screens.h"
#include "staff_fixture.h"
#include "ui/grid.h"

#include <QAbstractButton>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

void shot(QWidget *screen, const char *name)
{
    settleEvents();
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u'/' + QString::fromLatin1(name));
}

class Form78Test : public ::testing::Test
{
protected:
    Form78Test()
        : db(false)
    {
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        db.signIn(session());
        for (const auto &[code, name, salary] :
             {std::tuple {"0001", "ALİ", "30000"}, std::tuple {"0002", "BEKİR", "20000"},
              std::tuple {"0003", "CAN", "25000"}})
            insertRow(db.shared(), u"personeltanit"_s,
                      {{u"kod"_s, QString::fromLatin1(code)},
                       {u"ad"_s, QString::fromUtf8(name)},
                       {u"grup"_s, u"MERKEZ"_s},
                       {u"maastak"_s, u"AYLIK"_s},
                       {u"maas"_s, money(salary)},
                       {u"kan"_s, u"1000"_s}});
        staff::registerScreens();
    }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
    StaffDatabases db;
};

TEST_F(Form78Test, MarkedStaffAreCreditedAndTheMonthCancelled)
{
    auto *screen = qobject_cast<Form78 *>(ScreenRegistry::instance().show(u"Form78"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(screen->windowTitle(), u"MAAŞ EKLE"_s);
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2025, 6, 1));
    EXPECT_EQ(screen->DTPicker2->date(), QDate(2025, 6, 15));
    Grid *grid = screen->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 4);
    EXPECT_EQ(screen->Text3->text(), u"75,000.00"_s);
    EXPECT_EQ(screen->Text1->text(), u"3,000.00"_s);

    for (int row : {3, 1}) {
        grid->setRow(row);
        pressKey(grid, Qt::Key_Return);
    }
    EXPECT_EQ(screen->marked(), (QStringList {u"0003"_s, u"0001"_s}));
    shot(screen, "form78.png");

    dialogs->answers = {Answer::Yes};
    screen->b2->click();
    EXPECT_EQ(screen->view(), Form78::View::PostedSalaries);
    EXPECT_EQ(screen->Label4->text(), u"İŞLENMİŞ MAAŞLAR"_s);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(screen->Text1->text(), u"55,000.00"_s);

    pressKey(grid, Qt::Key_F2);
    EXPECT_EQ(screen->view(), Form78::View::Schedule);
    EXPECT_TRUE(screen->marked().isEmpty());
    grid->setRow(2);
    pressKey(grid, Qt::Key_Return);
    dialogs->answers = {Answer::Yes};
    screen->b13->click();
    EXPECT_EQ(screen->view(), Form78::View::PostedAllowances);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 2), u"Haziran & 2025 ASG.GEÇ.İND."_s);

    pressKey(grid, Qt::Key_F2);
    pressKey(grid, Qt::Key_F2);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    pressKey(grid, Qt::Key_F7);
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM personelhareket"_s).value.toInt(), 0);
    EXPECT_FALSE(grid->hasDataRows());
    EXPECT_EQ(dialogs->entries.size(), 5);
}

} // namespace

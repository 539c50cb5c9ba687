// A locked firm takes no writes from the lists: prices, group edits and recomputed totals stay
// as stored, and nothing is asked or said.
#include "lookups/Form185.h"
#include "lookups/Form187.h"
#include "lookups/Form198.h"
#include "lookups_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::ListScreenTest;

namespace {

class LockedFirmListsTest : public ListScreenTest
{
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        Session &s = session();
        s.firmLocked = 1;
        s.rightOrdersPrices = s.rightDelete = s.rightEdit = 1;
    }
};

} // namespace

TEST_F(LockedFirmListsTest, PricePanelsWriteNothingAndSayNothing)
{
    test::FreshDatabase master;
    ASSERT_TRUE(schema::ensureTable(master.db(), schema::table(u"firma"_s)));
    session().masterConnection = master.db();
    item(u"V1"_s, u"VİDA"_s, {{u"grubu1"_s, u"HIRDAVAT"_s}, {u"satis fiyati1"_s, amount("1.5")}});
    handoffs().stockListMode = 1;
    Form187 form(session());
    form.show();
    Grid *grid = form.grid();
    grid->setFocus();
    const auto price1 = [this] {
        return ToMoney(firm.db().scalar(u"SELECT \"satis fiyati1\" FROM stok WHERE stokkodu = 'V1'"_s).value);
    };

    // One item's prices, by Enter in the last price and by the save button.
    QTest::keyClick(grid, Qt::Key_F6);
    auto *entry = child<QLineEdit>(&form, "Text7");
    ASSERT_TRUE(entry->isVisible());
    entry->setText(u"99"_s);
    QTest::keyClick(child<QLineEdit>(&form, "Text9"), Qt::Key_Return);
    child<QToolButton>(&form, "s3")->click();
    // The push into the year's firms does not even ask.
    child<QToolButton>(&form, "Command3")->click();
    EXPECT_EQ(price1(), ToMoney(u"1.5"_s));

    // A group rise, also with nothing ticked (which would be said on an open firm).
    child<QToolButton>(&form, "command4")->click();
    child<QLineEdit>(&form, "Text15")->setText(u"10"_s);
    QTest::keyClick(child<QLineEdit>(&form, "Text19"), Qt::Key_Return);
    child<QCheckBox>(&form, "Check2")->setChecked(true);
    QTest::keyClick(child<QLineEdit>(&form, "Text19"), Qt::Key_Return);
    EXPECT_EQ(price1(), ToMoney(u"1.5"_s));
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(LockedFirmListsTest, AccountGroupEditDoesNotOpen)
{
    account(u"C1"_s, u"ALFA"_s, u"Ali"_s, {{u"grup1"_s, u"TOPTAN"_s}});
    Form185 form(session());
    QTest::keyClick(form.grid(), Qt::Key_F3);
    child<QPushButton>(&form, "Command8")->click();
    EXPECT_TRUE(form.groupEditPanel()->isHidden());
    // Nor does its save write, reached however it may be.
    child<QComboBox>(&form, "Combo4")->setCurrentIndex(0);
    child<QLineEdit>(&form, "Text2")->setText(u"PERAKENDE"_s);
    child<QPushButton>(&form, "Command9")->click();
    EXPECT_EQ(shared.db().scalar(u"SELECT grup1 FROM musteri WHERE musterino = 'C1'"_s).toString(),
              u"TOPTAN"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(LockedFirmListsTest, IncomeExpenseListShowsTheStoredTotals)
{
    ensureTables(firm.db(), {"masraflar", "masrafhareketi"});
    insert(firm.db(), u"masraflar"_s,
           {{u"masrafkodu"_s, u"E1"_s},
            {u"masrafismi"_s, u"ELEKTRİK"_s},
            {u"grubu"_s, u"GİDER"_s},
            {u"tutari"_s, amount("77")}});
    insert(firm.db(), u"masrafhareketi"_s, {{u"masrafkodu"_s, u"E1"_s}, {u"tutari"_s, amount("120.5")}});
    Form198 form(session());
    EXPECT_EQ(column(form.grid(), 3), QStringList {u"77.00"_s});
    EXPECT_EQ(ToMoney(firm.db().scalar(u"SELECT tutari FROM masraflar"_s).value), ToMoney(u"77"_s));
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

// The warehouse and partner lists on screen: their search box keys, and the partner list's
// document mode, which it leaves empty.
#include "lookups/Form312.h"
#include "lookups/Form94.h"
#include "lookups_fixture.h"

#include <QLineEdit>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::ListScreenTest;
using zepo::test::waitUntil;

namespace {

class SmallListsTest : public ListScreenTest
{
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        ensureTables(firm.db(), {"depotanit", "ortak"});
        for (const char *code : {"D1", "D2"})
            insert(firm.db(), u"depotanit"_s,
                   {{u"bankakodu"_s, QString::fromLatin1(code)},
                    {u"bankaadi"_s, u"Depo "_s + QString::fromLatin1(code)}});
        for (const auto &[code, balance] : {std::pair {"O1", "-50"}, std::pair {"O2", "75"}})
            insert(firm.db(), u"ortak"_s,
                   {{u"kod"_s, QString::fromLatin1(code)},
                    {u"ad"_s, u"Ortak"_s},
                    {u"bakiye"_s, amount(balance)}});
    }
    static bool loaded(const char *name)
    {
        return ScreenRegistry::instance().find(QString::fromLatin1(name));
    }
};

} // namespace

TEST_F(SmallListsTest, WarehouseSearchBoxKeys)
{
    auto *list = static_cast<Form312 *>(ScreenRegistry::instance().show(u"Form312"_s));
    QLineEdit *search = list->searchBox();
    EXPECT_EQ(list->windowTitle(), u"DEPO LİSTESİ"_s);
    EXPECT_EQ(column(list->grid(), 0), (QStringList {u"D1"_s, u"D2"_s}));
    EXPECT_EQ(list->grid()->text(0, 3), u"Adres"_s);

    QTest::keyClick(search, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(loaded("Form312")) << "Esc in the search box does nothing";
    list->grid()->setRow(2);
    QTest::keyClick(search, Qt::Key_Down);
    EXPECT_EQ(list->grid()->row(), 2) << "the last row stays";
    QTest::keyClicks(search, u"Depo D1"_s);
    EXPECT_EQ(column(list->grid(), 0), QStringList {u"D1"_s});
    handoffs().pickedBankCode = u"BANKA"_s;
    QTest::keyClick(search, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return !loaded("Form312"); }));
    EXPECT_EQ(handoffs().pickedBankCode, u"D1"_s);
}

TEST_F(SmallListsTest, PartnerListFiltersByDocumentModeAndEmptiesIt)
{
    handoffs().documentMode = u"A"_s;
    auto *list = static_cast<Form94 *>(ScreenRegistry::instance().show(u"Form94"_s));
    EXPECT_EQ(list->windowTitle(), u"ORTAK LİSTESİ"_s);
    EXPECT_EQ(column(list->grid(), 0), QStringList {u"O1"_s}) << "credit balances only";
    EXPECT_EQ(list->grid()->text(1, 4), u"-50.00"_s);
    QTest::keyClick(list->grid(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([] { return !loaded("Form94"); }));
    EXPECT_TRUE(handoffs().documentMode.isEmpty());

    handoffs().documentMode = u"S"_s;
    list = static_cast<Form94 *>(ScreenRegistry::instance().show(u"Form94"_s));
    EXPECT_FALSE(list->grid()->hasDataRows()) << "a sales document's mode lists nobody";
    handoffs().documentMode.clear();
    list->FillPartnerList();
    EXPECT_EQ(column(list->grid(), 0), (QStringList {u"O1"_s, u"O2"_s}));
}

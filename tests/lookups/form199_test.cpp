// The staff list on screen: leavers painted on request, the salary columns of the staff menu,
// the print and the export.
#include "core/reports/report_database.h"
#include "core/workbook/workbook.h"
#include "lookups/Form199.h"
#include "lookups_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QToolButton>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::ListScreenTest;
using zepo::test::typeKey;

namespace {

class Form199Test : public ListScreenTest
{
protected:
    void SetUp() override
    {
        ListScreenTest::SetUp();
        ensureTables(shared.db(), {"personeltanit", "personelhareket"});
        for (const auto &[code, name, left] :
             {std::tuple {"P1", "Deniz", ""}, std::tuple {"P2", "Can", "01/01/2025"}})
            insert(shared.db(), u"personeltanit"_s,
                   {{u"kod"_s, QString::fromLatin1(code)},
                    {u"ad"_s, QString::fromLatin1(name)},
                    {u"maas"_s, amount("30000")},
                    {u"sno"_s, QString::fromLatin1(left)}});
        insert(shared.db(), u"personelhareket"_s,
               {{u"kod"_s, u"P1"_s}, {u"borc"_s, amount("250")}, {u"alacak"_s, amount("50")}});
    }
};

} // namespace

TEST_F(Form199Test, LeaversArePaintedWhenAskedFor)
{
    Form199 form(session());
    Grid *grid = form.grid();
    EXPECT_EQ(form.windowTitle(), u"PERSONEL LİSTESİ"_s);
    ASSERT_EQ(grid->rows(), 2) << "only who is still here";
    EXPECT_EQ(grid->text(1, 5), u"200.00"_s) << "the balance from the movements";
    EXPECT_EQ(grid->text(1, 6), u"1"_s);
    EXPECT_EQ(grid->colWidth(4), 0) << "no staff menu, no salaries";
    EXPECT_FALSE(child<QToolButton>(&form, "Command2")->isEnabled());

    child<QCheckBox>(&form, "Check1")->click();
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(1, 0), u"P2"_s) << "in name order among the others";
    EXPECT_EQ(grid->text(1, 6), u"0"_s);
    for (int c = 0; c <= 5; ++c) {
        EXPECT_EQ(grid->cellBackColor(1, c), markColour()) << c;
        EXPECT_FALSE(grid->cellBackColor(2, c).isValid()) << c;
    }

    // A letter on the grid becomes the search text.
    grid->setFocus();
    typeKey(grid, u"d"_s, Qt::Key_D);
    EXPECT_EQ(form.searchBox()->text(), u"D"_s);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 0), u"P1"_s);
}

TEST_F(Form199Test, PrintAndExportCarrySalariesAndLeavers)
{
    session().menuGroupFlags.insert(u"m10"_s, 1);
    Form199 form(session());
    EXPECT_EQ(form.grid()->colWidth(4), 1700);
    EXPECT_TRUE(child<QToolButton>(&form, "Command2")->isEnabled());
    child<QCheckBox>(&form, "Check1")->click();
    child<QToolButton>(&form, "b6")->click();
    EXPECT_EQ(printed, QStringList {u"PERSONEL LİSTESİ"_s});
    const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].value(u"kod"_s), u"P1"_s);

    child<QToolButton>(&form, "Command4")->click();
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened.first()));
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(book.cellText(1, 2), u"PERSONEL LİSTESİ"_s);
    EXPECT_EQ(book.cellText(1, 4), u"Tarih :15/06/2025"_s);
    EXPECT_EQ(book.cellText(2, 2), u"İşten Ayrılmış Personeller Dahil"_s);
    EXPECT_EQ(book.cellText(4, 2), u"Personel İsmi"_s);
    EXPECT_EQ(book.cellText(5, 1), u"P2"_s);
    EXPECT_EQ(book.cell(6, 5).toDouble(), 30000.0);
    EXPECT_TRUE(book.cellText(5, 7).isEmpty()) << "the flag stays out";
}

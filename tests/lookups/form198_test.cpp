// The income/expense list on screen: totals recomputed at each fill, kinds, the print.
#include "core/reports/report_database.h"
#include "lookups/Form198.h"
#include "lookups/requests.h"
#include "lookups_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::ListScreenTest;

TEST_F(ListScreenTest, IncomeExpenseListShowsRecomputedTotals)
{
    ensureTables(firm.db(), {"masraflar", "masrafhareketi"});
    for (const auto &[code, name, group] :
         {std::tuple {"G1", "KİRA", "GELİR"}, std::tuple {"E1", "ELEKTRİK", "GİDER"},
          std::tuple {"E2", "SU", "GİDER"}})
        insert(firm.db(), u"masraflar"_s,
               {{u"masrafkodu"_s, QString::fromLatin1(code)},
                {u"masrafismi"_s, QString::fromUtf8(name)},
                {u"grubu"_s, QString::fromUtf8(group)},
                {u"tutari"_s, amount("77")}});
    insert(firm.db(), u"masrafhareketi"_s, {{u"masrafkodu"_s, u"G1"_s}, {u"tutari"_s, amount("500")}});
    insert(firm.db(), u"masrafhareketi"_s, {{u"masrafkodu"_s, u"E1"_s}, {u"tutari"_s, amount("120.5")}});

    Form198 form(session());
    Grid *grid = form.grid();
    EXPECT_EQ(form.windowTitle(), u"GELİR GİDER LİSTESİ"_s);
    EXPECT_EQ(child<QComboBox>(&form, "Combo1")->currentText(), u"TÜM LİSTE"_s);
    EXPECT_EQ(column(grid, 0), (QStringList {u"E1"_s, u"G1"_s, u"E2"_s}));
    EXPECT_EQ(column(grid, 2), (QStringList {QString(), u"500.00"_s, QString()}));
    EXPECT_EQ(column(grid, 3), (QStringList {u"120.50"_s, QString(), u"0.00"_s})) << "77 was stale";
    EXPECT_EQ(child<QLineEdit>(&form, "Text5")->text(), u"500.00"_s);
    EXPECT_EQ(child<QLineEdit>(&form, "Text2")->text(), u"120.50"_s);
    EXPECT_EQ(grid->col(), 1);

    // A movement added meanwhile counts at the next keystroke.
    insert(firm.db(), u"masrafhareketi"_s, {{u"masrafkodu"_s, u"E2"_s}, {u"tutari"_s, amount("30")}});
    child<QComboBox>(&form, "Combo1")->setCurrentIndex(1); // GİDER
    EXPECT_EQ(column(grid, 0), (QStringList {u"E1"_s, u"E2"_s}));
    EXPECT_EQ(child<QLineEdit>(&form, "Text5")->text(), u"0.00"_s);
    EXPECT_EQ(child<QLineEdit>(&form, "Text2")->text(), u"150.50"_s);

    child<QToolButton>(&form, "b5")->click();
    EXPECT_EQ(printed, QStringList {u"GELİR - GİDER HESAPLARI"_s});
    EXPECT_EQ(reports::readReportTable(u"irs"_s).size(), 2);
}

TEST_F(ListScreenTest, IncomeExpenseListOpensOnOneKindLockedWhenAsked)
{
    ensureTables(firm.db(), {"masraflar", "masrafhareketi"});
    for (const auto &[code, group] : {std::pair {"G1", "GELİR"}, std::pair {"E1", "GİDER"}})
        insert(firm.db(), u"masraflar"_s,
               {{u"masrafkodu"_s, QString::fromLatin1(code)},
                {u"masrafismi"_s, QString::fromLatin1(code)},
                {u"grubu"_s, QString::fromUtf8(group)}});
    Form198 form(session());
    auto *kind = child<QComboBox>(&form, "Combo1");
    struct Case
    {
        const char *name;
        ScreenArgs request;
        QStringList codes;
        bool kindFree;
    };
    const Case cases[] = {
        {"expenses locked", IncomeExpenseKindPreset {u"GİDER"_s, true}, {u"E1"_s}, false},
        {"incomes, free", IncomeExpenseKindPreset {u"GELİR"_s, false}, {u"G1"_s}, true},
        {"no request frees the kind again", ScreenArgs(), {u"G1"_s}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        form.applyArguments(c.request);
        EXPECT_EQ(column(form.grid(), 0), c.codes);
        EXPECT_EQ(kind->isEnabled(), c.kindFree);
    }
}

// The letters, lists and export of the account reports, from grid texts as shown.

#include "account_reports/account_prints.h"
#include "core/money.h"
#include "core/workbook/workbook.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::account_reports;
using namespace Qt::StringLiterals;

namespace {

const QDate Day(2025, 3, 5);

TEST(AccountPrints, LettersTakeTheMarkedRowsWithPositiveAmountsAndOneSender)
{
    const QList<QStringList> marked {{u"D1"_s, u"BORÇLU"_s, u""_s, u""_s, u"1,234.50"_s, u""_s},
                                     {u"A1"_s, u"ALACAKLI"_s, u""_s, u""_s, u""_s, u"75.25"_s}};
    const QString longTitle = QString(120, u'Ş');
    const ReportTables t = LetterTables(marked, Day, u"€"_s, longTitle);
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].first, u"flist"_s);
    const auto &letters = t[0].second;
    ASSERT_EQ(letters.size(), 2);
    EXPECT_EQ(letters[0].value(u"tutar"_s).value<Money>(), *Money::parse(u"1234.50"));
    EXPECT_EQ(letters[1].value(u"tutar"_s).value<Money>(), *Money::parse(u"75.25")); // a creditor too
    EXPECT_EQ(letters[1].value(u"tarih"_s), u"05/03/2025"_s);
    EXPECT_EQ(letters[1].value(u"no"_s), u"EURO"_s);
    EXPECT_EQ(letters[1].value(u"seri"_s), u"A1"_s);
    EXPECT_EQ(letters[1].value(u"firma"_s), u"ALACAKLI"_s);

    const ReportTables none = LetterTables({}, Day, QString(), longTitle);
    EXPECT_TRUE(none[0].second.isEmpty());
    ASSERT_EQ(none[1].first, u"musba"_s);
    ASSERT_EQ(none[1].second.size(), 1);
    EXPECT_EQ(none[1].second[0].value(u"ad"_s).toString().size(), 100);
}

TEST(AccountPrints, ListAndRiskRowsKeepTheGridTexts)
{
    const auto list
        = DatedListTables({{u"K"_s, u"FİRMA"_s, u"İSİM"_s, u"0212"_s, u"10.00"_s, u"2.50"_s}}, Day);
    const QVariantMap &r = list[0].second.at(0);
    EXPECT_EQ(r.value(u"tarih"_s), u"05 Mart 2025"_s);
    EXPECT_EQ(r.value(u"no"_s), u"0212"_s);
    EXPECT_EQ(r.value(u"tutar"_s).value<Money>(), Money::fromInt(10));
    EXPECT_EQ(r.value(u"isk"_s).value<Money>(), *Money::parse(u"2.5"));

    const auto risk = RiskTables(
        {{u"K"_s, QString(80, u'F'), u"AD"_s, u""_s, u""_s, u"1,000.00"_s, u"1,200.00"_s, u"200.00"_s}});
    const QVariantMap &k = risk[0].second.at(0);
    EXPECT_EQ(k.value(u"firma"_s).toString().size(), 70);
    EXPECT_EQ(k.value(u"ad"_s), u"1,000.00"_s);
    EXPECT_EQ(k.value(u"cep"_s), u"1,200.00"_s);
    EXPECT_EQ(k.value(u"bak"_s), u"200.00"_s);
}

TEST(AccountPrints, SheetOfAnEmptyGridPutsTheTotalsInRowFive)
{
    test::ProgramDir home;
    const QString path = home.file(u"bos.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    const DatedSheetFilters f {u"Borçlular"_s, u"1"_s, u"G1"_s, QString(), QString(), u"$"_s, Day};
    for (const bool empty : {true, false}) {
        Workbook book;
        ASSERT_TRUE(book.open(path));
        ASSERT_TRUE(book.selectSheet(1));
        QList<QStringList> rows;
        if (!empty)
            rows = {{u"K"_s, u"F"_s, u"İ"_s, u"T"_s, u"1,000.50"_s, u""_s},
                    {u"L"_s, u"G"_s, u""_s, u""_s, u""_s, u"3"_s}};
        fillDatedSheet(book, f, rows, 2);
        EXPECT_EQ(book.cellText(1, 2), u"Borçlular"_s);
        EXPECT_EQ(book.cellText(1, 4), u"Alt Limit:1"_s);
        EXPECT_EQ(book.cellText(2, 1), u"Tarih:05/03/2025"_s);
        EXPECT_EQ(book.cellText(2, 2), u"Grup1 :G1"_s);
        EXPECT_EQ(book.cellText(3, 1), u"Para Birimi:$"_s);
        EXPECT_EQ(book.cellText(4, 6), u"Alacak Bakiye"_s);
        const int totals = empty ? 5 : 7;
        EXPECT_EQ(book.cellText(totals, 4), u"Toplamlar:"_s);
        EXPECT_EQ(book.cellText(totals, 5), empty ? u"0.00"_s : u"1,000.50"_s);
        EXPECT_EQ(book.cellText(totals, 6), empty ? u"0.00"_s : u"3.00"_s);
        if (!empty) {
            EXPECT_EQ(book.cellText(5, 5), u"1,000.50"_s);
        }
    }
}

} // namespace

#include "cash/overviews/income_expense_overviews.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class IncomeExpenseOverviewsTest : public ::testing::Test
{
protected:
    IncomeExpenseOverviewsTest() { }
    const Database &db() { return m_db.db(); }

    void movement(const QString &code, const QString &name, const QString &group, const char *amount,
                  const QDateTime &when, const QString &text = u"-"_s)
    {
        insertRow(db(), u"masrafhareketi"_s,
                  {{u"masrafkodu"_s, code},
                   {u"masrafismi"_s, name},
                   {u"grubu"_s, group},
                   {u"tutari"_s, money(amount)},
                   {u"tarih"_s, when},
                   {u"aciklama"_s, text}});
    }
    void movement(const QString &code, const QString &name, const QString &group, const char *amount,
                  const QDate &day)
    {
        movement(code, name, group, amount, QDateTime(day, QTime()));
    }

private:
    FreshDatabase m_db {Contents::Firm};
};

const QDate day(2025, 6, 15);

TEST_F(IncomeExpenseOverviewsTest, TheDayListsItsMovementsWhateverTheTimeAndAnyOtherGroupIsExpense)
{
    movement(u"100"_s, u"KİRA GELİRİ"_s, u"GELİR"_s, "1000.50", QDateTime(day, QTime(17, 45)), u"HAZİRAN"_s);
    movement(u"200"_s, u"ELEKTRİK"_s, u"GİDER"_s, "250", day);
    movement(u"300"_s, u"ÇAY"_s, QString(), "12.25", QDateTime(day, QTime(23, 59, 59)));
    movement(u"400"_s, u"YEMEK"_s, u"gelir"_s, "40", day);
    movement(u"100"_s, u"KİRA GELİRİ"_s, u"GELİR"_s, "7", day.addDays(1));
    movement(u"100"_s, u"KİRA GELİRİ"_s, u"GELİR"_s, "9", QDateTime(day.addDays(-1), QTime(23, 59)));

    const cash::DayIncomeExpense d = cash::ListDayIncomeExpense(db(), day);
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    QStringList shown;
    for (const cash::DayIncomeExpenseRow &r : d.rows)
        shown << QStringList {r.code, r.name, r.kind, r.text, r.amount.format(2)}.join(u'|');
    EXPECT_EQ(shown,
              (QStringList {u"200|ELEKTRİK|GİDER|-|250.00"_s, u"400|YEMEK|GİDER|-|40.00"_s,
                            u"100|KİRA GELİRİ|GELİR|HAZİRAN|1,000.50"_s, u"300|ÇAY|GİDER|-|12.25"_s}));
    EXPECT_EQ(d.totalIncome, ToMoney(u"1000.50"_s));
    EXPECT_EQ(d.totalExpense, ToMoney(u"302.25"_s));

    const cash::DayIncomeExpense empty = cash::ListDayIncomeExpense(db(), day.addDays(5));
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_EQ(empty.totalIncome.format(2), u"0.00"_s);
    EXPECT_EQ(empty.totalExpense.format(2), u"0.00"_s);
}

TEST_F(IncomeExpenseOverviewsTest, ACardsFirstMovementFixesItsNameAndGroupForTheWholeTotal)
{
    // Entered first but dated later: the earlier movement is the card's first one.
    movement(u"100"_s, u"SONRA"_s, u"GELİR"_s, "30", QDate(2025, 3, 1));
    movement(u"100"_s, u"ÖNCE"_s, u"GİDER"_s, "20", QDate(2025, 2, 1));
    movement(u"200"_s, u"SATIŞ"_s, u"GELİR"_s, "0.10", QDate(2025, 2, 2));
    movement(u"200"_s, u"SATIŞ"_s, u"GİDER"_s, "0.20", QDateTime(QDate(2025, 3, 31), QTime(18, 0)));
    movement(u"300"_s, u"DIŞARIDA"_s, u"GELİR"_s, "99", QDate(2025, 4, 1));
    movement(u"400"_s, u"DIŞARIDA"_s, u"GELİR"_s, "99", QDate(2025, 1, 31));

    const cash::IncomeExpensePeriod p
        = cash::AnalyseIncomeExpensePeriod(db(), QDate(2025, 2, 1), QDate(2025, 3, 31));
    ASSERT_TRUE(p.error.isEmpty()) << p.error.toStdString();
    QStringList shown;
    for (const cash::CardTotal &c : p.cards)
        shown << QStringList {c.code, c.name, c.kind, c.total.format(2)}.join(u'|');
    EXPECT_EQ(shown, (QStringList {u"100|ÖNCE|GİDER|50.00"_s, u"200|SATIŞ|GELİR|0.30"_s}));
    EXPECT_EQ(p.totalIncome, ToMoney(u"0.30"_s));
    EXPECT_EQ(p.totalExpense, ToMoney(u"50"_s));

    const cash::IncomeExpensePeriod reversed
        = cash::AnalyseIncomeExpensePeriod(db(), QDate(2025, 3, 31), QDate(2025, 2, 1));
    EXPECT_TRUE(reversed.cards.isEmpty());
    EXPECT_TRUE(reversed.totalIncome.isZero() && reversed.totalExpense.isZero());
}

TEST_F(IncomeExpenseOverviewsTest, APeriodHoldsMoreCardsThanAThousand)
{
    const QDate first(2025, 1, 1);
    ASSERT_TRUE(transact(db(), [&] {
                    for (int i = 0; i < 1200; ++i)
                        movement(u"K%1"_s.arg(i, 4, 10, QChar(u'0')), u"KART"_s,
                                 i % 2 ? u"GELİR"_s : u"GİDER"_s, "1.01", first.addDays(i % 100));
                    return QString();
                }).isEmpty());
    const cash::IncomeExpensePeriod p = cash::AnalyseIncomeExpensePeriod(db(), first, first.addDays(99));
    ASSERT_EQ(p.cards.size(), 1200);
    EXPECT_EQ(p.totalIncome, ToMoney(u"606"_s));
    EXPECT_EQ(p.totalExpense, ToMoney(u"606"_s));
}

TEST_F(IncomeExpenseOverviewsTest, TheLinesCarryTheCardsCurrentNameAndTheirDaysSince1950)
{
    insertRow(db(), u"masraflar"_s,
              {{u"masrafkodu"_s, u"100"_s}, {u"masrafismi"_s, u"YENİ AD"_s}, {u"grubu"_s, u"GİDER"_s}});
    movement(u"100"_s, u"ESKİ AD"_s, u"GİDER"_s, "5", QDateTime(QDate(1950, 1, 2), QTime(9, 0)),
             QString(120, u'x'));
    movement(u"100"_s, u"ESKİ AD"_s, u"GİDER"_s, "4", QDate(1950, 1, 1));
    movement(u"900"_s, u"KARTSIZ"_s, u"GELİR"_s, "3", QDate(1950, 1, 3));
    movement(u"100"_s, u"ESKİ AD"_s, u"GİDER"_s, "1", QDate(1950, 1, 4));

    QString error;
    const QList<cash::IncomeExpenseLine> lines
        = cash::IncomeExpenseLines(db(), QDate(1950, 1, 1), QDate(1950, 1, 3), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    QStringList shown;
    for (const cash::IncomeExpenseLine &l : lines)
        shown << u"%1|%2|%3|%4|%5"_s.arg(l.daysSince1950)
                     .arg(l.name, l.kind, l.amount.format(2))
                     .arg(l.text.size());
    EXPECT_EQ(shown,
              (QStringList {u"0|YENİ AD|GİDER|4.00|1"_s, u"1|YENİ AD|GİDER|5.00|100"_s,
                            u"2|KARTSIZ|GELİR|3.00|1"_s}));
    // The refresh reaches every movement of the card, in the period or not.
    EXPECT_EQ(
        db().scalar(u"SELECT count(*) FROM masrafhareketi WHERE masrafismi = ?"_s, {u"ESKİ AD"_s}).toInt(),
        0);
}

} // namespace
} // namespace zepo::test

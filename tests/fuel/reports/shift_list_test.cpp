// The closed shifts by date and number, with the sales and the till's difference summed.
#include "fuel/reports/shift_list.h"
#include "reports_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class ShiftListTest : public StationReportsTest
{
protected:
    // kno 0 is a shift's summary; bus trips number theirs from 1.
    void summary(qint64 shiftNo, const QDate &day, qint64 kno, const char *fuel, const char *paid,
                 const char *owed, const char *difference, const QString &name = u"SABAH"_s)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"ozet"_s,
                                   {{u"evr"_s, moneyParam(Money::fromInt(shiftNo))},
                                    {u"kno"_s, moneyParam(Money::fromInt(kno))},
                                    {u"tarih"_s, dayParam(day)},
                                    {u"vardiye"_s, name},
                                    {u"pad"_s, u"ALİ VELİ"_s},
                                    {u"ast"_s, amount(fuel)},
                                    {u"myst"_s, amount("10")},
                                    {u"mst"_s, amount("5")},
                                    {u"kop"_s, amount(paid)},
                                    {u"kog"_s, amount(owed)},
                                    {u"tfark"_s, amount(difference)}})
                        .ok);
    }
    static QStringList texts(const ShiftList &list)
    {
        QStringList out;
        for (const ShiftListRow &r : list.rows)
            out << QStringList {r.date.toString(u"dd/MM/yyyy"_s),
                                r.shiftName,
                                r.staff,
                                r.sales.format(2),
                                r.difference.format(2),
                                QString::number(r.shiftNo)}
                       .join(u'|');
        return out;
    }
};

TEST_F(ShiftListTest, NoSummaryListsNothingAndSumsToZero)
{
    const ShiftList list = LoadShiftList(firm());
    EXPECT_TRUE(list.rows.isEmpty());
    EXPECT_EQ(list.salesTotal, Money());
    EXPECT_EQ(list.differenceTotal, Money());
}

TEST_F(ShiftListTest, ShiftsByDateThenNumberWithTheirOwnDifferenceSummed)
{
    summary(12, QDate(2024, 5, 2), 0, "300", "400", "415", "-15", u"AKŞAM"_s);
    summary(10, QDate(2024, 5, 1), 0, "100", "120", "115", "5");
    // The cash desk shared this shift's difference out: its own differs from paid - owed.
    summary(11, QDate(2024, 5, 2), 0, "200", "200", "215", "-5");
    // A bus trip's takings under a shift's number and date.
    summary(11, QDate(2024, 5, 2), 1, "999", "999", "0", "999");
    const ShiftList list = LoadShiftList(firm());
    EXPECT_EQ(texts(list),
              (QStringList {u"01/05/2024|SABAH|ALİ VELİ|115.00|5.00|10"_s,
                            u"02/05/2024|SABAH|ALİ VELİ|215.00|-15.00|11"_s,
                            u"02/05/2024|AKŞAM|ALİ VELİ|315.00|-15.00|12"_s}));
    EXPECT_EQ(list.salesTotal, ToMoney(u"645"_s));
    // 5 - 5 - 15, not the column's 5 - 15 - 15.
    EXPECT_EQ(list.differenceTotal, ToMoney(u"-15"_s));
}

} // namespace

// The nozzles' readings summed over a month and over a day, and their print.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "reports_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using TotalizerTest = StationReportsTest;

const QDate may(2024, 5, 1);

TEST_F(TotalizerTest, MonthListsEveryCardByPumpWithItsMonthsReadings)
{
    card(u"10"_s, u"A"_s, u"1"_s, u"BENZİN"_s, 1);
    card(u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, 2);
    card(u"2"_s, u"B"_s, u"1"_s, u"MOTORİN"_s, 3);
    // A second card of pump 1's nozzle: the readings are counted once, on the first card.
    card(u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, 4);
    // Nozzle 1 of pump 1: its meter set anew at 0 in the middle of the month, then a reading
    // saved later under a lower number, which is read before the one above it.
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "100", "150", "2", "48", "480", 1, at(2024, 5, 1)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "150", "0", "0", "0", "0", 3, at(2024, 5, 9)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "5", "25", "1", "19", "190", 5, at(2024, 5, 31, 23, 30)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "25", "30", "0", "5", "50", 4, at(2024, 5, 20)});
    read({u"10"_s, u"A"_s, u"1"_s, u"BENZİN"_s, "7", "9", "0", "2", "30", 2, at(2024, 5, 15)});
    // Another island's pump 1, and the months around.
    read({u"1"_s, u"B"_s, u"1"_s, u"MOTORİN"_s, "1", "2", "0", "1", "999", 6, at(2024, 5, 15)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "0", "100", "0", "100", "777", 0, at(2024, 4, 30, 23, 59)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "25", "99", "0", "74", "555", 7, at(2024, 6, 1)});

    const Totalizer report = BuildMonthlyTotalizer(firm(), QDate(2024, 5, 17));
    EXPECT_EQ(texts(report),
              (QStringList {
                  u"1|1|MOTORİN|25.00|3.00|25.00|72.00|720.00"_s, u"1|1|MOTORİN|0.00|0.00|0.00|0.00|0.00"_s,
                  u"2|1|MOTORİN|0.00|0.00|0.00|0.00|0.00"_s, u"10|1|BENZİN|9.00|0.00|7.00|2.00|30.00"_s}));
    EXPECT_EQ(report.total, ToMoney(u"750"_s));

    EXPECT_EQ(texts(BuildMonthlyTotalizer(firm(), QDate(2024, 6, 1))).first(),
              u"1|1|MOTORİN|99.00|0.00|25.00|74.00|555.00"_s);
}

TEST_F(TotalizerTest, MonthHoldsAnyNumberOfCards)
{
    read({u"201"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "1", "11", "0", "10", "100", 1, at(2024, 5, 2)});
    EXPECT_TRUE(BuildMonthlyTotalizer(firm(), may).rows.isEmpty());
    EXPECT_EQ(BuildMonthlyTotalizer(firm(), may).total, Money());

    for (int n = 1; n <= 201; ++n)
        card(QString::number(n), u"A"_s, u"1"_s, u"MOTORİN"_s, n);
    const Totalizer report = BuildMonthlyTotalizer(firm(), may);
    ASSERT_EQ(report.rows.size(), 201);
    EXPECT_EQ(texts(report).last(), u"201|1|MOTORİN|11.00|0.00|1.00|10.00|100.00"_s);
    EXPECT_EQ(report.total, ToMoney(u"100"_s));
}

TEST_F(TotalizerTest, DaySumsEachNozzlesShiftsFromTheFirstReading)
{
    EXPECT_TRUE(BuildDailyTotalizer(firm(), may).rows.isEmpty());
    EXPECT_EQ(BuildDailyTotalizer(firm(), may).total, Money());

    read({u"2"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "40", "60", "0", "20", "200", 1, at(2024, 5, 1)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "100", "150", "2", "48", "480", 2, at(2024, 5, 1)});
    read({u"1"_s, u"A"_s, u"2"_s, u"BENZİN"_s, "10", "20", "0", "10", "150", 4, at(2024, 5, 1)});
    // The evening shift's reading, stored with its time of day.
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "150", "200", "1", "49", "490", 7, at(2024, 5, 1, 16, 30)});
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "200", "300", "0", "100", "1000", 8, at(2024, 5, 2)});

    const Totalizer report = BuildDailyTotalizer(firm(), may);
    // Last meter: 150 + the evening's 49 litres (not its test).
    EXPECT_EQ(texts(report),
              (QStringList {u"1|1|MOTORİN|199.00|3.00|100.00|97.00|970.00"_s,
                            u"1|2|BENZİN|20.00|0.00|10.00|10.00|150.00"_s,
                            u"2|1|MOTORİN|60.00|0.00|40.00|20.00|200.00"_s}));
    EXPECT_EQ(report.total, ToMoney(u"1320"_s));
}

class TotalizerPrintTest : public TotalizerTest
{
protected:
    void SetUp() override
    {
        TotalizerTest::SetUp();
        installResources();
        session().rightReports = 1;
        session().firmName = u"DENEME PETROL"_s;
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            shown << doc.plainText();
            return true;
        };
    }
    // pmp|tbn|sad|mik|fiy|tut|pkod|islem|vardiye|tarih|pad of each satis row.
    static QStringList printed()
    {
        QStringList out;
        for (const QVariantMap &row : reports::readReportTable(u"satis"_s)) {
            QStringList cells;
            for (const char *c :
                 {"pmp", "tbn", "sad", "mik", "fiy", "tut", "pkod", "islem", "vardiye", "tarih", "pad"}) {
                const QVariant v = row.value(QString::fromLatin1(c));
                cells << (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toPlainString()
                                                                       : v.toString());
            }
            out << cells.join(u'|');
        }
        return out;
    }
    ServicesScope services;
    QStringList shown;
};

TEST_F(TotalizerPrintTest, PrintCarriesTheAmountInMikAndTheLitresInTut)
{
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "100", "150", "2.5", "48", "480.25", 1, at(2024, 5, 1)});
    card(u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, 1);
    ASSERT_TRUE(PrintTotalizer(session(), BuildDailyTotalizer(firm(), may), TotalizerPeriod::Day, may));
    EXPECT_EQ(printed(),
              (QStringList {u"1|1|MOTORİN|480.25|150|48|100.00|2.5|01 Mayıs 2024 Çarşamba|01/05/2024|"
                            "GÜNLÜK TOTALİZÖR"_s}));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"GÜNLÜK TOTALİZÖR"_s)) << qPrintable(shown[0]);
    EXPECT_TRUE(shown[0].contains(u"480.25"_s)) << qPrintable(shown[0]);

    ASSERT_TRUE(PrintTotalizer(session(), BuildMonthlyTotalizer(firm(), may), TotalizerPeriod::Month, may));
    EXPECT_EQ(printed(),
              (QStringList {u"1|1|MOTORİN|480.25|150|48|100.00|2.50|Mayıs & 2024|01/05/2024|"
                            "AYLIK TOTALİZÖR"_s}));
    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"ptot.pdf"_s);
    ASSERT_TRUE(reports::WriteReportPdf(session().firmName, u"ptot"_s, {u"satis"_s}, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(TotalizerPrintTest, EmptyReportEmptiesTheTableAndStillPrintsButNotWithoutTheRight)
{
    read({u"1"_s, u"A"_s, u"1"_s, u"MOTORİN"_s, "100", "150", "2", "48", "480", 1, at(2024, 5, 1)});
    const Totalizer day = BuildDailyTotalizer(firm(), may);
    ASSERT_TRUE(PrintTotalizer(session(), day, TotalizerPeriod::Day, may));
    ASSERT_TRUE(PrintTotalizer(session(), BuildDailyTotalizer(firm(), may.addDays(1)), TotalizerPeriod::Day,
                               may.addDays(1)));
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_EQ(shown.size(), 2);

    session().rightReports = 0;
    EXPECT_FALSE(PrintTotalizer(session(), day, TotalizerPeriod::Day, may));
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_EQ(shown.size(), 2);
}

} // namespace

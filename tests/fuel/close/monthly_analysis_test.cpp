// A month's cash paid out during the shifts: the month's whole days, the order, the total and
// the print.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "fuel/close/monthly_analysis.h"
#include "shift_account_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class MonthlyAnalysisTest : public ShiftAccountTest
{
protected:
    void paid(const QDateTime &at, const QString &voucher, const QString &amount,
              const QString &kind = kindText(ShiftDetailKind::CashPaidOut))
    {
        addDetail(1, ++detailNo, kind,
                  {{u"tarih"_s, at},
                   {u"fis"_s, voucher},
                   {u"mkod"_s, u"120"_s},
                   {u"mad"_s, u"ÖZ TİCARET"_s},
                   {u"ack"_s, u"ÖDEME "_s + voucher},
                   {u"tutar"_s, moneyParam(ToMoney(amount))}});
    }
    static QStringList listed(const MonthlyAnalysis &a)
    {
        QStringList out;
        for (const CashPaidOutLine &l : a.lines)
            out << l.date.toString(u"dd.MM"_s) + u" "_s + l.voucher;
        return out;
    }
};

TEST_F(MonthlyAnalysisTest, TheMonthToItsLastDayInOrder)
{
    const auto at = [](int y, int m, int d, int h = 0) { return QDateTime(QDate(y, m, d), QTime(h, 0)); };
    paid(at(2024, 2, 29, 23), u"3"_s, u"30"_s);
    paid(at(2024, 2, 1), u"2"_s, u"20.50"_s);
    paid(at(2024, 2, 29), u"1"_s, u"10"_s);
    paid(at(2024, 3, 1), u"9"_s, u"90"_s);
    paid(at(2024, 1, 31, 23), u"8"_s, u"80"_s);
    paid(at(2024, 2, 10), u"7"_s, u"70"_s, kindText(ShiftDetailKind::CreditSale));
    paid(at(2024, 2, 10), u"6"_s, u"60"_s, u"ÇIKIŞ"_s);
    paid(at(2025, 2, 28, 12), u"4"_s, u"40"_s);
    paid(at(2025, 3, 1), u"5"_s, u"50"_s);

    const MonthlyAnalysis leap = ListMonthlyCashPaidOut(firm(), QDate(2024, 2, 15));
    ASSERT_TRUE(leap.error.isEmpty()) << leap.error.toStdString();
    EXPECT_EQ(listed(leap), (QStringList {u"01.02 2"_s, u"29.02 1"_s, u"29.02 3"_s}));
    EXPECT_EQ(leap.total.format(2), u"60.50"_s);
    const MonthlyAnalysis plain = ListMonthlyCashPaidOut(firm(), QDate(2025, 2, 1));
    EXPECT_EQ(listed(plain), (QStringList {u"28.02 4"_s}));
    EXPECT_TRUE(ListMonthlyCashPaidOut(firm(), QDate(2023, 2, 1)).lines.isEmpty());

    installResources();
    ServicesScope services;
    services->presentReport = [](const reports::ReportDocument &, reports::Destination) { return true; };
    ASSERT_TRUE(PrintMonthlyAnalysis(session(), leap, QDate(2024, 2, 15)));
    const QList<QVariantMap> rows = reports::readReportTable(u"flist"_s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].value(u"tarih"_s).toString(), u"01/02/2024"_s);
    EXPECT_EQ(rows[0].value(u"seri"_s).toString(), u"Şubat & 2024"_s);
    EXPECT_EQ(rows[0].value(u"no"_s).toString(), u"ÖDEME 2"_s);
    EXPECT_EQ(rows[0].value(u"firma"_s).toString(), u"ÖZ TİCARET"_s);
    EXPECT_EQ(ToMoney(rows[0].value(u"kdv"_s)).format(0), u"2"_s);
    EXPECT_EQ(ToMoney(rows[0].value(u"tutar"_s)).format(2), u"20.50"_s);
    ASSERT_TRUE(PrintMonthlyAnalysis(session(), MonthlyAnalysis {}, QDate(2024, 2, 15)));
    EXPECT_TRUE(reports::readReportTable(u"flist"_s).isEmpty());
}

} // namespace

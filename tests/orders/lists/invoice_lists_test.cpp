// The period's invoices by title, and the slip and BA/BS rows printed from them.
#include "orders/lists/invoice_lists.h"

#include "core/db/params.h"
#include "lists_fixture.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using namespace orders;
using namespace Qt::StringLiterals;

class InvoiceListsTest : public ::testing::Test
{
protected:
    void SetUp() override { }
    const Database &db() { return m_db.db(); }

    // An invoice with its totals; `evr` is its record number, which its slips point to.
    void invoice(int evr, const QString &title, const QString &kind, const QDate &day, const char *net,
                 const QString &number = u"1"_s, const QString &taxNo = u"123"_s)
    {
        const Money n = m(net), vat = n * m("0.2");
        const ExecResult r = db().insertRow(u"datalar"_s,
                                            {{u"evr"_s, moneyParam(Money::fromInt(evr))},
                                             {u"firma"_s, title},
                                             {u"islem"_s, kind},
                                             {u"belge"_s, kind},
                                             {u"tarih"_s, dayParam(day)},
                                             {u"aratop"_s, moneyParam(n)},
                                             {u"kdvf"_s, moneyParam(vat)},
                                             {u"gtop"_s, moneyParam(n + vat)},
                                             {u"fatno"_s, number},
                                             {u"seri"_s, u"A"_s},
                                             {u"m_vno"_s, taxNo}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void slip(int evr, const QString &slipNo, const QDate &day, const char *amount)
    {
        const ExecResult r = db().insertRow(u"yazarkasa"_s,
                                            {{u"fkno"_s, moneyParam(Money::fromInt(evr))},
                                             {u"ykfis"_s, slipNo},
                                             {u"ykno"_s, u"Y1"_s},
                                             {u"sad"_s, u"MOTORİN"_s},
                                             {u"tarih"_s, dayParam(day)},
                                             {u"mik"_s, moneyParam(m("2"))},
                                             {u"fiy"_s, moneyParam(m(amount) / m("2"))},
                                             {u"tut"_s, moneyParam(m(amount))}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

    const QDate march1 {2024, 3, 1}, march31 {2024, 3, 31};

private:
    ProgramDir m_home;
    FreshDatabase m_db {Contents::Firm};
};

TEST_F(InvoiceListsTest, TotalsGroupByTheStoredTitleWithinKindAndWholeDays)
{
    invoice(1, u"ÖZ'TÜRK LTD"_s, u"SATIŞ"_s, march1, "100.10");
    invoice(2, u"ÖZ'TÜRK LTD"_s, u"SATIŞ"_s, march31, "0.20");
    invoice(3, u"ÖZ'TÜRK LTD"_s, u"ALIŞ"_s, march1, "999");
    invoice(4, u"BETA"_s, u"SATIŞ"_s, march1.addDays(3), "50");
    invoice(5, u"BETA"_s, u"SATIŞ"_s, march31.addDays(1), "70");
    invoice(6, u"BETA"_s, u"SATIŞ"_s, march1.addDays(-1), "80");

    const FirmTotals sales = FirmInvoiceTotals(db(), u'S', march1, march31);
    ASSERT_TRUE(sales.error.isEmpty()) << sales.error.toStdString();
    const QList<FirmTotal> expected {{u"BETA"_s, m("50"), m("10"), m("60")},
                                     {u"ÖZ'TÜRK LTD"_s, m("100.30"), m("20.06"), m("120.36")}};
    EXPECT_EQ(sales.rows, expected);
    EXPECT_EQ(sales.grandTotal, m("180.36"));

    const FirmTotals none = FirmInvoiceTotals(db(), u'A', march1.addDays(1), march31);
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(none.grandTotal, Money());

    const QList<QVariantMap> printed = FirmTotalsReportRows(sales.rows, u"01.03.2024 - 31.03.2024"_s);
    EXPECT_EQ(column(printed, "qmik"), (QStringList {u"1.00"_s, u"2.00"_s}));
    EXPECT_EQ(column(printed, "bakiye"), (QStringList {u"60.00"_s, u"120.36"_s}));
    EXPECT_EQ(column(printed, "ad").first(), u"01.03.2024 - 31.03.2024"_s);
}

TEST_F(InvoiceListsTest, SlipsByNumberCompareDigitsOnlyNumbersAsNumbers)
{
    invoice(1, u"A FİRMA"_s, u"SATIŞ"_s, QDate(2000, 1, 2), "10", u"9"_s);
    invoice(2, u"B FİRMA"_s, u"SATIŞ"_s, march1, "10", u"10"_s);
    invoice(3, u"C FİRMA"_s, u"SATIŞ"_s, march1, "10", u"1A"_s);
    invoice(4, u"D FİRMA"_s, u"ALIŞ"_s, march1, "10", u"9"_s);
    invoice(5, u"E FİRMA"_s, u"SATIŞ"_s, march1, "10", u"11"_s); // no slips
    invoice(6, u"F FİRMA"_s, u"SATIŞ"_s, march1, "10", u"12"_s);
    for (int evr : {1, 2, 3, 4})
        slip(evr, u"F%1"_s.arg(evr), march1, "120");
    slip(6, u"F6"_s, march1, "120");

    const ReportRows rows = SlipRowsByNumber(db(), u'S', 9, 11);
    ASSERT_TRUE(rows.error.isEmpty()) << rows.error.toStdString();
    EXPECT_EQ(column(rows.rows, "fis"), (QStringList {u"F1"_s, u"F2"_s}));
    EXPECT_EQ(column(rows.rows, "sira"), (QStringList {u"1"_s, u"8826"_s}));
    EXPECT_EQ(column(rows.rows, "ack"), (QStringList {u"A-9"_s, u"A-10"_s}));
    EXPECT_EQ(column(rows.rows, "tut"), (QStringList {u"120.00"_s, u"120.00"_s}));
    EXPECT_TRUE(SlipRowsByNumber(db(), u'S', 0, 11).rows.isEmpty());
}

TEST_F(InvoiceListsTest, SlipsOfTitlesTakeBothKindsInListOrderWithOrWithoutTheInvoice)
{
    invoice(1, u"ÖZ'TÜRK"_s, u"SATIŞ"_s, march1, "10", u"5"_s);
    invoice(2, u"ÖZ'TÜRK"_s, u"ALIŞ"_s, march1.addDays(1), "10", u"6"_s);
    invoice(3, u"BETA"_s, u"SATIŞ"_s, march1, "10", u"7"_s);
    invoice(4, u"GAMA"_s, u"SATIŞ"_s, march1, "10", u"8"_s); // not listed
    for (int evr : {1, 2, 3, 4})
        slip(evr, u"F%1"_s.arg(evr), march1, "10");
    const QList<FirmTotal> listed {{u"ÖZ'TÜRK"_s, {}, {}, {}}, {u"BETA"_s, {}, {}, {}}};

    const ReportRows plain = SlipRowsOfTitles(db(), listed, march1, march31, false);
    ASSERT_TRUE(plain.error.isEmpty()) << plain.error.toStdString();
    EXPECT_EQ(column(plain.rows, "fis"), (QStringList {u"F1"_s, u"F2"_s, u"F3"_s}));
    EXPECT_EQ(column(plain.rows, "ack"), (QStringList {u"-"_s, u"-"_s, u"-"_s}));
    EXPECT_EQ(column(plain.rows, "sira"), (QStringList {u"0"_s, u"0"_s, u"0"_s}));

    const ReportRows full = SlipRowsOfTitles(db(), listed, march1, march31, true);
    EXPECT_EQ(column(full.rows, "ack"), (QStringList {u"A-5"_s, u"A-6"_s, u"A-7"_s}));
    EXPECT_EQ(full.rows.first().value(u"skod"_s).toDate(), march1);
    EXPECT_TRUE(SlipRowsOfTitles(db(), {}, march1, march31, true).rows.isEmpty());
}

TEST_F(InvoiceListsTest, BaBsListsTitlesReachingTheThresholdOncePerInvoice)
{
    invoice(1, u"ÜÇLÜ"_s, u"SATIŞ"_s, march1, "2000", u"1"_s, u"111"_s);
    invoice(2, u"ÜÇLÜ"_s, u"SATIŞ"_s, march1.addDays(1), "2000", u"2"_s, QString());
    invoice(3, u"ÜÇLÜ"_s, u"SATIŞ"_s, march1.addDays(2), "1000", u"3"_s, u"333"_s);
    invoice(4, u"ÜÇLÜ"_s, u"ALIŞ"_s, march1, "9000"); // other kind: not counted
    invoice(5, u"EKSİK"_s, u"SATIŞ"_s, march1, "4999.99");

    const FirmTotals sales = FirmInvoiceTotals(db(), u'S', march1, march31.addDays(5));
    const ReportRows bs = BaBsRows(db(), u'S', sales.rows, march1, march31.addDays(5), m("5000"));
    ASSERT_TRUE(bs.error.isEmpty()) << bs.error.toStdString();
    EXPECT_EQ(column(bs.rows, "mkod"), (QStringList {u"111"_s, u"-"_s, u"333"_s}));
    EXPECT_EQ(column(bs.rows, "sira"), (QStringList {u"3"_s, u"3"_s, u"3"_s}));
    EXPECT_EQ(column(bs.rows, "tut"), (QStringList {u"5,000.00"_s, u"5,000.00"_s, u"5,000.00"_s}));
    EXPECT_EQ(column(bs.rows, "pmp").first(), u"(BS FORMU)"_s);
    EXPECT_EQ(column(bs.rows, "fis").first(), u"Mart 2024"_s);

    const FirmTotals purchases = FirmInvoiceTotals(db(), u'A', march1, march31);
    const ReportRows ba = BaBsRows(db(), u'A', purchases.rows, march1, march31, m("5000"));
    EXPECT_EQ(column(ba.rows, "pmp"), (QStringList {u"(BA FORMU)"_s}));
    EXPECT_TRUE(BaBsRows(db(), u'S', sales.rows, march1, march31, m("5000.01")).rows.isEmpty());
}

} // namespace
} // namespace zepo::test

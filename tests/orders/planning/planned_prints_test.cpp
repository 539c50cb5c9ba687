#include "orders/planning/planned_prints.h"
#include "planning_fixture.h"

#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/services.h"

namespace zepo::orders::test {
namespace {

class PlannedPrintsTest : public PlanningTest
{
protected:
    PlannedPrintsTest()
    {
        installResources();
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
        session.rightReports = 1;
    }

    zepo::test::ServicesScope services;
    QStringList printed;
};

TEST_P(PlannedPrintsTest, TheInvoicePrintsTheScreensValuesAndTheListsTheirReceipts)
{
    PlannedInvoice p = plan(u"12"_s, {receipt(u"M1"_s, 2400, u"R1"_s, u"55"_s, 7)});
    p.city = u"ANKARA"_s;
    const PlannedInvoiceLines lines
        = RebuildInvoiceLines(p.receipts, false, {{u"M1 YAKIT"_s, Money::fromInt(10), {}}}, 2);

    // Without the right, a number or a line: nothing.
    session.rightReports = 0;
    EXPECT_FALSE(PrintPlannedInvoice(session, p, lines));
    EXPECT_FALSE(PrintReceiptList(session, p.receipts, p.title));
    session.rightReports = 1;
    PlannedInvoice unnumbered = p;
    unnumbered.number.clear();
    EXPECT_FALSE(PrintPlannedInvoice(session, unnumbered, lines));
    EXPECT_FALSE(PrintPlannedInvoice(session, p, {}));
    EXPECT_TRUE(printed.isEmpty());

    ASSERT_TRUE(PrintPlannedInvoice(session, p, lines));
    ASSERT_EQ(printed.size(), 1);
    for (const QString &shown :
         {u"FATURA"_s, u"ACME NAKLİYAT"_s, u"ANKARA"_s, u"\nA\n"_s, u"\n12\n"_s, u"02/03/2026"_s,
          u"2,000.00"_s, u"200.00"_s, u"1,800.00"_s, u"360.00"_s, u"2,160.00"_s, u"İKİBİN YÜZALTMIŞ TL"_s})
        EXPECT_TRUE(printed.last().contains(shown)) << shown.toStdString() << "\n"
                                                    << printed.last().toStdString();

    ASSERT_TRUE(PrintReceiptList(session, p.receipts, p.title));
    for (const QString &shown : {u"YAZARKASA FİŞLERİ"_s, u"R1"_s, u"55"_s, u"34 AB 123"_s, u"2,400.00"_s})
        EXPECT_TRUE(printed.last().contains(shown)) << shown.toStdString() << "\n"
                                                    << printed.last().toStdString();

    // All sales of the period with a register number, whatever the account.
    creditSale(7, u"C1"_s, u"R1"_s, u"55"_s, u"34 B"_s);
    creditSale(8, u"C2"_s, u"R2"_s, u"56"_s, u"34 A"_s);
    creditSale(9, u"C3"_s, u"R"_s, u"57"_s, u"34 C"_s);
    creditSale(10, u"C3"_s, u"R3"_s, u"58"_s, u"34 D"_s, day.addDays(1));
    ASSERT_TRUE(PrintAllCreditSales(session, day, day));
    const QString all = printed.last();
    EXPECT_TRUE(all.contains(u"C2 LTD"_s) && all.contains(u"C1 LTD"_s)) << all.toStdString();
    EXPECT_LT(all.indexOf(u"34 A"_s), all.indexOf(u"34 B"_s));
    EXPECT_FALSE(all.contains(u"34 C"_s) || all.contains(u"34 D"_s)) << all.toStdString();
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, PlannedPrintsTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Apart" : "Same"; });

} // namespace
} // namespace zepo::orders::test

// The shipped templates of the period lists render the rows the builders give them.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "lists_fixture.h"
#include "orders/lists/invoice_lists.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using namespace Qt::StringLiterals;

TEST(ListReportsTest, EveryListTemplateShowsItsRows)
{
    ProgramDir home;
    installResources();
    const QList<orders::FirmTotal> totals {{u"ÖZ'TÜRK LTD"_s, m("5000"), m("1000"), m("6000")}};
    const QVariantMap slip {{u"fis"_s, u"F-77"_s},
                            {u"mkod"_s, u"Y-77"_s},
                            {u"mad"_s, u"120.01.077"_s},
                            {u"sad"_s, u"MOTORİN"_s},
                            {u"skod"_s, u"-"_s},
                            {u"pmp"_s, u"34 ABC 77"_s},
                            {u"tut"_s, QVariant::fromValue(m("1234.5"))}};
    const struct
    {
        const char *report, *table, *expected;
        QList<QVariantMap> rows;
    } cases[] = {
        {"dftfirma", "hrkrpt", "6,000.00",
         orders::FirmTotalsReportRows(totals, u"01/03/2024 - 31/03/2024"_s)},
        {"yazarkasa", "satis", "34 ABC 77", {slip}},
        {"babs", "satis", "Y-77", {slip}},
        {"mikro", "satis", "120.01.077", {slip}},
        {"jump", "satis", "MOTORİN", {slip}},
        {"luca", "satis", "1,234.50", {slip}},
    };
    for (const auto &c : cases) {
        const QString table = QString::fromLatin1(c.table);
        QString error;
        ASSERT_TRUE(reports::fillReportTable(table, c.rows, &error)) << error.toStdString();
        const auto doc = reports::renderReport(u"FİRMA"_s, QString::fromLatin1(c.report), {table}, &error);
        ASSERT_TRUE(doc) << c.report << ": " << error.toStdString();
        EXPECT_TRUE(doc->plainText().contains(QString::fromUtf8(c.expected))) << c.report;
    }
}

} // namespace
} // namespace zepo::test

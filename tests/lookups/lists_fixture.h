// The bank, vehicle, work-order and tanker lists: their tables in the databases they live in,
// the printed reports caught, and a caller screen that takes what a list hands back.
#pragma once

#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "screen_driver.h"
#include "lookups_fixture.h"
#include "ui/grid.h"

namespace zepo::test {

// A screen that opens a list and takes what the list answers.
class MailboxCaller : public AnsweringCaller
{
public:
    MailboxCaller()
    {
        setObjectName(QStringLiteral("MailboxCaller"));
        onAnswer = [this](const QString &code) { taken = code; };
        show();
        activateWindow();
    }
    AnsweringCaller *picker = this;
    QString taken;
};

class ListsTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        installResources();
        for (const char *t : {"bankatanit", "bankahareket"})
            ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"arac", "arachareket", "satana", "arac_nakliye", "datalar", "ttanit"})
            ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(QString::fromLatin1(t))));
        servicesScope->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            printedText = doc.plainText();
            return true;
        };
    }

    static Money money(const QVariantMap &row, const char *column)
    {
        return ToMoney(row.value(QString::fromLatin1(column)));
    }

    QStringList printed;
    QString printedText;
};

} // namespace zepo::test

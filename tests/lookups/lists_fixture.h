// The bank, vehicle, work-order and tanker lists: their tables in the databases they live in,
// the printed reports caught, and a caller screen that takes what a list hands back.
#pragma once

#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "lookups/picker.h"
#include "lookups_fixture.h"
#include "ui/grid.h"

namespace zepo::test {

// A screen that opens a list and takes the value the list left in `mailbox` when it is the
// active screen again.
class MailboxCaller : public QWidget
{
public:
    explicit MailboxCaller(QString &mailbox)
    {
        setObjectName(QStringLiteral("MailboxCaller"));
        picker = new lookups::PickerCaller(this, [this, &mailbox] {
            if (const QString value = lookups::takePicked(mailbox); !value.isEmpty())
                taken = value;
        });
        show();
        activateWindow();
    }
    lookups::PickerCaller *picker;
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

// The invoice list opened from the invoice screen: the chosen invoice is the one the screen shows.
#include "form7_fixture.h"
#include "invoices/Form204.h"
#include "invoices/invoice_records.h"
#include "invoices/screens.h"

#include <QLabel>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class InvoiceListFromForm7Test : public Form7Fixture
{
protected:
    void SetUp() override
    {
        Form7Fixture::SetUp();
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"muhasebe"_s)));
        registerInvoiceRoutines();
        ScreenRegistry::instance().add<Form204>(u"Form204"_s);
    }
    void storeInvoice(qint64 key, DocumentMode mode, const QDate &day)
    {
        InvoiceHeader h;
        h.key = key;
        h.mode = mode;
        h.series = u"A"_s;
        h.number = QString::number(key);
        h.date = day;
        h.accountCode = u"C001"_s;
        h.title = u"YILDIZ GIDA"_s;
        h.grandTotal = Money::fromInt(key);
        h.documentCode = headerDocumentCode(mode, h.accountCode, PostingNo(key), key);
        ASSERT_EQ(insertHeader(firm.db(), h), QString());
    }
};

} // namespace

TEST_F(InvoiceListFromForm7Test, TheChosenInvoiceIsLoadedIntoTheInvoiceScreen)
{
    storeInvoice(40, DocumentMode::Sales, {2025, 6, 10});
    storeInvoice(41, DocumentMode::Purchase, {2025, 6, 11});
    storeInvoice(42, DocumentMode::Sales, {2025, 6, 12});
    open(u"S"_s);
    form()->OpenInvoiceList();
    settleEvents();
    auto *list = qobject_cast<Form204 *>(ScreenRegistry::instance().find(u"Form204"_s));
    ASSERT_TRUE(list);
    activateScreen(list);
    EXPECT_EQ(list->Label1->text(), u"SATIŞ FATURALARI"_s);
    ASSERT_EQ(list->MSFlexGrid1->rows(), 3);
    pressKey(list->MSFlexGrid1, Qt::Key_Down);
    pressKey(list->MSFlexGrid1, Qt::Key_Return);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form204"_s));
    EXPECT_EQ(form()->shownKey(), Money::fromInt(42));
}

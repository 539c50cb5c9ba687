// The e-invoice screen's fetches against the loopback integrator: a document's PDF copy, the
// taxpayer list and its searches.
#include "integrator_fake.h"
#include "invoice_fixture.h"

#include "core/einvoice/integrator_client.h"
#include "invoices/einvoice/einvoice_retrieval.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::einvoice;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class EInvoiceRetrieval : public ::testing::TestWithParam<bool>
{
protected:
    EInvoiceRetrieval()
        : dbs(GetParam())
    {
        for (const QString &t : {u"entegrator"_s, u"entegrator_mukellef_listesipk"_s})
            EXPECT_TRUE(schema::ensureTable(dbs.firm(), schema::table(t))) << t.toStdString();
        EXPECT_TRUE(fake.addAccountRow(dbs.firm()));
        previous = EInvoiceIntegrator::install(std::make_unique<IntegratorClient>(
            ClientOptions {outgoing(), QDir(folder.path()).filePath(u"gelen"_s), 10}));
        services->openDocument = [this](const QString &path) {
            opened << path;
            return true;
        };
    }
    ~EInvoiceRetrieval() override { EInvoiceIntegrator::install(std::move(previous)); }
    QString outgoing() const { return QDir(folder.path()).filePath(u"giden"_s); }

    IntegratorFake fake;
    InvoiceDatabases dbs;
    DialogsScope dialogs;
    ServicesScope services;
    QTemporaryDir folder;
    QStringList opened;
    std::unique_ptr<EInvoiceIntegrator> previous;
};

TEST_P(EInvoiceRetrieval, PdfOfACompletedDocumentOpensByItsNumberOnly)
{
    const QString ettn = u"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_s;
    fake.script(u"GetInvoice"_s,
                {IntegratorFake::documents({{u"ABC2026000000042.pdf"_s, "%PDF-1.4"}}),
                 IntegratorFake::documents({{u"ABC2026000000042.pdf"_s, "%PDF-1.4"}})});

    EXPECT_TRUE(viewDocumentPdf(dbs.firm(), outgoing(), ettn, u"ABC2026000000042"_s));
    EXPECT_EQ(opened, QStringList {QDir(outgoing()).filePath(u"ABC2026000000042.pdf"_s)});
    EXPECT_TRUE(fake.calls().last().fields.value(u"REQUEST"_s).contains(u"'ETTN': '%1'"_s.arg(ettn)));

    // A number that walks out of the folder opens nothing.
    opened.clear();
    EXPECT_FALSE(viewDocumentPdf(dbs.firm(), outgoing(), ettn, u"../ABC2026000000042"_s));
    EXPECT_TRUE(opened.isEmpty());
    EXPECT_TRUE(dialogs->said(noPdfText()));

    // A draft row has neither: nothing is asked of the integrator.
    const int calls = fake.calls().size();
    for (const auto &[uuid, number] :
         {std::pair {QString(), u"ABC2026000000042"_s}, std::pair {ettn, QString()}})
        EXPECT_FALSE(viewDocumentPdf(dbs.firm(), outgoing(), uuid, number));
    EXPECT_EQ(fake.calls().size(), calls);
    EXPECT_TRUE(opened.isEmpty());
}

TEST_P(EInvoiceRetrieval, TaxpayerListInTitleOrderAndItsSearches)
{
    fake.script(u"GetUserList"_s,
                {IntegratorFake::users({u"3333333333"_s, u"1111111111"_s, u"2222222222"_s})});
    ASSERT_EQ(refreshTaxpayers(dbs.firm()), QString());
    const TaxpayerRows list = taxpayerList(dbs.firm());
    ASSERT_TRUE(list.error.isEmpty()) << list.error.toStdString();
    ASSERT_EQ(list.rows.size(), 3);
    EXPECT_EQ(list.rows[0].title, u"FIRMA 1111111111"_s);
    EXPECT_EQ(list.rows[2].title, u"FIRMA 3333333333"_s);
    EXPECT_EQ(list.rows[1].alias, u"urn:mail:2222222222@pk"_s);
    EXPECT_EQ(list.rows[1].registered, u"06.05.2021"_s);

    EXPECT_EQ(findTaxNumber(list.rows, u"2222222222"_s), 1);
    EXPECT_EQ(findTaxNumber(list.rows, u"22222"_s), -1);
    EXPECT_EQ(findTitle(list.rows, u"FIRMA 3"_s), 2);
    EXPECT_EQ(findTitle(list.rows, u"firma"_s), -1);
    EXPECT_EQ(findTitle(list.rows, QString()), 0);

    fake.script(u"GetUserList"_s, {IntegratorFake::failure(u"Yetkisiz"_s)});
    EXPECT_TRUE(refreshTaxpayers(dbs.firm()).contains(u"Yetkisiz"_s));
    EXPECT_EQ(taxpayerList(dbs.firm()).rows.size(), 3);
}

INSTANTIATE_TEST_SUITE_P(Databases, EInvoiceRetrieval, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

TEST(EInvoiceDownload, PageAndDatesAreCheckedFirst)
{
    const QDate march1(2026, 3, 1), march31(2026, 3, 31);
    EXPECT_EQ(downloadRefusal(false, true, march1, march31),
              u"Sayfa Türünü Alış Faturaları Seçin / Tarih Seçin !!!"_s);
    EXPECT_EQ(downloadRefusal(true, false, march1, march31),
              u"Sayfa Türünü Alış Faturaları Seçin / Tarih Seçin !!!"_s);
    EXPECT_EQ(downloadRefusal(true, true, march31, march1), u"Tarihler Uygun Değil !!!"_s);
    EXPECT_EQ(downloadRefusal(true, true, march1, march1), QString());
}

} // namespace

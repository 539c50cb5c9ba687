// Taking a UBL invoice's lines into the grid, the stored invoice of the same number, the item
// matching, and the incoming download against the loopback integrator.
#include "integrator_fake.h"
#include "invoice_fixture.h"
#include "ubl_documents.h"

#include "core/einvoice/integrator_client.h"
#include "invoices/einvoice/ubl_import.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::einvoice;
using namespace zepo::test;
using namespace Qt::StringLiterals;
namespace col = zepo::invoices::line_col;

namespace {

TEST(UblImportLines, GridColumnsOfAnImportedLine)
{
    UblLine l;
    l.item = u"Motorin Euro Dizel"_s;
    l.quantity = Money::fromInt(10);
    l.lineAmount = Money::fromInt(1000);
    l.taxable = Money::fromInt(1000);
    l.vat = Money::fromInt(200);
    l.vatPercent = Money::fromInt(20);
    l.withholdingPercent = Money::fromInt(50);

    invoices::InvoiceLines lines;
    const int row = addImportedLine(lines, l, std::nullopt, Money::fromInt(1), false, {2, 3});
    EXPECT_EQ(lines.text(row, col::Code), QString());
    EXPECT_EQ(lines.text(row, col::Kind), u"STK"_s);
    EXPECT_EQ(lines.text(row, col::Warehouse), u"MERKEZ"_s);
    EXPECT_EQ(lines.text(row, col::ItemCurrency), u"TL"_s);
    EXPECT_EQ(lines.text(row, col::ForeignCurrency), u"TL"_s);
    EXPECT_EQ(lines.text(row, col::Description), u"Motorin Euro Dizel"_s);
    EXPECT_EQ(lines.money(row, col::RawQuantity), Money::fromInt(10));
    EXPECT_EQ(lines.money(row, col::RawAmount), Money::fromInt(1000));
    EXPECT_EQ(lines.money(row, col::RawPrice), Money::fromInt(100));
    EXPECT_EQ(lines.money(row, col::RawDiscount), Money());
    EXPECT_EQ(lines.money(row, col::RawVat), Money::fromInt(20));
    EXPECT_EQ(lines.text(row, col::Amount), Money::fromInt(1000).format(2));
    EXPECT_EQ(lines.text(row, col::Price), Money::fromInt(100).format(3));
    EXPECT_EQ(lines.money(row, col::WithholdingRatio), *Money::parse(u"0.5"));
    EXPECT_EQ(lines.money(row, col::WithholdingAmount), Money::fromInt(100));

    // A VAT-inclusive invoice takes the amount with its VAT; the withheld part stays the VAT's.
    const int included
        = addImportedLine(lines, l, ItemMatch {u"K12"_s, invoices::LineKind::Stock, Money::fromInt(12)},
                          Money::fromInt(12), true, {2, 2});
    EXPECT_EQ(lines.money(included, col::RawAmount), Money::fromInt(1200));
    EXPECT_EQ(lines.money(included, col::RawQuantity), Money::fromInt(120));
    EXPECT_EQ(lines.money(included, col::RawPrice), Money::fromInt(10));
    EXPECT_EQ(lines.text(included, col::Code), u"K12"_s);
    EXPECT_EQ(lines.money(included, col::WithholdingAmount), Money::fromInt(100));

    // Without a quantity the cells stay as a new line has them and no price is worked out.
    l.quantity.reset();
    const int noQuantity = addImportedLine(lines, l, std::nullopt, Money::fromInt(1), false, {2, 2});
    EXPECT_EQ(lines.text(noQuantity, col::Quantity), QString());
    EXPECT_EQ(lines.text(noQuantity, col::Price), QString());
}

TEST(UblImportLines, LicenceCheck)
{
    const QString text = u"<Note>EPDK LİSANS NO: BAY/123-45/6789</Note>"_s;
    EXPECT_FALSE(licenceMissing(text, {u"BAY/123-45/6789"_s, QString(), u"X"_s, QString()}));
    EXPECT_TRUE(licenceMissing(text, {u"DAG/999"_s, u"ab"_s, QString(), QString()}));
    // Numbers too short to mean anything are not asked about.
    EXPECT_FALSE(licenceMissing(text, {u"ab"_s, QString(), u" "_s, u"12"_s}));
}

TEST(UblImportLines, OnlyLiraDocumentsAreTaken)
{
    UblInvoice u;
    EXPECT_TRUE(currencyRefusal(u).isEmpty());
    u.currency = u"TRY"_s;
    EXPECT_TRUE(currencyRefusal(u).isEmpty());
    u.currency = u"USD"_s;
    EXPECT_TRUE(currencyRefusal(u).contains(u"USD"_s));
}

class UblImportData : public ::testing::TestWithParam<bool>
{
protected:
    UblImportData()
        : dbs(GetParam())
    {
        for (const QString &t : {u"parametre"_s, u"efatura_eslestirme"_s, u"stok"_s, u"entegrator"_s})
            EXPECT_TRUE(schema::ensureTable(dbs.firm(), schema::table(t))) << t.toStdString();
    }
    void match(const QString &text, const QString &code, const QString &kind)
    {
        ASSERT_TRUE(dbs.firm()
                        .insertRow(u"efatura_eslestirme"_s,
                                   {{u"aciklama"_s, text}, {u"kod"_s, code}, {u"kart"_s, kind}})
                        .ok);
    }

    InvoiceDatabases dbs;
};

TEST_P(UblImportData, ItemTextsMatchExactlyAndBoundAsValues)
{
    match(u"Motorin Euro Dizel"_s, u"M1"_s, u"STK"_s);
    match(u"Nakliye"_s, u"600.01"_s, u"GG"_s);
    match(u"O'Neil' OR '1'='1"_s, u"Q1"_s, u"STK"_s);
    ASSERT_TRUE(
        dbs.firm().insertRow(u"stok"_s, {{u"stokkodu"_s, u"M1"_s}, {u"kutu_adet"_s, amountOf(12)}}).ok);

    const std::optional<ItemMatch> fuel = matchItem(dbs.firm(), u"Motorin Euro Dizel"_s);
    ASSERT_TRUE(fuel);
    EXPECT_EQ(fuel->code, u"M1"_s);
    EXPECT_EQ(fuel->kind, invoices::LineKind::Stock);
    EXPECT_EQ(fuel->boxPieces, Money::fromInt(12));
    EXPECT_FALSE(matchItem(dbs.firm(), u"Motorin"_s));
    EXPECT_FALSE(matchItem(dbs.firm(), u"x' OR '1'='1"_s));
    EXPECT_EQ(matchItem(dbs.firm(), u"O'Neil' OR '1'='1"_s)->code, u"Q1"_s);

    const std::optional<ItemMatch> expense = matchItem(dbs.firm(), u"Nakliye"_s);
    ASSERT_TRUE(expense);
    EXPECT_EQ(expense->kind, invoices::LineKind::IncomeExpense);
    EXPECT_EQ(expense->boxPieces, Money());
}

TEST_P(UblImportData, StoredInvoiceOfTheSameNumberAndDay)
{
    ASSERT_TRUE(dbs.firm()
                    .insertRow(u"datalar"_s,
                               {{u"efaturano"_s, u"ABC2026000000042"_s},
                                {u"m_firma"_s, u"Tedarikçi A.Ş."_s},
                                {u"tarih"_s, dayParam(QDate(2026, 3, 7))}})
                    .ok);
    const std::optional<StoredEInvoice> stored
        = storedEInvoice(dbs.firm(), u"ABC2026000000042"_s, QDate(2026, 3, 7));
    ASSERT_TRUE(stored);
    EXPECT_EQ(
        storedEInvoiceText(u"ABC2026000000042"_s, *stored),
        u"ABC2026000000042 Numaralı E-Fatura Daha Önce Sisteme Girilmiş. !!!\nTedarikçi A.Ş.\nTarih : 07.03.2026"_s);
    EXPECT_FALSE(storedEInvoice(dbs.firm(), u"ABC2026000000042"_s, QDate(2026, 3, 8)));
    EXPECT_FALSE(storedEInvoice(dbs.firm(), u"ABC2026000000043"_s, QDate(2026, 3, 7)));
}

TEST_P(UblImportData, DownloadMovesTheDateOnlyWhenTheIntegratorTookIt)
{
    IntegratorFake fake;
    QTemporaryDir folder;
    const QString incoming = QDir(folder.path()).filePath(u"gelen"_s);
    auto previous = EInvoiceIntegrator::install(std::make_unique<einvoice::IntegratorClient>(
        einvoice::ClientOptions {QDir(folder.path()).filePath(u"giden"_s), incoming, 10}));
    ASSERT_TRUE(fake.addAccountRow(dbs.firm()));
    ASSERT_TRUE(dbs.firm()
                    .exec(u"UPDATE parametre SET efatura_kontrol_tarihi = ?"_s, {dayParam(QDate(2026, 3, 1))})
                    .ok);

    fake.script(u"GetInvoice"_s, {IntegratorFake::failure(u"Servis kapalı"_s)});
    const QString failed = downloadIncoming(dbs.firm(), QDate(2026, 3, 1), QDate(2026, 3, 31));
    EXPECT_TRUE(failed.contains(u"Servis kapalı"_s)) << failed.toStdString();
    EXPECT_EQ(lastIncomingCheck(dbs.firm()), QDate(2026, 3, 1));

    fake.script(u"GetInvoice"_s,
                {IntegratorFake::documents(
                    {}, {{u"A.xml"_s, ubl::invoice({})}, {u"..\\B.xml"_s, ubl::invoice({})}})});
    EXPECT_EQ(downloadIncoming(dbs.firm(), QDate(2026, 3, 1), QDate(2026, 3, 31)), QString());
    EXPECT_EQ(lastIncomingCheck(dbs.firm()), QDate(2026, 3, 31));
    EXPECT_EQ(QDir(incoming).entryList({u"*.xml"_s}, QDir::Files), (QStringList {u"A.xml"_s, u"B.xml"_s}));
    const IntegratorFake::Call get = fake.calls().last();
    EXPECT_TRUE(get.fields.value(u"REQUEST"_s).contains(u"'OlusturmaBitisTarihi': '2026-03-31 23:59:59'"_s));
    EXPECT_TRUE(get.fields.value(u"REQUEST"_s).contains(u"'Yon': 'GELEN'"_s));

    ASSERT_TRUE(dbs.firm().exec(u"DELETE FROM entegrator"_s).ok);
    EXPECT_EQ(downloadIncoming(dbs.firm(), QDate(2026, 4, 1), QDate(2026, 4, 30)), noIntegratorRowText());
    EXPECT_EQ(lastIncomingCheck(dbs.firm()), QDate(2026, 3, 31));
    EInvoiceIntegrator::install(std::move(previous));
}

INSTANTIATE_TEST_SUITE_P(Databases, UblImportData, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

} // namespace

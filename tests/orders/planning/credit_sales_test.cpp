#include "orders/planning/credit_sales.h"
#include "planning_fixture.h"
#include "rows.h"

namespace zepo::orders::test {
namespace {

class CreditSalesTest : public PlanningTest
{
protected:
    CreditSalesTest()
    {
        EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(u"musteri"_s)));
        EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(u"muhasebe"_s)));
        zepo::test::insertRow(
            db.shared(), u"muhasebe"_s,
            {{u"mh_ckod"_s, u"C1"_s}, {u"mh_kod"_s, u"120.01"_s}, {u"mh_ad"_s, u"ZEYTİN LOJİSTİK"_s}});
        EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(u"stok"_s)));
        for (const auto &[code, name] : {std::pair {u"C1"_s, u"ZEYTİN NAKLİYAT"_s},
                                         {u"C2"_s, u"ÇAM TURİZM"_s},
                                         {u"C3"_s, u"CEVİZ LTD"_s}})
            zepo::test::insertRow(db.shared(), u"musteri"_s,
                                  {{u"musterino"_s, code}, {u"firmaismi"_s, name}});
        zepo::test::insertRow(
            db.firm(), u"stok"_s,
            {{u"stokkodu"_s, u"M1"_s}, {u"stokismi"_s, u"MOTORİN"_s}, {u"grubu1"_s, u"AKARYAKIT"_s}});
        zepo::test::insertRow(
            db.firm(), u"stok"_s,
            {{u"stokkodu"_s, u"Y1"_s}, {u"stokismi"_s, u"YAĞ"_s}, {u"grubu1"_s, u"MADENİ"_s}});
    }

    // Saves C1's receipt R1/55 and its sale 8 without receipt data on invoice A/12.
    void invoiceTwo()
    {
        dialogs->answers = {Answer::Yes, Answer::Yes};
        const PlannedSaveResult saved
            = SavePlannedInvoice(session,
                                 plan(u"12"_s,
                                      {receipt(u"M1"_s, 480, u"R1"_s, u"55"_s, 7),
                                       receipt(u"M1"_s, 480, QString(), QString(), 8)}));
        ASSERT_EQ(saved.kind, PlannedSaveResult::Kind::Saved) << saved.message.toStdString();
    }

    static PlannedReceipt typed(const QString &receiptNo)
    {
        PlannedReceipt r = receipt(QString(), 480, u"R1"_s, receiptNo, 0);
        r.itemName = u"MOTORİN"_s;
        return r;
    }
};

TEST_P(CreditSalesTest, AccountsAndTheirSalesWithTheInvoicedMarkByReceiptOrBySaleRow)
{
    creditSale(7, u"C1"_s, u"R1"_s, u"55"_s, u"34 B"_s);
    creditSale(8, u"C1"_s, QString(), QString(), u"34 A"_s);
    creditSale(9, u"C1"_s, QString(), QString(), u"34 C"_s);
    creditSale(10, u"C1"_s, u"R1"_s, u"56"_s, u"34 D"_s);
    creditSale(11, u"C2"_s, u"R"_s, u"57"_s);
    creditSale(12, u"C3"_s, u"R2"_s, u"58"_s, u"34 A"_s, day.addDays(-1));
    invoiceTwo();

    const CreditSaleAccounts all = ListCreditSaleAccounts(session, day, day, false);
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    EXPECT_EQ(all.accounts,
              (QList<CreditSaleAccount> {{u"C2"_s, u"ÇAM TURİZM"_s, 1, Money::fromInt(480)},
                                         {u"C1"_s, u"ZEYTİN NAKLİYAT"_s, 4, Money::fromInt(1920)}}));
    const CreditSaleAccounts registered = ListCreditSaleAccounts(session, day.addDays(-1), day, true);
    EXPECT_EQ(registered.accounts,
              (QList<CreditSaleAccount> {{u"C3"_s, u"CEVİZ LTD"_s, 1, Money::fromInt(480)},
                                         {u"C1"_s, u"ZEYTİN NAKLİYAT"_s, 2, Money::fromInt(960)}}));

    const CreditSales sales = OpenCreditSaleAccount(session, u"C1"_s, day, day, false);
    ASSERT_TRUE(sales.ok()) << sales.error.toStdString();
    QStringList shown;
    for (const CreditSale &s : sales.sales)
        shown << s.receipt.plate + u" "_s + QString::number(s.receipt.saleRow)
                + (s.invoiced ? u" *"_s : u""_s);
    // Sale 9 has no receipt data either, and stays open.
    EXPECT_EQ(shown, (QStringList {u"34 A 8 *"_s, u"34 B 7 *"_s, u"34 C 9"_s, u"34 D 10"_s}));
    EXPECT_TRUE(sales.titles.found);
    EXPECT_EQ(sales.titles.name, u"ZEYTİN NAKLİYAT"_s);
    ASSERT_EQ(sales.titles.alternatives.size(), 1);
    EXPECT_EQ(sales.titles.alternatives.first().name, u"ZEYTİN LOJİSTİK"_s);
    EXPECT_EQ(OpenCreditSaleAccount(session, u"C7"_s, day, day, false).titles.found, false);
    EXPECT_EQ(sales.sales.at(1).receipt.bank, u"B"_s);

    // The header comes back from the last invoice of the first plate that has one.
    EXPECT_EQ(RecallHeader(db.firm(), {u"34 X"_s, u"34 AB 123"_s}),
              (RecalledHeader {u"ACME NAKLİYAT"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s}));
    EXPECT_EQ(RecallHeader(db.firm(), {u"34 X"_s}), std::nullopt);
    EXPECT_EQ(sales.sales.at(1).receipt.amount, Money::fromInt(480));

    const std::optional<QString> invoice = InvoiceOfReceipt(db.firm(), sales.sales.at(0).receipt);
    EXPECT_EQ(invoice, u"Tarih =02.03.2026\nSeri No =A-12\nFirma =ACME NAKLİYAT"_s);
    EXPECT_EQ(InvoiceOfReceipt(db.firm(), sales.sales.at(2).receipt), std::nullopt);

    // The next number: the series' sales numbers in digits only, compared as numbers.
    for (const auto &[series, number, kind] : {std::tuple {u"A"_s, u"9"_s, u"SATIŞ"_s},
                                               {u"A"_s, u"X-99"_s, u"SATIŞ"_s},
                                               {u"A"_s, u"500"_s, u"ALIŞ"_s},
                                               {u"B"_s, u"0070"_s, u"SATIŞ"_s}})
        zepo::test::insertRow(db.firm(), u"datalar"_s,
                              {{u"seri"_s, series}, {u"fatno"_s, number}, {u"islem"_s, kind}});
    for (const auto &[series, next] : {std::pair {u"A"_s, u"13"_s}, {u"B"_s, u"71"_s}, {u"C"_s, u"1"_s}})
        EXPECT_EQ(NextPlannedNumber(db.firm(), series), next) << series.toStdString();
}

TEST_P(CreditSalesTest, ATypedReceiptIsRefusedWhenInvoicedOrListedAndTakesOverAnotherSalesOnlyBySaving)
{
    creditSale(7, u"C1"_s, u"R1"_s, u"55"_s);
    creditSale(8, u"C1"_s, QString(), QString());
    creditSale(20, u"C9"_s, u"R1"_s, u"70"_s);
    invoiceTwo();
    const QString before
        = dump(db.firm(), u"SELECT kno, sube, odenecekyer, banka FROM satdetay ORDER BY kno"_s);

    // Invoiced: refused at the number and again at the amount.
    PlannedReceipt invoiced = typed(u"55"_s);
    dialogs->entries.clear();
    EXPECT_EQ(TestTypedReceipt(db.firm(), &invoiced), TypedReceiptCheck::Invoiced);
    QList<PlannedReceipt> list;
    EXPECT_EQ(AddTypedReceipt(db.firm(), &list, invoiced), TypedReceiptAdded::Invoiced);
    EXPECT_EQ(dialogs->texts(), (QStringList {receiptInvoicedMessage(), receiptInvoicedMessage()}));
    EXPECT_TRUE(list.isEmpty());

    // Incomplete, not a fuel, then added; the same again is in the list.
    PlannedReceipt free = typed(u"60"_s);
    free.plate.clear();
    EXPECT_EQ(AddTypedReceipt(db.firm(), &list, free), TypedReceiptAdded::Incomplete);
    free = typed(u"60"_s);
    free.itemName = u"YAĞ"_s;
    EXPECT_EQ(AddTypedReceipt(db.firm(), &list, free), TypedReceiptAdded::UnknownItem);
    free.itemName = u"MOTORİN"_s;
    EXPECT_EQ(AddTypedReceipt(db.firm(), &list, free), TypedReceiptAdded::Added);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().stockCode, u"M1"_s);
    EXPECT_EQ(AddTypedReceipt(db.firm(), &list, free), TypedReceiptAdded::InList);
    EXPECT_TRUE(dialogs->said(receiptInListMessage()));

    // Another account's sale carries it: No keeps it there; Yes takes it with the plan only.
    PlannedReceipt carried = typed(u"70"_s);
    dialogs->entries.clear();
    dialogs->answers = {Answer::No, Answer::Yes};
    EXPECT_EQ(AddTypedReceipt(db.firm(), &list, carried), TypedReceiptAdded::Kept);
    EXPECT_EQ(AddTypedReceipt(db.firm(), &list, carried), TypedReceiptAdded::Added);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries.at(0).text,
              u"Bu Fiş Bilgileri C9 LTD Hesabına 02.03.2026 Tarihli V20 Nolu Fiş İle İşlenmiştir! Yazarkasa "
              "Fişi, Bu Fişten Ayrılsınmı?"_s);
    EXPECT_EQ(dialogs->entries.at(0).defaultAnswer, Answer::No);
    EXPECT_EQ(list.last().detachedSale, 20);
    EXPECT_EQ(dump(db.firm(), u"SELECT kno, sube, odenecekyer, banka FROM satdetay ORDER BY kno"_s), before);

    // A correction takes the right; the row is then the corrected one.
    session.rightInvoices = 0;
    EXPECT_FALSE(CorrectReceiptData(session, 20, day, u"R5"_s, u"71"_s, u"06 X 1"_s));
    session.rightInvoices = 1;
    EXPECT_FALSE(CorrectReceiptData(session, 99, day, u"R5"_s, u"71"_s, u"06 X 1"_s));
    EXPECT_TRUE(CorrectReceiptData(session, 20, day.addDays(1), u"R5"_s, u"71"_s, u"06 X 1"_s));
    EXPECT_EQ(dump(db.firm(), u"SELECT sube, odenecekyer, pomp FROM satdetay WHERE kno = 20"_s),
              u"R5|71|06 X 1"_s);
    const CreditSales moved = OpenCreditSaleAccount(session, u"C9"_s, day.addDays(1), day.addDays(1), false);
    ASSERT_EQ(moved.sales.size(), 1);
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, CreditSalesTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Apart" : "Same"; });

} // namespace
} // namespace zepo::orders::test

// An invoice's header and lines come back as they were stored, with the stored texts the other
// screens read; the codes and link texts as the rows carry them.
#include "invoice_fixture.h"
#include "invoices/invoice_records.h"

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace invoices;

Money m(const char *text)
{
    return ToMoney(QString::fromUtf8(text));
}

TEST(InvoiceCodes, TextsAndPositionsAsTheRowsKeepThem)
{
    EXPECT_EQ(headerDocumentCode(DocumentMode::Sales, u"1001"_s, PostingNo(5521), 734),
              u"S-1001-5521-0-734-0-0"_s);
    EXPECT_EQ(headerDocumentCode(DocumentMode::Purchase, u"T-1"_s, PostingNo(9), 10), u"A-T-1-9-0-10-0-0"_s);
    EXPECT_EQ(invoiceLink(1234), u"FTR-1234"_s);
    EXPECT_EQ(plainDigits(m("1234.0000")), u"1234"_s);
    EXPECT_EQ(plainDigits(m("-77")), u"77"_s);
    EXPECT_EQ(lineLedgerCode(DocumentMode::Sales, 734), u"S-ST-734"_s);
    EXPECT_EQ(paymentLedgerCode(DocumentMode::Purchase, 734), u"A-NK-734"_s);

    const QList<bool> posts {true, true, false, true, true, false};
    for (int i = 0; i < invoiceTypeNames().size(); ++i)
        EXPECT_EQ(postsMovements(invoiceTypeAt(i)), posts[i]) << invoiceTypeNames()[i].toStdString();
    EXPECT_EQ(nameOf(InvoiceType::Cancelled), u"İPTAL"_s);
    EXPECT_EQ(invoiceTypeAt(9), InvoiceType::Paper);

    EXPECT_EQ(cashTableOf(*currencyOf(u"$"_s)), u"dolar"_s);
    EXPECT_EQ(cashTableOf(*currencyOf(u"€"_s)), u"euro"_s);
    EXPECT_EQ(cashTableOf(*currencyOf(u"TL"_s)), u"kasa"_s);
    EXPECT_FALSE(currencyOf(u"USD"_s));
    EXPECT_EQ(defaultLineKind(1), LineKind::IncomeExpense);
    EXPECT_EQ(defaultLineKind(0), LineKind::Stock);
    EXPECT_EQ(lineKindOf(u"ARAÇ"_s), LineKind::Vehicle);
    EXPECT_EQ(paidAtOnce(PaymentKind::Cash, m("250")), m("250"));
    EXPECT_EQ(paidAtOnce(PaymentKind::BankOrCard, m("250")), m("-250"));
    EXPECT_FALSE(paidAtOnce(PaymentKind::OnAccount, m("250")));
}

class InvoiceRecordsTest : public ::testing::Test
{
protected:
    InvoiceRecordsTest()
        : db(false)
    {
    }
    InvoiceDatabases db;
};

TEST_F(InvoiceRecordsTest, AHeaderAndItsLinesComeBackAsStoredWithTheStoredTexts)
{
    InvoiceHeader h;
    h.key = 734;
    h.mode = DocumentMode::Purchase;
    h.type = InvoiceType::EArchive;
    h.series = u"ABCDEFG"_s; // kept to five characters
    h.number = u"0012"_s;
    h.date = QDate(2025, 6, 10);
    h.dispatchDate = QDate(2025, 6, 9);
    h.accountCode = u"1001"_s;
    h.title = u"ALFA TİCARET"_s;
    h.city = u"İZMİR"_s;
    h.taxNumber = u"1234567890"_s;
    h.currency = Currency::Dollar;
    h.rate = m("32.5125");
    h.vatMode = VatMode::Excluded;
    h.grandTotal = m("1180.25");
    h.paidAtOnce = m("-1180.25");
    h.documentCode = headerDocumentCode(h.mode, h.accountCode, PostingNo(5521), h.key);
    ASSERT_EQ(insertHeader(db.firm(), h), QString());

    InvoiceLine l;
    l.key = 734;
    l.lineId = 501;
    l.mode = DocumentMode::Purchase;
    l.vatMode = VatMode::Excluded;
    l.date = h.date;
    l.kind = LineKind::Vehicle;
    l.code = u"35 ABC 12"_s;
    l.quantity = m("2");
    l.price = m("500.1250");
    l.vatRate = m("18");
    l.withholdingRatio = u"0.5"_s;
    InvoiceLine second = l;
    second.lineId = 502;
    second.kind = LineKind::IncomeExpense;
    second.note = u"KARGO"_s;
    ASSERT_EQ(insertLine(db.firm(), l), QString());
    ASSERT_EQ(insertLine(db.firm(), second), QString());

    QString error;
    const std::optional<InvoiceHeader> back = loadHeader(db.firm(), 734, &error);
    ASSERT_TRUE(back) << error.toStdString();
    InvoiceHeader expected = h;
    expected.series = u"ABCDE"_s;
    expected.dispatchNote = u"-"_s;
    expected.note = u"-"_s;
    expected.projectCode = u"-"_s;
    EXPECT_EQ(*back, expected);
    EXPECT_FALSE(loadHeader(db.firm(), 735));

    const NamedRow stored = db.firm().selectRow(u"datalar"_s, {{u"evr"_s, amountOf(734)}});
    EXPECT_EQ(stored.value(u"islem"_s).toString(), u"ALIŞ"_s);
    EXPECT_EQ(stored.value(u"m_tel"_s).toString(), u"$"_s);
    EXPECT_EQ(stored.value(u"belge"_s).toString(), u"A-1001-5521-0-734-0-0"_s);
    EXPECT_EQ(ToMoney(stored.value(u"prsayi"_s)), m("4"));
    EXPECT_EQ(dateOf(stored.value(u"vadetarihi"_s)), QDate(2000, 1, 1)); // no due date

    const QList<InvoiceLine> lines = loadLines(db.firm(), 734, &error);
    ASSERT_EQ(lines.size(), 2) << error.toStdString();
    l.unit = u"-"_s;
    l.note = u"-"_s;
    second.unit = u"-"_s;
    EXPECT_EQ(lines[0], l);
    EXPECT_EQ(lines[1], second);
    const NamedRow line = db.firm().selectRow(u"detay"_s, {{u"evrak"_s, u"502"_s}});
    EXPECT_EQ(line.value(u"b1"_s).toString(), u"GG"_s);
    EXPECT_EQ(line.value(u"hal"_s).toString(), u"Hariç"_s);
    EXPECT_EQ(line.value(u"rhmi"_s).toString(), u"A"_s);
}

} // namespace
} // namespace zepo::test

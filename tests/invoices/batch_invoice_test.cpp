#include "invoice_fixture.h"
#include "invoices/batch_invoice.h"

using namespace zepo;
using namespace zepo::invoices;

namespace {

BatchInvoiceTerms terms(DocumentMode mode, QDate date, QDate due, const char *series, const char *number)
{
    return {mode, date, due, QString::fromLatin1(series), QString::fromLatin1(number)};
}

TEST(BatchInvoiceTerms, RefusalsInOrderAndNumbersHeldAsOnTheInvoiceScreen)
{
    test::InvoiceDatabases dbs(false);
    // A sale A/12 to C1 and a purchase A/13 from S1, both on 10 March 2025.
    for (const auto &[operation, number, account] :
         {std::tuple {"SATIŞ", "12", "C1"}, std::tuple {"ALIŞ", "13", "S1"}}) {
        const ExecResult r = dbs.firm().insertRow(QStringLiteral("datalar"),
                                                  {{QStringLiteral("islem"), QString::fromUtf8(operation)},
                                                   {QStringLiteral("seri"), QStringLiteral("A")},
                                                   {QStringLiteral("fatno"), QString::fromLatin1(number)},
                                                   {QStringLiteral("m_kod"), QString::fromLatin1(account)},
                                                   {QStringLiteral("tarih"), dayParam(QDate(2025, 3, 10))}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    Session open;
    open.closedPeriodDate = QDate(2025, 1, 31);
    Session locked = open;
    locked.firmLocked = 1;

    const QDate day(2025, 3, 10);
    struct Case
    {
        const char *name;
        Session session;
        BatchInvoiceTerms terms;
        const char *account;
        BatchRefusal refusal;
        QString message;
    };
    const QString held = batchDuplicateMessage();
    const QDate later = day.addDays(40);
    const QList<Case> cases {
        {"locked firm",
         locked,
         terms(DocumentMode::Sales, day, day, "B", "1"),
         "C1",
         BatchRefusal::Quiet,
         {}},
        {"due a day early",
         open,
         terms(DocumentMode::Sales, day, day.addDays(-1), "B", "1"),
         "C1",
         BatchRefusal::Quiet,
         {}},
        {"empty series",
         open,
         terms(DocumentMode::Sales, day, day, "  ", "1"),
         "C1",
         BatchRefusal::SeriesBox,
         {}},
        {"letter in number",
         open,
         terms(DocumentMode::Sales, day, day, "B", "A12"),
         "C1",
         BatchRefusal::NumberBox,
         {}},
        {"closed period", open, terms(DocumentMode::Sales, QDate(2025, 1, 31), day, "B", "1"), "C1",
         BatchRefusal::Message, closedPeriodMessage()},
        {"same sale same day", open, terms(DocumentMode::Sales, day, day.addDays(30), " A ", "12"), "C1",
         BatchRefusal::Message, held},
        {"same sale another day", open, terms(DocumentMode::Sales, later, later, "A", "12"), "C1",
         BatchRefusal::Message, held},
        {"same sale to another account", open, terms(DocumentMode::Sales, later, later, "A", "12"), "C2",
         BatchRefusal::Message, held},
        {"same sale with zeros", open, terms(DocumentMode::Sales, later, later, "A", "0012"), "C1",
         BatchRefusal::Message, held},
        {"sale number held by a purchase", open, terms(DocumentMode::Sales, later, later, "A", "13"), "C1",
         BatchRefusal::Message, held},
        {"same sale with blanks and a plus", open, terms(DocumentMode::Sales, later, later, "A", " +0012 "),
         "C1", BatchRefusal::Message, held},
        {"a free sale number with a plus",
         open,
         terms(DocumentMode::Sales, day, day, "A", "+14"),
         "C1",
         BatchRefusal::None,
         {}},
        {"a free sale number",
         open,
         terms(DocumentMode::Sales, day, day, "A", "14"),
         "C1",
         BatchRefusal::None,
         {}},
        {"the number in another series",
         open,
         terms(DocumentMode::Sales, day, day, "B", "12"),
         "C1",
         BatchRefusal::None,
         {}},
        {"same purchase another day", open, terms(DocumentMode::Purchase, later, later, "A", "013"), "S1",
         BatchRefusal::Message, held},
        {"the number from another supplier",
         open,
         terms(DocumentMode::Purchase, day, day, "A", "13"),
         "S2",
         BatchRefusal::None,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BatchTermsCheck check
            = CheckBatchInvoiceTerms(dbs.firm(), c.session, c.terms, QString::fromLatin1(c.account));
        EXPECT_EQ(check.refusal, c.refusal);
        EXPECT_EQ(check.message, c.message);
    }

    // The series is cut to the header's five characters before it is compared.
    ASSERT_TRUE(dbs.firm()
                    .insertRow(QStringLiteral("datalar"),
                               {{QStringLiteral("islem"), QStringLiteral("SATIŞ")},
                                {QStringLiteral("seri"), QStringLiteral("ABCDE")},
                                {QStringLiteral("fatno"), QStringLiteral("7")},
                                {QStringLiteral("tarih"), dayParam(day)}})
                    .ok);
    const BatchTermsCheck longSeries = CheckBatchInvoiceTerms(
        dbs.firm(), open, terms(DocumentMode::Sales, day, day, "ABCDEFG", "7"), QStringLiteral("C1"));
    EXPECT_EQ(longSeries.series, QStringLiteral("ABCDE"));
    EXPECT_EQ(longSeries.message, batchDuplicateMessage());

    // The number the invoices take: without blanks or a plus, the digits as typed.
    const BatchTermsCheck plus = CheckBatchInvoiceTerms(
        dbs.firm(), open, terms(DocumentMode::Sales, day, day, "A", " +014"), QStringLiteral("C1"));
    EXPECT_EQ(plus.refusal, BatchRefusal::None);
    EXPECT_EQ(plus.number, QStringLiteral("014"));
}

TEST(BatchInvoiceTexts, PrefixBlockCodeAndSlipNumbers)
{
    EXPECT_EQ(markedSlipNamePrefix(QStringLiteral("ELMA KIRMIZI/NAKLİYE"), QStringLiteral("NAKLİYE")),
              QStringLiteral("ELMA KIRMIZI"));
    EXPECT_EQ(markedSlipNamePrefix(QStringLiteral("/0"), QStringLiteral("0")), QString());
    EXPECT_EQ(markedSlipNamePrefix(QStringLiteral("X"), QStringLiteral("AB")), QString());

    EXPECT_EQ(batchLineBlock(BatchSelection::DateRange, 4), 7);
    EXPECT_EQ(batchLineBlock(BatchSelection::Marked, 4), 150);
    EXPECT_EQ(batchLineBlock(BatchSelection::Marked, 147), 150);
    EXPECT_EQ(batchLineBlock(BatchSelection::Marked, 150), 153);

    EXPECT_EQ(batchHeaderCode(DocumentMode::Sales, QStringLiteral("15"), 120),
              QStringLiteral("S-15-0-0-120-0-0"));
    EXPECT_EQ(batchHeaderCode(DocumentMode::Sales, QString(), 120), QStringLiteral("S--0-0-120-0-0"));
    EXPECT_EQ(batchHeaderCode(DocumentMode::Purchase, QString(), 7), QStringLiteral("A--0-0-7-0-0"));

    EXPECT_EQ(batchSlipNumbers(
                  {QStringLiteral("A1"), QStringLiteral("-"), QStringLiteral("0"), QStringLiteral("B2")}),
              QStringLiteral(" - A1 - B2"));
    EXPECT_EQ(batchSlipNumbers(QStringList(400, QStringLiteral("123"))).size(), 1000);
}

} // namespace

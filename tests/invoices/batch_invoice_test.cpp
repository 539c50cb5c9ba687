#include "invoice_fixture.h"
#include "invoices/batch_invoice.h"

using namespace zepo;
using namespace zepo::invoices;

namespace {

BatchInvoiceTerms terms(DocumentMode mode, QDate date, QDate due, const char *series, const char *number)
{
    return {mode, date, due, QString::fromLatin1(series), QString::fromLatin1(number)};
}

TEST(BatchInvoiceTerms, RefusalsInOrderAndTheSameNumberOnAnotherDayPasses)
{
    test::InvoiceDatabases dbs(false);
    // A sale A/12 on 10 March 2025, and a purchase A/13 on the same day.
    for (const auto &[operation, number] : {std::pair {"SATIŞ", "12"}, std::pair {"ALIŞ", "13"}}) {
        const ExecResult r = dbs.firm().insertRow(QStringLiteral("datalar"),
                                                  {{QStringLiteral("islem"), QString::fromUtf8(operation)},
                                                   {QStringLiteral("seri"), QStringLiteral("A")},
                                                   {QStringLiteral("fatno"), QString::fromLatin1(number)},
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
        BatchRefusal refusal;
        QString message;
    };
    const QList<Case> cases {
        {"locked firm", locked, terms(DocumentMode::Sales, day, day, "B", "1"), BatchRefusal::Quiet, {}},
        {"due a day early",
         open,
         terms(DocumentMode::Sales, day, day.addDays(-1), "B", "1"),
         BatchRefusal::Quiet,
         {}},
        {"empty series", open, terms(DocumentMode::Sales, day, day, "  ", "1"), BatchRefusal::SeriesBox, {}},
        {"letter in number",
         open,
         terms(DocumentMode::Sales, day, day, "B", "A12"),
         BatchRefusal::NumberBox,
         {}},
        {"closed period", open, terms(DocumentMode::Sales, QDate(2025, 1, 31), day, "B", "1"),
         BatchRefusal::Message, closedPeriodMessage()},
        {"same sale same day", open, terms(DocumentMode::Sales, day, day.addDays(30), " A ", "12"),
         BatchRefusal::Message, batchDuplicateMessage()},
        {"same purchase same day", open, terms(DocumentMode::Purchase, day, day, "A", "13"),
         BatchRefusal::Message, batchDuplicateMessage()},
        {"same sale same day with zeros", open, terms(DocumentMode::Sales, day, day, "A", "0012"),
         BatchRefusal::Message, batchDuplicateMessage()},
        {"same sale another day",
         open,
         terms(DocumentMode::Sales, day.addDays(1), day.addDays(1), "A", "12"),
         BatchRefusal::None,
         {}},
        {"sale number held by a purchase",
         open,
         terms(DocumentMode::Sales, day, day, "A", "13"),
         BatchRefusal::None,
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const BatchTermsCheck check = CheckBatchInvoiceTerms(dbs.firm(), c.session, c.terms);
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
    const BatchTermsCheck longSeries
        = CheckBatchInvoiceTerms(dbs.firm(), open, terms(DocumentMode::Sales, day, day, "ABCDEFG", "7"));
    EXPECT_EQ(longSeries.series, QStringLiteral("ABCDE"));
    EXPECT_EQ(longSeries.message, batchDuplicateMessage());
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

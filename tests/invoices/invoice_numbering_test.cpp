// Invoice numbers: the proposal, the next number of a series, the duplicate test, and the
// blocks a save and a cancel draw from the counters, with one or two databases and two
// workstations at once.
#include "invoice_fixture.h"
#include "core/login_state.h"
#include "core/schema/counter_starts.h"
#include "fuel/tanker_operations.h"
#include "invoices/invoice_numbering.h"
#include "old_defaults.h"

#include <QSet>
#include <thread>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace invoices;

class InvoiceNumberingTest : public ::testing::TestWithParam<bool>
{
protected:
    InvoiceNumberingTest()
        : db(GetParam())
    {
    }

    static InvoiceReservation newSale(int lines, const QString &series, const QString &number,
                                      const QString &branch = u"-"_s)
    {
        InvoiceReservation r;
        r.lines = lines;
        r.invoice = {DocumentMode::Sales, series, number, u"C1"_s};
        r.firmBranch = branch;
        return r;
    }

    // One save's unit: the numbers, then the header, as the save writes it.
    InvoiceNumbers save(const InvoiceReservation &r, const Database &firm, const Database &shared) const
    {
        InvoiceNumbers numbers;
        const QString error = postAcross(firm, shared, [&](const Database &f, const Database &s) {
            numbers = ReserveInvoiceNumbers(f, s, r);
            if (!numbers.ok())
                return numbers.error;
            return f
                .insertRow(u"datalar"_s,
                           {{u"evr"_s, amountOf(numbers.key)},
                            {u"islem"_s, operationOf(r.invoice.mode)},
                            {u"seri"_s, r.invoice.series},
                            {u"fatno"_s, r.invoice.number},
                            {u"m_kod"_s, r.invoice.accountCode}})
                .error;
        });
        if (numbers.ok())
            numbers.error = error;
        return numbers;
    }
    InvoiceNumbers save(const InvoiceReservation &r) const { return save(r, db.firm(), db.shared()); }

    InvoiceDatabases db;
};

TEST_P(InvoiceNumberingTest, ANewFirmsFirstInvoiceGetsKeyTwoAndLinesFromOne)
{
    const NumberProposal proposal = ProposeSalesNumber(db.firm(), db.shared(), u"-"_s);
    EXPECT_EQ(proposal.series, u"A"_s);
    EXPECT_EQ(proposal.number, 1);

    const InvoiceNumbers n = save(newSale(2, proposal.series, QString::number(proposal.number)));
    ASSERT_TRUE(n.ok()) << n.error.toStdString();
    EXPECT_EQ(n.key, 2);
    EXPECT_EQ(n.lineId(1), 1);
    EXPECT_EQ(n.lineId(2), 2);
    EXPECT_EQ(n.first.value(), 2); // mhkno is seeded with 1
    EXPECT_EQ(ProposeSalesNumber(db.firm(), db.shared(), u"-"_s).number, 2);
}

TEST_P(InvoiceNumberingTest, ASaveDrawsItsBlockAndACancelRaisesTheLineCounterByItsLinesAndOne)
{
    db.setCounters(db.shared(),
                   {{u"mhkno"_s, amountOf(100)}, {u"ftkno"_s, amountOf(40)}, {u"ftdkno"_s, amountOf(500)}});
    const InvoiceNumbers n = save(newSale(3, u"A"_s, u"1"_s));
    ASSERT_TRUE(n.ok()) << n.error.toStdString();
    EXPECT_EQ(n.key, 41);
    EXPECT_EQ(n.first.value(), 101);
    EXPECT_EQ(QList<qint64>({n.lineId(1), n.lineId(2), n.lineId(3)}), QList<qint64>({501, 502, 503}));
    EXPECT_EQ(n.linePosting(3).value(), 104);
    EXPECT_EQ(n.counterPosting(3).value(), 105);
    EXPECT_EQ(db.counter(db.shared(), u"mhkno"_s), 105);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 504);

    InvoiceNumbers cancel;
    ASSERT_EQ(transact(db.shared(), [&] { return (cancel = ReserveCancelNumbers(db.shared(), 3)).error; }),
              QString());
    EXPECT_EQ(cancel.key, 42);
    EXPECT_EQ(cancel.firstLineId, 506);
    EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), 42);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 508);
    EXPECT_EQ(db.counter(db.shared(), u"mhkno"_s), 105);
}

TEST_P(InvoiceNumberingTest, ANewSaleKeepsItsNumberWhereTheBranchSaysAndTheProposalReadsItThere)
{
    if (!db.separateShared())
        GTEST_SKIP() << "one counters row serves every branch";
    struct Case
    {
        QString branch;
        QString shared, firm, proposed;
    };
    const QList<Case> cases {
        {u"-"_s, u"B/7"_s, u"A/0"_s, u"B/8"_s},
        {u"ŞUBE1"_s, u"A/0"_s, u"B/7"_s, u"B/8"_s},
        {u"AB"_s, u"A/0"_s, u"A/0"_s, u"A/1"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.branch.toStdString());
        for (const Database &d : {db.firm(), db.shared()})
            db.setCounters(d, {{u"ftsonseri"_s, u"A"_s}, {u"ftsonsayi"_s, amountOf(0)}});
        ASSERT_EQ(db.firm().exec(u"DELETE FROM datalar"_s).error, QString());
        ASSERT_TRUE(save(newSale(1, u"B"_s, u"7"_s, c.branch)).ok());
        EXPECT_EQ(db.lastNumber(db.shared()), c.shared);
        EXPECT_EQ(db.lastNumber(db.firm()), c.firm);
        const NumberProposal p = ProposeSalesNumber(db.firm(), db.shared(), c.branch);
        EXPECT_EQ(p.series + u'/' + QString::number(p.number), c.proposed);
    }
}

TEST_P(InvoiceNumberingTest, APurchaseAndACorrectionLeaveTheLastSalesNumberAlone)
{
    InvoiceReservation purchase = newSale(1, u"X"_s, u"55"_s);
    purchase.invoice.mode = DocumentMode::Purchase;
    ASSERT_TRUE(save(purchase).ok());
    InvoiceReservation correction = newSale(1, u"Y"_s, u"66"_s);
    correction.correction = true;
    ASSERT_TRUE(save(correction).ok());
    EXPECT_EQ(db.lastNumber(db.shared()), u"A/0"_s);
    EXPECT_EQ(db.lastNumber(db.firm()), u"A/0"_s);
}

TEST_P(InvoiceNumberingTest, DuplicatesAreTheSameNumberOnAnyHeaderForASaleAndOnTheSuppliersForAPurchase)
{
    db.header(u"ALIŞ"_s, u"X"_s, u"12"_s, u"S1"_s);
    db.header(u"SATIŞ"_s, u"Y"_s, u"7"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"Y"_s, u"0009"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"Y"_s, u"A1"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"Y"_s, u"0"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"Y"_s, u"99999999999999999999"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"Y"_s, u"0005"_s, u"C1"_s);
    // As the legacy transfer copied them: read trimmed, the "+" dropped.
    db.header(u"SATIŞ"_s, u"Z"_s, u" 5"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"Y"_s, u"+16 "_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"Y"_s, u" B2 "_s, u"C1"_s);
    // Pasted from a spreadsheet: a tab or a no-break space is a blank as a typed number's is.
    db.header(u"SATIŞ"_s, u"W"_s, u"17\t"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"W"_s, u"\u00A018"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"W"_s, u"+\u00A019\t"_s, u"C1"_s);
    db.header(u"SATIŞ"_s, u"W"_s, u"\tC3\u00A0"_s, u"C1"_s);
    struct Case
    {
        const char *name;
        DocumentMode mode;
        QString series, number, account;
        bool duplicate;
    };
    const QList<Case> cases {
        {"a sale on a purchase's pair", DocumentMode::Sales, u"X"_s, u"12"_s, u"C9"_s, true},
        {"a sale on a sale's pair", DocumentMode::Sales, u"Y"_s, u"7"_s, u"C9"_s, true},
        {"another supplier's pair", DocumentMode::Purchase, u"X"_s, u"12"_s, u"S2"_s, false},
        {"the supplier's own pair again", DocumentMode::Purchase, u"X"_s, u"12"_s, u"S1"_s, true},
        {"the supplier's own number with a zero", DocumentMode::Purchase, u"X"_s, u"012"_s, u"S1"_s, true},
        {"another series", DocumentMode::Sales, u"Z"_s, u"12"_s, u"C9"_s, false},
        {"0007 against 7", DocumentMode::Sales, u"Y"_s, u"0007"_s, u"C9"_s, true},
        {"01 against 7", DocumentMode::Sales, u"Y"_s, u"07"_s, u"C9"_s, true},
        {"9 against 0009", DocumentMode::Sales, u"Y"_s, u"9"_s, u"C9"_s, true},
        {"70 against 7", DocumentMode::Sales, u"Y"_s, u"70"_s, u"C9"_s, false},
        {"00 against 0", DocumentMode::Sales, u"Y"_s, u"00"_s, u"C9"_s, true},
        {"past any integer, with zeros", DocumentMode::Sales, u"Y"_s, u"0099999999999999999999"_s, u"C9"_s,
         true},
        {"past any integer, one less", DocumentMode::Sales, u"Y"_s, u"99999999999999999998"_s, u"C9"_s,
         false},
        {"letters as text", DocumentMode::Sales, u"Y"_s, u"A1"_s, u"C9"_s, true},
        {"letters with a zero are other text", DocumentMode::Sales, u"Y"_s, u"A01"_s, u"C9"_s, false},
        {"a zero before letters is other text", DocumentMode::Sales, u"Y"_s, u"0A1"_s, u"C9"_s, false},
        {"digits against letters and digits", DocumentMode::Sales, u"Y"_s, u"1"_s, u"C9"_s, false},
        {"a blank before 5 against 0005", DocumentMode::Sales, u"Y"_s, u" 5"_s, u"C9"_s, true},
        {"a blank after 5 against 0005", DocumentMode::Sales, u"Y"_s, u"5 "_s, u"C9"_s, true},
        {"+5 against 0005", DocumentMode::Sales, u"Y"_s, u"+5"_s, u"C9"_s, true},
        {"+ 05 against 0005", DocumentMode::Sales, u"Y"_s, u" + 05"_s, u"C9"_s, true},
        {"6 after them", DocumentMode::Sales, u"Y"_s, u"6"_s, u"C9"_s, false},
        {"a minus is no number", DocumentMode::Sales, u"Y"_s, u"-5"_s, u"C9"_s, false},
        {"two signs are no number", DocumentMode::Sales, u"Y"_s, u"++5"_s, u"C9"_s, false},
        {"0005 against a stored \" 5\"", DocumentMode::Sales, u"Z"_s, u"0005"_s, u"C9"_s, true},
        {"6 against a stored \" 5\"", DocumentMode::Sales, u"Z"_s, u"6"_s, u"C9"_s, false},
        {"16 against a stored \"+16 \"", DocumentMode::Sales, u"Y"_s, u"16"_s, u"C9"_s, true},
        {"the supplier's own number with blanks", DocumentMode::Purchase, u"X"_s, u" +12 "_s, u"S1"_s, true},
        {"letters with blanks against letters stored with blanks", DocumentMode::Sales, u"Y"_s, u"B2 "_s,
         u"C9"_s, true},
        {"a sign before letters is other text", DocumentMode::Sales, u"Y"_s, u"+A1"_s, u"C9"_s, false},
        {"17 against a stored \"17\\t\"", DocumentMode::Sales, u"W"_s, u"17"_s, u"C9"_s, true},
        {"0018 against 18 stored after a no-break space", DocumentMode::Sales, u"W"_s, u"0018"_s, u"C9"_s,
         true},
        {"19 against a no-break space after the \"+\"", DocumentMode::Sales, u"W"_s, u"19"_s, u"C9"_s, true},
        {"letters against letters stored between a tab and a no-break space", DocumentMode::Sales, u"W"_s,
         u"C3"_s, u"C9"_s, true},
        {"20 after them", DocumentMode::Sales, u"W"_s, u"20"_s, u"C9"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_EQ(IsDuplicateNumber(db.firm(), {c.mode, c.series, c.number, c.account}, &error), c.duplicate);
        EXPECT_EQ(error, QString());
    }
}

// The look a save makes for its number reads the series' headers by the index of their numbers,
// whatever the size of the table: the engine's own plan of the statement it runs names it.
TEST_P(InvoiceNumberingTest, TheDuplicateLookIsServedByTheIndexOfSeriesAndNumber)
{
    for (int i = 0; i < 200; ++i)
        db.header(u"SATIŞ"_s, i % 2 ? u"A"_s : u"B"_s, QString::number(i));
    const Database &firm = db.firm();
    if (testingPostgres()) {
        ASSERT_TRUE(firm.exec(u"ANALYZE datalar"_s).ok);
        ASSERT_TRUE(firm.exec(u"SET enable_seqscan = off"_s).ok);
    }
    struct Look
    {
        const char *name;
        DuplicateTest test;
    };
    const QList<Look> looks {
        {"a whole number", {DocumentMode::Sales, u"A"_s, u"0007"_s}},
        {"letters", {DocumentMode::Sales, u"A"_s, u"K7"_s}},
        {"a purchase", {DocumentMode::Purchase, u"A"_s, u"7"_s, u"S1"_s}},
        {"a correction", {DocumentMode::Sales, u"A"_s, u"7"_s, {}, 12}},
    };
    for (const Look &look : looks) {
        SCOPED_TRACE(look.name);
        QStringList seen;
        watchStatements([&](const QString &sql, bool done) {
            if (!done && sql.startsWith(u"SELECT"_s))
                seen << sql;
        });
        QString error;
        IsDuplicateNumber(firm, look.test, &error);
        watchStatements({});
        ASSERT_EQ(error, QString());
        ASSERT_EQ(seen.size(), 1);
        QVariantList params {look.test.series,
                             sameNumber(firm.dialect(), u"fatno"_s, look.test.number).param};
        if (look.test.mode == DocumentMode::Purchase)
            params << look.test.accountCode;
        if (look.test.exceptKey != 0)
            params << amountOf(look.test.exceptKey);
        // The server prepares no EXPLAIN: there the values, all plain, are spelled into it.
        QString sql = seen.first();
        if (testingPostgres())
            for (const QVariant &v : std::as_const(params))
                sql.replace(sql.indexOf(u'?'), 1, u'\'' + firm.bindable(v).toString() + u'\'');
        const Rows plan = testingPostgres() ? firm.rows(u"EXPLAIN "_s + sql)
                                            : firm.rows(u"EXPLAIN QUERY PLAN "_s + sql, params);
        ASSERT_TRUE(plan.ok()) << plan.error.toStdString();
        QStringList lines;
        for (const Row &row : plan)
            lines << row.value(row.size() - 1).toString();
        EXPECT_TRUE(lines.join(u'\n').contains(u"ix_datalar_seri_fatno"_s))
            << lines.join(u'\n').toStdString();
    }
    if (testingPostgres())
        firm.exec(u"RESET enable_seqscan"_s);
}

// On a server whose new sessions take backslashes as escapes in literals, the statement spelled
// in ASCII with U&'...' is still the same statement: a number taken is found taken.
TEST_P(InvoiceNumberingTest, ADuplicateIsFoundOnAServerWithOlderDefaults)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite has no server defaults";
    db.header(u"SATIŞ"_s, u"Y"_s, u"\u00A07\t"_s, u"C1"_s);
    const Database old = reopenUnderOldDefaults(db.firm());
    ASSERT_TRUE(old.isOpen());
    for (const auto &[number, taken] : {std::pair {u"7"_s, true}, {u"8"_s, false}}) {
        QString error;
        EXPECT_EQ(IsDuplicateNumber(old, {DocumentMode::Sales, u"Y"_s, number}, &error), taken)
            << number.toStdString();
        EXPECT_EQ(error, QString());
    }
}

// Whatever enteredNumber trims off a typed number, the duplicate test trims off a stored one, and
// nothing more: a zero-width space is no blank to either.
TEST_P(InvoiceNumberingTest, AStoredNumberIsTrimmedOfWhatATypedOneIs)
{
    QList<char16_t> around {0x001C, 0x001F, 0x180E, 0x200B, 0x2060, 0xFEFF};
    for (char16_t c = 1; c < 0xFFFF; ++c)
        if (enteredNumber(QChar(c) + u"7"_s) == u"7")
            around << c;
    ASSERT_TRUE(around.contains(u'\t') && around.contains(u'\u00A0'));
    for (qsizetype i = 0; i < around.size(); ++i) {
        const QString blank = QChar(around[i]), series = u"T%1"_s.arg(i);
        db.header(u"SATIŞ"_s, series, blank + u"7"_s + blank);
        db.header(u"SATIŞ"_s, series, u"+"_s + blank + u"08"_s);
        db.header(u"SATIŞ"_s, series, blank + u"K9"_s + blank);
    }
    for (qsizetype i = 0; i < around.size(); ++i) {
        const QString blank = QChar(around[i]), series = u"T%1"_s.arg(i);
        SCOPED_TRACE(QString::number(int(around[i]), 16).toStdString());
        const bool trimmed = enteredNumber(blank + u"7"_s + blank) == u"7";
        for (const QString &number : {u"7"_s, u"8"_s, u"K9"_s}) {
            QString error;
            EXPECT_EQ(IsDuplicateNumber(db.firm(), {DocumentMode::Sales, series, number}, &error), trimmed)
                << number.toStdString();
            EXPECT_EQ(error, QString());
        }
    }
}

TEST_P(InvoiceNumberingTest, ANumberTypedWithZerosIsRefusedAndTheProposalPassesOverNumbersTheSeriesHolds)
{
    const auto proposed = [&] {
        const NumberProposal p = ProposeSalesNumber(db.firm(), db.shared(), u"-"_s);
        EXPECT_EQ(p.error, QString());
        return p.series + u'/' + QString::number(p.number);
    };
    ASSERT_TRUE(save(newSale(1, u"A"_s, u"1"_s)).ok());
    ASSERT_TRUE(save(newSale(1, u"A"_s, u"2"_s)).ok());
    const InvoiceNumbers zeros = save(newSale(1, u"A"_s, u"0001"_s));
    EXPECT_TRUE(zeros.duplicate);
    EXPECT_EQ(zeros.error, duplicateNumberMessage());
    EXPECT_EQ(proposed(), u"A/3"_s);

    // Stored by other ways than this workstation's new sale: the kept number stays behind them.
    db.header(u"SATIŞ"_s, u"A"_s, u"3"_s);
    db.header(u"ALIŞ"_s, u"A"_s, u"04"_s, u"S1"_s);
    db.header(u"SATIŞ"_s, u"A"_s, u"X5"_s);
    db.header(u"SATIŞ"_s, u"B"_s, u"5"_s);
    EXPECT_EQ(proposed(), u"A/5"_s);

    // A typed number below the kept one leaves the kept one as it is.
    ASSERT_TRUE(save(newSale(1, u"A"_s, u"7"_s)).ok());
    ASSERT_TRUE(save(newSale(1, u"A"_s, u"006"_s)).ok());
    EXPECT_EQ(db.lastNumber(db.shared()), u"A/7"_s);
    EXPECT_EQ(proposed(), u"A/8"_s);

    // Numbers stored with a blank or a "+" are held by their digits.
    db.header(u"SATIŞ"_s, u"A"_s, u" 8"_s);
    db.header(u"SATIŞ"_s, u"A"_s, u"+9"_s);
    EXPECT_EQ(proposed(), u"A/10"_s);
}

TEST_P(InvoiceNumberingTest, TheNextNumberOfASeriesIsItsHighestNumericSalesNumberPlusOne)
{
    EXPECT_EQ(TMM(db.firm(), u"A"_s), 1);
    db.header(u"SATIŞ"_s, u"A"_s, u"9"_s);
    db.header(u"SATIŞ"_s, u"A"_s, u"10"_s);
    db.header(u"SATIŞ"_s, u"A"_s, u"A5"_s);
    db.header(u"SATIŞ"_s, u"A"_s, u"99999999999999999999"_s); // does not fit a number
    db.header(u"ALIŞ"_s, u"A"_s, u"500"_s);
    db.header(u"SATIŞ"_s, u"B"_s, u"77"_s);
    EXPECT_EQ(TMM(db.firm(), u"A"_s), 11);
    // A number stored with blanks or a "+" is the whole number the duplicate test reads.
    db.header(u"SATIŞ"_s, u"A"_s, u" +11 "_s);
    EXPECT_EQ(TMM(db.firm(), u"A"_s), 12);
    db.header(u"SATIŞ"_s, u"A"_s, u"-20"_s);
    EXPECT_EQ(TMM(db.firm(), u"A"_s), 12);
    EXPECT_EQ(TMM(db.firm(), u"C"_s), 1);
}

TEST_P(InvoiceNumberingTest, ASaveThatRollsBackOrMeetsItsNumberStoredMeanwhileLeavesTheCountersAsTheyWere)
{
    db.setCounters(db.shared(),
                   {{u"mhkno"_s, amountOf(100)}, {u"ftkno"_s, amountOf(40)}, {u"ftdkno"_s, amountOf(500)}});
    const QString failed = postAcross(db.firm(), db.shared(), [&](const Database &f, const Database &s) {
        const InvoiceNumbers n = ReserveInvoiceNumbers(f, s, newSale(3, u"B"_s, u"9"_s));
        return n.ok() ? u"satır yazılamadı"_s : n.error;
    });
    EXPECT_EQ(failed, u"satır yazılamadı"_s);

    db.header(u"ALIŞ"_s, u"B"_s, u"9"_s, u"S1"_s); // stored after the number box was checked
    const InvoiceNumbers refused = save(newSale(3, u"B"_s, u"9"_s));
    EXPECT_TRUE(refused.duplicate);
    EXPECT_EQ(refused.error, duplicateNumberMessage());

    EXPECT_EQ(db.counter(db.shared(), u"mhkno"_s), 100);
    EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), 40);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 500);
    EXPECT_EQ(db.lastNumber(db.shared()), u"A/0"_s);
}

// A typed sales number the last-number counter cannot take past it is kept on the invoice alone: the
// tanker trips numbered after it go on, and a long e-invoice number is saved whole.
TEST_P(InvoiceNumberingTest, ATypedNumberThatWouldStopTheSeriesIsKeptOnTheInvoiceAlone)
{
    const Database &s = db.shared();
    const QString last = QString::number(schema::largestCounterNumber(s));
    const bool sqlite = s.engine() == Engine::SQLite;
    const struct
    {
        const char *what;
        QString number;
        qint64 kept; // the counter after the save
    } cases[] = {
        {"the range's last number", last, 40},
        {"a fraction", u"12.5"_s, 40},
        {"an e-invoice number", u"2026000000123"_s, sqlite ? 40 : 2026000000123},
        {"a number the counter takes", u"45"_s, 45},
    };
    Session session;
    session.sharedConnection = s;
    session.firmConnection = db.firm();
    for (const auto &c : cases) {
        db.setCounters(s, {{u"ftsonsayi"_s, amountOf(40)}});
        ASSERT_EQ(db.firm().exec(u"DELETE FROM datalar"_s).error, QString());
        const InvoiceNumbers saved = save(newSale(1, u"E"_s, c.number));
        ASSERT_TRUE(saved.ok()) << c.what << ": " << saved.error.toStdString();
        EXPECT_EQ(db.counter(s, u"ftsonsayi"_s), c.kept) << c.what;
        EXPECT_EQ(db.firm().scalar(u"SELECT fatno FROM datalar"_s).toString(), c.number) << c.what;
        EXPECT_EQ(fuel::nextTankerTrip(session), c.kept + 1) << c.what;
    }
}

TEST_P(InvoiceNumberingTest, TwoWorkstationsSavingAtOnceGetDisjointBlocksAndNeverOneNumberTwice)
{
    constexpr int perStation = 25;
    struct Station
    {
        QList<InvoiceNumbers> saved;
        int refused = 0;
        QString failure;
    };
    Station stations[2];
    const ServerSpec firmServer = db.firm().server(), sharedServer = db.shared().server();
    const QString firmName = db.firm().name(), sharedName = db.shared().name();
    const bool apart = db.separateShared();
    auto run = [&](int who) {
        const Database firm = Database::open(firmServer, firmName);
        const Database shared = apart ? Database::open(sharedServer, sharedName) : firm;
        for (int i = 1; i <= perStation; ++i) {
            // Both stations enter the same numbers: each number is stored once.
            const InvoiceNumbers n = save(newSale(3, u"A"_s, QString::number(i)), firm, shared);
            if (n.duplicate)
                ++stations[who].refused;
            else if (!n.ok())
                stations[who].failure = n.error;
            else
                stations[who].saved << n;
        }
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(stations[0].failure, QString());
    EXPECT_EQ(stations[1].failure, QString());
    EXPECT_EQ(stations[0].saved.size() + stations[1].saved.size(), perStation);
    EXPECT_EQ(stations[0].refused + stations[1].refused, perStation);

    QSet<qint64> keys, lineIds, postings;
    for (const Station &s : stations)
        for (const InvoiceNumbers &n : s.saved) {
            keys.insert(n.key);
            for (int i = 1; i <= 3; ++i)
                lineIds.insert(n.lineId(i));
            for (int p = 0; p <= 4; ++p)
                postings.insert(n.first.next(p).value());
        }
    EXPECT_EQ(keys.size(), perStation);
    EXPECT_EQ(lineIds.size(), 3 * perStation);
    EXPECT_EQ(postings.size(), 5 * perStation);
    EXPECT_EQ(db.firm().scalar(u"SELECT COUNT(DISTINCT fatno) FROM datalar"_s).toInt(), perStation);
    EXPECT_EQ(db.firm().scalar(u"SELECT COUNT(*) FROM datalar"_s).toInt(), perStation);
}

INSTANTIATE_TEST_SUITE_P(Homes, InvoiceNumberingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
                         });

} // namespace
} // namespace zepo::test

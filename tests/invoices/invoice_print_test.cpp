// Printing an invoice: the balances it shows, the printed rows with carried totals at the page
// breaks, and the rows of every grid line.
#include "core/reports/report_database.h"
#include "invoice_save_fixture.h"
#include "invoices/invoice_print.h"

namespace zepo::test {
namespace {

// `count` coded lines of quantity 1 and amount 10 each; the rows in `zero` have quantity 0 and
// those in `uncoded` no code.
InvoicePrintInput printed(int count, int perPage, QList<int> zero = {}, QList<int> uncoded = {})
{
    InvoicePrintInput in;
    in.header.title = u"ACME TİCARET"_s;
    in.header.series = u"A"_s;
    in.header.number = u"0012"_s;
    in.header.date = invoiceDay;
    in.header.dispatchDate = invoiceDay;
    in.header.grandTotal = Money::fromInt(1000);
    in.screenTitle = u"SATIŞ FATURASI"_s;
    in.firmName = u"FİRMA"_s;
    in.userCode = u"U1"_s;
    in.linesPerPage = perPage;
    for (int n = 1; n <= count; ++n) {
        const int row = in.lines.addLine(LineKind::Stock);
        const bool none = zero.contains(n);
        in.lines.setText(row, Code, uncoded.contains(n) ? QString() : u"K%1"_s.arg(n));
        in.lines.setText(row, Description, u"MAL %1"_s.arg(n));
        in.lines.setText(row, Quantity, none ? u"0"_s : u"1"_s);
        in.lines.setText(row, RawQuantity, none ? u"0"_s : u"1"_s);
        in.lines.setText(row, RawAmount, u"10"_s);
        in.lines.setText(row, WithholdingAmount, u"2"_s);
    }
    return in;
}

// The grid rows each carried-total row follows, and what it carries.
QList<std::pair<QString, Money>> carried(const InvoicePrintRows &rows)
{
    QList<std::pair<QString, Money>> out;
    for (qsizetype i = 0; i < rows.rapor.size(); ++i)
        if (rows.rapor[i].value(u"s_ad"_s) == u"-----Nakli Yekün------"_s)
            out.append(
                {rows.rapor[i - 1].value(u"s_kod"_s).toString(), ToMoney(rows.rapor[i].value(u"tutar"_s))});
    return out;
}

TEST(InvoicePrintRows, CarriedTotalsFollowTheFirstThreePageBreaksOfTheGrid)
{
    using Breaks = QList<std::pair<QString, Money>>;
    const auto m = [](int v) { return Money::fromInt(v); };
    const struct
    {
        const char *name;
        InvoicePrintInput in;
        Breaks breaks;
        int printedRows;
    } cases[] = {
        {"25 lines", printed(25, 10), {{u"K10"_s, m(100)}, {u"K20"_s, m(200)}}, 25},
        {"45 lines", printed(45, 10), {{u"K10"_s, m(100)}, {u"K20"_s, m(200)}, {u"K30"_s, m(300)}}, 45},
        {"none after the last", printed(20, 10), {{u"K10"_s, m(100)}}, 20},
        {"none before an uncoded row", printed(25, 10, {}, {11}), {{u"K20"_s, m(190)}}, 24},
        {"rows counted printed or not", printed(25, 10, {3}), {{u"K10"_s, m(90)}, {u"K20"_s, m(190)}}, 24},
        {"none without a page length", printed(25, 0), {}, 25},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const InvoicePrintRows rows = invoicePrintRows(c.in, {});
        EXPECT_EQ(carried(rows), c.breaks);
        EXPECT_EQ(rows.rapor.size(), c.printedRows + c.breaks.size());
        EXPECT_EQ(rows.satis.size(), c.in.lines.count()); // every grid row, printed or not
    }

    InvoicePrintInput in = printed(12, 10, {2});
    in.header.note = u"NOT"_s;
    in.header.projectCode = u"P1"_s;
    const InvoicePrintRows rows = invoicePrintRows(in, {Money::fromInt(1500), Money::fromUnits(5000050)});
    expectRow(rows.rapor[0],
              {{u"firma"_s, u"NOTP1"_s},
               {u"fatno"_s, u"12"_s},
               {u"sevktrh"_s, u"1,500.00"_s},
               {u"duzsaat"_s, u"500.01"_s},
               {u"gkur"_s, u"TL"_s},
               {u"adres"_s, u"-"_s}});
    expectRow(rows.rapor[9],
              {{u"firma"_s, u"NOT"_s}, {u"fatno"_s, u"0012"_s}, {u"seri"_s, u"A"_s}, {u"s_kod"_s, u"-"_s}});
    EXPECT_EQ(rows.satis[1].value(u"tut"_s), moneyParam(Money::fromInt(2)));
    EXPECT_EQ(rows.satis[1].value(u"fiy"_s), moneyParam(Money::fromInt(2)));
    EXPECT_EQ(rows.satis[1].value(u"skod"_s), QVariant(u"U1"_s));

    // The ÖTV is printed where the number would be; the day's rates stand in for an empty note.
    in.header.specialTax = Money::fromInt(5);
    in.rateCaptions = u"USD:30\nEURO:32"_s;
    const InvoicePrintRows taxed = invoicePrintRows(in, {});
    expectRow(taxed.rapor[0], {{u"fatno"_s, u"5"_s}, {u"adres"_s, u"USD:30\nEURO:32"_s}, {u"sevktrh"_s, 0}});
}

class InvoicePrintTest : public InvoiceSaveFixture
{
};

TEST_P(InvoicePrintTest, TheBalancesAreTheAccountsNowAndBeforeTheInvoice)
{
    insertRow(db.shared(), u"evraklar"_s,
              {{u"musterikodu"_s, u"C1"_s}, {u"borc"_s, amountOf(500)}, {u"alacak"_s, amountOf(0)}});
    const auto balances = [&](const InvoiceSave &s, const InvoiceSaveResult &r) {
        InvoiceHeader h = s.header;
        h.key = r.key;
        h.grandTotal = Money::fromInt(1000);
        PrintedBalances b;
        const QString e = transact(db.shared(), [&] { return bringBalancesUpToDate(db.shared(), h, 2, &b); });
        EXPECT_TRUE(e.isEmpty()) << e.toStdString();
        return std::pair {b.current, b.previous};
    };
    const InvoiceSave onAccount = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "1000", "0"}});
    const InvoiceSaveResult first = SaveInvoice(session, onAccount);
    ASSERT_EQ(first.kind, InvoiceSaveResult::Kind::Saved) << first.message.toStdString();
    EXPECT_EQ(balances(onAccount, first), std::pair(Money::fromInt(1500), Money::fromInt(500)));
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}), {{u"bakiyef"_s, u"1,500.00"_s}});

    InvoiceSave cash = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "1000", "0"}});
    cash.header.number = u"13"_s;
    cash.payment = PaymentKind::Cash;
    cash.paid = Money::fromInt(400);
    const InvoiceSaveResult second = SaveInvoice(session, cash);
    ASSERT_EQ(second.kind, InvoiceSaveResult::Kind::Saved) << second.message.toStdString();
    EXPECT_EQ(balances(cash, second), std::pair(Money::fromInt(2100), Money::fromInt(1500)));

    // A purchase goes the other way; an account without a card prints both as 0.
    InvoiceSave bought = cash;
    bought.header.mode = DocumentMode::Purchase;
    EXPECT_EQ(balances(bought, second), std::pair(Money::fromInt(2100), Money::fromInt(3100)));
    InvoiceSave stranger = onAccount;
    stranger.header.accountCode = u"YOK"_s;
    EXPECT_EQ(balances(stranger, first), std::pair(Money(), Money()));
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, InvoicePrintTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Apart" : "Together"; });

} // namespace
} // namespace zepo::test

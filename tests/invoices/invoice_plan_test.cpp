// An invoice's plan without a database: the rows each journal gets from the save's input, what
// its unit read and the numbers drawn.
#include "invoice_save_fixture.h"
#include "invoices/batch_invoice_plan.h"
#include "invoices/invoice_plan.h"

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace invoices;

QString side(MovementDirection d)
{
    return d == MovementDirection::Cikan ? u"out"_s : u"in"_s;
}

// Each journal's rows in a line of text: what a reader of the journal would check.
struct Journals
{
    QStringList ledger, stock, depot, expense, vehicle, relink, orders, lines, accounts, slips, updates;
};

Journals journalsOf(const InvoicePlan &plan)
{
    Journals j;
    for (const LinePostings &p : plan.postings) {
        if (p.ledger)
            j.ledger << u"%1 %2 %3 line %4"_s
                            .arg(p.ledger->accountCode, side(p.ledger->direction),
                                 p.ledger->amount.toPlainString())
                            .arg(p.ledger->invoiceLineId);
        if (p.stock)
            j.stock << u"%1 %2 %3 %4"_s.arg(
                p.stock->row.stockCode, p.stock->row.direction == stock::Direction::Out ? u"out"_s : u"in"_s,
                p.stock->row.quantity.toPlainString(), p.stock->row.value.toPlainString());
        if (p.depot)
            j.depot << u"%1 %2 %3"_s.arg(p.depot->warehouseCode, p.depot->stockCode,
                                         p.depot->quantity.toPlainString());
        for (const RowInsert &r : p.expenseRows)
            j.expense << u"%1 %2"_s.arg(r.row.value(u"masrafkodu"_s).toString(),
                                        ToMoney(r.row.value(u"tutari"_s)).toPlainString());
        if (p.expenseTotal)
            j.expense << u"%1 total %2"_s.arg(p.expenseTotal->code, p.expenseTotal->total.toPlainString());
        if (p.vehicle)
            j.vehicle << p.vehicle->row.value(u"plaka"_s).toString();
        if (p.relink)
            j.relink << u"%1/%2 -> %3/%4 %5"_s.arg(p.relink->oldKey)
                            .arg(p.relink->oldLineId)
                            .arg(p.relink->newKey)
                            .arg(p.relink->newLineId)
                            .arg(p.relink->amount.toPlainString());
        for (const OrderLineChange &c : p.orderChanges)
            j.orders << (c.rest ? u"%1 rest %2"_s.arg(c.id.toString(), c.rest->toPlainString())
                                : u"%1 deleted"_s.arg(c.id.toString()));
        if (p.slip)
            j.slips
                << u"%1 line %2 %3"_s.arg(p.slip->id).arg(p.slip->lineId).arg(p.slip->amount.toPlainString());
        j.updates << QString::number(p.updates.size());
    }
    for (const InvoiceLine &l : plan.lines)
        j.lines << u"%1/%2 %3 %4"_s.arg(l.key).arg(l.lineId).arg(l.code, l.quantity.toPlainString());
    for (const postings::AccountChange &c : plan.accountChanges)
        j.accounts << u"%1 %2 %3"_s.arg(c.account, side(*c.direction), c.amount.toPlainString());
    return j;
}

InvoiceSave saveOf(DocumentMode mode, const QList<LineSpec> &specs)
{
    return invoiceOf(mode, specs);
}

InvoiceNumbers drawn()
{
    InvoiceNumbers n;
    n.key = 41;
    n.firstLineId = 501;
    n.first = PostingNo(101);
    return n;
}

InvoicePlan planOf(const InvoiceSave &save, const InvoiceReads &reads)
{
    const InvoiceCheck check = CheckInvoiceSave(Session {}, save, DayRates {});
    EXPECT_FALSE(check.refusal.has_value());
    return PlanInvoice(save, check.invoice, reads, drawn(), {u"-"_s, 2, QDateTime(invoiceDay, QTime(9, 0))});
}

InvoiceReads cardsOf(const QStringList &stock)
{
    InvoiceReads r;
    for (const QString &code : stock)
        r.stockCards.insert(code, StockCard {u"RAF1"_s, u"GIDA"_s, u"0"_s});
    return r;
}

TEST(InvoicePlanTest, EachJournalGetsTheRowsOfTheInvoice)
{
    InvoiceSave returned = saveOf(DocumentMode::Purchase, {{u"S1"_s, "1", "100"}});
    returned.header.type = InvoiceType::Return;

    InvoiceSave service
        = saveOf(DocumentMode::Sales, {{u"S1"_s, "1", "50"}, {u"M1"_s, "1", "100", "20", "0", u"GG"_s}});
    InvoiceReads serviceReads = cardsOf({u"S1"_s});
    serviceReads.expenseCards.insert(u"M1"_s, ExpenseCard {u"NAKLİYE"_s, u"GİDER"_s, Money::fromInt(30)});

    InvoiceSave elsewhere = saveOf(DocumentMode::Sales, {{u"S1"_s, "2", "50"}});
    elsewhere.lines.setText(1, line_col::Warehouse, u"DEPO2"_s);

    // Two lines of one item against an order of two lines: oldest first, the rest at its price.
    InvoiceSave ordered = saveOf(DocumentMode::Sales, {{u"S1"_s, "2", "10"}, {u"S1"_s, "3", "10"}});
    InvoiceReads orderReads = cardsOf({u"S1"_s});
    orderReads.order = u"SIP7"_s;
    orderReads.orderLines.insert(
        u"S1"_s, {{7, Money::fromInt(1), Money::fromInt(10)}, {8, Money::fromInt(5), Money::fromInt(10)}});

    InvoiceSave proforma = saveOf(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    proforma.header.type = InvoiceType::Proforma;

    const struct
    {
        const char *what;
        InvoiceSave save;
        InvoiceReads reads;
        Journals expected;
    } cases[] = {
        {"a plain sale: the account charged, the goods out",
         saveOf(DocumentMode::Sales, {{u"S1"_s, "2", "50"}, {u"S2"_s, "1", "10", "0"}}),
         cardsOf({u"S1"_s, u"S2"_s}),
         {.ledger = {u"C1 out 120 line 501"_s, u"C1 out 10 line 502"_s},
          .stock = {u"S1 out 2 120"_s, u"S2 out 1 10"_s},
          .lines = {u"41/501 S1 2"_s, u"41/502 S2 1"_s},
          .accounts = {u"C1 out 130"_s},
          .updates = {u"0"_s, u"0"_s}}},
        {"a return: the account credited, the goods back in",
         returned,
         cardsOf({u"S1"_s}),
         {.ledger = {u"C1 in 120 line 501"_s},
          .stock = {u"S1 in 1 120"_s},
          .lines = {u"41/501 S1 1"_s},
          .accounts = {u"C1 in 120"_s},
          .updates = {u"0"_s}}},
        {"a service line posts its expense, no stock row",
         service,
         serviceReads,
         {.ledger = {u"C1 out 60 line 501"_s, u"C1 out 120 line 502"_s},
          .stock = {u"S1 out 1 60"_s},
          .expense = {u"M1 120"_s, u"M1 total 150"_s},
          .lines = {u"41/501 S1 1"_s, u"41/502 M1 1"_s},
          .accounts = {u"C1 out 180"_s},
          .updates = {u"0"_s, u"0"_s}}},
        {"a line of another warehouse posts there",
         elsewhere,
         cardsOf({u"S1"_s}),
         {.ledger = {u"C1 out 120 line 501"_s},
          .depot = {u"DEPO2 S1 2"_s},
          .lines = {u"41/501 S1 2"_s},
          .accounts = {u"C1 out 120"_s},
          .updates = {u"0"_s}}},
        {"an order gives up the quantities, oldest line first",
         ordered,
         orderReads,
         {.ledger = {u"C1 out 24 line 501"_s, u"C1 out 36 line 502"_s},
          .stock = {u"S1 out 2 24"_s, u"S1 out 3 36"_s},
          .orders = {u"7 deleted"_s, u"8 rest 4"_s, u"8 rest 1"_s},
          .lines = {u"41/501 S1 2"_s, u"41/502 S1 3"_s},
          .accounts = {u"C1 out 60"_s},
          .updates = {u"0"_s, u"0"_s}}},
        {"a proforma posts nothing but its lines",
         proforma,
         cardsOf({u"S1"_s}),
         {.lines = {u"41/501 S1 1"_s}, .updates = {u"0"_s}}},
    };
    for (const auto &c : cases) {
        const InvoicePlan plan = planOf(c.save, c.reads);
        const Journals got = journalsOf(plan);
        EXPECT_EQ(got.ledger, c.expected.ledger) << c.what;
        EXPECT_EQ(got.stock, c.expected.stock) << c.what;
        EXPECT_EQ(got.depot, c.expected.depot) << c.what;
        EXPECT_EQ(got.expense, c.expected.expense) << c.what;
        EXPECT_EQ(got.orders, c.expected.orders) << c.what;
        EXPECT_EQ(got.lines, c.expected.lines) << c.what;
        EXPECT_EQ(got.accounts, c.expected.accounts) << c.what;
        EXPECT_EQ(got.vehicle, c.expected.vehicle) << c.what;
        EXPECT_EQ(got.relink, c.expected.relink) << c.what;
        EXPECT_EQ(got.updates, c.expected.updates) << c.what;
        EXPECT_EQ(plan.header.key, 41) << c.what;
    }
}

TEST(InvoicePlanTest, ACorrectionWritesTheNewQuantityAndTakesOverWhatBatchInvoicingLinked)
{
    // The stored invoice's rows are taken back before the plan; the plan writes the new ones.
    const InvoicePlan before
        = planOf(saveOf(DocumentMode::Sales, {{u"S1"_s, "2", "50"}}), cardsOf({u"S1"_s}));
    InvoiceSave corrected = saveOf(DocumentMode::Sales, {{u"S1"_s, "3", "50"}});
    corrected.corrected = 30;
    const InvoicePlan after = planOf(corrected, cardsOf({u"S1"_s}));
    EXPECT_EQ(journalsOf(before).stock, QStringList {u"S1 out 2 120"_s});
    EXPECT_EQ(journalsOf(after).stock, QStringList {u"S1 out 3 180"_s});
    EXPECT_EQ(journalsOf(after).accounts, QStringList {u"C1 out 180"_s});
    EXPECT_EQ(after.corrected, 30);
    EXPECT_FALSE(before.corrected.has_value());

    // Lines batch invoicing posted: nothing of their own, each stored line taken over.
    InvoiceSave operations = saveOf(
        DocumentMode::Sales,
        {{u"34AB1"_s, "1", "100", "20", "0", u"ARAÇ"_s}, {u"34AB2"_s, "1", "50", "20", "0", u"ARAÇ"_s}});
    operations.corrected = 30;
    operations.header.projectCode = u"OPERASYON"_s;
    operations.lines.setText(1, line_col::StoredLineId, u"480"_s); // the second was added now
    InvoiceReads posted;
    posted.alreadyPosted = true;
    const Journals j = journalsOf(planOf(operations, posted));
    EXPECT_EQ(j.relink, QStringList {u"30/480 -> 41/501 120"_s});
    EXPECT_EQ(j.updates, (QStringList {u"3"_s, u"0"_s}));
    EXPECT_TRUE(j.ledger.isEmpty());
    EXPECT_TRUE(j.vehicle.isEmpty());
    EXPECT_TRUE(j.accounts.isEmpty());
    EXPECT_EQ(j.lines, (QStringList {u"41/501 34AB1 1"_s, u"41/502 34AB2 1"_s}));
}

TEST(InvoicePlanTest, EachAccountOfABatchGetsItsOwnInvoiceOfItsSlips)
{
    const auto slip
        = [](qint64 id, const QString &code, const QString &item, const char *quantity, const char *price) {
              BatchSlip s;
              s.id = id;
              s.code = code;
              s.kind = code.mid(2, 2) == u"GG" ? LineKind::IncomeExpense : LineKind::Stock;
              s.itemCode = item;
              s.name = item + u" MALI"_s;
              s.slipNo = QString::number(id);
              s.quantity = ToMoney(QString::fromLatin1(quantity));
              s.price = ToMoney(QString::fromLatin1(price));
              s.debit = s.quantity * s.price;
              s.posting = Money::fromInt(id + 1000);
              return s;
          };
    BatchInvoiceRequest first;
    first.terms.mode = DocumentMode::Sales;
    first.terms.date = invoiceDay;
    first.accountCode = u"C1"_s;
    first.accountTitle = u"ACME"_s;
    first.addVat = true;
    BatchReads firstReads;
    firstReads.slips
        = {slip(1, u"S-ST-1"_s, u"S1"_s, "2", "50"), slip(2, u"S-GG-0-0-77"_s, u"M1"_s, "1", "100")};
    firstReads.stockCards.insert(u"S1"_s, {Money::fromInt(20), u"S1 MALI"_s, {}});
    firstReads.expenseCards.insert(u"M1"_s, {Money::fromInt(10), u"NAKLİYE"_s, {}});

    BatchInvoiceRequest second = first;
    second.accountCode = u"C2"_s;
    second.addVat = false;
    BatchReads secondReads;
    secondReads.slips = {slip(3, u"S-ST-3"_s, u"S1"_s, "1", "30")};
    secondReads.stockCards = firstReads.stockCards;

    const BatchPlan a = PlanBatchInvoice(first, firstReads, {41, 501, 502, u"A"_s, u"12"_s}, u"-"_s);
    const BatchPlan b = PlanBatchInvoice(second, secondReads, {42, 503, 503, u"A"_s, u"13"_s}, u"-"_s);
    ASSERT_TRUE(a.error.isEmpty());
    ASSERT_TRUE(b.error.isEmpty());
    const Journals ja = journalsOf(a.invoice), jb = journalsOf(b.invoice);
    // The VAT the run adds goes on the slips and the account; the expense row and the stock
    // row take it, and each slip's tied rows carry the invoice.
    EXPECT_EQ(ja.slips, (QStringList {u"1 line 501 120"_s, u"2 line 502 110"_s}));
    EXPECT_EQ(ja.lines, (QStringList {u"41/501 S1 2"_s, u"41/502 M1 1"_s}));
    EXPECT_EQ(ja.accounts, QStringList {u"C1 out 30"_s});
    EXPECT_EQ(ja.updates, (QStringList {u"3"_s, u"4"_s}));
    ASSERT_TRUE(a.invoice.postings.at(0).revalue.has_value());
    EXPECT_EQ(a.invoice.postings.at(0).revalue->value, Money::fromInt(120));
    EXPECT_EQ(a.invoice.header.accountCode, u"C1"_s);
    EXPECT_EQ(a.invoice.header.key, 41);
    EXPECT_EQ(a.invoice.header.grandTotal, Money::fromInt(230));

    EXPECT_EQ(jb.slips, QStringList {u"3 line 503 30"_s});
    EXPECT_EQ(jb.lines, QStringList {u"42/503 S1 1"_s});
    EXPECT_TRUE(jb.accounts.isEmpty());
    EXPECT_EQ(b.invoice.header.accountCode, u"C2"_s);
    EXPECT_EQ(b.invoice.header.number, u"13"_s);
    EXPECT_EQ(b.items, QStringList {u"S1"_s});

    // Too few line ids drawn: the plan says so and nothing is planned to be written.
    const BatchPlan short_ = PlanBatchInvoice(first, firstReads, {41, 501, 501, u"A"_s, u"12"_s}, u"-"_s);
    EXPECT_EQ(short_.error, u"Fatura satır numaraları yetmedi."_s);
}

} // namespace
} // namespace zepo::test

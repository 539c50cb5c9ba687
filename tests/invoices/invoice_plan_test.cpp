// An invoice's plan without a database: the rows each journal gets from the save's input, what
// its unit read and the numbers drawn.
#include "invoice_save_fixture.h"
#include "invoices/batch_invoice_plan.h"
#include "invoices/invoice_plan.h"
#include "invoices/invoice_take_back.h"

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

// What a take-back gives back, journal by journal, in a line of text each.
struct TakenBack
{
    QStringList ledger, stock, orders, money, accounts;
    bool released = false;
};

TakenBack takenBackOf(const TakeBackPlan &plan)
{
    TakenBack t;
    for (const LedgerDocument &d : plan.ledgerDocuments)
        t.ledger << d.code + u' ' + d.account;
    for (const auto &[code, change] : plan.stockUndone)
        t.stock << u"%1 left %2 value %3"_s.arg(code, change.leftQuantity.toPlainString(),
                                                change.leftValue.toPlainString());
    if (plan.giveBack) {
        const OrderGiveBack &g = *plan.giveBack;
        if (g.newOrder)
            t.orders << u"new order %1 no %2"_s.arg(ToMoney(g.order).toPlainString(),
                                                    g.newOrder->row.value(u"no"_s).toString());
        for (const OrderLineChange &c : g.changes)
            t.orders << u"%1 holds %2 amount %3"_s.arg(c.id.toString(), c.rest->toPlainString(),
                                                       c.amount.toPlainString());
        for (const RowInsert &r : g.newLines)
            t.orders << u"%1 new %2 kno %3"_s.arg(r.row.value(u"skod"_s).toString(),
                                                  ToMoney(r.row.value(u"miktar"_s)).toPlainString(),
                                                  ToMoney(r.row.value(u"kno"_s)).toPlainString());
    }
    if (plan.cashRow)
        t.money << u"%1 %2"_s.arg(plan.cashRow->first, plan.cashRow->second.toString());
    if (plan.bankRow)
        t.money << u"EFT %1 resum %2"_s.arg(plan.bankRow->toString(), plan.resumBank.value_or(u"-"_s));
    t.accounts = plan.resumAccounts;
    t.released = plan.releaseLinks;
    return t;
}

InvoiceLine storedLine(const QString &code, const char *quantity, qint64 lineId)
{
    InvoiceLine l;
    l.key = 30;
    l.lineId = lineId;
    l.code = code;
    l.description = code + u" MALI"_s;
    l.quantity = ToMoney(QString::fromLatin1(quantity));
    l.price = Money::fromInt(50);
    l.vatRate = Money::fromInt(20);
    l.note = u"-"_s;
    return l;
}

StoredInvoice storedSale(const QList<InvoiceLine> &lines)
{
    StoredInvoice s;
    s.header.key = 30;
    s.header.mode = DocumentMode::Sales;
    s.header.accountCode = u"C1"_s;
    s.header.title = u"ACME"_s;
    s.header.series = u"A"_s;
    s.header.number = u"12"_s;
    s.header.date = invoiceDay;
    s.lines = lines;
    s.ledgerAccounts = {u"C1"_s};
    s.accountCards = {u"C1"_s};
    return s;
}

stock::StockJournal::Removed stockRow(const QString &code, stock::Direction d, const char *quantity,
                                      const char *value, qint64 postingNo, const QString &belge)
{
    return {code,
            stock::directionText(d),
            ToMoney(QString::fromLatin1(quantity)),
            Money::fromInt(50),
            ToMoney(QString::fromLatin1(value)),
            postingNo,
            belge};
}

InvoiceNumbers cancelDrawn()
{
    InvoiceNumbers n;
    n.key = 77;
    n.firstLineId = 901;
    return n;
}

TEST(InvoiceTakeBackTest, EachJournalGivesBackWhatTheStoredInvoiceWrote)
{
    StoredInvoice sale = storedSale({storedLine(u"S1"_s, "2", 501), storedLine(u"S2"_s, "1", 502)});
    sale.stockRows = {stockRow(u"S1"_s, stock::Direction::Out, "2", "120", 102, u"S-30-501"_s),
                      stockRow(u"S2"_s, stock::Direction::Out, "1", "60", 103, u"S-30-502"_s)};

    StoredInvoice returned = storedSale({storedLine(u"S1"_s, "1", 501)});
    returned.header.type = InvoiceType::Return;
    returned.stockRows = {stockRow(u"S1"_s, stock::Direction::In, "1", "60", 102, u"S-30-501"_s)};

    // A purchase takes off the value left what its line added: kept on the line, or for an
    // older line its ledger row's amount.
    StoredInvoice bought = storedSale({storedLine(u"S1"_s, "2", 501), storedLine(u"S2"_s, "1", 502)});
    bought.header.mode = DocumentMode::Purchase;
    bought.lines[0].stockValue = Money::fromInt(100);
    bought.ledgerCharged.insert(103, Money::fromInt(55));
    bought.stockRows = {stockRow(u"S1"_s, stock::Direction::In, "2", "120", 102, u"A-30-501"_s),
                        stockRow(u"S2"_s, stock::Direction::In, "1", "60", 103, u"A-30-502"_s)};

    // Paid at once in cash and by EFT, the payment's counter-row on the bank's account, which
    // has no card; the invoice's own account kept one.
    StoredInvoice paid = storedSale({storedLine(u"S1"_s, "1", 501)});
    paid.ledgerAccounts = {u"C1"_s, u"BANKA1"_s};
    paid.cashRow = 14;
    paid.bankRow = 9;
    paid.bankCode = u"B1"_s;
    paid.bankCard = true;

    // Lines that took from the account's order: an item the order still holds (given twice),
    // one it no longer holds (given twice too), and a line kept out of the order.
    QList<InvoiceLine> fromOrder {storedLine(u"S1"_s, "2", 501), storedLine(u"S2"_s, "3", 502),
                                  storedLine(u"S1"_s, "1", 503), storedLine(u"S2"_s, "1", 504),
                                  storedLine(u"S3"_s, "1", 505)};
    fromOrder[0].orderDeducted = Money::fromInt(2);
    fromOrder[1].orderDeducted = Money::fromInt(3);
    fromOrder[2].orderDeducted = Money::fromInt(1);
    fromOrder[3].orderDeducted = Money::fromInt(1);
    StoredInvoice ordered = storedSale(fromOrder);
    ordered.order = u"SIP7"_s;
    ordered.orderLines.insert(u"S1"_s, OrderLine {7, Money::fromInt(4), Money::fromInt(10)});

    // No order open any more: one is opened under the drawn key, the invoice's number its own.
    StoredInvoice reopened = storedSale({fromOrder.at(0)});
    reopened.orderNumber = u"12"_s;

    const struct
    {
        const char *what;
        StoredInvoice stored;
        bool explicitCancel;
        TakenBack expected;
    } cases[] = {
        {"a sale with stock lines: the goods back onto their cards",
         sale,
         true,
         {.ledger = {u"S-ST-30 C1"_s, u"S-NK-30 C1"_s},
          .stock = {u"S1 left 2 value 120"_s, u"S2 left 1 value 60"_s},
          .accounts = {u"C1"_s},
          .released = true}},
        {"a return: the goods taken out again",
         returned,
         true,
         {.ledger = {u"S-ST-30 C1"_s, u"S-NK-30 C1"_s},
          .stock = {u"S1 left -1 value -60"_s},
          .accounts = {u"C1"_s},
          .released = true}},
        {"a purchase gives back the value its lines added",
         bought,
         false,
         {.ledger = {u"A-ST-30 C1"_s, u"A-NK-30 C1"_s},
          .stock = {u"S1 left -2 value -100"_s, u"S2 left -1 value -55"_s},
          .accounts = {u"C1"_s}}},
        {"a payment: its cash and EFT rows go, the bank's card summed again",
         paid,
         false,
         {.ledger = {u"S-ST-30 C1"_s, u"S-NK-30 C1"_s, u"S-ST-30 BANKA1"_s, u"S-NK-30 BANKA1"_s},
          .money = {u"kasa 14"_s, u"EFT 9 resum B1"_s},
          .accounts = {u"C1"_s}}},
        {"lines from an order give their quantities back to it",
         ordered,
         false,
         {.ledger = {u"S-ST-30 C1"_s, u"S-NK-30 C1"_s},
          .orders = {u"7 holds 7 amount 70"_s, u"S2 new 4 kno 901"_s},
          .accounts = {u"C1"_s}}},
        {"with no order open one is opened for them",
         reopened,
         false,
         {.ledger = {u"S-ST-30 C1"_s, u"S-NK-30 C1"_s},
          .orders = {u"new order 77 no 12"_s, u"S1 new 2 kno 901"_s},
          .accounts = {u"C1"_s}}},
    };
    for (const auto &c : cases) {
        const TakeBackPlan plan = PlanTakeBack(c.stored, cancelDrawn(), c.explicitCancel);
        const TakenBack got = takenBackOf(plan);
        EXPECT_TRUE(plan.refused.isEmpty()) << c.what;
        EXPECT_EQ(got.ledger, c.expected.ledger) << c.what;
        EXPECT_EQ(got.stock, c.expected.stock) << c.what;
        EXPECT_EQ(got.orders, c.expected.orders) << c.what;
        EXPECT_EQ(got.money, c.expected.money) << c.what;
        EXPECT_EQ(got.accounts, c.expected.accounts) << c.what;
        EXPECT_EQ(got.released, c.expected.released) << c.what;
        EXPECT_EQ(plan.link, invoiceLink(30)) << c.what;
    }

    // A number a new order cannot take fails the take-back, with nothing planned for the order.
    reopened.orderNumberRefused = u"Fatura numarası sayı olmalı."_s;
    const TakeBackPlan refused = PlanTakeBack(reopened, cancelDrawn(), false);
    EXPECT_EQ(refused.refused, reopened.orderNumberRefused);
    EXPECT_FALSE(refused.giveBack.has_value());
}

TEST(InvoiceTakeBackTest, ACorrectionTakesBackTheStoredQuantityAndWritesTheNewOne)
{
    StoredInvoice stored = storedSale({storedLine(u"S1"_s, "2", 501)});
    stored.stockRows = {stockRow(u"S1"_s, stock::Direction::Out, "2", "120", 102, u"S-30-501"_s)};
    const TakenBack back = takenBackOf(PlanTakeBack(stored, cancelDrawn(), false));

    InvoiceSave corrected = saveOf(DocumentMode::Sales, {{u"S1"_s, "3", "50"}});
    corrected.corrected = 30;
    const Journals written = journalsOf(planOf(corrected, cardsOf({u"S1"_s})));

    // The old rows go from the account and the card; the new ones charge and take the new
    // quantity; the frees of other documents' links are kept for an explicit cancel.
    EXPECT_EQ(back.ledger, (QStringList {u"S-ST-30 C1"_s, u"S-NK-30 C1"_s}));
    EXPECT_EQ(back.stock, QStringList {u"S1 left 2 value 120"_s});
    EXPECT_EQ(back.accounts, QStringList {u"C1"_s});
    EXPECT_FALSE(back.released);
    EXPECT_EQ(written.ledger, QStringList {u"C1 out 180 line 501"_s});
    EXPECT_EQ(written.stock, QStringList {u"S1 out 3 180"_s});
    EXPECT_EQ(written.accounts, QStringList {u"C1 out 180"_s});
}

} // namespace
} // namespace zepo::test

// Cancelling and correcting a stored invoice: every row its save wrote taken back in one unit,
// with one database or a separate shared one.
#include "invoice_save_fixture.h"
#include "invoices/invoice_cancel.h"
#include "invoices/invoice_numbering.h"

#include <QMap>

namespace zepo::test {
namespace {

// Every table an invoice touches, by the database it lives in.
const char *const sharedTables[]
    = {"evraklar", "musteri", "kasa", "dolar", "euro", "bankahareket", "bankatanit", "aciklamalar"};
const char *const firmTables[]
    = {"datalar",     "detay",  "stok",     "evrakstok",      "masraflar",    "masrafhareketi", "arachareket",
       "depohareket", "sipana", "sipdetay", "arac_operasyon", "arac_nakliye", "yazarkasa"};

// The text copies of the totals are rewritten by every re-sum: the amounts beside them say it.
// The last purchase price is the item's history, not a total.
bool compared(const QString &column)
{
    if (column == u"son alis fiyati"_s)
        return false;
    return !column.endsWith(u'f') || column == u"fisno"_s || column == u"tarihf"_s;
}

class InvoiceCancelTest : public InvoiceSaveFixture
{
protected:
    InvoiceCancelTest()
    {
        for (const char *t : {"arac_nakliye"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        session.rightInvoices = 1;
        session.firmCode = u"F01"_s;
        session.currentUserCode = u"U7"_s;
        insertRow(db.firm(), u"masraflar"_s,
                  {{u"masrafkodu"_s, u"G1"_s}, {u"masrafismi"_s, u"KIRA"_s}, {u"tutari"_s, amountOf(75)}});
        insertRow(db.firm(), u"masrafhareketi"_s,
                  {{u"masrafkodu"_s, u"G1"_s}, {u"fisno"_s, u"ESKI"_s}, {u"tutari"_s, amountOf(75)}});
        insertRow(db.shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, u"B1"_s},
                   {u"bankaadi"_s, u"POS BANKASI"_s},
                   {u"kom"_s, amountOf(2)},
                   {u"ogunu"_s, amountOf(30)},
                   {u"yatan"_s, amountOf(0)},
                   {u"cekilen"_s, amountOf(0)},
                   {u"bakiye"_s, amountOf(0)}});
    }

    // Each table's rows as texts, amounts as amounts, in a fixed order.
    using Snapshot = QMap<QString, QStringList>;
    Snapshot snapshot() const
    {
        Snapshot s;
        const auto take = [&](const Database &d, const char *table) {
            const QString name = QString::fromLatin1(table);
            QStringList columns;
            for (const schema::Column &c : schema::table(name).columns)
                if (compared(c.name))
                    columns << c.name;
            QStringList quoted;
            for (const QString &c : columns)
                quoted << u'"' + c + u'"';
            const Rows r = rows(d, u"SELECT %1 FROM %2"_s.arg(quoted.join(u", "_s), name));
            QStringList texts;
            for (const Row &row : r) {
                QStringList cells;
                for (int i = 0; i < row.size(); ++i) {
                    const QVariant v = row.value(i);
                    bool number = false;
                    v.toString().toDouble(&number);
                    // A total never set reads as 0 once a movement has changed it and back.
                    number = number || v.isNull();
                    cells << columns.at(i) + u'=' + (number ? ToMoney(v).toPlainString() : v.toString());
                }
                texts << cells.join(u'|');
            }
            texts.sort();
            s.insert(name, texts);
        };
        for (const char *t : sharedTables)
            take(db.shared(), t);
        for (const char *t : firmTables)
            take(db.firm(), t);
        return s;
    }
    void expectSame(const Snapshot &before, const Snapshot &after) const
    {
        for (auto it = before.begin(); it != before.end(); ++it)
            EXPECT_EQ(it.value(), after.value(it.key())) << it.key().toStdString();
    }

    // A sale touching every kind of row: two stock lines (one in a warehouse), an expense line,
    // a vehicle line, an order deduction, a cash payment with its counter-row, a slip link.
    InvoiceSave everything() const
    {
        InvoiceSave s = invoice(DocumentMode::Sales,
                                {{u"S1"_s, "5", "100"},
                                 {u"S2"_s, "1", "50"},
                                 {u"G1"_s, "2", "10", "0", "0", u"GG"_s},
                                 {u"34ABC12"_s, "1", "40", "0", "0", u"ARAÇ"_s}});
        s.lines.setText(2, Warehouse, u"D1"_s);
        s.payment = PaymentKind::Cash;
        s.paid = Money::fromInt(400);
        return s;
    }
    void openOrder(int quantity) const
    {
        insertRow(db.firm(), u"sipana"_s,
                  {{u"kod"_s, u"C1"_s},
                   {u"evrak_tipi"_s, u"Sipariş"_s},
                   {u"belge"_s, u"A"_s},
                   {u"evr"_s, amountOf(7)}});
        insertRow(db.firm(), u"sipdetay"_s,
                  {{u"skod"_s, u"S1"_s},
                   {u"miktar"_s, amountOf(quantity)},
                   {u"fiyat"_s, amountOf(100)},
                   {u"tutar"_s, amountOf(quantity * 100)},
                   {u"kdv"_s, amountOf(20)},
                   {u"belge"_s, u"Hariç"_s},
                   {u"evr"_s, amountOf(7)}});
    }

    qint64 save(const InvoiceSave &s) const
    {
        const InvoiceSaveResult r = SaveInvoice(session, s);
        EXPECT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
        return r.key;
    }
    CancelResult cancel(qint64 key, QList<Answer> answers = {Answer::Yes, Answer::Yes, Answer::Yes},
                        const std::function<QString(const QString &)> &breaker = {}) const
    {
        DialogsScope dialogs;
        dialogs->answers = answers;
        CancelRequest request;
        request.key = key;
        request.shown = {u"S1 MALI"_s, u"1,000.00"_s, u"TL"_s};
        request.beforeStep = breaker;
        const CancelResult r = CancelInvoice(session, request);
        for (const auto &e : dialogs->entries) {
            EXPECT_EQ(e.text, cancelQuestion());
            EXPECT_EQ(e.defaultAnswer, Answer::No);
        }
        return r;
    }
};

TEST_P(InvoiceCancelTest, ACancelTakesBackEveryRowTheSaveWroteAndLeavesOnlyCountersAndTheLog)
{
    openOrder(3); // the sale takes 3 of its 5 units off the order and uses its line up
    insertRow(db.firm(), u"arac"_s,
              {{u"plaka"_s, u"34ABC12"_s}, {u"no"_s, amountOf(4)}, {u"kod"_s, u"V4"_s}});
    const Snapshot before = snapshot();
    const qint64 key = save(everything());
    ASSERT_EQ(key, 41);
    ASSERT_EQ(rows(db.firm(), u"SELECT id FROM sipdetay"_s).size(), 0);
    ASSERT_TRUE(db.firm().exec(u"INSERT INTO yazarkasa (fkno, kno) VALUES (41, 1)"_s).ok);
    const qint64 ftkno = db.counter(db.shared(), u"ftkno"_s), ftdkno = db.counter(db.shared(), u"ftdkno"_s);

    const CancelResult r = cancel(key);
    ASSERT_EQ(r.kind, CancelResult::Kind::Cancelled) << r.message.toStdString();
    Snapshot after = snapshot();
    // The order comes back with the 3 units on a new line and its totals: 3 x 100 at 20 %.
    const Rows order = rows(db.firm(), u"SELECT miktar, tutar, kno FROM sipdetay"_s);
    ASSERT_EQ(order.size(), 1);
    EXPECT_EQ(ToMoney(order.value(0).value(0)), Money::fromInt(3));
    EXPECT_EQ(ToMoney(order.value(0).value(1)), Money::fromInt(300));
    EXPECT_EQ(ToMoney(order.value(0).value(2)), Money::fromInt(ftdkno + 2)); // the first free line id + 1
    expectRow(card(db.firm(), u"sipana"_s, {{u"evr"_s, amountOf(ftkno + 1)}}), {{u"gtop"_s, amountOf(360)}});
    Snapshot without = before;
    for (const char *t : {"sipana", "sipdetay"}) {
        after.remove(QString::fromLatin1(t));
        without.remove(QString::fromLatin1(t));
    }
    expectSame(without, after);
    EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), ftkno + 1);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), ftdkno + 4 + 1);
    const Rows log = rows(db.firm(), u"SELECT islem_id, islem_kodu FROM user_log WHERE islem_tipi = 'SİL'"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(ToMoney(log.value(0).value(0)), Money::fromInt(key));
    EXPECT_EQ(log.value(0).value(1).toString(), u"C1"_s);
    ASSERT_TRUE(r.notice);
    EXPECT_EQ(*r.notice,
              u"F01 FTR ACME TİCARET 10/03/2025 Fatura No=A12 S1 MALI 1,000.00TL SATIŞ Faturası "
              "Silindi! Kd:U7"_s);
}

TEST_P(InvoiceCancelTest, PaymentsAndStockComeBackExactlyForEachKindOfInvoice)
{
    const struct Case
    {
        const char *what;
        DocumentMode mode;
        PaymentKind payment;
        Currency currency;
        int specialTax;
        const char *extra = "0";
        bool toAccount = true;
    } cases[] = {
        {"sale in cash", DocumentMode::Sales, PaymentKind::Cash, Currency::Lira, 0},
        {"dollar sale in cash", DocumentMode::Sales, PaymentKind::Cash, Currency::Dollar, 0},
        {"sale by card", DocumentMode::Sales, PaymentKind::BankOrCard, Currency::Lira, 0},
        {"purchase by card with special tax", DocumentMode::Purchase, PaymentKind::BankOrCard, Currency::Lira,
         10},
        // No ledger row to tell what the card's value left was given: the line keeps it.
        {"purchase off the account with special tax and an extra amount", DocumentMode::Purchase,
         PaymentKind::OnAccount, Currency::Lira, 10, "7", false},
    };
    for (const Case &c : cases) {
        const Snapshot before = snapshot();
        InvoiceSave s = invoice(c.mode, {{u"S1"_s, "2", "50", "20", "0", u"STK"_s, u"TL"_s, "0", c.extra}});
        s.postToAccount = c.toAccount;
        s.header.currency = c.currency;
        s.header.rate = c.currency == Currency::Dollar ? Money::fromInt(30) : Money::fromInt(1);
        s.header.specialTax = Money::fromInt(c.specialTax);
        s.payment = c.payment;
        s.paid = Money::fromInt(40);
        s.bankCode = u"B1"_s;
        s.bankName = u"POS BANKASI"_s;
        const qint64 key = save(s);
        ASSERT_NE(snapshot(), before) << c.what;
        const CancelResult r = cancel(key);
        ASSERT_EQ(r.kind, CancelResult::Kind::Cancelled) << c.what << r.message.toStdString();
        const Snapshot after = snapshot();
        SCOPED_TRACE(c.what);
        expectSame(before, after);
        // The card's texts show what its amounts hold again.
        expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
                  {{u"borcf"_s, u"0.00"_s}, {u"alacakf"_s, u"0.00"_s}, {u"bakiyef"_s, u"0.00"_s}});
    }
}

TEST_P(InvoiceCancelTest, ANoAFailureOrAClosedPeriodChangesNothingAndTellsNobody)
{
    openOrder(10);
    const qint64 key = save(everything());
    ASSERT_TRUE(db.firm().exec(u"INSERT INTO yazarkasa (fkno, kno) VALUES (41, 1)"_s).ok);
    const Snapshot saved = snapshot();
    const qint64 ftkno = db.counter(db.shared(), u"ftkno"_s);

    for (const QList<Answer> &answers : {QList<Answer> {Answer::No}, QList<Answer> {Answer::Yes, Answer::No},
                                         QList<Answer> {Answer::Yes, Answer::Yes, Answer::No}}) {
        const CancelResult r = cancel(key, answers);
        EXPECT_EQ(r.kind, CancelResult::Kind::Nothing);
        EXPECT_FALSE(r.notice);
    }
    for (const QString &at : {u"numbers"_s, u"orders"_s, u"rows"_s, u"money"_s, u"header"_s, u"links"_s}) {
        const CancelResult r = cancel(key, {Answer::Yes, Answer::Yes, Answer::Yes}, [&](const QString &step) {
            return step == at ? u"kesildi"_s : QString();
        });
        EXPECT_EQ(r.kind, CancelResult::Kind::Failed) << at.toStdString();
        EXPECT_FALSE(r.notice);
        SCOPED_TRACE(at.toStdString());
        expectSame(saved, snapshot());
    }
    session.closedPeriodDate = invoiceDay;
    const CancelResult closed = cancel(key, {});
    EXPECT_EQ(closed.kind, CancelResult::Kind::Refused);
    EXPECT_EQ(closed.message, closedPeriodMessage());
    session.rightInvoices = 0;
    EXPECT_EQ(cancel(key, {}).kind, CancelResult::Kind::Nothing);
    expectSame(saved, snapshot());
    EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), ftkno);
    EXPECT_EQ(rows(db.firm(), u"SELECT kod FROM user_log WHERE islem_tipi = 'SİL'"_s).size(), 0);
}

TEST_P(InvoiceCancelTest, AnExplicitCancelFreesWhatOtherDocumentsBilledOnTheInvoice)
{
    const qint64 key = save(invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}}));
    insertRow(db.shared(), u"evraklar"_s,
              {{u"musterikodu"_s, u"C1"_s},
               {u"belge"_s, u"Ç-ST-9"_s},
               {u"fiyati"_s, amountOf(10)},
               {u"miktar"_s, amountOf(3)},
               {u"kdv"_s, amountOf(20)},
               {u"borc"_s, amountOf(36)},
               {u"tutar"_s, amountOf(36)},
               {u"fatura_kno"_s, amountOf(key)},
               {u"faturad_kno"_s, amountOf(501)}});
    for (const QString &end : {u"17:00"_s, u"-"_s}) // a day row, and a trip voucher's header
        insertRow(db.firm(), u"arac_operasyon"_s,
                  {{u"plaka"_s, u"34ABC12"_s}, {u"bit_saat"_s, end}, {u"fatura_kno"_s, amountOf(key)}});
    insertRow(db.firm(), u"masrafhareketi"_s,
              {{u"fisno"_s, u"MSR-1"_s},
               {u"tutari"_s, amountOf(120)},
               {u"kdv"_s, amountOf(20)},
               {u"fatura_kno"_s, amountOf(key)}});
    insertRow(db.firm(), u"arac_nakliye"_s, {{u"ftkno"_s, amountOf(key)}, {u"ftdkno"_s, amountOf(501)}});

    ASSERT_EQ(cancel(key).kind, CancelResult::Kind::Cancelled);
    expectRow(card(db.shared(), u"evraklar"_s, {{u"belge"_s, u"Ç-ST-9"_s}}),
              {{u"kdv"_s, amountOf(0)},
               {u"borc"_s, amountOf(30)},
               {u"tutar"_s, amountOf(30)},
               {u"fatura_kno"_s, amountOf(0)}});
    const Rows days = rows(db.firm(), u"SELECT bit_saat, fatura_kno FROM arac_operasyon ORDER BY id"_s);
    EXPECT_EQ(ToMoney(days.value(0).value(1)), Money());
    EXPECT_EQ(ToMoney(days.value(1).value(1)), Money::fromInt(key));
    expectRow(card(db.firm(), u"masrafhareketi"_s, {{u"fisno"_s, u"MSR-1"_s}}),
              {{u"tutari"_s, amountOf(100)}, {u"kdv"_s, amountOf(0)}});
    expectRow(card(db.firm(), u"arac_nakliye"_s, {}), {{u"ftkno"_s, amountOf(0)}});
    // The slip alone is left on the card, at its freed amount.
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}), {{u"borc"_s, amountOf(30)}});
}

TEST_P(InvoiceCancelTest, AnOrderGoneIsCreatedAgainAndALineStillThereIsRaised)
{
    for (const bool orderLeft : {false, true}) {
        openOrder(5);
        InvoiceSave s = invoice(DocumentMode::Sales, {{u"S1"_s, "5", "100"}});
        s.header.number = orderLeft ? u"13"_s : u"12"_s;
        const qint64 key = save(s);
        ASSERT_EQ(rows(db.firm(), u"SELECT id FROM sipana"_s).size(), 0); // used up and deleted
        if (orderLeft)
            openOrder(2);
        ASSERT_EQ(cancel(key).kind, CancelResult::Kind::Cancelled);
        const Rows header = rows(db.firm(), u"SELECT kod, belge, seri, no, evrak_tipi, evr FROM sipana"_s);
        ASSERT_EQ(header.size(), 1);
        EXPECT_EQ(header.value(0).value(1).toString(), u"A"_s);
        if (!orderLeft) {
            EXPECT_EQ(header.value(0).value(2).toString(), u"A"_s);
            EXPECT_EQ(ToMoney(header.value(0).value(3)), Money::fromInt(12));
            EXPECT_EQ(ToMoney(header.value(0).value(5)), Money::fromInt(db.counter(db.shared(), u"ftkno"_s)));
        }
        const Rows lines = rows(db.firm(), u"SELECT miktar, tutar FROM sipdetay"_s);
        ASSERT_EQ(lines.size(), 1);
        EXPECT_EQ(ToMoney(lines.value(0).value(0)), Money::fromInt(orderLeft ? 7 : 5));
        EXPECT_EQ(ToMoney(lines.value(0).value(1)), Money::fromInt(orderLeft ? 700 : 500));
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM sipdetay"_s).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM sipana"_s).ok);
    }
}

TEST_P(InvoiceCancelTest, ACorrectionReplacesTheStoredInvoiceWholeOrNotAtAll)
{
    InvoiceSave first = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    first.header.currency = Currency::Dollar;
    first.header.rate = Money::fromInt(30);
    first.payment = PaymentKind::Cash;
    first.paid = Money::fromInt(40);
    const qint64 key = save(first);
    insertRow(db.shared(), u"aciklamalar"_s,
              {{u"islem"_s, u"FATURA"_s}, {u"kno"_s, amountOf(key)}, {u"aciklama"_s, u"SEVK NOTU"_s}});
    const Snapshot saved = snapshot();

    // No euro rate that day: the rates screen opens, nothing changes.
    InvoiceSave euro = invoice(DocumentMode::Sales, {{u"S1"_s, "2", "100"}});
    euro.header.currency = Currency::Euro;
    ASSERT_TRUE(session.masterConnection.exec(u"UPDATE doviz SET euro = 0"_s).ok);
    EXPECT_EQ(CorrectInvoice(session, key, euro).kind, InvoiceSaveResult::Kind::NeedsRates);
    expectSame(saved, snapshot());
    // Another invoice's number is refused; a failure inside the save keeps the stored one.
    save([&] {
        InvoiceSave other = invoice(DocumentMode::Sales, {{u"S2"_s, "1", "10"}});
        other.header.number = u"99"_s;
        return other;
    }());
    const Snapshot withOther = snapshot();
    InvoiceSave fix = invoice(DocumentMode::Sales, {{u"S1"_s, "2", "100"}}); // in lira now
    fix.header.number = u"99"_s;
    const InvoiceSaveResult taken = CorrectInvoice(session, key, fix);
    EXPECT_EQ(taken.kind, InvoiceSaveResult::Kind::Refused);
    EXPECT_EQ(taken.message, duplicateNumberMessage());
    fix.header.number = u" +099"_s; // the same number with a blank, a sign and a zero
    EXPECT_EQ(CorrectInvoice(session, key, fix).message, duplicateNumberMessage());
    fix.header.number = u"12"_s; // its own number is no duplicate
    fix.beforeStep = [](const QString &step) { return step == u"account" ? u"kesildi"_s : QString(); };
    EXPECT_EQ(CorrectInvoice(session, key, fix).kind, InvoiceSaveResult::Kind::Failed);
    expectSame(withOther, snapshot());

    fix.beforeStep = {};
    const InvoiceSaveResult r = CorrectInvoice(session, key, fix);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
    EXPECT_NE(r.key, key);
    EXPECT_EQ(db.lastNumber(db.shared()), u"A/99"_s); // the next sale is proposed after the last new one
    EXPECT_EQ(rows(db.shared(), u"SELECT id FROM dolar"_s).size(), 0); // the dollar cash row went
    EXPECT_EQ(rows(db.firm(), u"SELECT evr FROM datalar"_s).size(), 2);
    expectRow(card(db.shared(), u"aciklamalar"_s, {{u"islem"_s, u"FATURA"_s}}),
              {{u"kno"_s, amountOf(r.key)}});
    expectRow(card(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}), {{u"kalan mik"_s, amountOf(8)}});
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}), {{u"borc"_s, amountOf(252)}});
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, InvoiceCancelTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Separate" : "Same"; });

} // namespace
} // namespace zepo::test

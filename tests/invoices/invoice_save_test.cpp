// Saving an invoice: each line's posting and ledger values, and the save's rows, counters and
// card totals written together or not at all, with one database or a separate shared one.
#include "core/db/params.h"
#include "core/rates/exchange_rates.h"
#include "doviz_table.h"
#include "invoice_save_fixture.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_save.h"
#include "postings/ledger_journal.h"
#include "rows.h"

#include <thread>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace invoices;
using namespace invoices::line_col;

TEST(LinePostingValuesTest, PostingAndLedgerValuesFollowTheVatModeTheSpecialTaxAndTheCurrencies)
{
    struct Case
    {
        const char *what;
        LineSpec line;
        VatMode mode;
        QString invoiceCurrency, accountCurrency;
        const char *specialTax;
        const char *postingPrice, *postingAmount, *ledgerPrice, *ledgerAmount;
    };
    const Case cases[] = {
        {"excluded, 10 % off, 20 % VAT",
         {u"S1"_s, "2", "50", "20", "10"},
         VatMode::Excluded,
         u"TL"_s,
         u"TL"_s,
         "0",
         "54",
         "108",
         "54",
         "108"},
        {"withheld amount off the posting",
         {u"S1"_s, "2", "50", "20", "10", u"STK"_s, u"TL"_s, "9"},
         VatMode::Excluded,
         u"TL"_s,
         u"TL"_s,
         "0",
         "54",
         "99",
         "54",
         "99"},
        {"special tax on a line above 5",
         {u"S1"_s, "2", "50", "20"},
         VatMode::Excluded,
         u"TL"_s,
         u"TL"_s,
         "10",
         "60",
         "120",
         "72",
         "132"},
        {"special tax not on a line of 5",
         {u"S1"_s, "1", "5", "0"},
         VatMode::Excluded,
         u"TL"_s,
         u"TL"_s,
         "10",
         "5",
         "5",
         "5",
         "5"},
        {"included: the ledger price is the shown price",
         {u"S1"_s, "2", "60", "20"},
         VatMode::Included,
         u"TL"_s,
         u"TL"_s,
         "0",
         "60",
         "120",
         "60",
         "120"},
        {"an extra amount spread over the quantity",
         {u"S1"_s, "2", "50", "0", "0", u"STK"_s, u"TL"_s, "0", "10"},
         VatMode::Excluded,
         u"TL"_s,
         u"TL"_s,
         "0",
         "50",
         "100",
         "55",
         "110"},
        {"dollar invoice on a lira account",
         {u"S1"_s, "1", "100", "0", "0", u"STK"_s, u"$"_s},
         VatMode::Excluded,
         u"$"_s,
         u"TL"_s,
         "0",
         "100",
         "100",
         "3000",
         "3000"},
        {"lira account, euro invoice",
         {u"S1"_s, "1", "100", "0", "0", u"STK"_s, u"€"_s},
         VatMode::Excluded,
         u"€"_s,
         u"TL"_s,
         "0",
         "100",
         "100",
         "3200",
         "3200"},
        {"dollar account, lira invoice, not rounded early",
         {u"S1"_s, "1", "3000", "0"},
         VatMode::Excluded,
         u"TL"_s,
         u"$"_s,
         "0",
         "3000",
         "3000",
         "100",
         "100"},
        {"euro account, dollar invoice",
         {u"S1"_s, "1", "32", "0", "0", u"STK"_s, u"$"_s},
         VatMode::Excluded,
         u"$"_s,
         u"€"_s,
         "0",
         "32",
         "32",
         "30",
         "30"},
        {"lira line on a dollar invoice at the invoice rate",
         {u"S1"_s, "1", "10", "0"},
         VatMode::Excluded,
         u"$"_s,
         u"$"_s,
         "0",
         "300",
         "300",
         "10",
         "10"},
        {"dollar line on a lira invoice",
         {u"S1"_s, "1", "3000", "0", "0", u"STK"_s, u"$"_s},
         VatMode::Excluded,
         u"TL"_s,
         u"TL"_s,
         "0",
         "100",
         "100",
         "3000",
         "3000"},
        {"euro line on a dollar invoice",
         {u"S1"_s, "1", "32", "0", "0", u"STK"_s, u"€"_s},
         VatMode::Excluded,
         u"$"_s,
         u"$"_s,
         "0",
         "30",
         "30",
         "32",
         "32"},
    };
    for (const Case &c : cases) {
        InvoiceLines lines;
        addLine(lines, c.line, c.mode);
        LineValueTerms t;
        t.vatMode = c.mode;
        t.invoiceCurrency = c.invoiceCurrency;
        t.accountCurrency = c.accountCurrency;
        t.invoiceRate = Money::fromInt(30); // the rate box, as the dollar day shows it
        t.dayShowsUsd = true;
        t.usdRate = Money::fromInt(30);
        t.eurRate = Money::fromInt(32);
        t.specialTax = ToMoney(QString::fromLatin1(c.specialTax));
        const LineValues v = LinePostingValues(lines.row(1), t);
        const LineValues expected {
            ToMoney(QString::fromLatin1(c.postingAmount)), ToMoney(QString::fromLatin1(c.postingPrice)),
            ToMoney(QString::fromLatin1(c.ledgerAmount)), ToMoney(QString::fromLatin1(c.ledgerPrice))};
        EXPECT_EQ(v, expected) << c.what << ": " << v.postingPrice.toPlainString().toStdString() << " "
                               << v.postingAmount.toPlainString().toStdString() << " "
                               << v.ledgerPrice.toPlainString().toStdString() << " "
                               << v.ledgerAmount.toPlainString().toStdString();
    }
}

// A firm with account C1, stock cards S1 and S2, counters at mhkno 100, ftkno 40, ftdkno 500 and
// the day's rates USD 30, EUR 32.
class InvoiceSaveTest : public InvoiceSaveFixture
{
};

TEST_P(InvoiceSaveTest, AThreeLineSaleWritesEveryRowUnderItsNumbersAndRaisesTheCard)
{
    const InvoiceSave sale
        = invoice(DocumentMode::Sales,
                  {{u"S1"_s, "3", "100"}, {u"S2"_s, "1", "50"}, {u"G1"_s, "2", "10", "0", "0", u"GG"_s}});
    const InvoiceSaveResult r = SaveInvoice(session, sale);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
    EXPECT_EQ(r.message, u"     KAYDEDİLDİ         "_s);
    EXPECT_EQ(r.key, 41);
    EXPECT_EQ(r.first.value(), 101);
    EXPECT_EQ(r.warnings, QStringList {u"3. Satır Kaydedilemedi!"_s}); // no income/expense card G1

    const Rows ledger = rows(db.shared(),
                             u"SELECT belge, kayitno, borc, alacak, islem, fatura_kno, faturad_kno, "
                             "fiyati, fisno, faturano, stokkodu, transfer FROM evraklar ORDER BY kayitno"_s);
    ASSERT_EQ(ledger.size(), 3);
    const char *debit[] = {"360", "60", "20"};
    const char *price[] = {"120", "60", "10"};
    for (int i = 0; i < 3; ++i) {
        const Row &l = ledger.at(i);
        EXPECT_EQ(l.value(0).toString(), u"S-ST-41"_s);
        EXPECT_EQ(ToMoney(l.value(1)), Money::fromInt(102 + i));
        EXPECT_EQ(ToMoney(l.value(2)), ToMoney(QString::fromLatin1(debit[i]))) << i;
        EXPECT_EQ(ToMoney(l.value(3)), Money());
        EXPECT_EQ(l.value(4).toString(), u"ÇIKAN"_s);
        EXPECT_EQ(ToMoney(l.value(5)), Money::fromInt(41));
        EXPECT_EQ(ToMoney(l.value(6)), Money::fromInt(501 + i));
        EXPECT_EQ(ToMoney(l.value(7)), ToMoney(QString::fromLatin1(price[i]))) << i;
        EXPECT_EQ(l.value(8).toString(), u"A-12"_s);
        EXPECT_EQ(l.value(9).toString(), u"A12"_s);
        EXPECT_EQ(ToMoney(l.value(11)), Money::fromInt(-1));
    }

    const Rows stock = rows(db.firm(),
                            u"SELECT stokkodu, girencikan, adet, fiyati, tutari, belge, fisno, kayitno, "
                            "depo, fiyatf FROM evrakstok ORDER BY kayitno"_s);
    ASSERT_EQ(stock.size(), 2); // the income/expense line has no stock row
    EXPECT_EQ(stock.value(0).value(0).toString(), u"S1"_s);
    EXPECT_EQ(stock.value(0).value(1).toString(), u"ÇIKAN"_s);
    EXPECT_EQ(ToMoney(stock.value(0).value(2)), Money::fromInt(3));
    EXPECT_EQ(ToMoney(stock.value(0).value(3)), Money::fromInt(120));
    EXPECT_EQ(ToMoney(stock.value(0).value(4)), Money::fromInt(360));
    EXPECT_EQ(stock.value(0).value(5).toString(), u"S-41-501"_s);
    EXPECT_EQ(stock.value(0).value(6).toString(), u"FTR-41"_s);
    EXPECT_EQ(ToMoney(stock.value(0).value(7)), Money::fromInt(102));
    EXPECT_EQ(stock.value(0).value(8).toString(), u"RAF1"_s);
    EXPECT_EQ(stock.value(0).value(9).toString(), u"GIDA"_s);
    EXPECT_EQ(stock.value(1).value(5).toString(), u"S-41-502"_s);
    expectRow(card(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}),
              {{u"kalan mik"_s, amountOf(7)},
               {u"kalan tut"_s, amountOf(640)},
               {u"toplam cikan mik"_s, amountOf(3)}});

    const Rows lines = rows(db.firm(), u"SELECT evr, evrak, skod, depo FROM detay ORDER BY evrak"_s);
    ASSERT_EQ(lines.size(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToMoney(lines.value(i).value(0)), Money::fromInt(41));
        EXPECT_EQ(ToMoney(lines.value(i).value(1)), Money::fromInt(501 + i));
        EXPECT_EQ(lines.value(i).value(3).toString(), u"MERKEZ"_s);
    }
    expectRow(card(db.firm(), u"datalar"_s, {{u"evr"_s, amountOf(41)}}),
              {{u"seri"_s, u"A"_s}, {u"fatno"_s, u"12"_s}, {u"m_kod"_s, u"C1"_s}, {u"islem"_s, u"SATIŞ"_s}});
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
              {{u"borc"_s, amountOf(440)}, {u"bakiye"_s, amountOf(440)}, {u"borcf"_s, u"440.00"_s}});
    EXPECT_EQ(db.counter(db.shared(), u"mhkno"_s), 105);
    EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), 41);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 504);
}

// The euro and lira signs, which no single-byte Turkish encoding holds both of, are saved and
// read back as typed, whatever the server was set up with.
TEST_P(InvoiceSaveTest, ASaleWithEuroAndLiraSignsInItsDescriptionsIsSavedAndReadBack)
{
    InvoiceSave sale = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    sale.header.note = u"100 € = 3.500 ₺"_s;
    sale.lines.setText(1, Description, u"S1 MALI € ₺"_s);
    const InvoiceSaveResult r = SaveInvoice(session, sale);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
    expectRow(card(db.firm(), u"datalar"_s, {{u"evr"_s, amountOf(41)}}), {{u"b1"_s, u"100 € = 3.500 ₺"_s}});
    expectRow(card(db.firm(), u"detay"_s, {{u"evr"_s, amountOf(41)}}), {{u"sad"_s, u"S1 MALI € ₺"_s}});
}

TEST_P(InvoiceSaveTest, APurchaseWithSpecialTaxCreditsTheAccountAndAddsTheChargeToTheValueLeft)
{
    InvoiceSave purchase = invoice(DocumentMode::Purchase, {{u"S1"_s, "2", "50"}});
    purchase.header.specialTax = Money::fromInt(10);
    const InvoiceSaveResult r = SaveInvoice(session, purchase);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();

    const Rows ledger = rows(db.shared(), u"SELECT belge, islem, borc, alacak FROM evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger.value(0).value(0).toString(), u"A-ST-41"_s);
    EXPECT_EQ(ledger.value(0).value(1).toString(), u"GİREN"_s);
    EXPECT_EQ(ToMoney(ledger.value(0).value(2)), Money());
    EXPECT_EQ(ToMoney(ledger.value(0).value(3)), Money::fromInt(132)); // 120 and the ÖTV of 10 with its VAT
    expectRow(card(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}),
              {{u"kalan mik"_s, amountOf(12)},
               {u"kalan tut"_s, amountOf(1132)},
               {u"toplam giren tut"_s, amountOf(120)},
               {u"son alis fiyati"_s, amountOf(60)}});
    const Rows stock = rows(db.firm(), u"SELECT girencikan, belge FROM evrakstok"_s);
    ASSERT_EQ(stock.size(), 1);
    EXPECT_EQ(stock.value(0).value(0).toString(), u"GİREN"_s);
    EXPECT_EQ(stock.value(0).value(1).toString(), u"A-41-501"_s);
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
              {{u"alacak"_s, amountOf(132)}, {u"bakiye"_s, amountOf(-132)}});
}

TEST_P(InvoiceSaveTest, ADollarInvoiceChargesALiraCardAtTheDaysRate)
{
    InvoiceSave sale = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100", "0", "0", u"STK"_s, u"$"_s}});
    sale.header.currency = Currency::Dollar;
    sale.header.rate = Money::fromInt(30);
    ASSERT_EQ(SaveInvoice(session, sale).kind, InvoiceSaveResult::Kind::Saved);
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}), {{u"borc"_s, amountOf(3000)}});
    const Rows stock = rows(db.firm(), u"SELECT tutari FROM evrakstok"_s);
    ASSERT_EQ(stock.size(), 1);
    EXPECT_EQ(ToMoney(stock.value(0).value(0)), Money::fromInt(100)); // in the line's currency
}

TEST_P(InvoiceSaveTest, ProformaAndUntickedPostingsWriteOnlyTheInvoice)
{
    InvoiceSave proforma = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    proforma.header.type = InvoiceType::Proforma;
    ASSERT_EQ(SaveInvoice(session, proforma).kind, InvoiceSaveResult::Kind::Saved);
    InvoiceSave unticked = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    unticked.header.number = u"13"_s;
    unticked.postToAccount = false;
    unticked.postToStock = false;
    ASSERT_EQ(SaveInvoice(session, unticked).kind, InvoiceSaveResult::Kind::Saved);

    EXPECT_EQ(rows(db.shared(), u"SELECT id FROM evraklar"_s).size(), 0);
    EXPECT_EQ(rows(db.firm(), u"SELECT id FROM evrakstok"_s).size(), 0);
    EXPECT_EQ(rows(db.firm(), u"SELECT evr FROM datalar"_s).size(), 2);
    EXPECT_EQ(rows(db.firm(), u"SELECT evrak FROM detay"_s).size(), 2);
}

TEST_P(InvoiceSaveTest, ARefusedRowAFailureAndAMissingRateLeaveBothDatabasesAsTheyWere)
{
    // The bad row is the last: the rows before it are tested, never written.
    const InvoiceSave zeroQuantity
        = invoice(DocumentMode::Sales, {{u"S1"_s, "3", "100"}, {u"S2"_s, "0", "50"}});
    InvoiceSaveResult r = SaveInvoice(session, zeroQuantity);
    EXPECT_EQ(r.kind, InvoiceSaveResult::Kind::Refused);
    EXPECT_EQ(r.message, u"MİKTARI KONTROL EDİN!"_s);
    EXPECT_EQ(r.row, 2);
    expectUntouched();

    InvoiceSave noPostingQuantity = invoice(DocumentMode::Sales, {{u"S1"_s, "3", "100"}});
    noPostingQuantity.lines.setText(1, RawQuantity, u"0"_s);
    EXPECT_EQ(SaveInvoice(session, noPostingQuantity).message, u"MİKTARI KONTROL EDİN!"_s);

    InvoiceSave noRate = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "3000", "0", "0", u"STK"_s, u"$"_s}});
    noRate.header.rate = Money();
    r = SaveInvoice(session, noRate);
    EXPECT_EQ(r.kind, InvoiceSaveResult::Kind::Refused);
    EXPECT_EQ(r.message, u"İşlem Kurunu Yazın"_s);

    InvoiceSave dollarDayWithoutRates = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    dollarDayWithoutRates.header.currency = Currency::Dollar;
    dollarDayWithoutRates.header.date = invoiceDay.addDays(1);
    EXPECT_EQ(SaveInvoice(session, dollarDayWithoutRates).kind, InvoiceSaveResult::Kind::NeedsRates);

    InvoiceSave closed = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    closed.header.date = QDate(2024, 12, 31);
    EXPECT_EQ(SaveInvoice(session, closed).message, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);

    InvoiceSave noNumber = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    noNumber.header.number.clear();
    r = SaveInvoice(session, noNumber);
    EXPECT_EQ(r.message, u"Fatura Numarasını Girin"_s);
    EXPECT_EQ(r.focus, InvoiceSaveResult::NumberBox);

    for (const QString &at : {u"rows"_s, u"lines"_s, u"header"_s, u"payment"_s, u"account"_s}) {
        InvoiceSave broken = invoice(DocumentMode::Sales, {{u"S1"_s, "3", "100"}, {u"S2"_s, "1", "50"}});
        broken.payment = PaymentKind::Cash;
        broken.paid = Money::fromInt(10);
        broken.beforeStep = [&](const QString &step) { return step == at ? u"disk dolu"_s : QString(); };
        r = SaveInvoice(session, broken);
        EXPECT_EQ(r.kind, InvoiceSaveResult::Kind::Failed) << at.toStdString();
        EXPECT_TRUE(r.message.contains(u"disk dolu"_s)) << r.message.toStdString();
        expectUntouched();
    }
    expectUntouched();
}

TEST_P(InvoiceSaveTest, ASecondSaleOfTheSameSeriesAndNumberIsRefused)
{
    ASSERT_EQ(SaveInvoice(session, invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}})).kind,
              InvoiceSaveResult::Kind::Saved);
    const InvoiceSaveResult again
        = SaveInvoice(session, invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}}));
    EXPECT_EQ(again.kind, InvoiceSaveResult::Kind::Refused);
    EXPECT_EQ(again.message, u"Bu Seri Nolu Fatura Önceden Girilmiştir !"_s);
    EXPECT_EQ(again.title, u"UYARI"_s);
    // Blanks and a "+" are no part of the number.
    for (const QString &typed : {u" 12"_s, u"12 "_s, u"+12"_s, u" + 012 "_s}) {
        InvoiceSave same = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
        same.header.number = typed;
        EXPECT_EQ(SaveInvoice(session, same).message, duplicateNumberMessage()) << typed.toStdString();
    }
    EXPECT_EQ(rows(db.shared(), u"SELECT id FROM evraklar"_s).size(), 1);
    EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), 41);

    // What is stored keeps the digits as typed, zeros too.
    InvoiceSave next = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    next.header.number = u" +0013 "_s;
    const InvoiceSaveResult saved = SaveInvoice(session, next);
    ASSERT_EQ(saved.kind, InvoiceSaveResult::Kind::Saved) << saved.message.toStdString();
    expectRow(card(db.firm(), u"datalar"_s, {{u"evr"_s, amountOf(saved.key)}}), {{u"fatno"_s, u"0013"_s}});
}

// A save ends in one commit on each database it writes: its log row and the pair journal's
// clean-up ride in them, nothing is written outside them, and the journal stays small.
TEST_P(InvoiceSaveTest, ASaveCommitsOncePerDatabaseWithItsLogRowInside)
{
    const int databases = db.separateShared() ? 2 : 1;
    const Database firm = db.firm(), shared = db.shared();
    for (int n = 1; n <= 4; ++n) {
        SCOPED_TRACE(n);
        InvoiceSave sale = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
        sale.header.number = QString::number(n);
        QStringList commits, outside;
        watchStatements([&](const QString &sql, bool done) {
            if (done)
                return;
            if (sql == u"COMMIT"_s || sql.startsWith(u"COMMIT PREPARED"_s))
                commits << sql;
            else if (firm.transactionDepth() == 0 && shared.transactionDepth() == 0
                     && QRegularExpression(u"^(INSERT|UPDATE|DELETE|CREATE|ALTER|DROP)\\b"_s)
                            .match(sql)
                            .hasMatch())
                outside << sql;
        });
        const InvoiceSaveResult r = SaveInvoice(session, sale);
        watchStatements({});
        ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
        // The first save of a connection may make the pair journal's table.
        if (n > 1) {
            EXPECT_EQ(commits.size(), databases) << commits.join(u"; "_s).toStdString();
            EXPECT_EQ(outside, QStringList());
        }
        EXPECT_EQ(rows(firm, u"SELECT islem_id FROM user_log WHERE sayfa = 'FATURA'"_s).size(), n);
    }
    if (db.separateShared()) {
        for (const Database &d : {firm, shared})
            EXPECT_LE(rows(d, u"SELECT cift FROM kayit_karari"_s).size(), 2);
    }
}

TEST_P(InvoiceSaveTest, AnExpenseLineIsSpreadOverItsInstalmentsAndAVehicleLineWithoutACardIsStillPosted)
{
    insertRow(db.firm(), u"masraflar"_s,
              {{u"masrafkodu"_s, u"G1"_s}, {u"masrafismi"_s, u"NAKLİYE"_s}, {u"tutari"_s, amountOf(50)}});
    InvoiceSave purchase = invoice(DocumentMode::Purchase,
                                   {{u"G1"_s, "1", "200", "0", "0", u"GG"_s},
                                    {u"34ABC"_s, "1", "100", "0", "0", u"ARAÇ"_s},
                                    {u"G1"_s, "1", "25", "0", "0", u"GG"_s}});
    purchase.header.date = QDate(2025, 1, 31);
    purchase.lines.setText(1, Installments, u"3"_s);
    purchase.lines.setText(3, Installments, u"25"_s);
    const InvoiceSaveResult r = SaveInvoice(session, purchase);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
    EXPECT_EQ(r.warnings, QStringList {u"2. Satır Araç Bulunamadı!"_s});

    const Rows expense = rows(db.firm(),
                              u"SELECT tarih, tutari, kayitno, belge, faturad_kno FROM masrafhareketi "
                              "WHERE faturad_kno = 501 ORDER BY tarih"_s);
    ASSERT_EQ(expense.size(), 3);
    const QDate days[] = {{2025, 1, 31}, {2025, 2, 28}, {2025, 3, 31}};
    // Cents rounded up twice leave the last share a cent less: the three make the 200 exactly.
    const char *const shares[] = {"66.67", "66.67", "66.66"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(expense.value(i).value(0).toDate(), days[i]) << i;
        EXPECT_EQ(ToMoney(expense.value(i).value(1)), ToMoney(QString::fromLatin1(shares[i]))) << i;
        EXPECT_EQ(ToMoney(expense.value(i).value(2)), Money::fromInt(102));
        EXPECT_EQ(expense.value(i).value(3).toString(), u"A-41-501"_s);
    }
    const Rows monthly = rows(
        db.firm(), u"SELECT tarih, tutari FROM masrafhareketi WHERE faturad_kno = 503 ORDER BY tarih"_s);
    ASSERT_EQ(monthly.size(), 25);
    EXPECT_EQ(monthly.value(24).value(0).toDate(), QDate(2027, 1, 31));
    EXPECT_EQ(ToMoney(monthly.value(24).value(1)), Money::fromInt(1));
    expectRow(card(db.firm(), u"masraflar"_s, {{u"masrafkodu"_s, u"G1"_s}}), {{u"tutari"_s, amountOf(275)}});

    const Rows vehicle = rows(db.firm(), u"SELECT plaka, islem, tutar, kno, fatura_kno FROM arachareket"_s);
    ASSERT_EQ(vehicle.size(), 1);
    EXPECT_EQ(vehicle.value(0).value(0).toString(), u"34ABC"_s);
    EXPECT_EQ(vehicle.value(0).value(1).toString(), u"MASRAF"_s);
    EXPECT_EQ(ToMoney(vehicle.value(0).value(2)), Money::fromInt(100));
    EXPECT_EQ(ToMoney(vehicle.value(0).value(3)), Money::fromInt(103));
    EXPECT_EQ(rows(db.shared(), u"SELECT nevi2 FROM evraklar WHERE faturad_kno = 502"_s)
                  .value(0)
                  .value(0)
                  .toString(),
              u"34ABC"_s);
}

TEST_P(InvoiceSaveTest, ALineKeptInAWarehousePostsThereAndNotToTheCentralStock)
{
    for (const DocumentMode mode : {DocumentMode::Sales, DocumentMode::Purchase}) {
        InvoiceSave s = invoice(mode, {{u"S1"_s, "3", "100"}});
        s.lines.setText(1, Warehouse, u"D1"_s);
        s.header.number = mode == DocumentMode::Sales ? u"12"_s : u"13"_s;
        s.header.type = InvoiceType::Proforma; // still moves the warehouse's goods
        ASSERT_EQ(SaveInvoice(session, s).kind, InvoiceSaveResult::Kind::Saved);
    }
    const Rows depot = rows(db.firm(),
                            u"SELECT belge, bakiye, yatan, cekilen, hgecen, kom, bankakodu, sube, "
                            "evrakno, kno FROM depohareket ORDER BY kno"_s);
    ASSERT_EQ(depot.size(), 2);
    EXPECT_EQ(depot.value(0).value(0).toString(), u"G-102-101-102-D1"_s);
    EXPECT_EQ(ToMoney(depot.value(0).value(1)), Money::fromInt(3));
    EXPECT_EQ(ToMoney(depot.value(0).value(2)), Money());
    EXPECT_EQ(ToMoney(depot.value(0).value(3)), Money::fromInt(360));
    EXPECT_EQ(ToMoney(depot.value(0).value(5)), Money::fromInt(120));
    EXPECT_EQ(depot.value(0).value(6).toString(), u"D1"_s);
    EXPECT_EQ(depot.value(0).value(7).toString(), u"S1"_s);
    EXPECT_EQ(depot.value(0).value(8).toString(), u"FTR-41"_s);
    EXPECT_EQ(depot.value(1).value(0).toString(), u"Ç-0-104-0-D1"_s);
    EXPECT_EQ(ToMoney(depot.value(1).value(2)), Money::fromInt(360));
    EXPECT_EQ(ToMoney(depot.value(1).value(4)), Money::fromInt(360));
    EXPECT_EQ(rows(db.firm(), u"SELECT id FROM evrakstok"_s).size(), 0);
    expectRow(card(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}), {{u"kalan mik"_s, amountOf(10)}});
    EXPECT_EQ(rows(db.firm(), u"SELECT depo FROM detay WHERE depo = 'D1'"_s).size(), 2);
}

TEST_P(InvoiceSaveTest, AnInvoiceTakesItsQuantityOffTheAccountsOrderOldestLineFirst)
{
    struct Case
    {
        const char *invoiced;
        QList<int> left; // the order's lines afterwards
        int parca;
        bool headerKept;
    };
    const Case cases[] = {{"5", {2}, 5, true}, {"10", {}, 7, false}};
    int number = 12;
    for (const Case &c : cases) {
        insertRow(db.firm(), u"sipana"_s,
                  {{u"evrak_tipi"_s, u"Sipariş"_s},
                   {u"kod"_s, u"C1"_s},
                   {u"belge"_s, u"A"_s},
                   {u"evr"_s, amountOf(7)}});
        for (const int q : {3, 4})
            insertRow(db.firm(), u"sipdetay"_s,
                      {{u"skod"_s, u"S1"_s},
                       {u"miktar"_s, amountOf(q)},
                       {u"fiyat"_s, amountOf(10)},
                       {u"tutar"_s, amountOf(q * 10)},
                       {u"kdv"_s, amountOf(20)},
                       {u"belge"_s, u"Hariç"_s},
                       {u"evr"_s, amountOf(7)}});
        InvoiceSave s = invoice(DocumentMode::Sales, {{u"S1"_s, c.invoiced, "100"}});
        s.header.number = QString::number(number++);
        const InvoiceSaveResult r = SaveInvoice(session, s);
        ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();

        const Rows left = rows(db.firm(), u"SELECT miktar, tutar FROM sipdetay ORDER BY id"_s);
        ASSERT_EQ(left.size(), c.left.size()) << c.invoiced;
        for (int i = 0; i < left.size(); ++i) {
            EXPECT_EQ(ToMoney(left.value(i).value(0)), Money::fromInt(c.left.at(i)));
            EXPECT_EQ(ToMoney(left.value(i).value(1)), Money::fromInt(c.left.at(i) * 10));
        }
        const Rows header = rows(db.firm(), u"SELECT top, aratop, kdv, gtop FROM sipana"_s);
        ASSERT_EQ(header.size(), c.headerKept ? 1 : 0) << c.invoiced;
        const int totals[] = {20, 20, 4, 24}; // 2 x 10 left at 20 % VAT
        for (int col = 0; c.headerKept && col < 4; ++col)
            EXPECT_EQ(ToMoney(header.value(0).value(col)), Money::fromInt(totals[col])) << col;
        const Rows line = rows(db.firm(), u"SELECT parca FROM detay WHERE evr = %1"_s.arg(r.key));
        EXPECT_EQ(ToMoney(line.value(0).value(0)), Money::fromInt(c.parca)) << c.invoiced;
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM sipdetay"_s).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM sipana"_s).ok);
    }
}

// Each line takes what the lines before it left of the order.
TEST_P(InvoiceSaveTest, TwoLinesOfOneItemTakeTheOrderInTurn)
{
    insertRow(db.firm(), u"sipana"_s,
              {{u"evrak_tipi"_s, u"Sipariş"_s},
               {u"kod"_s, u"C1"_s},
               {u"belge"_s, u"A"_s},
               {u"evr"_s, amountOf(7)}});
    for (const int q : {3, 4})
        insertRow(db.firm(), u"sipdetay"_s,
                  {{u"skod"_s, u"S1"_s},
                   {u"miktar"_s, amountOf(q)},
                   {u"fiyat"_s, amountOf(10)},
                   {u"tutar"_s, amountOf(q * 10)},
                   {u"kdv"_s, amountOf(20)},
                   {u"belge"_s, u"Hariç"_s},
                   {u"evr"_s, amountOf(7)}});
    const InvoiceSaveResult r
        = SaveInvoice(session, invoice(DocumentMode::Sales, {{u"S1"_s, "2", "100"}, {u"S1"_s, "3", "100"}}));
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
    const Rows left = rows(db.firm(), u"SELECT miktar, tutar FROM sipdetay ORDER BY id"_s);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(ToMoney(left.value(0).value(0)), Money::fromInt(2));
    EXPECT_EQ(ToMoney(left.value(0).value(1)), Money::fromInt(20));
    const Rows lines = rows(db.firm(), u"SELECT parca FROM detay WHERE evr = %1 ORDER BY evrak"_s.arg(r.key));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(ToMoney(lines.value(0).value(0)), Money::fromInt(2));
    EXPECT_EQ(ToMoney(lines.value(1).value(0)), Money::fromInt(3));
    expectRow(card(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}), {{u"kalan mik"_s, amountOf(5)}});
}

TEST_P(InvoiceSaveTest, TheCheckBeforeSavingDropsEmptyRowsRefusesDuplicatesAndProposesThePayment)
{
    ASSERT_TRUE(db.shared().exec(u"UPDATE musteri SET banka = 30"_s).ok);
    SaveCheckInput in;
    in.firm = db.firm();
    in.shared = db.shared();
    in.header = invoice(DocumentMode::Sales, {}).header;
    in.header.note = u" 'NOT'\r "_s;
    in.lines
        = invoice(DocumentMode::Sales, {{u"S1"_s, "5", "10"}, {u"S2"_s, "0", "10"}, {u"S1"_s, "2", "10"}})
              .lines;
    SaveCheck c = CheckInvoiceBeforeSave(in);
    ASSERT_FALSE(c.refusal);
    EXPECT_EQ(c.lines.count(), 2);
    EXPECT_EQ(c.header.note, u"NOT"_s);
    EXPECT_EQ(c.payment,
              (PaymentChoice {PaymentKind::OnAccount, Money(), invoiceDay.addDays(30), 30, true, false}));

    in.lines = invoice(DocumentMode::Sales, {{u"S1"_s, "0", "10"}}).lines;
    c = CheckInvoiceBeforeSave(in);
    ASSERT_TRUE(c.refusal);
    EXPECT_EQ(c.refusal->message, u"Fatura Satırlarını Girin."_s);
    EXPECT_TRUE(c.addEmptyLine);
    EXPECT_EQ(c.lines.count(), 0);

    ASSERT_EQ(SaveInvoice(session, invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}})).kind,
              InvoiceSaveResult::Kind::Saved);
    in.lines = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "10"}}).lines;
    c = CheckInvoiceBeforeSave(in);
    ASSERT_TRUE(c.refusal);
    EXPECT_EQ(c.refusal->message, u"Bu Seri Nolu Fatura Önceden Girilmiştir !"_s);
    for (const QString &typed : {u" 12"_s, u"12 "_s, u"+0012"_s}) {
        SaveCheckInput same = in;
        same.header.number = typed;
        const SaveCheck refused = CheckInvoiceBeforeSave(same);
        ASSERT_TRUE(refused.refusal) << typed.toStdString();
        EXPECT_EQ(refused.refusal->message, duplicateNumberMessage());
    }

    // A correction keeps its number and proposes what it was paid with.
    in.correction = true;
    in.stored = in.header;
    in.stored->dueDate = invoiceDay.addDays(10);
    in.stored->paidAtOnce = -Money::fromInt(40);
    in.parameterB3 = 0;
    c = CheckInvoiceBeforeSave(in);
    ASSERT_FALSE(c.refusal);
    EXPECT_EQ(c.payment,
              (PaymentChoice {PaymentKind::BankOrCard, Money::fromInt(40), invoiceDay.addDays(10), 10, true,
                              true}));
}

TEST_P(InvoiceSaveTest, TheLedgerRowsCarryTheEInvoiceNumberTheWithholdingAndThePayment)
{
    InvoiceSave e = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100", "20", "0", u"STK"_s, u"TL"_s, "4"}});
    e.header.type = InvoiceType::EInvoice;
    e.header.eInvoiceNo = u"ABC2025000000001"_s;
    e.header.projectCode = u"PRJ"_s;
    e.lines.setText(1, WithholdingRatio, u"0.2"_s);
    e.payment = PaymentKind::Cash;
    ASSERT_EQ(SaveInvoice(session, e).kind, InvoiceSaveResult::Kind::Saved);
    const Rows r = rows(db.shared(),
                        u"SELECT fisno, faturano, nevi2, transfer, tevkifat_oran, tevkifat_tutar, borc "
                        "FROM evraklar"_s);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r.value(0).value(0).toString(), u"ABC2025000000001"_s);
    EXPECT_EQ(r.value(0).value(1).toString(), u"ABC2025000000001"_s);
    EXPECT_EQ(r.value(0).value(2).toString(), u"PRJ TEV-0.2"_s);
    EXPECT_EQ(ToMoney(r.value(0).value(3)), Money());
    EXPECT_EQ(ToMoney(r.value(0).value(4)), ToMoney(u"0.2"_s));
    EXPECT_EQ(ToMoney(r.value(0).value(5)), Money::fromInt(4));
    EXPECT_EQ(ToMoney(r.value(0).value(6)), Money::fromInt(116));
}

TEST_P(InvoiceSaveTest, ACashPaymentPostsItsCashRowAndACounterRowInTheAccountsCurrency)
{
    // 100 dollars sold to a lira account, 40 of them paid in cash at the day's 30.
    InvoiceSave sale = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100", "0", "0", u"STK"_s, u"$"_s}});
    sale.header.currency = Currency::Dollar;
    sale.header.rate = Money::fromInt(30);
    sale.payment = PaymentKind::Cash;
    sale.paid = Money::fromInt(40);
    const InvoiceSaveResult r = SaveInvoice(session, sale);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();

    const Rows cash
        = rows(db.shared(),
               u"SELECT giren, cikan, \"evrak no\", kasakayitno, hesap_kno, tarihf, islem FROM dolar"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(ToMoney(cash.value(0).value(0)), Money::fromInt(40));
    EXPECT_EQ(ToMoney(cash.value(0).value(1)), Money());
    EXPECT_EQ(cash.value(0).value(2).toString(), u"FTR-41"_s);
    EXPECT_EQ(ToMoney(cash.value(0).value(3)), Money::fromInt(101));
    EXPECT_EQ(ToMoney(cash.value(0).value(4)), Money::fromInt(41));
    EXPECT_EQ(cash.value(0).value(5).toString(), u"FATURA"_s);
    EXPECT_EQ(cash.value(0).value(6).toString(), u"Fatura"_s);
    EXPECT_EQ(rows(db.shared(), u"SELECT id FROM kasa"_s).size(), 0);

    const Rows counter = rows(db.shared(),
                              u"SELECT kayitno, kasakayitno, alacak, borc, stokismi, kayit, islem, transfer "
                              "FROM evraklar WHERE belge = 'S-NK-41'"_s);
    ASSERT_EQ(counter.size(), 1);
    EXPECT_EQ(ToMoney(counter.value(0).value(0)), Money::fromInt(103)); // N + R + 1
    EXPECT_EQ(ToMoney(counter.value(0).value(1)), Money::fromInt(101));
    EXPECT_EQ(ToMoney(counter.value(0).value(2)), Money::fromInt(1200)); // in lira, as the card
    EXPECT_EQ(ToMoney(counter.value(0).value(3)), Money());
    EXPECT_EQ(counter.value(0).value(4).toString(), u"NAKİT"_s);
    EXPECT_EQ(counter.value(0).value(5).toString(), u"2"_s);
    EXPECT_EQ(counter.value(0).value(6).toString(), u"GİREN"_s);
    EXPECT_EQ(ToMoney(counter.value(0).value(7)), Money());
    const QVariantMap raised {
        {u"borc"_s, amountOf(3000)}, {u"alacak"_s, amountOf(1200)}, {u"bakiye"_s, amountOf(1800)}};
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}), raised);
    expectRow(card(db.firm(), u"datalar"_s, {{u"evr"_s, amountOf(41)}}), {{u"s_kod"_s, amountOf(40)}});
    // Summed again from its rows, the card keeps what the save gave it.
    QString error;
    ASSERT_TRUE(ResyncAccountTotals(db.shared(), u"C1"_s, 2, &error)) << error.toStdString();
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}), raised);
}

TEST_P(InvoiceSaveTest, ABankOrCardPaymentPostsTheBankRowNetOfCommissionAndItsCounterRow)
{
    insertRow(db.shared(), u"bankatanit"_s,
              {{u"bankakodu"_s, u"B1"_s},
               {u"bankaadi"_s, u"POS BANKASI"_s},
               {u"kom"_s, amountOf(2)},
               {u"ogunu"_s, amountOf(30)}});
    InvoiceSave sale = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}}); // 120 with VAT
    sale.payment = PaymentKind::BankOrCard;
    sale.paid = Money::fromInt(120);
    sale.bankCode = u"B1"_s;
    sale.bankName = u"POS BANKASI"_s;
    ASSERT_EQ(SaveInvoice(session, sale).kind, InvoiceSaveResult::Kind::Saved);
    InvoiceSave purchase = invoice(DocumentMode::Purchase, {{u"S1"_s, "1", "50", "0"}});
    purchase.header.number = u"13"_s;
    purchase.payment = PaymentKind::BankOrCard;
    purchase.paid = Money::fromInt(50);
    purchase.bankCode = u"B1"_s;
    purchase.bankName = u"POS BANKASI"_s;
    ASSERT_EQ(SaveInvoice(session, purchase).kind, InvoiceSaveResult::Kind::Saved);

    const Rows bank = rows(db.shared(),
                           u"SELECT yatan, cekilen, bakiye, hgecen, belge, transfer, kno, aciklama, evrakno "
                           "FROM bankahareket ORDER BY id"_s);
    ASSERT_EQ(bank.size(), 2);
    const struct
    {
        int in, out;
        const char *commission, *settled;
        QString code;
        int transfer, posting;
        QString text, slip;
    } expected[]
        = {{120, 0, "2.4", "117.6", u"Ç-41-0-101-B1"_s, -1, 101, u"ACME TİCARET- FTR A-12"_s, u"FTR-41"_s},
           {0, 50, "0", "0", u"G-42-0-104-B1"_s, 0, 104, u"ACME TİCARET- FTR A-13"_s, u"FTR-42"_s}};
    for (int i = 0; i < 2; ++i) {
        const Row &b = bank.at(i);
        const auto &e = expected[i];
        EXPECT_EQ(ToMoney(b.value(0)), Money::fromInt(e.in)) << i;
        EXPECT_EQ(ToMoney(b.value(1)), Money::fromInt(e.out)) << i;
        EXPECT_EQ(ToMoney(b.value(2)), ToMoney(QString::fromLatin1(e.commission))) << i;
        EXPECT_EQ(ToMoney(b.value(3)), ToMoney(QString::fromLatin1(e.settled))) << i;
        EXPECT_EQ(b.value(4).toString(), e.code);
        EXPECT_EQ(ToMoney(b.value(5)), Money::fromInt(e.transfer)) << i;
        EXPECT_EQ(ToMoney(b.value(6)), Money::fromInt(e.posting)) << i;
        EXPECT_EQ(b.value(7).toString(), e.text);
        EXPECT_EQ(b.value(8).toString(), e.slip);
    }
    const Rows counters = rows(db.shared(),
                               u"SELECT belge, borc, alacak, stokismi, faturano FROM evraklar "
                               "WHERE kayit = '2' ORDER BY kayitno"_s);
    ASSERT_EQ(counters.size(), 2);
    EXPECT_EQ(counters.value(0).value(0).toString(), u"S-NK-41"_s);
    EXPECT_EQ(ToMoney(counters.value(0).value(2)), Money::fromInt(120));
    EXPECT_EQ(counters.value(0).value(3).toString(), u"BANKA/POS /POS BANKASI-FTR ÖDEME"_s);
    EXPECT_EQ(counters.value(0).value(4).toString(), u"A-12"_s);
    EXPECT_EQ(counters.value(1).value(0).toString(), u"A-NK-42"_s);
    EXPECT_EQ(ToMoney(counters.value(1).value(1)), Money::fromInt(50));
    // Sold 120 and paid at once; bought 50 and paid at once.
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
              {{u"borc"_s, amountOf(170)}, {u"alacak"_s, amountOf(170)}, {u"bakiye"_s, amountOf(0)}});
    expectRow(card(db.shared(), u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}}),
              {{u"yatan"_s, amountOf(120)}, {u"cekilen"_s, amountOf(50)}});
}

TEST_P(InvoiceSaveTest, TheDueDateIsNotedUnderANewInvoiceWhenTheFirmAsksAndItDiffersFromTheDate)
{
    const struct
    {
        bool asked;
        int days;
        QString note, stored;
    } cases[] = {
        {true, 30, u"NOT"_s, u"NOT\r\nVade :09/04/2025"_s},
        {true, 30, QString(), u"Vade :09/04/2025"_s},
        {true, 0, u"NOT"_s, u"NOT"_s},
        {false, 30, u"NOT"_s, u"NOT"_s},
    };
    int number = 20;
    for (const auto &c : cases) {
        InvoiceSave s = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "10"}});
        s.header.number = QString::number(number++);
        s.header.note = c.note;
        s.header.dueDate = invoiceDay.addDays(c.days);
        s.dueDateNote = c.asked;
        const InvoiceSaveResult r = SaveInvoice(session, s);
        ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
        expectRow(card(db.firm(), u"datalar"_s, {{u"evr"_s, amountOf(r.key)}}), {{u"b1"_s, c.stored}});
    }
}

TEST_P(InvoiceSaveTest, ACorrectionOfAnInvoiceBatchInvoicingPostedMovesItsLinksAndPostsNothingAgain)
{
    // Invoice 30 came from the statement: a slip row, a note and an operation's rows carry its key.
    linkedSlip(u"Ç-ST-9"_s, 0);
    insertRow(db.shared(), u"aciklamalar"_s,
              {{u"islem"_s, u"FATURA"_s}, {u"kno"_s, amountOf(30)}, {u"aciklama"_s, u"SEVK NOTU"_s}});
    for (const QString &end : {u"17:00"_s, u"-"_s}) // a day row, and a trip voucher's header
        insertRow(db.firm(), u"arac_operasyon"_s,
                  {{u"plaka"_s, u"34ABC12"_s}, {u"bit_saat"_s, end}, {u"fatura_kno"_s, amountOf(30)}});
    InvoiceSave fix = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}, {u"S2"_s, "1", "50"}});
    fix.lines.setText(2, Warehouse, u"D1"_s);
    fix.corrected = 30;
    const InvoiceSaveResult r = SaveInvoice(session, fix);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
    ASSERT_EQ(r.key, 41);

    const Rows ledger = rows(db.shared(), u"SELECT belge, fatura_kno FROM evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ToMoney(ledger.value(0).value(1)), Money::fromInt(41));
    EXPECT_EQ(rows(db.firm(), u"SELECT id FROM evrakstok"_s).size(), 0);
    EXPECT_EQ(rows(db.firm(), u"SELECT kno FROM depohareket"_s).size(), 0);
    EXPECT_EQ(rows(db.firm(), u"SELECT evrak FROM detay WHERE evr = 41"_s).size(), 2);
    expectRow(card(db.shared(), u"aciklamalar"_s, {{u"islem"_s, u"FATURA"_s}}), {{u"kno"_s, amountOf(41)}});
    const Rows days = rows(db.firm(), u"SELECT bit_saat, fatura_kno FROM arac_operasyon ORDER BY id"_s);
    ASSERT_EQ(days.size(), 2);
    EXPECT_EQ(ToMoney(days.value(0).value(1)), Money::fromInt(41));
    EXPECT_EQ(ToMoney(days.value(1).value(1)), Money::fromInt(30));
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}), {{u"borc"_s, amountOf(0)}});
}

TEST_P(InvoiceSaveTest, ACorrectedOperationsInvoiceLineTakesOverItsRowsWithTheNewAmounts)
{
    // Line 401 of operations invoice 30 and the rows batch invoicing linked to it.
    linkedSlip(u"Ç-AR-7"_s, 401);
    const QVariantMap linked {{u"fatura_kno"_s, amountOf(30)}, {u"faturad_kno"_s, amountOf(401)}};
    insertRow(db.firm(), u"masrafhareketi"_s, linked);
    QVariantMap vehicle = linked;
    vehicle.insert(u"plaka"_s, u"34ABC12"_s);
    insertRow(db.firm(), u"arachareket"_s, vehicle);
    vehicle.insert(u"bit_saat"_s, u"17:00"_s);
    insertRow(db.firm(), u"arac_operasyon"_s, vehicle);
    vehicle.insert(u"bit_saat"_s, u"-"_s); // a bus voucher's header with the same numbers stays
    insertRow(db.firm(), u"arac_operasyon"_s, vehicle);

    InvoiceSave fix = invoice(DocumentMode::Sales, {{u"34ABC12"_s, "1", "150", "20", "0", u"ARAÇ"_s}});
    fix.header.projectCode = u"OPERASYON"_s;
    fix.lines.setText(1, StoredLineId, u"401"_s);
    fix.corrected = 30;
    const InvoiceSaveResult r = SaveInvoice(session, fix);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();

    const Rows ledger
        = rows(db.shared(), u"SELECT fatura_kno, faturad_kno, borc, tutar, fiyati, kdv FROM evraklar"_s);
    ASSERT_EQ(ledger.size(), 1); // taken over, none added
    for (const auto &[col, value] : {std::pair {0, 41}, std::pair {1, 501}, std::pair {2, 180},
                                     std::pair {3, 180}, std::pair {4, 150}, std::pair {5, 20}})
        EXPECT_EQ(ToMoney(ledger.value(0).value(col)), Money::fromInt(value)) << col;
    const auto expectFirm = [&](const QString &sql, const QList<int> &values) {
        const Rows r = rows(db.firm(), sql);
        ASSERT_EQ(r.size(), 1) << sql.toStdString();
        for (int i = 0; i < values.size(); ++i)
            EXPECT_EQ(ToMoney(r.value(0).value(i)), Money::fromInt(values.at(i)))
                << sql.toStdString() << " " << i;
    };
    expectFirm(u"SELECT fatura_kno, faturad_kno, tutari, kdv FROM masrafhareketi"_s, {41, 501, 180, 30});
    expectFirm(u"SELECT fatura_kno, faturad_kno, fiyat, tutar, kdv_tutar FROM arachareket"_s,
               {41, 501, 150, 180, 30});
    expectFirm(u"SELECT fatura_kno, faturad_kno, tutar FROM arac_operasyon WHERE bit_saat = '17:00'"_s,
               {41, 501, 150});
    expectFirm(u"SELECT fatura_kno, faturad_kno FROM arac_operasyon WHERE bit_saat = '-'"_s, {30, 401});
}

// Two workstations entering the same invoices at once: each series and number is saved once,
// and every saved invoice is whole on the card, the stock and the ledger.
TEST_P(InvoiceSaveTest, TwoWorkstationsSavingTheSameNumbersSaveEachOnceAndWhole)
{
    constexpr int perStation = 8;
    struct Station
    {
        int saved = 0, refused = 0;
        QStringList failures;
    };
    Station stations[2];
    const ServerSpec firmServer = db.firm().server(), sharedServer = db.shared().server();
    const QString firmName = db.firm().name(), sharedName = db.shared().name();
    const bool apart = db.separateShared();
    const Session base = session;
    auto run = [&](int who) {
        Session own = base;
        own.firmConnection = Database::open(firmServer, firmName);
        own.sharedConnection = apart ? Database::open(sharedServer, sharedName) : own.firmConnection;
        own.masterConnection = own.sharedConnection;
        for (int i = 1; i <= perStation; ++i) {
            InvoiceSave s
                = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "10", "0"}, {u"S2"_s, "1", "5", "0"}});
            s.header.number = QString::number(i);
            const InvoiceSaveResult r = SaveInvoice(own, s);
            if (r.kind == InvoiceSaveResult::Kind::Saved)
                ++stations[who].saved;
            else if (r.kind == InvoiceSaveResult::Kind::Refused && r.message == duplicateNumberMessage())
                ++stations[who].refused;
            else
                stations[who].failures << r.message;
        }
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(stations[0].failures + stations[1].failures, QStringList());
    EXPECT_EQ(stations[0].saved + stations[1].saved, perStation);
    EXPECT_EQ(stations[0].refused + stations[1].refused, perStation);

    EXPECT_EQ(rows(db.firm(), u"SELECT evr FROM datalar"_s).size(), perStation);
    EXPECT_EQ(rows(db.shared(), u"SELECT id FROM evraklar"_s).size(), 2 * perStation);
    expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
              {{u"borc"_s, amountOf(15 * perStation)}});
    expectRow(card(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}),
              {{u"kalan mik"_s, amountOf(10 - perStation)}});
    EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), 40 + perStation);
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, InvoiceSaveTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Separate" : "Same"; });

} // namespace
} // namespace zepo::test

// A saved movement read back for correction: each kind of row fills the boxes it came from.
#include "accounts/entry/cheque_note.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/entry/entry_lookups.h"
#include "accounts/entry/goods_service.h"
#include "doviz_table.h"
#include "entry_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class EntryLookupsTest : public ::testing::Test
{
protected:
    CollectionOrPayment payment(PaymentKind kind, const char *amount) const
    {
        CollectionOrPayment e;
        e.account = account;
        e.currencyConfirmed = true;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F1"_s;
        e.projectCode = u"PRJ"_s;
        e.direction = MovementDirection::Cikan;
        e.kind = kind;
        e.description = u"KİRA"_s;
        e.amount = QString::fromLatin1(amount);
        e.rate = u"1"_s;
        return e;
    }
    // The fill of the one ledger row of C1 the last save wrote.
    CorrectionFill lastRow() const
    {
        const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"C1"_s});
        EXPECT_FALSE(rows.isEmpty());
        return rows.isEmpty() ? CorrectionFill()
                              : readCorrection(db.shared(), CorrectedLedgerRow::fromRow(rows.last()));
    }

    EntryDatabases db {false};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

} // namespace

TEST_F(EntryLookupsTest, EachKindOfSavedRowFillsItsBoxesAgain)
{
    db.account(u"C4"_s, u"DELTA İNŞAAT"_s);
    db.insert(db.shared(), u"bankatanit"_s,
              {{u"bankakodu"_s, u"B1"_s},
               {u"bankaadi"_s, u"GARANTİ"_s},
               {u"ogunu"_s, amountOf("0")},
               {u"kom"_s, amountOf("0")},
               {u"yatan"_s, amountOf("0")},
               {u"cekilen"_s, amountOf("0")},
               {u"bakiye"_s, amountOf("0")}});
    struct Case
    {
        PaymentKind kind;
        QString paymentKind;
        QString extra; // bank code or other account
    };
    const Case cases[] = {
        {PaymentKind::Cash, u"NAKİT"_s, {}},
        {PaymentKind::BankPos, u"BANKA/POS"_s, u"B1"_s},
        {PaymentKind::WithoutCash, u"KASASIZ"_s, {}},
        {PaymentKind::Transfer, u"Virman"_s, u"C4"_s},
    };
    for (const Case &c : cases) {
        CollectionOrPayment e = payment(c.kind, "250");
        if (c.kind == PaymentKind::BankPos) {
            e.bankCode = c.extra;
            e.bankName = u"GARANTİ"_s;
        }
        if (c.kind == PaymentKind::Transfer) {
            e.otherAccountCode = c.extra;
            e.otherAccountTitle = u"DELTA İNŞAAT"_s;
        }
        ASSERT_TRUE(SaveCollectionOrPayment(e, session).saved()) << c.paymentKind.toStdString();
        const CorrectionFill f = lastRow();
        EXPECT_EQ(f.kind, u"ÖDEME"_s);
        EXPECT_EQ(f.paymentKind, c.paymentKind);
        EXPECT_EQ(f.description, u"KİRA"_s) << c.paymentKind.toStdString();
        EXPECT_EQ(f.amount, u"250"_s);
        EXPECT_EQ(f.direction, u"ÇIKAN"_s);
        EXPECT_EQ(f.slipNumber, u"F1"_s);
        EXPECT_EQ(f.projectCode, u"PRJ"_s);
        EXPECT_EQ(f.date, QDate(2025, 6, 10));
        if (c.kind == PaymentKind::BankPos) {
            EXPECT_EQ(f.bankCode, u"B1"_s);
        }
        if (c.kind == PaymentKind::Transfer) {
            EXPECT_EQ(f.otherAccountCode, u"C4"_s);
            EXPECT_EQ(f.otherAccountTitle, u"DELTA İNŞAAT"_s);
        }
    }

    ChequeNoteEntry cheque;
    cheque.account = account;
    cheque.date = QDate(2025, 6, 10);
    cheque.direction = MovementDirection::Giren;
    cheque.description = u"HAZİRAN"_s;
    cheque.amount = u"700"_s;
    cheque.number = u"A123"_s;
    cheque.bank = u"ZİRAAT"_s;
    cheque.owner = u"VELİ"_s;
    cheque.dueDate = QDate(2025, 8, 15);
    ASSERT_TRUE(SaveChequeNoteEntry(cheque, session).saved());
    const CorrectionFill paper = lastRow();
    EXPECT_EQ(paper.paymentKind, u"ÇEK"_s);
    EXPECT_EQ(paper.description, u"HAZİRAN"_s);
    EXPECT_EQ(paper.chequeNumber, u"A123"_s);
    EXPECT_EQ(paper.chequeBank, u"ZİRAAT"_s);
    EXPECT_EQ(paper.chequeOwner, u"VELİ"_s);
    EXPECT_EQ(paper.chequeDueDate, QDate(2025, 8, 15));
}

TEST_F(EntryLookupsTest, AGoodsRowOnAccountOrPaidAtOnceFillsTheLine)
{
    ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(u"masraflar"_s)));
    GoodsServiceLine l;
    l.account = account;
    l.date = QDate(2025, 6, 10);
    l.kind = GoodsKind::IncomeExpense;
    l.direction = MovementDirection::Cikan;
    l.cardCode = u"M1"_s;
    l.cardText = u"NAKLİYE /"_s;
    l.quantity = u"2"_s;
    l.price = u"50"_s;
    l.discount = u"0"_s;
    l.vat = u"18"_s;
    l.amount = u"118"_s;
    l.dueDate = QDate(2025, 7, 10);
    struct Case
    {
        bool atOnce;
        QString paid;
        QDate due;
    };
    for (const Case &c :
         {Case {false, u"HAYIR"_s, QDate(2025, 7, 10)}, Case {true, u"EVET"_s, QDate(2025, 6, 10)}}) {
        const EntryResult r
            = c.atOnce ? SaveGoodsServiceForCash(l, session) : SaveGoodsServiceOnAccount(l, session);
        ASSERT_TRUE(r.saved()) << r.message.toStdString();
        const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s, u"WHERE kayit = ?"_s, {u"1"_s});
        const CorrectionFill f = readCorrection(db.shared(), CorrectedLedgerRow::fromRow(rows.last()));
        EXPECT_EQ(f.kind, u"GELİR-GİDER"_s);
        EXPECT_EQ(f.cardCode, u"M1"_s);
        EXPECT_EQ(f.cardName, u"NAKLİYE /"_s);
        EXPECT_EQ(f.quantity, u"2"_s);
        EXPECT_EQ(f.price, u"50"_s);
        EXPECT_EQ(f.vat, u"18"_s);
        EXPECT_EQ(f.amount, u"118"_s);
        EXPECT_EQ(f.paidAtOnce, c.paid);
        EXPECT_EQ(f.dueDate, c.due);
    }
}

TEST_F(EntryLookupsTest, ABranchTakesAnAccountCodeAsTheChequeOwnerAndTheDaysRatesMustHoldTheRateAsked)
{
    db.account(u"120"_s, u"ÇOK UZUN BİR FİRMA ÜNVANI A.Ş."_s);
    struct Case
    {
        const char *branch, *typed;
        std::optional<QString> owner;
    };
    const Case cases[] {
        {"-", "120", u"120"_s}, // the head office keeps the text
        {"ANK", "120", u"120-ÇOK UZUN BİR Fİ"_s},
        {"ANK", "AHMET YILMAZ", u"AHMET YILMAZ"_s}, // no number
        {"ANK", "999", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.branch) + " " + c.typed);
        EXPECT_EQ(chequeOwnerText(db.shared(), QString::fromUtf8(c.branch), QString::fromUtf8(c.typed)),
                  c.owner);
    }

    createDovizTable(db.firm());
    const QDate day(2025, 6, 15);
    ASSERT_TRUE(db.firm()
                    .insertRow(u"doviz"_s,
                               {{u"tarih"_s, QDateTime(day, QTime(0, 0))},
                                {u"dolar"_s, amountOf("30")},
                                {u"euro"_s, amountOf("0")}})
                    .ok);
    const RatesNeeded dollar {true, false, false}, euro {false, true, false};
    ASSERT_TRUE(ratesForEntry(db.firm(), day, dollar));
    EXPECT_EQ(ratesForEntry(db.firm(), day, dollar)->usd, Money::fromInt(30));
    EXPECT_FALSE(ratesForEntry(db.firm(), day, euro)) << "a day without the euro rate";
    EXPECT_FALSE(ratesForEntry(db.firm(), day.addDays(1), dollar)) << "a day without rates";
}

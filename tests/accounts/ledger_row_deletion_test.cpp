// Deleting a statement row with every row its posting wrote: per kind, the guards and
// questions, the row changed since the load, a failure half-way, and the SMS notice.
#include "accounts/cheques/account_cheques.h"
#include "accounts/entry/cheque_note.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/entry/goods_service.h"
#include "accounts/installments/installment_payment.h"
#include "postings/ledger_journal.h"
#include "accounts/statement/statement.h"
#include "core/login_state.h"
#include "deletion_fixture.h"

#include <QElapsedTimer>

#include <thread>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const auto Giren = MovementDirection::Giren;
const auto Cikan = MovementDirection::Cikan;

class DeletionTest : public ::testing::TestWithParam<bool>
{
public:
    CollectionOrPayment payment(PaymentKind kind, MovementDirection direction, const char *amount) const
    {
        CollectionOrPayment e;
        e.account = account;
        e.currencyConfirmed = true;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F1"_s;
        e.direction = direction;
        e.kind = kind;
        e.description = u"AÇIKLAMA"_s;
        e.amount = QString::fromUtf8(amount);
        e.rate = u"1"_s;
        return e;
    }
    void stockCard(const QString &code, const char *left) const
    {
        db.insert(db.firm(), u"stok"_s,
                  {{u"stokkodu"_s, code},
                   {u"stokismi"_s, u"ÇİVİ"_s},
                   {u"grubu1"_s, u"HIRDAVAT"_s},
                   {u"toplam giran mik"_s, amountOf(left)},
                   {u"toplam cikan mik"_s, amountOf("0")},
                   {u"kalan mik"_s, amountOf(left)},
                   {u"toplam giren tut"_s, amountOf("0")},
                   {u"toplam cikan tut"_s, amountOf("0")},
                   {u"kalan tut"_s, amountOf("0")},
                   {u"son alis fiyati"_s, amountOf("40")},
                   {u"ortalama alis fiyati"_s, amountOf("40")},
                   {u"ortalama satis"_s, amountOf("60")}});
    }
    GoodsServiceLine goods(MovementDirection direction, const char *quantity) const
    {
        GoodsServiceLine l;
        l.account = account;
        l.date = QDate(2025, 6, 10);
        l.slipNumber = u"F9"_s;
        l.kind = GoodsKind::Stock;
        l.direction = direction;
        l.cardCode = u"S1"_s;
        l.cardText = u"ÇİVİ /"_s;
        l.cardName = u"ÇİVİ"_s;
        l.quantity = QString::fromUtf8(quantity);
        l.price = u"10"_s;
        l.discount = u"0"_s;
        l.vat = u"0"_s;
        l.amount = QString::number(ToMoney(QString::fromUtf8(quantity)).wholePart() * 10);
        l.dueDate = QDate(2025, 7, 10);
        return l;
    }
    ChequeNoteEntry cheque() const
    {
        ChequeNoteEntry e;
        e.account = account;
        e.date = QDate(2025, 6, 10);
        e.direction = Giren;
        e.description = u"HAZİRAN"_s;
        e.amount = u"1500"_s;
        e.number = u"A-123"_s;
        e.bank = u"ZİRAAT"_s;
        e.branch = u"KIZILAY"_s;
        e.owner = u"AHMET"_s;
        e.placeOfPayment = u"ANKARA"_s;
        e.dueDate = QDate(2025, 9, 1);
        return e;
    }
    void bankCard() const
    {
        db.insert(db.shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, u"B1"_s},
                   {u"bankaadi"_s, u"GARANTİ"_s},
                   {u"ogunu"_s, amountOf("0")},
                   {u"kom"_s, amountOf("0")},
                   {u"yatan"_s, amountOf("1000")},
                   {u"cekilen"_s, amountOf("0")},
                   {u"bakiye"_s, amountOf("1000")}});
    }
    // The code of the account's last ledger row.
    QString lastCode(const QString &code = u"C1"_s) const
    {
        return db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {code}).last()[u"belge"_s].toString();
    }
    LedgerCommandResult remove(const QString &code, const QString &accountCode = u"C1"_s)
    {
        return DeleteLedgerRow(db.selection(accountCode, code), db.screen(accountCode), db.deletion(&sent));
    }
    void yesThreeTimes() { d->answers = {Answer::Yes, Answer::Yes, Answer::Yes}; }
    Money cardValue(const Database &where, const QString &table, const QString &key, const QString &code,
                    const QString &column) const
    {
        return money(where.selectRow(table, {{key, code}}).value(column));
    }
    Money stockValue(const QString &column) const
    {
        return cardValue(db.firm(), u"stok"_s, u"stokkodu"_s, u"S1"_s, column);
    }
    Money bankValue(const QString &column) const
    {
        return cardValue(db.shared(), u"bankatanit"_s, u"bankakodu"_s, u"B1"_s, column);
    }
    Money balance(const QString &code = u"C1"_s) const { return money(db.card(code)[u"bakiye"_s]); }
    int logRows() const { return db.count(db.firm(), u"user_log"_s, u"WHERE islem_tipi = ?"_s, {u"SİL"_s}); }

    DialogsScope d;
    DeletionDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
    QList<std::pair<QString, QString>> sent;
};

struct KindCase
{
    const char *name;
    std::function<QString(DeletionTest &)> post; // books the posting, returns the code to delete
    std::function<void(DeletionTest &)> check;
};

} // namespace

// Each kind of row takes exactly its posting's rows with it; the account's balance is summed
// again and one log row remains.
TEST_P(DeletionTest, EachKindTakesItsLinkedRowsAndNothingElse)
{
    const EntryAccount other = db.account(u"D2"_s, u"BETA LTD"_s);
    const KindCase cases[] = {
        {"cash collection, in all three books",
         [](DeletionTest &t) {
             EXPECT_TRUE(
                 SaveCollectionOrPayment(t.payment(PaymentKind::Cash, Giren, "250"), t.session).saved());
             const QString code = t.lastCode();
             const QVariant n = QVariant::fromValue(ToMoney(SplitLedgerCode(code, 9).value(8)));
             t.db.insert(t.db.shared(), u"dolar"_s, {{u"kasakayitno"_s, n}, {u"giren"_s, amountOf("5")}});
             t.db.insert(t.db.shared(), u"euro"_s, {{u"kasakayitno"_s, n}, {u"giren"_s, amountOf("5")}});
             t.db.insert(t.db.shared(), u"kasa"_s,
                         {{u"kasakayitno"_s, amountOf("999")}, {u"giren"_s, amountOf("7")}});
             return code;
         },
         [](DeletionTest &t) {
             EXPECT_EQ(t.db.count(t.db.shared(), u"kasa"_s), 1);
             EXPECT_EQ(money(t.db.sharedRows(u"kasa"_s).first()[u"kasakayitno"_s]), m("999"));
             EXPECT_EQ(t.db.count(t.db.shared(), u"dolar"_s), 0);
             EXPECT_EQ(t.db.count(t.db.shared(), u"euro"_s), 0);
         }},
        {"bank payment settled at once gives the card back",
         [](DeletionTest &t) {
             t.bankCard();
             CollectionOrPayment e = t.payment(PaymentKind::BankPos, Cikan, "300");
             e.bankCode = u"B1"_s;
             const EntryResult r = SaveCollectionOrPayment(e, t.session);
             EXPECT_TRUE(r.saved()) << r.message.toStdString();
             EXPECT_EQ(t.bankValue(u"cekilen"_s), m("300"));
             return t.lastCode();
         },
         [](DeletionTest &t) {
             EXPECT_EQ(t.db.count(t.db.shared(), u"bankahareket"_s), 0);
             EXPECT_EQ(t.bankValue(u"cekilen"_s), Money());
             EXPECT_EQ(t.bankValue(u"bakiye"_s), m("1000"));
             const QVariantMap card
                 = t.db.shared().selectRow(u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}}).values;
             EXPECT_EQ(card[u"bakiyef"_s].toString(), m("1000").format(2));
             EXPECT_EQ(card[u"cekilenf"_s].toString(), Money().format(2));
         }},
        {"bank payment still in transfer leaves the card",
         [](DeletionTest &t) {
             t.bankCard();
             CollectionOrPayment e = t.payment(PaymentKind::BankPos, Cikan, "300");
             e.bankCode = u"B1"_s;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
             EXPECT_TRUE(t.db.shared().exec(u"UPDATE bankahareket SET transfer = ?"_s, {amountOf("-1")}).ok);
             return t.lastCode();
         },
         [](DeletionTest &t) {
             EXPECT_EQ(t.db.count(t.db.shared(), u"bankahareket"_s), 0);
             EXPECT_EQ(t.bankValue(u"cekilen"_s), m("300"));
             EXPECT_EQ(t.bankValue(u"bakiye"_s), m("700"));
         }},
        {"sale of 5 units goes back on the card",
         [](DeletionTest &t) {
             t.stockCard(u"S1"_s, "20");
             EXPECT_TRUE(SaveGoodsServiceOnAccount(t.goods(Cikan, "5"), t.session).saved());
             EXPECT_EQ(t.stockValue(u"kalan mik"_s), m("15"));
             return t.lastCode();
         },
         [](DeletionTest &t) {
             EXPECT_EQ(t.stockValue(u"kalan mik"_s), m("20"));
             EXPECT_EQ(t.stockValue(u"toplam cikan mik"_s), Money());
             EXPECT_EQ(t.stockValue(u"toplam cikan tut"_s), Money());
             EXPECT_EQ(t.stockValue(u"ortalama satis"_s), m("60"));
             EXPECT_EQ(t.db.count(t.db.firm(), u"evrakstok"_s), 0);
         }},
        {"purchase that empties the card zeroes its prices",
         [](DeletionTest &t) {
             t.stockCard(u"S1"_s, "0");
             EXPECT_TRUE(SaveGoodsServiceOnAccount(t.goods(Giren, "4"), t.session).saved());
             EXPECT_EQ(t.stockValue(u"kalan mik"_s), m("4"));
             return t.lastCode();
         },
         [](DeletionTest &t) {
             EXPECT_EQ(t.stockValue(u"kalan mik"_s), Money());
             EXPECT_EQ(t.stockValue(u"son alis fiyati"_s), Money());
             EXPECT_EQ(t.stockValue(u"ortalama alis fiyati"_s), Money());
             EXPECT_EQ(t.stockValue(u"ortalama satis"_s), Money());
         }},
        {"transfer takes both rows and sums both accounts again",
         [](DeletionTest &t) {
             CollectionOrPayment e = t.payment(PaymentKind::Transfer, Cikan, "400");
             e.otherAccountCode = u"D2"_s;
             e.otherAccountTitle = u"BETA LTD"_s;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
             EXPECT_EQ(t.db.count(t.db.shared(), u"evraklar"_s), 2);
             return t.lastCode();
         },
         [](DeletionTest &t) {
             EXPECT_EQ(t.db.count(t.db.shared(), u"evraklar"_s), 0);
             EXPECT_EQ(t.balance(u"D2"_s), Money());
         }},
        {"installment collection of 120 over 100, 100, 50",
         [](DeletionTest &t) {
             int day = 1;
             for (const char *paid : {"100", "100", "50"})
                 t.db.insert(t.db.firm(), u"taksitler"_s,
                             {{u"kod"_s, u"C1"_s},
                              {u"tarih"_s, QDateTime(QDate(2025, day++, 1), QTime(0, 0))},
                              {u"toptut"_s, amountOf("100")},
                              {u"odenen"_s, amountOf(paid)},
                              {u"kalan"_s, QVariant::fromValue(m("100") - m(paid))}});
             CollectionOrPayment e = t.payment(PaymentKind::Cash, Giren, "120");
             e.installmentCollection = true;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
             return t.lastCode();
         },
         [](DeletionTest &t) {
             const QList<QVariantMap> rows = t.db.firmRows(u"taksitler"_s);
             ASSERT_EQ(rows.size(), 3);
             const char *paid[] = {"100", "30", "0"};
             const char *left[] = {"0", "70", "100"};
             for (int i = 0; i < 3; ++i) {
                 EXPECT_EQ(money(rows[i][u"odenen"_s]), m(paid[i])) << i;
                 EXPECT_EQ(money(rows[i][u"kalan"_s]), m(left[i])) << i;
             }
         }},
        {"received cheque, another counter's cheque of the same number and day stays",
         [](DeletionTest &t) {
             EXPECT_TRUE(SaveChequeNoteEntry(t.cheque(), t.session).saved());
             const QVariantMap paper = t.db.sharedRows(u"cekler"_s).first();
             t.db.insert(t.db.shared(), u"cekler"_s,
                         {{u"kayitno"_s, paper[u"kayitno"_s]},
                          {u"vadetarihi"_s, paper[u"vadetarihi"_s]},
                          {u"musterino"_s, u"D2"_s},
                          {u"cek no"_s, u"Z-9"_s},
                          {u"transfer"_s, amountOf("-1")}});
             return t.lastCode();
         },
         [](DeletionTest &t) {
             const QList<QVariantMap> left = t.db.sharedRows(u"cekler"_s);
             ASSERT_EQ(left.size(), 1);
             EXPECT_EQ(left[0][u"cek no"_s].toString(), u"Z-9"_s);
         }},
        {"series cheque, the entry screen's cheque of the account under the same record number stays",
         [](DeletionTest &t) {
             EXPECT_TRUE(
                 t.db.shared()
                     .exec(u"UPDATE kno SET mhkno = ?, cekkno = ?"_s, {amountOf("300"), amountOf("49")})
                     .ok);
             accounts::AccountChequeBatch b;
             b.account = u"C1"_s;
             b.title = u"ALFA TİCARET"_s;
             b.direction = Giren;
             b.lines << accounts::AccountChequeLine {QDate(2025, 6, 10), QDate(2025, 9, 1), u"A-123"_s,
                                                     u"ZİRAAT"_s,        u"KIZILAY"_s,      u"ANKARA"_s,
                                                     u"AHMET"_s,         m("1500")};
             EXPECT_TRUE(accounts::SaveAccountCheques(b, {t.session, true, true}).booked());
             t.db.insert(t.db.shared(), u"cekler"_s,
                         {{u"kayitno"_s, amountOf("50")},
                          {u"belge"_s, u"G-50-0-0"_s},
                          {u"vadetarihi"_s, QDateTime(QDate(2025, 9, 1), QTime(0, 0))},
                          {u"musterino"_s, u"C1"_s},
                          {u"cek no"_s, u"A-124"_s},
                          {u"transfer"_s, amountOf("-1")}});
             return t.lastCode();
         },
         [](DeletionTest &t) {
             const QList<QVariantMap> left = t.db.sharedRows(u"cekler"_s);
             ASSERT_EQ(left.size(), 1);
             EXPECT_EQ(left[0][u"cek no"_s].toString(), u"A-124"_s);
         }},
        {"expense bought on account, another expense of the number stays",
         [](DeletionTest &t) {
             GoodsServiceLine l = t.goods(Giren, "1");
             l.kind = GoodsKind::IncomeExpense;
             l.cardCode = u"G2"_s;
             l.cardText = u"KİRA /"_s;
             EXPECT_TRUE(SaveGoodsServiceOnAccount(l, t.session).saved());
             const QVariant n = t.db.firmRows(u"masrafhareketi"_s).first()[u"kayitno"_s];
             t.db.insert(t.db.firm(), u"masrafhareketi"_s, {{u"kayitno"_s, n}, {u"masrafkodu"_s, u"G7"_s}});
             return t.lastCode();
         },
         [](DeletionTest &t) {
             const QList<QVariantMap> left = t.db.firmRows(u"masrafhareketi"_s);
             ASSERT_EQ(left.size(), 1);
             EXPECT_EQ(left[0][u"masrafkodu"_s].toString(), u"G7"_s);
         }},
        {"goods corrected on the firm side only",
         [](DeletionTest &t) {
             t.stockCard(u"S1"_s, "10");
             EXPECT_TRUE(t.db.firm().exec(u"UPDATE stok SET \"toplam cikan mik\" = ?"_s, {amountOf("5")}).ok);
             t.db.insert(t.db.shared(), u"evraklar"_s,
                         {{u"kayitno"_s, amountOf("80")},
                          {u"belge"_s, u"Ç-HL-80-0-0-C1-S1-0-0"_s},
                          {u"musterikodu"_s, u"C1"_s},
                          {u"miktar"_s, amountOf("3")},
                          {u"borc"_s, amountOf("30")},
                          {u"tutar"_s, amountOf("30")}});
             for (const char *code : {"S1", "S2"})
                 t.db.insert(t.db.firm(), u"evrakstok"_s,
                             {{u"kayitno"_s, amountOf("80")},
                              {u"stokkodu"_s, QString::fromLatin1(code)},
                              {u"girencikan"_s, u"ÇIKAN"_s},
                              {u"adet"_s, amountOf("3")}});
             return u"Ç-HL-80-0-0-C1-S1-0-0"_s;
         },
         [](DeletionTest &t) {
             EXPECT_EQ(t.stockValue(u"kalan mik"_s), m("13"));
             EXPECT_EQ(t.stockValue(u"toplam cikan mik"_s), m("2"));
             EXPECT_EQ(t.stockValue(u"kalan tut"_s), m("30"));
             const QList<QVariantMap> left = t.db.firmRows(u"evrakstok"_s);
             ASSERT_EQ(left.size(), 1);
             EXPECT_EQ(left[0][u"stokkodu"_s].toString(), u"S2"_s);
         }},
        {"goods taken back carry no amount",
         [](DeletionTest &t) {
             t.db.insert(t.db.shared(), u"evraklar"_s,
                         {{u"kayitno"_s, amountOf("81")},
                          {u"belge"_s, u"G-TKI-81-0-0-C1-S1-0-0"_s},
                          {u"musterikodu"_s, u"C1"_s}});
             return u"G-TKI-81-0-0-C1-S1-0-0"_s;
         },
         [](DeletionTest &t) { EXPECT_EQ(t.db.count(t.db.shared(), u"evraklar"_s), 0); }},
        {"slip without cash leaves other rows numbered 0",
         [](DeletionTest &t) {
             EXPECT_TRUE(SaveCollectionOrPayment(t.payment(PaymentKind::WithoutCash, Giren, "75"), t.session)
                             .saved());
             t.db.insert(t.db.shared(), u"kasa"_s,
                         {{u"kasakayitno"_s, amountOf("0")}, {u"giren"_s, amountOf("7")}});
             return t.lastCode();
         },
         [](DeletionTest &t) { EXPECT_EQ(t.db.count(t.db.shared(), u"kasa"_s), 1); }},
        {"endorsed cheque goes back to the portfolio",
         [](DeletionTest &t) {
             const QDateTime due(QDate(2025, 9, 1), QTime(0, 0));
             t.db.insert(t.db.shared(), u"evraklar"_s,
                         {{u"kayitno"_s, amountOf("50")},
                          {u"belge"_s, u"G-ÇK-50-0-50-D2-0-0-50"_s},
                          {u"musterikodu"_s, u"D2"_s},
                          {u"transfer"_s, amountOf("0")},
                          {u"tutar"_s, amountOf("800")}});
             t.db.insert(t.db.shared(), u"cekler"_s,
                         {{u"kayitno"_s, amountOf("50")},
                          {u"belge"_s, u"G-50-0-0"_s},
                          {u"vadetarihi"_s, due},
                          {u"musterino"_s, u"D2"_s},
                          {u"transfer"_s, amountOf("0")},
                          {u"ciroedildi"_s, u"CİRO EDİLDİ"_s}});
             t.db.insert(t.db.shared(), u"cekler"_s,
                         {{u"kayitno"_s, amountOf("60")},
                          {u"vadetarihi"_s, due},
                          {u"musterino"_s, u"C1"_s},
                          {u"transfer"_s, amountOf("0")}});
             t.db.insert(t.db.shared(), u"evraklar"_s,
                         {{u"kayitno"_s, amountOf("61")},
                          {u"belge"_s, u"Ç-ÇC-61-0-60-C1-0-0-50"_s},
                          {u"musterikodu"_s, u"C1"_s},
                          {u"tarih"_s, QDateTime(QDate(2025, 6, 10), QTime(0, 0))},
                          {u"vadetarihi"_s, due},
                          {u"borc"_s, amountOf("800")},
                          {u"tutar"_s, amountOf("800")},
                          {u"stokismi"_s, u"ÇEK CİRO"_s}});
             return u"Ç-ÇC-61-0-60-C1-0-0-50"_s;
         },
         [](DeletionTest &t) {
             const QList<QVariantMap> left = t.db.sharedRows(u"cekler"_s);
             ASSERT_EQ(left.size(), 1);
             EXPECT_EQ(money(left[0][u"transfer"_s]), m("-1"));
             EXPECT_EQ(left[0][u"ciroedildi"_s].toString(), u"ÇEK KASADA"_s);
             EXPECT_EQ(left[0][u"ciromu"_s].toString(), u"ÇEK KASADA"_s);
             EXPECT_EQ(left[0][u"tarih2"_s].toDate(), QDate(2050, 1, 1));
             const QList<QVariantMap> received = t.db.sharedRows(u"evraklar"_s);
             ASSERT_EQ(received.size(), 1);
             EXPECT_EQ(money(received[0][u"transfer"_s]), m("-1"));
         }},
    };
    for (const KindCase &c : cases) {
        SCOPED_TRACE(c.name);
        DeletionTest &t = *this;
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar"_s).ok);
        for (const char *table : {"kasa", "dolar", "euro", "bankatanit", "bankahareket", "cekler"})
            ASSERT_TRUE(db.shared().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(table))).ok);
        for (const char *table : {"stok", "evrakstok", "taksitler", "masrafhareketi", "user_log"})
            ASSERT_TRUE(db.firm().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(table))).ok);
        const QString code = c.post(t);
        yesThreeTimes();
        const LedgerCommandResult r = remove(code);
        EXPECT_EQ(r.outcome, LedgerCommandOutcome::Deleted) << r.message.toStdString();
        EXPECT_TRUE(r.reload);
        EXPECT_EQ(db.count(db.shared(), u"evraklar"_s, u"WHERE belge = ?"_s, {code}), 0);
        EXPECT_EQ(balance(), Money());
        EXPECT_EQ(logRows(), 1);
        c.check(t);
        EXPECT_TRUE(d->answers.isEmpty());
        d->entries.clear();
    }
}

// After the commit the open lists hear which cards the deletion changed; a refusal tells none.
TEST_P(DeletionTest, TheDeletionTellsTheCardsItChanged)
{
    struct Case
    {
        const char *name;
        std::function<QString(DeletionTest &)> post;
        BookedPosting told;
    };
    const Case cases[] = {
        {"cash collection",
         [](DeletionTest &t) {
             EXPECT_TRUE(
                 SaveCollectionOrPayment(t.payment(PaymentKind::Cash, Giren, "250"), t.session).saved());
             return t.lastCode();
         },
         {u"NK"_s, 0, {u"C1"_s}, {u"TL"_s}, {}, {}}},
        {"bank payment",
         [](DeletionTest &t) {
             t.bankCard();
             CollectionOrPayment e = t.payment(PaymentKind::BankPos, Cikan, "300");
             e.bankCode = u"B1"_s;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
             return t.lastCode();
         },
         {u"NK"_s, 0, {u"C1"_s}, {}, {u"B1"_s}, {}}},
        {"sale of goods",
         [](DeletionTest &t) {
             t.stockCard(u"S1"_s, "20");
             EXPECT_TRUE(SaveGoodsServiceOnAccount(t.goods(Cikan, "5"), t.session).saved());
             return t.lastCode();
         },
         {u"ST"_s, 0, {u"C1"_s}, {}, {}, {u"S1"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar"_s).ok);
        for (const char *table : {"kasa", "bankatanit", "bankahareket"})
            ASSERT_TRUE(db.shared().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(table))).ok);
        for (const char *table : {"stok", "evrakstok"})
            ASSERT_TRUE(db.firm().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(table))).ok);
        const QString code = c.post(*this);
        QList<BookedPosting> heard;
        const QMetaObject::Connection listening = QObject::connect(
            &dataEvents(), &DataEvents::postingBooked, [&](const BookedPosting &b) { heard << b; });
        const qint64 number
            = ToMoney(db.shared().scalar(u"SELECT kayitno FROM evraklar WHERE belge = ?"_s, {code}))
                  .wholePart();
        d->answers = {Answer::No};
        EXPECT_EQ(remove(code).outcome, LedgerCommandOutcome::Declined);
        EXPECT_TRUE(heard.isEmpty());
        yesThreeTimes();
        EXPECT_EQ(remove(code).outcome, LedgerCommandOutcome::Deleted);
        QObject::disconnect(listening);
        ASSERT_EQ(heard.size(), 1);
        EXPECT_EQ(heard[0].kind, c.told.kind);
        EXPECT_EQ(heard[0].number, number);
        EXPECT_EQ(heard[0].accounts, c.told.accounts);
        EXPECT_EQ(heard[0].cashBooks, c.told.cashBooks);
        EXPECT_EQ(heard[0].banks, c.told.banks);
        EXPECT_EQ(heard[0].items, c.told.items);
        d->entries.clear();
    }
}

// Guards that refuse with a message or say nothing, and a No: nothing changes anywhere.
TEST_P(DeletionTest, RefusalsAndNoChangeNothing)
{
    EXPECT_TRUE(SaveChequeNoteEntry(cheque(), session).saved());
    const QString chequeCode = lastCode();
    EXPECT_TRUE(SaveCollectionOrPayment(payment(PaymentKind::Cash, Giren, "250"), session).saved());
    const QString cashCode = lastCode();
    db.insert(db.shared(), u"evraklar"_s,
              {{u"kayitno"_s, amountOf("70")},
               {u"belge"_s, u"G-NK-70-0-0-C1-0-0-70"_s},
               {u"musterikodu"_s, u"C1"_s},
               {u"tarih"_s, QDateTime(QDate(2024, 12, 31), QTime(0, 0))},
               {u"alacak"_s, amountOf("5")},
               {u"tutar"_s, amountOf("5")}});
    db.insert(db.firm(), u"datalar"_s, {{u"evr"_s, amountOf("812")}});
    db.insert(db.shared(), u"evraklar"_s,
              {{u"kayitno"_s, amountOf("71")},
               {u"belge"_s, u"S-FT-812"_s},
               {u"musterikodu"_s, u"C1"_s},
               {u"borc"_s, amountOf("9")},
               {u"tutar"_s, amountOf("9")}});
    db.insert(db.shared(), u"evraklar"_s,
              {{u"kayitno"_s, amountOf("72")},
               {u"belge"_s, u"G-NK-72-0-0-C1-0-ARAC-0"_s},
               {u"musterikodu"_s, u"C1"_s},
               {u"alacak"_s, amountOf("3")},
               {u"tutar"_s, amountOf("3")}});
    for (const char *code :
         {"G-ST-73-0-0-C1-S1-NAK-0", "G-AR-74-0-0-C1-0-ARAC-0", "Ç-ST-75-0-0-00001-S1-0-75"})
        db.insert(db.shared(), u"evraklar"_s,
                  {{u"kayitno"_s, amountOf("73")},
                   {u"belge"_s, QString::fromUtf8(code)},
                   {u"musterikodu"_s, QString::fromUtf8(code).contains(u"00001"_s) ? u"00001"_s : u"C1"_s},
                   {u"alacak"_s, amountOf("3")},
                   {u"tutar"_s, amountOf("3")},
                   {u"stokismi"_s, u"MOTORİN"_s}});
    ASSERT_TRUE(db.shared().exec(u"UPDATE cekler SET transfer = ?"_s, {amountOf("0")}).ok);
    const QStringList before = db.everything();

    struct Case
    {
        const char *name;
        QString code;
        std::function<void(LedgerRowSelection &, StatementScreen &, DeletionSession &)> change;
        QList<Answer> answers;
        LedgerCommandOutcome outcome;
        QString message; // empty: nothing said
    };
    const auto none = [](LedgerRowSelection &, StatementScreen &, DeletionSession &) {};
    const QList<Case> cases = {
        {"closed date itself",
         u"G-NK-70-0-0-C1-0-0-70"_s,
         none,
         {},
         LedgerCommandOutcome::Refused,
         u"Kesinleştirme Yapılmış Hesaplarda Silme Yapılmaz!"_s},
        {"processed cheque",
         chequeCode,
         none,
         {},
         LedgerCommandOutcome::Refused,
         u"İşlem Yapılan Çek Silinemez!"_s},
        {"invoice still there",
         u"S-FT-812"_s,
         none,
         {},
         LedgerCommandOutcome::Refused,
         u"Fatura Bölümünden İptal Ediniz"_s},
        {"taken by a batch invoice",
         cashCode,
         [](auto &r, auto &, auto &) { r.invoiceKey = m("4"); },
         {},
         LedgerCommandOutcome::Refused,
         u"Önce Faturasını İptal Ediniz"_s},
        {"vehicle row without its area",
         u"G-NK-72-0-0-C1-0-ARAC-0"_s,
         none,
         {Answer::Yes, Answer::Yes, Answer::Yes},
         LedgerCommandOutcome::Refused,
         u"Bu Kayıt Araç ve Nakliye Bölümünden Silinir!"_s},
        {"goods row of a trip",
         u"G-ST-73-0-0-C1-S1-NAK-0"_s,
         none,
         {Answer::Yes, Answer::Yes, Answer::Yes},
         LedgerCommandOutcome::Refused,
         u"Lütfen Seferin Girişinden İptal Ediniz!"_s},
        {"vehicle work row",
         u"G-AR-74-0-0-C1-0-ARAC-0"_s,
         none,
         {Answer::Yes, Answer::Yes, Answer::Yes},
         LedgerCommandOutcome::Refused,
         u"Bu Kaydın, Çalışma Fişini Silmeniz Gerekli!"_s},
        {"goods of another branch on the head office's account",
         u"Ç-ST-75-0-0-00001-S1-0-75"_s,
         [](auto &, auto &sc, auto &s) {
             sc.account = u"00001"_s;
             s.firmBranch = u"ŞUBE1"_s;
         },
         {},
         LedgerCommandOutcome::Refused,
         u"Mal Alım-Satım İşlemlerini İlgili Firmadan Siliniz!"_s},
        {"No at the second question",
         cashCode,
         none,
         {Answer::Yes, Answer::No},
         LedgerCommandOutcome::Declined,
         {}},
        {"locked firm",
         cashCode,
         [](auto &, auto &, auto &s) { s.firmLocked = 1; },
         {},
         LedgerCommandOutcome::Ignored,
         {}},
        {"no delete right",
         cashCode,
         [](auto &, auto &, auto &s) { s.rightDelete = 0; },
         {},
         LedgerCommandOutcome::Ignored,
         {}},
        {"shift row",
         cashCode,
         [](auto &r, auto &, auto &) { r.carryOver = true; },
         {},
         LedgerCommandOutcome::Ignored,
         {}},
        {"blank last row",
         cashCode,
         [](auto &, auto &sc, auto &) { sc.blankRowSelected = true; },
         {},
         LedgerCommandOutcome::Ignored,
         {}},
        {"changed since the load",
         cashCode,
         [](auto &r, auto &, auto &) { r.amount = m("251"); },
         {},
         LedgerCommandOutcome::Changed,
         u"Kayıt, Liste Yüklendikten Sonra Değiştirilmiş veya Silinmiş! Liste Yenilenecek."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString owner = c.code.contains(u"00001"_s) ? u"00001"_s : u"C1"_s;
        LedgerRowSelection row = db.selection(owner, c.code);
        StatementScreen screen = db.screen(owner);
        DeletionSession s = db.deletion(&sent);
        c.change(row, screen, s);
        d->entries.clear();
        d->answers = c.answers;
        const LedgerCommandResult r = DeleteLedgerRow(row, screen, s);
        EXPECT_EQ(r.outcome, c.outcome);
        const auto said = std::find_if(d->entries.cbegin(), d->entries.cend(),
                                       [](const auto &e) { return e.kind == u"say"_s; });
        if (c.message.isEmpty())
            EXPECT_EQ(said, d->entries.cend());
        else if (said == d->entries.cend())
            ADD_FAILURE() << "nothing said";
        else
            EXPECT_EQ(said->text, c.message);
        for (const auto &e : d->entries) {
            if (e.kind == u"ask"_s) {
                EXPECT_EQ(e.defaultAnswer, Answer::No);
            }
        }
        EXPECT_TRUE(d->answers.isEmpty());
        EXPECT_EQ(db.everything(), before);
    }
    EXPECT_TRUE(sent.isEmpty());
}

// An invoice deleted elsewhere: its rows on this account go at once, with a log row.
TEST_P(DeletionTest, OrphanInvoiceRowsGoWithoutQuestions)
{
    for (const char *n : {"1", "2"})
        db.insert(db.shared(), u"evraklar"_s,
                  {{u"kayitno"_s, amountOf(n)},
                   {u"belge"_s, u"S-FT-813"_s},
                   {u"musterikodu"_s, u"C1"_s},
                   {u"borc"_s, amountOf("9")},
                   {u"tutar"_s, amountOf("9")}});
    db.insert(db.shared(), u"evraklar"_s,
              {{u"kayitno"_s, amountOf("3")},
               {u"belge"_s, u"S-FT-813"_s},
               {u"musterikodu"_s, u"D2"_s},
               {u"borc"_s, amountOf("9")},
               {u"tutar"_s, amountOf("9")}});
    ASSERT_TRUE(db.shared()
                    .exec(u"UPDATE musteri SET borc = ?, bakiye = ? WHERE musterino = ?"_s,
                          {amountOf("18"), amountOf("18"), u"C1"_s})
                    .ok);
    const QList<QVariantMap> mine = db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"C1"_s});
    LedgerRowSelection first;
    first.id = mine[0][u"id"_s].toLongLong();
    first.code = u"S-FT-813"_s;
    first.debit = first.amount = m("9");
    const LedgerCommandResult r = DeleteLedgerRow(first, db.screen(u"C1"_s), db.deletion(&sent));
    EXPECT_EQ(r.outcome, LedgerCommandOutcome::OrphansRemoved);
    EXPECT_TRUE(d->entries.isEmpty());
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"C1"_s}), 0);
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"D2"_s}), 1);
    EXPECT_EQ(balance(), Money());
    EXPECT_EQ(logRows(), 1);
}

// The firm half fails after the shared half deleted the ledger row: both stay as they were.
TEST_P(DeletionTest, AFailureInTheFirmHalfChangesNeitherDatabase)
{
    stockCard(u"S1"_s, "20");
    EXPECT_TRUE(SaveGoodsServiceOnAccount(goods(Cikan, "5"), session).saved());
    const QString code = lastCode();
    const LedgerRowSelection row = db.selection(u"C1"_s, code);
    const QStringList before = db.everything();
    // The stock card's update fails after the ledger row and the movement were deleted.
    ASSERT_TRUE(db.firm().exec(u"ALTER TABLE stok RENAME TO stok_away"_s).ok);
    yesThreeTimes();
    LedgerCommandResult r;
    {
        test::ExpectedSqlFailures expected;
        r = DeleteLedgerRow(row, db.screen(u"C1"_s), db.deletion(&sent));
    }
    ASSERT_TRUE(db.firm().exec(u"ALTER TABLE stok_away RENAME TO stok"_s).ok);
    EXPECT_EQ(r.outcome, LedgerCommandOutcome::Failed);
    ASSERT_EQ(d->entries.size(), 4u);
    EXPECT_TRUE(d->entries.last().text.startsWith(u"Kayıt Silinemedi!"_s));
    EXPECT_EQ(db.everything(), before);
    EXPECT_TRUE(sent.isEmpty());
}

// The notice goes to the ten-digit numbers with the row's text, inside the scenario's window.
TEST_P(DeletionTest, TheNoticeGoesToTenDigitNumbersWithinTheWindow)
{
    struct Case
    {
        const char *name;
        QString start, end;
        bool sent;
    };
    const Case cases[] = {
        {"all day", u"00:00"_s, u"00:00"_s, true},
        {"window around 10:30", u"10:00"_s, u"10:30"_s, true},
        {"window before", u"08:00"_s, u"10:29"_s, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM sms_senaryolar"_s).ok);
        db.insert(db.firm(), u"sms_senaryolar"_s,
                  {{u"aktif"_s, 1},
                   {u"senaryo_ismi"_s, u"Cari Hareketler Kayıt Silme Uyarısı"_s},
                   {u"baslama"_s, c.start},
                   {u"bitis"_s, c.end},
                   {u"no1"_s, u"0532 111 22 33"_s},
                   {u"no2"_s, u"12345"_s},
                   {u"no3"_s, u"5321112234"_s}});
        EXPECT_TRUE(SaveCollectionOrPayment(payment(PaymentKind::Cash, Cikan, "1234.5"), session).saved());
        sent.clear();
        DeletionSession s = db.deletion(&sent);
        s.smsOnAccountDelete = -1;
        yesThreeTimes();
        const QString code = lastCode();
        LedgerRowSelection row = db.selection(u"C1"_s, code);
        row.description = u"ÖDEME AÇIKLAMASI"_s;
        ASSERT_EQ(DeleteLedgerRow(row, db.screen(u"C1"_s), s).outcome, LedgerCommandOutcome::Deleted);
        const QVariant stamped = db.firm().scalar(u"SELECT son_calisma FROM sms_senaryolar"_s).value;
        if (!c.sent) {
            EXPECT_TRUE(sent.isEmpty());
            EXPECT_TRUE(stamped.isNull());
            continue;
        }
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(sent[0].first, u"905321112233;905321112234;"_s);
        EXPECT_EQ(sent[0].second,
                  u"F01 CH ALFA TİCARET 10/06/2025 ÖDEME AÇIKLAMASI "_s + m("1234.5").format(2)
                      + u"TL Cari Borcu Silindi! Kd:ali"_s);
        EXPECT_EQ(stamped.toDateTime(), QDateTime(QDate(2025, 6, 15), QTime(10, 30)));
    }
}

// Fuel a branch bought from the head office: the branch's card and the head office's card of
// the same name both get their quantity back; only the mirror row of the posting goes.
TEST_P(DeletionTest, FuelOfABranchGoesBackOnBothCards)
{
    stockCard(u"S1"_s, "0");
    ASSERT_TRUE(
        db.firm().exec(u"UPDATE stok SET grubu1 = ?, stokismi = ?"_s, {u"AKARYAKIT"_s, u"MOTORİN"_s}).ok);
    if (db.separateShared()) {
        db.insert(db.shared(), u"stok"_s,
                  {{u"stokkodu"_s, u"M9"_s},
                   {u"stokismi"_s, u"MOTORİN"_s},
                   {u"kalan mik"_s, amountOf("0")},
                   {u"toplam giran mik"_s, amountOf("0")},
                   {u"toplam cikan mik"_s, amountOf("0")}});
        db.insert(db.shared(), u"evrakstok"_s,
                  {{u"stokkodu"_s, u"M9"_s},
                   {u"kayitno"_s, amountOf("1")},
                   {u"girencikan"_s, u"ÇIKAN"_s},
                   {u"adet"_s, amountOf("1")},
                   {u"belge"_s, u"Ç-1-0-0-C1-M9-0-1"_s}});
    }
    const EntryAccount head = db.account(u"00001"_s, u"MERKEZ"_s);
    session.firmBranch = u"ŞUBE1"_s;
    GoodsServiceLine l = goods(Giren, "100");
    l.account = head;
    ASSERT_TRUE(SaveGoodsServiceOnAccount(l, session).saved());
    const QString code = lastCode(u"00001"_s);
    const int mirrors = db.separateShared() ? 2 : 0;
    if (db.separateShared()) {
        ASSERT_EQ(db.count(db.shared(), u"evrakstok"_s), mirrors);
    }

    DeletionSession s = db.deletion(&sent);
    s.firmBranch = u"ŞUBE1"_s;
    LedgerRowSelection row = db.selection(u"00001"_s, code);
    row.description = u"ŞUBE1 MOTORİN"_s; // a branch deletes only its own goods rows here
    yesThreeTimes();
    ASSERT_EQ(DeleteLedgerRow(row, db.screen(u"00001"_s, u"MERKEZ"_s), s).outcome,
              LedgerCommandOutcome::Deleted);
    EXPECT_EQ(stockValue(u"kalan mik"_s), Money());
    if (!db.separateShared())
        return;
    // The unrelated row of another posting with the same first number stays.
    EXPECT_EQ(db.count(db.shared(), u"evrakstok"_s), 1);
    const QVariantMap mirror = db.shared().selectRow(u"stok"_s, {{u"stokkodu"_s, u"M9"_s}}).values;
    EXPECT_EQ(money(mirror[u"kalan mik"_s]), Money());
    EXPECT_EQ(money(mirror[u"toplam cikan mik"_s]), Money());
}

// Rows of the vehicle ledger and of trips: the area's handler runs inside the unit and says
// whether the common pass goes on; its failure leaves everything as it was.
TEST_P(DeletionTest, OriginHandlersRunInsideTheUnit)
{
    struct Case
    {
        const char *name;
        QString origin;
        OriginStep step;
        bool fails;
        int ledgerRowsLeft; // of the posting
    };
    const Case cases[] = {
        {"vehicle row goes on with the common pass", u"ARAC"_s, OriginStep::GoOn, false, 0},
        {"trip row ends in its handler", u"NAK"_s, OriginStep::Done, false, 1},
        {"a failing handler", u"NAK"_s, OriginStep::Done, true, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar"_s).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM masrafhareketi"_s).ok);
        const QString code = u"Ç-NK-90-0-0-C1-0-"_s + c.origin + u"-0"_s;
        db.insert(db.shared(), u"evraklar"_s,
                  {{u"kayitno"_s, amountOf("90")},
                   {u"belge"_s, code},
                   {u"musterikodu"_s, u"C1"_s},
                   {u"borc"_s, amountOf("3")},
                   {u"tutar"_s, amountOf("3")}});
        db.insert(db.firm(), u"masrafhareketi"_s,
                  {{u"kayitno"_s, amountOf("90")}, {u"masrafismi"_s, u"ARAÇ KİRA"_s}});
        ledgerOriginHandlers().set(
            c.origin, [&c](const Database &firm, const Database &, const LedgerPass &p, OriginStep *step) {
                *step = c.step;
                const ExecResult r = firm.exec(u"DELETE FROM masrafhareketi WHERE kayitno = ?"_s,
                                               {QVariant::fromValue(p.identity.kayitno)});
                return c.fails ? u"Araç kaydı silinemedi."_s : r.error;
            });
        yesThreeTimes();
        d->entries.clear();
        const LedgerCommandResult r = remove(code);
        ledgerOriginHandlers().set(c.origin, {});
        EXPECT_EQ(r.outcome, c.fails ? LedgerCommandOutcome::Failed : LedgerCommandOutcome::Deleted);
        EXPECT_EQ(db.count(db.shared(), u"evraklar"_s), c.ledgerRowsLeft);
        EXPECT_EQ(db.count(db.firm(), u"masrafhareketi"_s), c.fails ? 1 : 0);
    }
}

// The row as the statement builder hands it over is the row the deletion finds again.
TEST_P(DeletionTest, TheStatementsRowIsTheOneDeleted)
{
    for (const char *t : {"ajanda", "aciklamalar", "iskontolar"})
        ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
    ASSERT_TRUE(SaveCollectionOrPayment(payment(PaymentKind::Cash, Giren, "250"), session).saved());
    ASSERT_TRUE(SaveCollectionOrPayment(payment(PaymentKind::Cash, Cikan, "90"), session).saved());
    StatementSession ss;
    ss.shared = db.shared();
    ss.firm = db.firm();
    ss.master = db.firm();
    ss.rightDelete = 1;
    ss.today = QDate(2025, 6, 15);
    const Statement st = FillAccountStatement(u"C1"_s, {}, ss);
    ASSERT_EQ(st.outcome, StatementOutcome::Loaded) << st.error.toStdString();
    const auto found = std::find_if(st.rows.cbegin(), st.rows.cend(), [](const StatementRow &r) {
        return r.credit.has_value() && *r.credit > Money();
    });
    ASSERT_NE(found, st.rows.cend());
    yesThreeTimes();
    ASSERT_EQ(DeleteLedgerRow(ledgerRowSelectionOf(*found), db.screen(u"C1"_s), db.deletion(&sent)).outcome,
              LedgerCommandOutcome::Deleted);
    const QList<QVariantMap> left = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(money(left[0][u"borc"_s]), m("90"));
    EXPECT_EQ(balance(), m("90"));
}

// The head office's own user on an account of the head office gets no way round the right.
TEST_P(DeletionTest, TheHeadOfficeUserNeedsTheDeleteRightToo)
{
    const EntryAccount office = db.account(u"0042"_s, u"MERKEZ DEPO"_s);
    CollectionOrPayment e = payment(PaymentKind::Cash, Giren, "10");
    e.account = office;
    ASSERT_TRUE(SaveCollectionOrPayment(e, session).saved());
    Session login;
    login.firmConnection = db.firm();
    login.sharedConnection = db.shared();
    login.firmName = u"MERKEZ TİCARET"_s;
    login.currentUserName = u"MERKEZ"_s;
    login.rightAccountScreen = 1;
    const QStringList before = db.everything();
    const LedgerCommandResult r
        = DeleteLedgerRow(db.selection(u"0042"_s, lastCode(u"0042"_s)), db.screen(u"0042"_s),
                          DeletionSession::of(login, session.now));
    EXPECT_EQ(r.outcome, LedgerCommandOutcome::Ignored);
    EXPECT_TRUE(d->entries.isEmpty());
    EXPECT_EQ(db.everything(), before);
}

// Two workstations delete the same row at one instant: the second waits for the first, finds
// the row gone and is refused; one log row.
TEST_P(DeletionTest, OfTwoWorkstationsDeletingOneRowTheSecondIsRefused)
{
    struct Case
    {
        const char *name;
        std::function<void(DeletionTest &)> post;
        std::function<void(DeletionTest &)> check;
    };
    const Case cases[] = {
        {"goods",
         [](DeletionTest &t) {
             t.stockCard(u"S1"_s, "20");
             EXPECT_TRUE(SaveGoodsServiceOnAccount(t.goods(Cikan, "5"), t.session).saved());
         },
         [](DeletionTest &t) { EXPECT_EQ(t.stockValue(u"kalan mik"_s), m("20")); }},
        {"bank",
         [](DeletionTest &t) {
             t.bankCard();
             CollectionOrPayment e = t.payment(PaymentKind::BankPos, Cikan, "300");
             e.bankCode = u"B1"_s;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
         },
         [](DeletionTest &t) { EXPECT_EQ(t.bankValue(u"bakiye"_s), m("1000")); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"evraklar", "evrakstok", "stok", "bankatanit", "bankahareket"})
            ASSERT_TRUE(db.shared().exec(u"DELETE FROM "_s + QString::fromLatin1(t)).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM user_log"_s).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM stok"_s).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM evrakstok"_s).ok);
        c.post(*this);
        const LedgerRowSelection row = db.selection(u"C1"_s, lastCode());
        const StatementScreen screen = db.screen(u"C1"_s);
        const DeletionSession first = db.deletion(&sent);
        const LedgerPass pass = ledgerPassOf(row, screen, first);

        // The first workstation has removed the row in its unit and not yet committed.
        ASSERT_TRUE(db.shared().begin());
        if (db.separateShared()) {
            ASSERT_TRUE(db.firm().begin());
        }
        PassReport report;
        ASSERT_EQ(removeLedgerPosting(db.firm(), db.shared(), pass, &report), QString());

        yesThreeTimes();
        LedgerCommandResult second;
        std::thread other([&] {
            DeletionSession s = first;
            s.firm = EntryDatabases::again(db.firm());
            s.shared = db.separateShared() ? EntryDatabases::again(db.shared()) : s.firm;
            second = DeleteLedgerRow(row, screen, s);
        });
        // On a server the second waits on the row itself; SQLite lets one writer in at a time.
        if (testingPostgres()) {
            // Apart from the open transaction, which would see the sessions as they were at its start.
            const Database probe = EntryDatabases::again(db.shared());
            bool waiting = false;
            QElapsedTimer waited;
            waited.start();
            while (!waiting && waited.elapsed() < 60000) {
                waiting
                    = probe
                          .scalar(u"SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                  u"WHERE NOT l.granted AND a.datname IN (?, ?)"_s,
                                  {db.firm().name(), db.shared().name()})
                          .toInt()
                    > 0;
                if (!waiting)
                    std::this_thread::yield();
            }
            EXPECT_TRUE(waiting);
        }
        ASSERT_TRUE(db.shared().commit());
        if (db.separateShared()) {
            ASSERT_TRUE(db.firm().commit());
        }
        logLedgerDeletion(db.firm(), pass);
        other.join();

        EXPECT_EQ(second.outcome, LedgerCommandOutcome::Changed);
        EXPECT_EQ(d->entries.last().text, ledgerRowChangedText());
        EXPECT_EQ(logRows(), 1);
        EXPECT_EQ(balance(), Money());
        c.check(*this);
    }
}

// A deletion and a booking on the same cards from two workstations, the deletion first and kept
// waiting by a third that holds one of its cards: both go through one after the other, neither
// is chosen as a deadlock's victim.
TEST_P(DeletionTest, ADeletionAndABookingOnTheSameCardsTakeTurns)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite lets one writer in at a time";
    struct Case
    {
        const char *name;
        std::function<void(DeletionTest &)> post; // the row the deletion takes, its last one
        bool holdItem; // the third holds the item's card, else the account's
        std::function<bool(const EntrySession &)> book;
        std::function<void(DeletionTest &)> check;
    };
    const Case cases[] = {
        // The sale takes the account's card, then the item's; so does its deletion.
        {"goods sold while an earlier sale is deleted",
         [](DeletionTest &t) {
             t.stockCard(u"S1"_s, "20");
             EXPECT_TRUE(SaveGoodsServiceOnAccount(t.goods(Cikan, "5"), t.session).saved());
         },
         true,
         [this](const EntrySession &s) { return SaveGoodsServiceOnAccount(goods(Cikan, "3"), s).saved(); },
         [](DeletionTest &t) {
             EXPECT_EQ(t.stockValue(u"kalan mik"_s), m("17"));
             EXPECT_EQ(t.balance(), m("30"));
         }},
        // The payment takes the counters, then the account's card; so does the deletion.
        {"installments paid while an installment collection is deleted",
         [](DeletionTest &t) {
             t.db.insert(t.db.firm(), u"taksitler"_s,
                         {{u"kod"_s, u"C1"_s},
                          {u"tarih"_s, QDateTime(QDate(2025, 1, 1), QTime(0, 0))},
                          {u"toptut"_s, amountOf("100")},
                          {u"odenen"_s, amountOf("0")},
                          {u"kalan"_s, amountOf("100")}});
             CollectionOrPayment e = t.payment(PaymentKind::Cash, Giren, "40");
             e.installmentCollection = true;
             EXPECT_TRUE(SaveCollectionOrPayment(e, t.session).saved());
         },
         false,
         [this](const EntrySession &s) {
             return installments::PayInstallments({account, u"25"_s, {}}, s).done();
         },
         [](DeletionTest &t) {
             const QList<QVariantMap> due = t.db.firmRows(u"taksitler"_s);
             ASSERT_EQ(due.size(), 1);
             EXPECT_EQ(money(due[0][u"odenen"_s]), m("25"));
             EXPECT_EQ(t.balance(), m("-25"));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"evraklar", "kasa", "evrakstok", "stok"})
            ASSERT_TRUE(db.shared().exec(u"DELETE FROM "_s + QString::fromLatin1(t)).ok);
        for (const char *t : {"stok", "evrakstok", "taksitler", "user_log"})
            ASSERT_TRUE(db.firm().exec(u"DELETE FROM "_s + QString::fromLatin1(t)).ok);
        ASSERT_TRUE(ResyncAccountTotals(db.shared(), u"C1"_s, 2));
        c.post(*this);
        const LedgerRowSelection row = db.selection(u"C1"_s, lastCode());

        // Each workstation with connections of its own, none waiting on a lock for long.
        auto station = [this](DeletionSession *s, EntrySession *e) {
            s->firm = e->firm = EntryDatabases::again(db.firm());
            s->shared = e->shared = db.separateShared() ? EntryDatabases::again(db.shared()) : s->firm;
            for (const Database &conn : {s->firm, s->shared})
                EXPECT_TRUE(conn.exec(u"SET lock_timeout = '20s'"_s).ok);
        };
        DeletionSession deleting = db.deletion(&sent), unused = deleting;
        EntrySession booking = session, unusedEntry = session;
        station(&deleting, &unusedEntry);
        station(&unused, &booking);
        QVariantList stations;
        for (const Database &conn : {deleting.firm, deleting.shared, booking.firm, booking.shared})
            stations << conn.scalar(u"SELECT pg_backend_pid()"_s).value;
        const Database probe = EntryDatabases::again(db.shared());
        auto waitUntilWaiting = [&](int n) {
            QElapsedTimer waited;
            waited.start();
            int now = 0;
            while (waited.elapsed() < 20000) {
                now = probe
                          .scalar(u"SELECT count(DISTINCT pid) FROM pg_stat_activity WHERE wait_event_type = "
                                  u"'Lock' AND pid IN (?, ?, ?, ?)"_s,
                                  stations)
                          .toInt();
                if (now >= n)
                    break;
                std::this_thread::yield();
            }
            EXPECT_GE(now, n);
        };

        const Database third = EntryDatabases::again(c.holdItem ? db.firm() : db.shared());
        ASSERT_TRUE(third.begin());
        ASSERT_TRUE(
            (c.holdItem
                 ? third.rows(u"SELECT stokkodu FROM stok WHERE stokkodu = ? FOR UPDATE"_s, {u"S1"_s})
                 : third.rows(u"SELECT musterino FROM musteri WHERE musterino = ? FOR UPDATE"_s, {u"C1"_s}))
                .ok());
        yesThreeTimes();
        LedgerCommandResult deleted;
        std::thread first([&] { deleted = DeleteLedgerRow(row, db.screen(u"C1"_s), deleting); });
        waitUntilWaiting(1);
        bool booked = false;
        std::thread second([&] { booked = c.book(booking); });
        waitUntilWaiting(2);
        ASSERT_TRUE(third.commit());
        first.join();
        second.join();

        EXPECT_EQ(deleted.outcome, LedgerCommandOutcome::Deleted) << deleted.message.toStdString();
        EXPECT_TRUE(booked);
        EXPECT_EQ(db.count(db.shared(), u"evraklar"_s, u"WHERE id = ?"_s, {row.id}), 0);
        c.check(*this);
    }
}

INSTANTIATE_TEST_SUITE_P(Shared, DeletionTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Separate" : "OneDatabase"; });

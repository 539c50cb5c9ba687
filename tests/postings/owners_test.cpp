// Each owner adds its rows and removes those of one posting and kind, on a firm database with
// its shared database in it or apart.
#include "../accounts/entry_fixture.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/cheque_register.h"
#include "postings/ledger_journal.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using postings::AccountChange;
using postings::BankCardChange;
using postings::BankRow;
using postings::CashRow;
using postings::ChequeKey;
using postings::ChequeRow;
using postings::LedgerRow;

const QDate due(2025, 7, 1);

LedgerRow ledgerRow(const QString &account, MovementDirection direction, const char *amount, qint64 posting,
                    const QString &text)
{
    LedgerRow r;
    r.accountCode = account;
    r.title = account + u" A.Ş."_s;
    r.date = QDate(2025, 6, 10);
    r.direction = direction;
    r.amount = m(amount);
    r.code = u"G-NK-%1-0-0-0-0-0-%1"_s.arg(posting);
    r.posting = PostingNo(posting);
    r.text = text;
    return r;
}

CashRow cashRow(const QString &book, const char *amount, qint64 moneyRow)
{
    CashRow r;
    r.book = book;
    r.amount = m(amount);
    r.text = u"NAKİT /"_s;
    r.date = QDate(2025, 6, 10);
    r.time = QDateTime(r.date, QTime(9, 0));
    r.moneyRow = r.ledgerPosting = PostingNo(moneyRow);
    return r;
}

BankRow bankRow(const QString &operation, const char *amount, qint64 posting, const char *transfer)
{
    BankRow r;
    r.date = QDate(2025, 6, 10);
    r.direction = MovementDirection::Giren;
    r.amount = m(amount);
    r.transfer = m(transfer);
    r.operation = operation;
    r.bankCode = u"B1"_s;
    r.posting = PostingNo(posting);
    return r;
}

ChequeRow cheque(const QString &account, qint64 posting, const QString &number)
{
    ChequeRow r;
    r.number = number;
    r.date = QDate(2025, 6, 10);
    r.amount = m("50");
    r.account = account;
    r.dueDate = due;
    r.posting = PostingNo(posting);
    r.kind = u"ÇEK"_s;
    r.code = u"G-%1-0-0"_s.arg(posting);
    r.state = u"ÇEK KASADA"_s;
    return r;
}

// The owners of the shared database, as one posting reaches them.
struct Owners
{
    postings::LedgerJournal ledger;
    postings::CashBook cash;
    postings::BankLedger bank;
    postings::ChequeRegister cheques;
    explicit Owners(const Database &shared)
        : ledger(shared, 2)
        , cash(shared, 2)
        , bank(shared, 2)
        , cheques(shared)
    {
    }
};

struct Expected
{
    QString table;
    QString where; // the rows left, by a condition on their columns
    int rows;
};

struct Card
{
    QString table, keyColumn, key;
    const char *debitColumn, *debit; // borc or cekilen
    const char *creditColumn, *credit; // alacak or yatan
    const char *balance;
};

struct Case
{
    const char *name;
    std::function<QString(Owners &)> book;
    std::function<QString(Owners &)> remove;
    QList<Expected> left;
    QList<Card> cards;
};

class OwnersTest : public ::testing::TestWithParam<bool>
{
protected:
    OwnersTest()
        : db(GetParam())
    {
        db.account(u"C1"_s, u"C1 A.Ş."_s);
        db.account(u"C2"_s, u"C2 A.Ş."_s);
        db.insert(db.shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, u"B1"_s},
                   {u"bankaadi"_s, u"GARANTİ"_s},
                   {u"yatan"_s, amountOf("500")},
                   {u"cekilen"_s, amountOf("0")},
                   {u"bakiye"_s, amountOf("500")}});
    }
    QVariant bankCardId() const
    {
        return db.shared().scalar(u"SELECT id FROM bankatanit WHERE bankakodu = ?"_s, {u"B1"_s}).value;
    }

    EntryDatabases db;
};

TEST_P(OwnersTest, EachOwnerRemovesOnlyItsRowsOfThePostingAndKind)
{
    const QVariant card = bankCardId();
    const QList<Case> cases {
        {"a transfer's two rows go; the goods row of the same number and the other posting stay",
         [](Owners &o) {
             for (const LedgerRow &r :
                  {ledgerRow(u"C1"_s, MovementDirection::Cikan, "100", 7, u"Virman /C2"_s),
                   ledgerRow(u"C2"_s, MovementDirection::Giren, "100", 7, u"Virman /C1"_s),
                   ledgerRow(u"C1"_s, MovementDirection::Cikan, "30", 7, u"ELMA"_s),
                   ledgerRow(u"C2"_s, MovementDirection::Cikan, "5", 8, u"Virman /C1"_s)}) {
                 if (QString e = o.ledger.add(r); !e.isEmpty())
                     return e;
                 if (QString e = o.ledger.raise({r.accountCode, r.direction, r.amount}); !e.isEmpty())
                     return e;
             }
             return QString();
         },
         [](Owners &o) {
             if (QString e = o.ledger.removeTransfer(PostingNo(7), u"C1"_s, u"C2"_s); !e.isEmpty())
                 return e;
             if (QString e = o.ledger.resum(u"C1"_s); !e.isEmpty())
                 return e;
             return o.ledger.resum(u"C2"_s);
         },
         {{u"evraklar"_s, u"WHERE kayitno = 7 AND stokismi = 'ELMA'"_s, 1}, {u"evraklar"_s, {}, 2}},
         {{u"musteri"_s, u"musterino"_s, u"C1"_s, "borc", "30", "alacak", "0", "30"},
          {u"musteri"_s, u"musterino"_s, u"C2"_s, "borc", "5", "alacak", "0", "5"}}},
        {"a movement settled at once raises both sides and leaves the balance",
         [](Owners &o) {
             return o.ledger.raise({u"C1"_s, std::nullopt, m("40")});
         },
         [](Owners &) { return QString(); },
         {},
         {{u"musteri"_s, u"musterino"_s, u"C1"_s, "borc", "40", "alacak", "40", "0"}}},
        {"the money row goes from every book; another money row stays",
         [](Owners &o) {
             for (const CashRow &r :
                  {cashRow(u"kasa"_s, "10", 7), cashRow(u"dolar"_s, "3", 7), cashRow(u"kasa"_s, "20", 8)})
                 if (QString e = o.cash.add(r); !e.isEmpty())
                     return e;
             return QString();
         },
         [](Owners &o) { return o.cash.remove(PostingNo(7)); },
         {{u"kasa"_s, u"WHERE kasakayitno = 8"_s, 1}, {u"kasa"_s, {}, 1}, {u"dolar"_s, {}, 0}},
         {}},
        {"a slip without cash removes no cash row",
         [](Owners &o) { return o.cash.add(cashRow(u"kasa"_s, "10", 0)); },
         [](Owners &o) { return o.cash.remove(PostingNo()); },
         {{u"kasa"_s, {}, 1}},
         {}},
        {"a collection settled at once gives its net back; a bank row of another kind stays",
         [card](Owners &o) {
             BankRow r = bankRow(u"Cari Tahsilat"_s, "100", 7, "0");
             r.commission = m("2");
             if (QString e = o.bank.add(r); !e.isEmpty())
                 return e;
             if (QString e = o.bank.raise({card, MovementDirection::Giren, m("98")}); !e.isEmpty())
                 return e;
             return o.bank.add(bankRow(u"Banka Virman"_s, "60", 7, "0"));
         },
         [](Owners &o) { return o.bank.removeAccountMovement(PostingNo(7), MovementDirection::Giren); },
         {{u"bankahareket"_s, u"WHERE islem = 'Banka Virman'"_s, 1}, {u"bankahareket"_s, {}, 1}},
         {{u"bankatanit"_s, u"bankakodu"_s, u"B1"_s, "cekilen", "0", "yatan", "500", "500"}}},
        {"a collection the bank settles later leaves the card as it is",
         [card](Owners &o) { return o.bank.add(bankRow(u"Cari Tahsilat"_s, "100", 7, "-1")); },
         [](Owners &o) { return o.bank.removeAccountMovement(PostingNo(7), MovementDirection::Giren); },
         {{u"bankahareket"_s, {}, 0}},
         {{u"bankatanit"_s, u"bankakodu"_s, u"B1"_s, "cekilen", "0", "yatan", "500", "500"}}},
        {"a payment gives back what it drew",
         [card](Owners &o) {
             BankRow r = bankRow(u"Cari Ödeme"_s, "80", 9, "0");
             r.direction = MovementDirection::Cikan;
             if (QString e = o.bank.add(r); !e.isEmpty())
                 return e;
             return o.bank.raise({card, MovementDirection::Cikan, m("80")});
         },
         [](Owners &o) { return o.bank.removeAccountMovement(PostingNo(9), MovementDirection::Cikan); },
         {{u"bankahareket"_s, {}, 0}},
         {{u"bankatanit"_s, u"bankakodu"_s, u"B1"_s, "cekilen", "0", "yatan", "500", "500"}}},
        {"the cheque of one account goes; the same number on another account stays",
         [](Owners &o) {
             for (const ChequeRow &r : {cheque(u"C1"_s, 7, u"A1"_s), cheque(u"C2"_s, 7, u"A1"_s)})
                 if (QString e = o.cheques.add(r); !e.isEmpty())
                     return e;
             return QString();
         },
         [](Owners &o) {
             return o.cheques.remove({due, PostingNo(7), u"C1"_s, u"A1"_s});
         },
         {{u"cekler"_s, u"WHERE musterino = 'C2' AND kayitno = 7"_s, 1}, {u"cekler"_s, {}, 1}},
         {}},
        {"a cheque given on goes and the cheque it was is back in the portfolio",
         [](Owners &o) {
             ChequeRow received = cheque(u"C1"_s, 5, u"A1"_s);
             received.code = u"G-5-0-0"_s;
             received.transfer = Money();
             received.state = u"CİRO EDİLDİ"_s;
             if (QString e = o.cheques.add(received); !e.isEmpty())
                 return e;
             LedgerRow r = ledgerRow(u"C1"_s, MovementDirection::Giren, "50", 5, u"ÇEK /"_s);
             if (QString e = o.ledger.add(r); !e.isEmpty())
                 return e;
             return o.cheques.add(cheque(u"C2"_s, 6, u"A1"_s));
         },
         [](Owners &o) {
             if (QString e = o.cheques.removeAll({due, PostingNo(6), u"C2"_s, {}}); !e.isEmpty())
                 return e;
             std::optional<PostingNo> received;
             if (QString e = o.cheques.backToPortfolio(due, PostingNo(5), {}, &received); !e.isEmpty())
                 return e;
             return received ? o.ledger.reopen(*received) : u"no cheque"_s;
         },
         {{u"cekler"_s, u"WHERE kayitno = 5 AND transfer = -1 AND ciroedildi = 'ÇEK KASADA'"_s, 1},
          {u"cekler"_s, {}, 1},
          {u"evraklar"_s, u"WHERE kayitno = 5 AND transfer = -1"_s, 1}},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Database &shared = db.shared();
        for (const char *t : {"evraklar", "kasa", "dolar", "euro", "bankahareket", "cekler"})
            ASSERT_TRUE(shared.exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t))).ok);
        ASSERT_TRUE(shared.exec(u"UPDATE musteri SET borc = 0, alacak = 0, bakiye = 0"_s).ok);
        ASSERT_TRUE(
            shared.exec(u"UPDATE bankatanit SET yatan = 500, cekilen = 0, bakiye = 500, yatanf = '500.00'"_s)
                .ok);
        Owners owners(shared);
        ASSERT_EQ(transact(shared, [&] { return c.book(owners); }), QString());
        ASSERT_EQ(transact(shared, [&] { return c.remove(owners); }), QString());
        for (const Expected &e : c.left)
            EXPECT_EQ(db.sharedRows(e.table, e.where).size(), e.rows)
                << e.table.toStdString() << ' ' << e.where.toStdString();
        for (const Card &k : c.cards) {
            const QVariantMap row = shared.selectRow(k.table, {{k.keyColumn, k.key}}).values;
            const QString debit = QString::fromLatin1(k.debitColumn),
                          credit = QString::fromLatin1(k.creditColumn);
            EXPECT_EQ(money(row[debit]), m(k.debit)) << k.key.toStdString();
            EXPECT_EQ(money(row[credit]), m(k.credit)) << k.key.toStdString();
            EXPECT_EQ(money(row[u"bakiye"_s]), m(k.balance)) << k.key.toStdString();
            // The bank card's text copies follow its amounts.
            if (k.table == u"bankatanit"_s) {
                EXPECT_EQ(row[u"yatanf"_s].toString(), m(k.credit).format(2)) << k.key.toStdString();
            }
        }
    }
}

TEST_P(OwnersTest, ACardThatIsNotThereStopsTheRaise)
{
    Owners owners(db.shared());
    bool found = true;
    EXPECT_EQ(owners.ledger.hasCard(u"YOK"_s, &found), QString());
    EXPECT_FALSE(found);
    EXPECT_EQ(transact(db.shared(),
                       [&] {
                           return owners.ledger.raise({u"YOK"_s, MovementDirection::Giren, m("1")});
                       }),
              u"YOK kodlu cari kart bulunamadı!"_s);
    EXPECT_EQ(transact(db.shared(),
                       [&] {
                           return owners.bank.raise({QVariant(987654), MovementDirection::Giren, m("1")});
                       }),
              u"Banka Kayıt Bulunamadı!"_s);
}

INSTANTIATE_TEST_SUITE_P(Homes, OwnersTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
                         });

} // namespace
} // namespace zepo::test

// A posting as a value: the draft pure code builds is what the booking writes, a booking broken
// in any owner leaves both databases and the counters as they were, and a booked posting is
// logged and told after its commit.
#include "../accounts/entry_fixture.h"
#include "accounts/entry/collection_payment.h"
#include "core/data_events.h"
#include "postings/posting.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using postings::PostingDraft;
using postings::PostingOutcome;

class PostingTest : public ::testing::TestWithParam<bool>
{
protected:
    PostingTest()
        : db(GetParam())
    {
        account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
        db.account(u"C2"_s, u"BETA LTD"_s, u"$"_s);
        db.insert(db.shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, u"B1"_s},
                   {u"bankaadi"_s, u"GARANTİ POS"_s},
                   {u"ogunu"_s, amountOf("0")},
                   {u"kom"_s, amountOf("2")},
                   {u"yatan"_s, amountOf("0")},
                   {u"cekilen"_s, amountOf("0")},
                   {u"bakiye"_s, amountOf("0")}});
        db.insert(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}, {u"stokismi"_s, u"ELMA"_s}});
        db.setCounter("100");
    }

    CollectionOrPayment entry(PaymentKind kind, MovementDirection direction) const
    {
        CollectionOrPayment e;
        e.account = account;
        e.currencyConfirmed = true;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F1"_s;
        e.direction = direction;
        e.kind = kind;
        e.description = u"AÇIKLAMA"_s;
        e.amount = u"150"_s;
        e.rate = u"30"_s;
        e.bankCode = u"B1"_s;
        e.otherAccountCode = u"C2"_s;
        return e;
    }
    postings::BankCard bankCard() const
    {
        postings::BankCard card;
        bool found = false;
        EXPECT_EQ(postings::BankLedger(db.shared(), 2).card(u"B1"_s, &card, &found), QString());
        return card;
    }

    EntryDatabases db;
    EntryAccount account;
};

QString dayText(const QVariant &v)
{
    return dateOf(v).toString(Qt::ISODate);
}

void expectLedger(const QVariantMap &row, const postings::LedgerRow &d)
{
    const bool in = d.direction == MovementDirection::Giren;
    EXPECT_EQ(row[u"musterikodu"_s].toString(), d.accountCode);
    EXPECT_EQ(row[u"fad"_s].toString(), d.title);
    EXPECT_EQ(row[u"belge"_s].toString(), d.code);
    EXPECT_EQ(row[u"islem"_s].toString(), columnsOf(d.direction).text);
    EXPECT_EQ(money(row[u"tutar"_s]), d.amount);
    EXPECT_EQ(money(row[in ? u"alacak"_s : u"borc"_s]), d.amount);
    EXPECT_EQ(PostingNo::of(row[u"kayitno"_s]), d.posting);
    EXPECT_EQ(PostingNo::of(row[u"kasakayitno"_s]), d.moneyRow);
    EXPECT_EQ(row[u"stokismi"_s].toString(), d.text);
    EXPECT_EQ(row[u"pbirim"_s].toString(), d.currency);
    EXPECT_EQ(row[u"b2"_s].toString(), d.branch);
    EXPECT_EQ(dayText(row[u"tarih"_s]), d.date.toString(Qt::ISODate));
    for (const QString &empty : {u"fisno2"_s, u"faturano"_s}) {
        EXPECT_FALSE(row[empty].isNull()) << empty.toStdString();
        EXPECT_EQ(row[empty].toString(), QString());
    }
}

TEST_P(PostingTest, TheDraftBuiltWithoutADatabaseIsWhatTheSaveBooks)
{
    struct Case
    {
        const char *name;
        PaymentKind kind;
        MovementDirection direction;
    };
    const Case cases[] {
        {"cash collection", PaymentKind::Cash, MovementDirection::Giren},
        {"POS collection net of its commission", PaymentKind::BankPos, MovementDirection::Giren},
        {"bank payment", PaymentKind::BankPos, MovementDirection::Cikan},
        {"transfer to a dollar account", PaymentKind::Transfer, MovementDirection::Cikan},
        {"slip without cash", PaymentKind::WithoutCash, MovementDirection::Cikan},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CollectionOrPayment e = entry(c.kind, c.direction);
        const EntrySession session = db.session();
        const EntryResult saved = SaveCollectionOrPayment(e, session);
        ASSERT_TRUE(saved.saved()) << saved.message.toStdString();

        CollectionFound found;
        if (c.kind == PaymentKind::Transfer) {
            found.otherTitle = u"BETA LTD"_s;
            found.otherCurrency = u"$"_s;
            found.otherAmount = m("5");
        }
        if (c.kind == PaymentKind::BankPos)
            found.bank = bankCard();
        const postings::DraftOrStop built = collectionDraft(e, session, found, PostingNo(saved.posting));
        ASSERT_TRUE(std::holds_alternative<PostingDraft>(built));
        const PostingDraft &draft = std::get<PostingDraft>(built);
        EXPECT_EQ(draft.number, PostingNo(saved.posting));

        // The rows of this save: the ledger rows of its code, the money rows of its number.
        const QList<QVariantMap> ledger
            = db.sharedRows(u"evraklar"_s, u"WHERE belge LIKE ?"_s, {u"_-NK-%1-%"_s.arg(saved.posting)});
        ASSERT_EQ(ledger.size(), draft.ledger.size());
        for (int i = 0; i < ledger.size(); ++i)
            expectLedger(ledger[i], draft.ledger[i]);

        const QList<QVariantMap> cash = saved.posting == 0
            ? QList<QVariantMap>()
            : db.sharedRows(u"kasa"_s, u"WHERE kasakayitno = ?"_s, {PostingNo(saved.posting).bound()});
        ASSERT_EQ(cash.size(), draft.cash.size());
        for (int i = 0; i < cash.size(); ++i) {
            EXPECT_EQ(cash[i][u"aciklama"_s].toString(), draft.cash[i].text);
            EXPECT_EQ(money(cash[i][u"giren"_s]) + money(cash[i][u"cikan"_s]), draft.cash[i].amount);
            EXPECT_EQ(cash[i][u"b1"_s].toString(), draft.cash[i].branch);
        }

        const QList<QVariantMap> bank = saved.posting == 0
            ? QList<QVariantMap>()
            : db.sharedRows(u"bankahareket"_s, u"WHERE kno = ?"_s, {PostingNo(saved.posting).bound()});
        ASSERT_EQ(bank.size(), draft.bank.size());
        for (int i = 0; i < bank.size(); ++i) {
            EXPECT_EQ(bank[i][u"belge"_s].toString(), draft.bank[i].code);
            EXPECT_EQ(bank[i][u"aciklama"_s].toString(), draft.bank[i].text);
            EXPECT_EQ(money(bank[i][u"bakiye"_s]), draft.bank[i].commission);
            EXPECT_EQ(money(bank[i][u"hgecen"_s]), draft.bank[i].settled);
        }
    }
}

// A posting with rows for every owner, its correction removing row `corrected`.
PostingDraft everyOwner(PostingNo n)
{
    PostingDraft d;
    d.number = n;
    d.date = QDate(2025, 6, 10);
    d.kind = u"NK"_s;
    d.accounts << postings::AccountChange {u"C1"_s, MovementDirection::Giren, m("10")};
    postings::LedgerRow row;
    row.accountCode = u"C1"_s;
    row.date = d.date;
    row.amount = m("10");
    row.code = u"G-NK-%1-0-0-C1-0-0-%1"_s.arg(n.value());
    row.posting = row.moneyRow = n;
    d.ledger << row;
    d.resummed << u"C2"_s;
    postings::CashRow cash;
    cash.book = u"kasa"_s;
    cash.amount = m("10");
    cash.date = d.date;
    cash.moneyRow = cash.ledgerPosting = n;
    d.cash << cash;
    postings::BankRow bank;
    bank.date = d.date;
    bank.amount = m("10");
    bank.bankCode = u"B1"_s;
    bank.operation = u"Cari Tahsilat"_s;
    bank.posting = n;
    d.bank << bank;
    postings::ChequeRow cheque;
    cheque.number = u"A1"_s;
    cheque.account = u"C1"_s;
    cheque.dueDate = d.date;
    cheque.posting = n;
    d.cheques << cheque;
    stock::StockRow item;
    item.stockCode = u"S1"_s;
    item.quantity = m("2");
    item.value = m("10");
    item.date = QDateTime(d.date, QTime(0, 0));
    item.postingNo = n.value();
    d.stock << postings::StockPosting {item};
    d.otherWrites << postings::OtherWrite {
        true, [](const Database &firm) {
            const ExecResult r
                = firm.exec(u"UPDATE stok SET \"son alis fiyati\" = 7 WHERE stokkodu = 'S1'"_s);
            return r.ok ? QString() : r.error;
        }};
    d.log = postings::LogLine {u"10/06/2025 HER SAHİBE BİR SATIR"_s, u"C1"_s, m("10")};
    return d;
}

TEST_P(PostingTest, ABookingBrokenInAnyOwnerLeavesBothDatabasesAndTheCountersAsTheyWere)
{
    db.insert(db.shared(), u"evraklar"_s,
              {{u"musterikodu"_s, u"C2"_s}, {u"tutar"_s, amountOf("3")}, {u"belge"_s, u"ESKİ"_s}});
    const qint64 corrected
        = db.shared().scalar(u"SELECT id FROM evraklar WHERE belge = 'ESKİ'"_s).value.toLongLong();
    QVariant bankId = db.shared().scalar(u"SELECT id FROM bankatanit"_s).value;

    auto context = [&](const QString &failAt) {
        postings::PostingContext c;
        c.firm = db.firm();
        c.shared = db.shared();
        c.userCode = u"ali"_s;
        CorrectionToken token;
        token.row.id = corrected;
        token.remove = [corrected](const Database &, const Database &shared, const CorrectedLedgerRow &) {
            return postings::LedgerJournal(shared).removeRow(corrected);
        };
        c.correction = token;
        c.beforeOwner = [failAt](const QString &owner) {
            return owner == failAt ? u"%1 yazılamadı"_s.arg(owner) : QString();
        };
        return c;
    };
    auto build
        = [&](const PostingNumbers &drawn, const Database &, const Database &) -> postings::DraftOrStop {
        PostingDraft d = everyOwner(PostingNo(drawn.posting));
        d.bankCards << postings::BankCardChange {bankId, MovementDirection::Giren, m("10")};
        return d;
    };
    const postings::PostingPlan plan {PostingWriter::CollectionOrPayment, {}, true};
    int told = 0;
    const QMetaObject::Connection listening
        = QObject::connect(&dataEvents(), &DataEvents::postingBooked, [&](const BookedPosting &) { ++told; });

    const QStringList before = db.snapshot();
    for (const char *owner :
         {"accounts", "bank", "ledger", "cash", "cheques", "stock", "other", "correction"}) {
        SCOPED_TRACE(owner);
        const PostingOutcome o = postings::book(context(QString::fromLatin1(owner)), plan, build);
        EXPECT_EQ(o.kind, PostingOutcome::Kind::Failed);
        EXPECT_EQ(o.message, QString::fromLatin1(owner) + u" yazılamadı"_s);
        EXPECT_EQ(db.snapshot(), before);
        EXPECT_EQ(told, 0);
    }

    // The same posting unbroken: every owner's row, the counters drawn, the log row and one event.
    BookedPosting heard;
    QObject::disconnect(listening);
    QObject::connect(&dataEvents(), &DataEvents::postingBooked, [&](const BookedPosting &b) {
        heard = b;
        ++told;
    });
    const PostingOutcome o = postings::book(context({}), plan, build);
    ASSERT_TRUE(o.booked()) << o.message.toStdString();
    EXPECT_EQ(o.number, PostingNo(101));
    EXPECT_EQ(db.counter(), m("102"));
    EXPECT_EQ(db.sharedRows(u"evraklar"_s, u"WHERE kayitno = 101"_s).size(), 1);
    EXPECT_EQ(db.sharedRows(u"evraklar"_s, u"WHERE belge = 'ESKİ'"_s).size(), 0);
    EXPECT_EQ(db.sharedRows(u"kasa"_s).size(), 1);
    EXPECT_EQ(db.sharedRows(u"bankahareket"_s).size(), 1);
    EXPECT_EQ(db.sharedRows(u"cekler"_s).size(), 1);
    EXPECT_EQ(db.firmRows(u"evrakstok"_s).size(), 1);
    EXPECT_EQ(money(db.card(u"C1"_s)[u"alacak"_s]), m("10"));
    EXPECT_EQ(money(db.firm().selectRow(u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}).value(u"kalan mik"_s)),
              m("2"));
    const QList<QVariantMap> log = db.firmRows(u"user_log"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(told, 1);
    EXPECT_EQ(heard.kind, u"NK"_s);
    EXPECT_EQ(heard.number, 101);
    EXPECT_EQ(heard.accounts, (QStringList {u"C1"_s, u"C2"_s}));
    EXPECT_EQ(heard.cashBooks, QStringList {u"TL"_s});
    EXPECT_EQ(heard.banks, QStringList {u"B1"_s});
    EXPECT_EQ(heard.items, QStringList {u"S1"_s});
    QObject::disconnect(&dataEvents(), &DataEvents::postingBooked, nullptr, nullptr);
}

TEST_P(PostingTest, ARefusalWritesNothingAndAFirmRowOutsideThePlanIsNotBooked)
{
    const QStringList before = db.snapshot();
    postings::PostingContext c;
    c.firm = db.firm();
    c.shared = db.shared();
    const PostingOutcome refused = postings::book(
        c, {}, [](const PostingNumbers &, const Database &, const Database &) -> postings::DraftOrStop {
            return PostingOutcome::refused(3, u"Cari Kayıt Bulunamadı!"_s, Icon::Critical, u"Uyarı"_s);
        });
    EXPECT_EQ(refused.kind, PostingOutcome::Kind::Refused);
    EXPECT_EQ(refused.focus, 3);
    EXPECT_EQ(refused.title, u"Uyarı"_s);
    EXPECT_EQ(db.snapshot(), before);

    // A plan of the shared database alone cannot carry a stock row of the firm: the two would
    // commit apart.
    const PostingOutcome failed = postings::book(
        c, {}, [](const PostingNumbers &drawn, const Database &, const Database &) -> postings::DraftOrStop {
            return everyOwner(PostingNo(drawn.posting));
        });
    EXPECT_EQ(failed.kind, PostingOutcome::Kind::Failed);
    EXPECT_EQ(db.snapshot(), before);
}

// Two bookings touching the same two cards the other way round, as opposite transfers do: the
// second waits for the first instead of both waiting for each other.
TEST_P(PostingTest, OppositeBookingsOnTwoCardsWaitForEachOther)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite lets one writer in at a time";
    std::atomic<bool> firstHolds {false}, secondHolds {false};
    PostingOutcome outcomes[2];
    auto book = [&](int who) {
        const QString own = who == 0 ? u"C1"_s : u"C2"_s, other = who == 0 ? u"C2"_s : u"C1"_s;
        postings::PostingContext c;
        c.shared = EntryDatabases::again(db.shared());
        c.firm = db.separateShared() ? EntryDatabases::again(db.firm()) : c.shared;
        const Database probe = EntryDatabases::again(db.shared());
        // Between its own card and the other's, the first waits until the second holds a card
        // or waits for one.
        c.beforeOwner = [&, who](const QString &owner) -> QString {
            if (owner != u"ledger"_s)
                return {};
            if (who == 1) {
                secondHolds = true;
                return {};
            }
            firstHolds = true;
            for (int i = 0; i < 5000 && !secondHolds; ++i)
                if (probe
                        .scalar(u"SELECT count(*) FROM pg_locks l JOIN pg_stat_activity a ON a.pid = l.pid "
                                u"WHERE NOT l.granted AND a.datname IN (?, ?)"_s,
                                {db.firm().name(), db.shared().name()})
                        .toInt()
                    > 0)
                    break;
            return {};
        };
        outcomes[who] = postings::book(
            c, {},
            [&](const PostingNumbers &drawn, const Database &, const Database &) -> postings::DraftOrStop {
                PostingDraft d;
                d.number = PostingNo(drawn.posting);
                d.kind = u"NK"_s;
                d.accounts << postings::AccountChange {own, MovementDirection::Cikan, m("10")};
                postings::LedgerRow row;
                row.accountCode = own;
                row.date = QDate(2025, 6, 10);
                row.direction = MovementDirection::Cikan;
                row.amount = m("10");
                row.code = u"Ç-NK-%1"_s.arg(drawn.posting);
                row.posting = d.number;
                d.ledger << row;
                d.resummed << other;
                return d;
            });
    };
    std::thread first(book, 0);
    for (int i = 0; i < 1000000 && !firstHolds; ++i)
        std::this_thread::yield();
    std::thread second(book, 1);
    first.join();
    second.join();
    EXPECT_TRUE(outcomes[0].booked()) << outcomes[0].message.toStdString();
    EXPECT_TRUE(outcomes[1].booked()) << outcomes[1].message.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Homes, PostingTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
                         });

} // namespace
} // namespace zepo::test

// A branch posting and a deletion killed before and after each of their statements, in a child
// process over a firm database and a separate shared one: after the start-up's finishing every
// posting is whole or absent, the cards agree with their rows and no number is drawn twice.
#include "../accounts/entry_fixture.h"
#include "accounts/entry/goods_service.h"
#include "postings/reversal.h"

#include <QCoreApplication>
#include <QProcess>

#include <array>
#include <memory>

#include <csignal>
#include <unistd.h>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QString stockCode = u"S1"_s;

EntrySession sessionOf(const Database &firm, const Database &shared)
{
    EntrySession s;
    s.firm = firm;
    s.shared = shared;
    s.mayPostWithoutCash = true;
    s.amountDecimals = 2;
    s.closedPeriodDate = QDate(2024, 12, 31);
    s.userCode = u"ali"_s;
    s.now = QDateTime(QDate(2025, 6, 15), QTime(10, 30));
    return s;
}

// One piece of S1 sold on account to C1.
EntryResult sellOne(const Database &firm, const Database &shared)
{
    GoodsServiceLine l;
    l.account.code = u"C1"_s;
    l.account.title = u"ALFA TİCARET"_s;
    l.account.currency = u"TL"_s;
    l.date = QDate(2025, 6, 10);
    l.slipNumber = u"F1"_s;
    l.kind = GoodsKind::Stock;
    l.direction = MovementDirection::Cikan;
    l.cardCode = stockCode;
    l.cardText = u"ÇİVİ /"_s;
    l.cardName = u"ÇİVİ"_s;
    l.stockOnHand = u"0"_s;
    l.quantity = u"1"_s;
    l.price = u"10"_s;
    l.discount = u"0"_s;
    l.vat = u"0"_s;
    l.amount = u"10"_s;
    return SaveGoodsServiceOnAccount(l, sessionOf(firm, shared));
}

// The whole deletion of the ledger row `id` and what it linked, as the statement runs it.
QString deleteRow(const Database &firm, const Database &shared, qint64 id)
{
    const NamedRow r = shared.selectRow(u"evraklar"_s, {{u"id"_s, id}});
    if (!r.found)
        return u"no row"_s;
    LedgerPass p;
    p.account = r.value(u"musterikodu"_s).toString();
    p.identity = CorrectedLedgerRow::fromRow(r.values);
    p.row.id = id;
    p.row.code = p.identity.belge;
    p.row.posting = p.identity.kayitno;
    p.row.amount = p.identity.amount;
    p.row.quantity = ToMoney(r.value(u"miktar"_s));
    p.row.description = r.value(u"stokismi"_s).toString();
    p.parts = LedgerCodeParts::of(p.identity.belge);
    PassReport report;
    return postAcross(firm, shared, [&](const Database &f, const Database &s) {
        return removeLedgerPosting(f, s, p, &report);
    });
}

// Exit code of a child that ran to its end without being stopped.
constexpr int ranThrough = 0;

} // namespace

// The child: runs the round's posting and deletion and stops itself at the statement asked.
TEST(KillChild, Round)
{
    if (qEnvironmentVariableIsEmpty("ZEPO_KILL_AT"))
        GTEST_SKIP() << "run by PostingsKill in a child process";
    const ServerSpec server = testServer();
    const Database firm = Database::open(server, qEnvironmentVariable("ZEPO_KILL_FIRM"));
    const Database shared = Database::open(server, qEnvironmentVariable("ZEPO_KILL_SHARED"));
    ASSERT_TRUE(firm.isOpen() && shared.isOpen());
    const int at = qEnvironmentVariableIntValue("ZEPO_KILL_AT");
    const bool after = qEnvironmentVariableIntValue("ZEPO_KILL_AFTER") == 1;
    // A read changes nothing: stopping around it leaves what stopping around its neighbour does.
    int seen = 0;
    watchStatements([&](const QString &sql, bool done) {
        if (sql.startsWith(u"SELECT"_s, Qt::CaseInsensitive))
            return;
        if (!done)
            ++seen;
        if (seen == at && done == after)
            ::kill(::getpid(), SIGKILL);
    });
    const EntryResult sold = sellOne(firm, shared);
    EXPECT_EQ(sold.message, QString());
    EXPECT_EQ(deleteRow(firm, shared, qEnvironmentVariable("ZEPO_KILL_ROW").toLongLong()), QString());
    watchStatements({});
}

namespace {

// A firm and its separate shared database where one child at a time posts and is stopped.
class Lane
{
public:
    Lane()
    {
        db.account(u"C1"_s, u"ALFA TİCARET"_s);
        db.insert(db.firm(), u"stok"_s,
                  {{u"stokkodu"_s, stockCode},
                   {u"stokismi"_s, u"ÇİVİ"_s},
                   {u"toplam giran mik"_s, amountOf("0")},
                   {u"toplam cikan mik"_s, amountOf("0")},
                   {u"kalan mik"_s, amountOf("0")},
                   {u"toplam giren tut"_s, amountOf("0")},
                   {u"toplam cikan tut"_s, amountOf("0")},
                   {u"kalan tut"_s, amountOf("0")}});
        db.setCounter("100");
    }

    // Books a sale for the child to delete and starts the child.
    void start(int statement, bool after)
    {
        const EntryResult r = sellOne(db.firm(), db.shared());
        EXPECT_EQ(r.message, QString());
        const qint64 doomed = db.shared().scalar(u"SELECT max(id) FROM evraklar"_s).value.toLongLong();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VESKO_HOME"_s, home);
        env.insert(u"VESKO_SYSTEM_DIR"_s, system);
        env.insert(u"ZEPO_KILL_AT"_s, QString::number(statement));
        env.insert(u"ZEPO_KILL_AFTER"_s, after ? u"1"_s : u"0"_s);
        env.insert(u"ZEPO_KILL_ROW"_s, QString::number(doomed));
        env.insert(u"ZEPO_KILL_FIRM"_s, db.firm().name());
        env.insert(u"ZEPO_KILL_SHARED"_s, db.shared().name());
        child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=KillChild.Round"_s});
    }

    // Exit code of the child, or -1 when it was stopped.
    int finish()
    {
        if (!child->waitForFinished(120000)) {
            child->kill();
            child->waitForFinished();
            ADD_FAILURE() << "the child did not finish";
            return -2;
        }
        return child->exitStatus() == QProcess::CrashExit ? -1 : child->exitCode();
    }

    // What the next start does: the server lets the child's sessions go, the halves are finished.
    void restart()
    {
        if (testingPostgres()) {
            test::endSessionsOn(db.firm(), {db.firm().name(), db.shared().name()}, {db.firm(), db.shared()});
            resolveUnfinishedPostings(db.firm());
            EXPECT_EQ(db.firm()
                          .scalar(u"SELECT count(*) FROM pg_prepared_xacts WHERE database IN (?, ?)"_s,
                                  {db.firm().name(), db.shared().name()})
                          .toInt(),
                      0);
        } else {
            resolveUnfinishedPostings(db.shared());
            resolveUnfinishedPostings(db.firm());
        }
    }

    QList<qint64> numbers(const Database &where, const QString &sql) const
    {
        QList<qint64> out;
        for (const Row &r : where.rows(sql))
            out << ToMoney(r.value(0)).wholePart();
        std::sort(out.begin(), out.end());
        return out;
    }

    // Every sale whole or absent, each number once, the counter past them, the cards summed.
    void expectWhole() const
    {
        const QList<qint64> ledger = numbers(db.shared(), u"SELECT kayitno FROM evraklar"_s);
        const QList<qint64> stock = numbers(db.firm(), u"SELECT kayitno FROM evrakstok"_s);
        EXPECT_EQ(ledger, stock);
        EXPECT_EQ(QSet<qint64>(ledger.cbegin(), ledger.cend()).size(), ledger.size()) << "a number twice";
        if (!ledger.isEmpty()) {
            EXPECT_GE(db.counter().wholePart(), ledger.last()); // the last number drawn
        }
        const Money issued = ToMoney(db.firm().scalar(u"SELECT \"toplam cikan mik\" FROM stok"_s).value);
        EXPECT_EQ(issued, Money::fromInt(stock.size()));
        EXPECT_EQ(money(db.card(u"C1"_s)[u"borc"_s]), Money::fromInt(10 * ledger.size()));
    }

    EntryDatabases db {true};
    // The lane's own program folder, where its databases are.
    const QString home = qEnvironmentVariable("VESKO_HOME");
    const QString system = qEnvironmentVariable("VESKO_SYSTEM_DIR");
    std::unique_ptr<QProcess> child;
};

} // namespace

TEST(PostingsKill, EveryPostingIsWholeOrAbsentAfterAKillAtAnyStatement)
{
    // Stops before the first write, then after each one: stopping before a statement leaves what
    // stopping after the one before it does. Lanes of their own databases take turns of stops at
    // once.
    std::array<Lane, 4> lanes;
    int stops = 0;
    bool ranToTheEnd = false;
    for (int next = 0; !ranToTheEnd; next += int(lanes.size())) {
        ASSERT_LT(next, 400) << "the child never ran through";
        for (int i = 0; i < int(lanes.size()); ++i) {
            const int point = next + i;
            lanes[i].start(point == 0 ? 1 : point, point > 0);
        }
        // Every child of the round ended before the first restart: the server has let the sessions
        // of the ones ended earlier go by then, and the restart does not wait for them.
        std::array<int, lanes.size()> exits;
        for (int i = 0; i < int(lanes.size()); ++i)
            exits[i] = lanes[i].finish();
        for (int i = 0; i < int(lanes.size()); ++i) {
            const int point = next + i;
            SCOPED_TRACE(QStringLiteral("statement %1 %2")
                             .arg(point == 0 ? 1 : point)
                             .arg(point > 0 ? "after" : "before")
                             .toStdString());
            const int exit = exits[i];
            ASSERT_TRUE(exit == -1 || exit == ranThrough) << "child exit " << exit;
            ranToTheEnd = ranToTheEnd || exit == ranThrough;
            stops += exit == -1;
            lanes[i].restart();
            lanes[i].expectWhole();
        }
        if (HasFailure())
            return;
    }
    EXPECT_GT(stops, 10);
}

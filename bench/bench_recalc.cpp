// RecalcAllBalances over 1,000,000 ledger rows of 10,000 accounts, and the exact money sum
// against the bare aggregate of the same rows.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

namespace recalc_bench {
namespace {

const int kAccounts = bench::scaled(10000);
const int kRows = bench::scaled(1000000);

// One firm database that is its own shared database, filled once.
Database &ledger()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t :
             {"musteri", "evraklar", "bankatanit", "bankahareket", "personeltanit", "personelhareket", "arac",
              "arachareket", "stok", "evrakstok", "ortak", "orthar", "masraflar", "masrafhareketi"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        QSqlQuery card = d.prepare(QStringLiteral("INSERT INTO musteri (musterino) VALUES (?)"));
        for (int i = 0; i < kAccounts; ++i)
            Database::run(card, {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0'))}, d);
        QSqlQuery row
            = d.prepare(QStringLiteral("INSERT INTO evraklar (musterikodu, borc, alacak) VALUES (?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            const qint64 units = (i * 7919LL) % 10000000;
            Database::run(row,
                          {QStringLiteral("C%1").arg(i % kAccounts, 5, 10, QLatin1Char('0')),
                           QVariant::fromValue(Money::fromUnits(i % 2 ? units : 0)),
                           QVariant::fromValue(Money::fromUnits(i % 2 ? 0 : units))},
                          d);
        }
        t.commit();
        session().firmConnection = d;
        session().sharedConnection = d;
        return d;
    }());
    return db;
}

void RecalcAll(benchmark::State &state)
{
    ledger();
    for (auto _ : state) {
        QString error;
        if (!RecalcAllBalances(session(), &error))
            state.SkipWithError(error.toUtf8().constData());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RecalcAll)->Unit(benchmark::kMillisecond);

void groupedSums(benchmark::State &state, const QString &sum)
{
    QSqlDatabase &raw = ledger().qt();
    for (auto _ : state) {
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT musterikodu, %1, %2 FROM evraklar GROUP BY musterikodu")
                   .arg(sum.arg(QStringLiteral("alacak")), sum.arg(QStringLiteral("borc"))));
        int n = 0;
        while (q.next())
            ++n;
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BareAggregate(benchmark::State &state)
{
    groupedSums(state, QStringLiteral("SUM(%1)"));
}
BENCHMARK(BareAggregate)->Unit(benchmark::kMillisecond);

void SumMoney(benchmark::State &state)
{
    groupedSums(state, ledger().dialect().sumMoney(QStringLiteral("%1")));
}
BENCHMARK(SumMoney)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace recalc_bench

ZEPO_BENCHMARK_MAIN()

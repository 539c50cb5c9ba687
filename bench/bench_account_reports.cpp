// The dated balances at another date over 50,000 accounts and 1,000,000 ledger rows, and the
// sequential cash list of the same ledger, each against the same database work run bare.
#include "account_reports/account_reports.h"
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::account_reports;

namespace account_reports_bench {
namespace {

const int kAccounts = bench::scaled(50000);
const int kRows = bench::scaled(1000000);
const QDate kFirst(2021, 1, 1), kAt(2024, 6, 30), kToday(2025, 6, 15);

QVariant money(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

const Database &shared()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t : {"musteri", "evraklar"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        QSqlQuery card = d.prepare(QStringLiteral("INSERT INTO musteri (musterino, firmaismi, adsoyad, "
                                                  "\"is telefonu\", kara, grup1, b1, sube, bakiye) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kAccounts; ++i)
            Database::run(card,
                          {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
                           QStringLiteral("FİRMA %1 GIDA LTD.").arg((i * 7919) % kAccounts),
                           QStringLiteral("Kişi %1").arg(i), QStringLiteral("0212 555 00 00"),
                           QStringLiteral("H"), QStringLiteral("G%1").arg(i % 20), QStringLiteral("MERKEZ"),
                           QStringLiteral("TL"), money(0)},
                          d);
        QSqlQuery row = d.prepare(QStringLiteral("INSERT INTO evraklar (musterikodu, tarih, belge, kayitno, "
                                                 "islem, borc, alacak, fad, stokismi) "
                                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            const int kind = i % 3;
            const qint64 units = 100000 + (i * 7919LL) % 50000000;
            const QString code = QStringLiteral("C%1").arg((i * 31) % kAccounts, 5, 10, QLatin1Char('0'));
            Database::run(row,
                          {code, dayParam(kFirst.addDays(i / 625)),
                           kind == 0       ? QStringLiteral("G-NK-%1").arg(i)
                               : kind == 1 ? QStringLiteral("Ç-NK-%1").arg(i)
                                           : QStringLiteral("Ç-ST-%1").arg(i),
                           i, kind == 0 ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"),
                           money(kind == 0 ? 0 : units), money(kind == 0 ? units : 0), code,
                           QStringLiteral("NAKİT / Tahsilat")},
                          d);
        }
        t.commit();
        return d;
    }());
    return db;
}

void BM_DatedBalancesAtAnotherDate(benchmark::State &state)
{
    const DatedBalanceRequest request {BalanceType::All,   kAt, kToday, {}, Money::fromInt(1), {},
                                       QStringLiteral("-")};
    shared(); // filled once, outside the timing
    for (auto _ : state) {
        const DatedBalanceResult r = DatedBalances(shared(), request);
        benchmark::DoNotOptimize(r.rows.size());
    }
}

// The cached totals' refresh that every build runs first.
void BM_RecalcAlone(benchmark::State &state)
{
    shared(); // filled once, outside the timing
    for (auto _ : state)
        benchmark::DoNotOptimize(recalcCustomerBalances(shared(), QString()));
}

// The same work bare: every card's totals refreshed from the ledger in one transaction, then the
// cards with the sums of the rows from the day after on, every value read.
void BM_DatedBalancesBare(benchmark::State &state)
{
    const Database &db = shared();
    const Dialect &d = db.dialect();
    const QString refresh
        = QStringLiteral("UPDATE musteri SET borc = t.b, alacak = t.a, bakiye = t.b - t.a FROM (SELECT "
                         "+musterikodu AS k, %1 AS b, %2 AS a FROM evraklar GROUP BY +musterikodu) t WHERE "
                         "musteri.musterino = t.k")
              .arg(d.sumMoney(QStringLiteral("borc")), d.sumMoney(QStringLiteral("alacak")));
    const QString sql
        = QStringLiteral(
              "SELECT m.musterino, m.firmaismi, m.adsoyad, m.\"is telefonu\", m.borc, m.alacak, s.b, "
              "s.a FROM musteri m LEFT JOIN (SELECT CAST(musterikodu AS TEXT) AS k, %1 AS b, %2 AS a FROM "
              "evraklar WHERE tarih >= ? GROUP BY k) s ON s.k = m.musterino WHERE m.kara = ? "
              "ORDER BY m.firmaismi, m.musterino")
              .arg(d.sumMoney(QStringLiteral("borc")), d.sumMoney(QStringLiteral("alacak")));
    for (auto _ : state) {
        transact(db, [&] {
            if (const ExecResult zero
                = db.exec(QStringLiteral("UPDATE musteri SET borc = 0, alacak = 0, bakiye = 0"));
                !zero)
                return zero.error;
            return db.exec(refresh).error;
        });
        benchmark::DoNotOptimize(bench::readAll(db, sql, {dayParam(kAt.addDays(1)), QStringLiteral("H")}));
    }
}

void BM_SequentialCollections(benchmark::State &state)
{
    shared(); // filled once, outside the timing
    for (auto _ : state) {
        const SequentialResult r = SequentialCollections(shared());
        benchmark::DoNotOptimize(r.rows.size());
    }
}

void BM_BareSequentialSelect(benchmark::State &state)
{
    shared(); // filled once, outside the timing
    for (auto _ : state) {
        const Rows r = shared().rows(
            QStringLiteral("SELECT kayitno, tarih, fad, stokismi, alacak, borc FROM "
                           "evraklar WHERE belge LIKE ? OR belge LIKE ? ORDER BY kayitno, id"),
            {QStringLiteral("G-NK%"), QStringLiteral("Ç-NK%")});
        benchmark::DoNotOptimize(r.size());
    }
}

} // namespace

BENCHMARK(BM_DatedBalancesAtAnotherDate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RecalcAlone)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DatedBalancesBare)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SequentialCollections)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareSequentialSelect)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace account_reports_bench

ZEPO_BENCHMARK_MAIN();

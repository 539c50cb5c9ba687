// The due accounts over 50,000 accounts and 1,000,000 ledger rows, each account with its own
// term, and the month's daily debits table, each against the bare grouped SELECT of the same rows.
#include "account_reports/customer_reports.h"
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::account_reports;

namespace customer_reports_bench {
namespace {

const int kAccounts = bench::scaled(50000);
const int kRows = bench::scaled(1000000);
const QDate kFirst(2021, 1, 1), kToday(2025, 6, 15), kMonth(2024, 3, 1);
const int kTerms[] = {0, 7, 15, 30, 45, 60, 90, 120};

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
        QSqlQuery card
            = d.prepare(QStringLiteral("INSERT INTO musteri (musterino, firmaismi, telefon, kara, "
                                       "grup1, b1, banka, bakiye) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kAccounts; ++i)
            Database::run(card,
                          {QStringLiteral("C%1").arg(i, 5, 10, QLatin1Char('0')),
                           QStringLiteral("FİRMA %1 GIDA LTD.").arg((i * 7919) % kAccounts),
                           QStringLiteral("0212 555 00 00"), QStringLiteral("H"),
                           QStringLiteral("G%1").arg(i % 20), QStringLiteral("MERKEZ"),
                           QString::number(kTerms[i % 8]), money(0)},
                          d);
        QSqlQuery row = d.prepare(QStringLiteral("INSERT INTO evraklar (musterikodu, tarih, belge, kayitno, "
                                                 "islem, borc, alacak) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            const int kind = i % 3;
            const qint64 units = 100000 + (i * 7919LL) % 50000000;
            Database::run(row,
                          {QStringLiteral("C%1").arg((i * 31) % kAccounts, 5, 10, QLatin1Char('0')),
                           dayParam(kFirst.addDays(i / 625)),
                           kind == 0 ? QStringLiteral("G-NK-%1").arg(i) : QStringLiteral("Ç-ST-%1").arg(i), i,
                           kind == 0 ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"),
                           money(kind == 0 ? 0 : units), money(kind == 0 ? units : 0)},
                          d);
        }
        t.commit();
        recalcCustomerBalances(d, QString());
        return d;
    }());
    return db;
}

void BM_DueAccounts(benchmark::State &state)
{
    const DueAccountsRequest request {DueType::All, Money::fromInt(1), {}, QStringLiteral("-"), kToday};
    shared(); // filled once, outside the timing
    for (auto _ : state) {
        const DueAccountsResult r = DueAccounts(shared(), request);
        benchmark::DoNotOptimize(r.rows.size());
    }
}

// The same cards and sums with one cut-off for all, read whole.
void BM_BareDueSelect(benchmark::State &state)
{
    const Dialect &d = shared().dialect();
    const QString cards
        = QStringLiteral("m.id, m.musterino, m.firmaismi, m.telefon, m.bakiye, m.borc, m.alacak, m.banka");
    const QString sql
        = QStringLiteral("SELECT ") + cards + QStringLiteral(", ") + d.sumMoney(QStringLiteral("e.borc"))
        + QStringLiteral(", ") + d.sumMoney(QStringLiteral("e.alacak"))
        + QStringLiteral(
              " FROM musteri m LEFT JOIN evraklar e ON e.musterikodu = m.musterino AND e.tarih < ? "
              "WHERE m.bakiye <> 0 AND (m.bakiye < ? OR m.bakiye > ?) GROUP BY ")
        + cards;
    shared(); // filled once, outside the timing
    for (auto _ : state) {
        const Rows r = shared().rows(sql, {dayParam(kToday.addDays(-29)), money(-10000), money(10000)});
        benchmark::DoNotOptimize(r.size());
    }
}

void BM_DailySales(benchmark::State &state)
{
    shared(); // filled once, outside the timing
    for (auto _ : state) {
        const DailySalesResult r = DailySales(shared(), kMonth);
        benchmark::DoNotOptimize(r.days.size());
    }
}

void BM_BareDailySelect(benchmark::State &state)
{
    const Dialect &d = shared().dialect();
    const QString day = d.day(QStringLiteral("tarih"));
    const QString sql = QStringLiteral("SELECT musterikodu, ") + day + QStringLiteral(", ")
        + d.sumMoney(QStringLiteral("borc"))
        + QStringLiteral(" FROM evraklar WHERE tarih >= ? AND tarih < ? GROUP BY musterikodu, ") + day;
    shared(); // filled once, outside the timing
    for (auto _ : state) {
        const Rows r = shared().rows(sql, {dayParam(kMonth), dayParam(kMonth.addMonths(1))});
        benchmark::DoNotOptimize(r.size());
    }
}

} // namespace

BENCHMARK(BM_DueAccounts)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BareDueSelect)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DailySales)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BareDailySelect)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace customer_reports_bench

ZEPO_BENCHMARK_MAIN();

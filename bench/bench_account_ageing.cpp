// Debt ageing and the periodic account analysis over 100,000 or 1,000,000 ledger rows of three
// years (an account for every 20 rows), against the bare grouped queries of the same rows.
#include "account_reports/debt_ageing.h"
#include "account_reports/periodic_analysis.h"
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

using namespace zepo;
using zepo::bench::fastest;

namespace account_ageing_bench {
namespace {

const QDate kToday(2025, 6, 15);
const QDate kFirst(2025, 5, 1), kLast(2025, 5, 31);

QVariant money(qint64 whole)
{
    return QVariant::fromValue(Money::fromInt(whole));
}

// The books of `rows` ledger rows, made once for each size.
const Database &books(int rows)
{
    static QTemporaryDir dir;
    static std::map<int, Database> &made = bench::keep<std::map<int, Database>>();
    if (const auto found = made.find(rows); found != made.end())
        return found->second;
    const int accounts = rows / 20;
    {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo%1.sqlite").arg(rows));
        for (const char *t : {"evraklar", "musteri", "iskontolar"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        // The ledger's indexes are made again after the fill: a million rows taken in no order
        // would otherwise cost them far more than the fill itself.
        QStringList indexes;
        for (const Row &r :
             d.rows(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type = 'index' AND "
                                   "tbl_name = 'evraklar' AND sql IS NOT NULL"))) {
            d.exec(QStringLiteral("DROP INDEX \"%1\"").arg(r.value(0).toString()));
            indexes << r.value(1).toString();
        }
        Transaction t(d);
        QSqlQuery card = d.prepare(QStringLiteral("INSERT INTO musteri (musterino, firmaismi, bakiye, kara, "
                                                  "b1, grup1) VALUES (?, ?, ?, 'H', 'MERKEZ', ?)"));
        for (int i = 0; i < accounts; ++i)
            Database::run(card,
                          {QStringLiteral("120.%1").arg(i, 5, 10, QLatin1Char('0')),
                           QStringLiteral("YILDIZ GIDA LTD. %1").arg(i),
                           money(i % 7 ? 500 + i % 20000 : -300),
                           i % 2 ? QStringLiteral("TOPTAN") : QStringLiteral("PERAKENDE")},
                          d);
        QSqlQuery disc = d.prepare(QStringLiteral("INSERT INTO iskontolar (ckod, isk) VALUES (?, ?)"));
        for (int i = 0; i < accounts; i += 3)
            Database::run(disc, {QStringLiteral("120.%1").arg(i, 5, 10, QLatin1Char('0')), money(i % 25)}, d);
        // The ledger in one statement: three years of rows over every account in no order.
        QSqlQuery fill(d.qt());
        fill.exec(
            QStringLiteral("INSERT INTO evraklar (musterikodu, tarih, borc, alacak, kayitno) "
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "SELECT printf('120.%05d', (i * 7919) % %2), strftime('%Y-%m-%d 00:00:00', "
                           "'2022-06-16', '+' || (i * 1095 / %3) "
                           "|| ' days'), CASE WHEN i % 2 = 1 THEN 100 + i % 900 ELSE 0 END, CASE WHEN i % 2 "
                           "= 1 THEN 0 ELSE 50 + i % "
                           "700 END, i FROM n")
                .arg(rows - 1)
                .arg(accounts)
                .arg(rows));
        t.commit();
        for (const QString &sql : indexes)
            d.exec(sql);
        return made.emplace(rows, d).first->second;
    }
}

void ageingSizes(benchmark::internal::Benchmark *b)
{
    b->Arg(bench::scaled(100000))
        ->Arg(bench::scaled(1000000))
        ->Unit(benchmark::kMillisecond)
        ->ComputeStatistics("min", fastest);
}

void DebtAgeing(benchmark::State &state)
{
    const Database &db = books(int(state.range(0)));
    qsizetype rows = 0;
    for (auto _ : state) {
        const account_reports::AgeingResult r
            = account_reports::DebtAgeing(db, kToday, account_reports::AllBranches, {}, 2);
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        rows = r.rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(DebtAgeing)->Apply(ageingSizes);

int readEvery(QSqlQuery &q)
{
    int n = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

QSqlQuery bare(const Database &db, const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q(db.qt());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(db.bindable(p));
    q.exec();
    return q;
}

// The cards, this year's debits by account and month and the discounts, and nothing else.
void AgeingBareQueries(benchmark::State &state)
{
    const Database &db = books(int(state.range(0)));
    const Dialect &d = db.dialect();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery cards
            = bare(db,
                   QStringLiteral("SELECT musterino, firmaismi, bakiye FROM musteri WHERE 1=1 AND kara = "
                                  "'H' AND bakiye > 1 ORDER BY bakiye DESC, musterino"));
        rows = readEvery(cards);
        QSqlQuery debits
            = bare(db,
                   QStringLiteral("SELECT musterikodu, %1, %2 FROM evraklar WHERE tarih >= ? AND tarih < ? "
                                  "GROUP BY musterikodu, %1")
                       .arg(d.month(QStringLiteral("tarih")), d.sumMoney(QStringLiteral("borc"))),
                   {dayParam(QDate(2025, 1, 1)), dayParam(QDate(2026, 1, 1))});
        readEvery(debits);
        QSqlQuery discounts = bare(db, QStringLiteral("SELECT ckod, MAX(isk) FROM iskontolar GROUP BY ckod"));
        readEvery(discounts);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(AgeingBareQueries)->Apply(ageingSizes);

void PeriodicAccountAnalysis(benchmark::State &state)
{
    const Database &db = books(int(state.range(0)));
    qsizetype rows = 0;
    for (auto _ : state) {
        const account_reports::PeriodicResult r = account_reports::PeriodicAccountAnalysis(
            db, {{}, kFirst, kLast, false, QStringLiteral("-")}, 2);
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        rows = r.rows.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(PeriodicAccountAnalysis)->Apply(ageingSizes);

// The same grouped statement, read and dropped.
void PeriodicBareQuery(benchmark::State &state)
{
    const Database &db = books(int(state.range(0)));
    const Dialect &d = db.dialect();
    const QString before = QStringLiteral("CASE WHEN tarih < ? THEN %1 ELSE 0 END");
    const QString within = QStringLiteral("CASE WHEN tarih >= ? THEN %1 ELSE 0 END");
    const QString sql
        = QStringLiteral(
              "SELECT m.musterino, m.firmaismi, s.db, s.ca, s.pd, s.pc FROM musteri m LEFT JOIN "
              "(SELECT musterikodu, %1 AS db, %2 AS ca, %3 AS pd, %4 AS pc FROM evraklar WHERE tarih < ? "
              "GROUP BY musterikodu) s ON s.musterikodu = m.musterino WHERE 1=1 AND m.kara = 'H' AND "
              "m.musterino NOT IN ('P', 'V') ORDER BY m.firmaismi, m.musterino")
              .arg(d.sumMoney(before.arg(QStringLiteral("borc"))),
                   d.sumMoney(before.arg(QStringLiteral("alacak"))),
                   d.sumMoney(within.arg(QStringLiteral("borc"))),
                   d.sumMoney(within.arg(QStringLiteral("alacak"))));
    const QVariant first = dayParam(kFirst);
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q = bare(db, sql, {first, first, first, first, dayParam(kLast.addDays(1))});
        rows = readEvery(q);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(PeriodicBareQuery)->Apply(ageingSizes);

} // namespace
} // namespace account_ageing_bench

ZEPO_BENCHMARK_MAIN()

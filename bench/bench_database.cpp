// Inserting and reading 100,000 rows: through the database layer and through the bare driver.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/money.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

namespace database_bench {
namespace {

const int kRows = bench::scaled(100000);

Database freshDb(QTemporaryDir &dir)
{
    Database db = Database::openLocalFile(dir.path() + QStringLiteral("/bench.sqlite"));
    db.exec(QStringLiteral("DROP TABLE IF EXISTS hareket"));
    db.exec(QStringLiteral("CREATE TABLE hareket (id INTEGER PRIMARY KEY AUTOINCREMENT, kod VARCHAR(20), "
                           "tutar NUMERIC(19,4), tarih DATE)"));
    return db;
}

void LayerInsertRead(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        Database db = freshDb(dir);
        {
            Transaction t(db);
            QSqlQuery ins
                = db.prepare(QStringLiteral("INSERT INTO hareket (kod, tutar, tarih) VALUES (?, ?, ?)"));
            const QDate base(2024, 1, 1);
            for (int i = 0; i < kRows; ++i)
                Database::run(ins,
                              {QStringLiteral("C%1").arg(i % 1000),
                               QVariant::fromValue(Money::fromUnits(i * 12345LL)), base.addDays(i % 365)},
                              db);
            t.commit();
        }
        Money total;
        QSqlQuery q = db.query(QStringLiteral("SELECT kod, tutar, tarih FROM hareket"));
        while (q.next()) {
            total += ToMoney(q.value(1));
            benchmark::DoNotOptimize(dateOf(q.value(2)));
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(LayerInsertRead)->Unit(benchmark::kMillisecond);

void RawDriverInsertRead(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        Database db = freshDb(dir);
        QSqlDatabase &raw = db.qt();
        raw.transaction();
        QSqlQuery ins(raw);
        ins.prepare(QStringLiteral("INSERT INTO hareket (kod, tutar, tarih) VALUES (?, ?, ?)"));
        const QDate base(2024, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            ins.bindValue(0, QStringLiteral("C%1").arg(i % 1000));
            ins.bindValue(1, double(i * 12345LL) / 10000.0);
            ins.bindValue(2, base.addDays(i % 365).toString(Qt::ISODate));
            ins.exec();
        }
        raw.commit();
        double total = 0;
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        q.exec(QStringLiteral("SELECT kod, tutar, tarih FROM hareket"));
        while (q.next()) {
            total += q.value(1).toDouble();
            benchmark::DoNotOptimize(q.value(2));
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(RawDriverInsertRead)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace database_bench

ZEPO_BENCHMARK_MAIN()

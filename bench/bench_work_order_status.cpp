// The work-order status list on SQLite: 5,000 work orders of a month with 100,000 trips and their
// invoices, against the bare grouped statements of the same figures.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "logistics/status/work_order_status.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

namespace work_order_status_bench {
namespace {

const int kOrders = bench::scaled(5000);
const int kTrips = bench::scaled(100000);
const QDate first(2025, 6, 1), last(2025, 6, 30);

Database &database()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/status.sqlite"));
        for (const char *t : {"musteri", "satana", "arac_nakliye", "datalar"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        for (int i = 0; i < 50; ++i)
            d.insertRow(QStringLiteral("musteri"),
                        {{QStringLiteral("musterino"), QStringLiteral("C%1").arg(i)},
                         {QStringLiteral("firmaismi"), QStringLiteral("CARİ %1").arg(i)}});
        QSqlQuery order(d.qt()), trip(d.qt()), invoice(d.qt());
        order.prepare(
            QStringLiteral("INSERT INTO satana (evr, tarih, pkod, durum, vstutar, vgtutar, pad, b1) "
                           "VALUES (?, ?, ?, '', 20, 1000, 'MERSİN', 'OSB')"));
        trip.prepare(QStringLiteral("INSERT INTO arac_nakliye (kno, c_kno, ieno, c_kod, tarih, ftkno) "
                                    "VALUES (?, ?, ?, ?, ?, 0)"));
        invoice.prepare(
            QStringLiteral("INSERT INTO datalar (evr, islem, ieno, miktar) VALUES (?, 'SATIŞ', ?, 5)"));
        for (int i = 1; i <= kOrders; ++i) {
            const QString day
                = first.addDays(i % 30).startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            order.addBindValue(i);
            order.addBindValue(day);
            order.addBindValue(QStringLiteral("C%1").arg(i % 50));
            order.exec();
            invoice.addBindValue(i);
            invoice.addBindValue(i);
            invoice.exec();
        }
        for (int k = 1; k <= kTrips; ++k) {
            trip.addBindValue(k);
            trip.addBindValue(k);
            trip.addBindValue(1 + k % kOrders);
            trip.addBindValue(k % 3 == 0 ? QString() : QStringLiteral("C1"));
            trip.addBindValue(first.startOfDay().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
            trip.exec();
        }
        t.commit();
        return d;
    }());
    return db;
}

void WorkOrderStatusList(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        const lookups::WorkOrders w
            = logistics::WorkOrderStatus(db, db, first, last, QStringLiteral("TÜM FİRMALAR"), 0);
        if (w.rows.size() != kOrders)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(w);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(WorkOrderStatusList)->Unit(benchmark::kMillisecond);

// The orders of the month, the invoiced sums, the trips and the open trips, each grouped once.
void BareGroupedStatements(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        QSqlQuery q(db.qt());
        qint64 n = 0;
        for (const char *sql :
             {"SELECT evr, tarih, pkod, vstutar, pad, b1, vgtutar FROM satana WHERE tarih >= '2025-06-01' "
              "AND tarih < '2025-07-01' AND COALESCE(durum, '') = '' ORDER BY tarih, id",
              "SELECT ieno, SUM(miktar) FROM datalar WHERE islem = 'SATIŞ' GROUP BY ieno",
              "SELECT ieno, COUNT(*) FROM arac_nakliye GROUP BY ieno",
              "SELECT ieno, COUNT(*) FROM arac_nakliye WHERE COALESCE(c_kod, '') = '' GROUP BY ieno",
              "SELECT musterino, firmaismi FROM musteri"}) {
            q.exec(QString::fromLatin1(sql));
            while (q.next())
                ++n;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * kOrders);
}
BENCHMARK(BareGroupedStatements)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace work_order_status_bench

ZEPO_BENCHMARK_MAIN();

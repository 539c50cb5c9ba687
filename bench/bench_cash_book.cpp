// The cash book of one box with 200,000 rows listed into the grid's model, against the bare query
// of the same rows and columns.
#include "bench_main.h"
#include "cash/Form13.h"
#include "cash/book/cash_entries.h"
#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "ui/grid_model.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;

namespace cash_book_bench {
namespace {

const int kRows = bench::scaled(200000);

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

QVariant money(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

// The box's rows over five years, with a tenth as many of another box in between.
const Database &shared()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        schema::ensureTable(d, schema::table(QStringLiteral("kasa")));
        Transaction t(d);
        QSqlQuery row
            = d.prepare(QStringLiteral("INSERT INTO kasa (tarih, saat, islem, \"evrak no\", aciklama, giren, "
                                       "cikan, bakiye, girenf, cikanf, "
                                       "tarihf, bakiyef, hesap_kod, hesap_isim, hesap_kno, kasakayitno, b1) "
                                       "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate first(2021, 1, 1);
        for (int i = 0; i < kRows + kRows / 10; ++i) {
            const bool in = i % 3 != 0;
            const qint64 units = 100000 + (i * 7919LL) % 50000000;
            const QDate day = first.addDays(i / 120);
            Database::run(row,
                          {day, QDateTime(day, QTime(9, 0).addSecs(i % 30000)),
                           in ? QStringLiteral("Cari Tahsilat") : QStringLiteral("Cari Ödeme"),
                           QStringLiteral("F%1").arg(i), QStringLiteral("Tahsilat %1").arg(i),
                           money(in ? units : 0), money(in ? 0 : units), money(0), QStringLiteral("0"),
                           QStringLiteral("0"), QStringLiteral("KASA"), QStringLiteral("0"),
                           QStringLiteral("C%1").arg(i % 900), QStringLiteral("YILDIZ GIDA LTD."), i, i,
                           i % 11 == 10 ? QStringLiteral("ŞUBE") : QStringLiteral("MERKEZ")},
                          d);
        }
        t.commit();
        return d;
    }());
    return db;
}

cash::CashWork work()
{
    cash::CashWork w;
    w.shared = w.firm = shared();
    return w;
}

// The listing with its running balance and totals, made into the grid's rows and set into its
// model: what the screen does on every change of currency, box or kind.
void ListIntoGridModel(benchmark::State &state)
{
    const cash::CashWork w = work();
    GridModel model;
    model.setColumns(cash::cashBookColumns(2));
    int rows = 0;
    for (auto _ : state) {
        const cash::CashListing l
            = cash::ListCashBook(w, QStringLiteral("TL"), QStringLiteral("MERKEZ"), cash::allBoxes);
        if (!l.error.isEmpty())
            state.SkipWithError(l.error.toUtf8().constData());
        model.setRows(cash::cashBookRows(l.rows, 2));
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(ListIntoGridModel)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The listing's query with every value read, and nothing else.
void CashBookBareQuery(benchmark::State &state)
{
    QSqlDatabase &raw = shared().qt();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT tarih, islem, \"evrak no\", aciklama, tarihf, bakiyef, hesap_kod, hesap_isim, "
            "b1, giren, cikan, bakiye, girenf, cikanf, kasakayitno, hesap_kno, id, saat "
            "FROM kasa WHERE b1 = ? ORDER BY tarih, kasakayitno, id"));
        q.addBindValue(QStringLiteral("MERKEZ"));
        q.exec();
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 18; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        rows = n;
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(CashBookBareQuery)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace cash_book_bench

ZEPO_BENCHMARK_MAIN()

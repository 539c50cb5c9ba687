// The items falling due at login over a ledger of 1,000,000 rows, a tenth of them open terms,
// against the bare query of the same ledger rows.
#include "bench_main.h"
#include "cash/overviews/due_items.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;

namespace due_items_bench {
namespace {

const int kRows = bench::scaled(1000000);
const QDate kDay(2025, 12, 31);

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

QVariant money(qint64 whole)
{
    return QVariant::fromValue(Money::fromInt(whole));
}

// Five years of ledger rows; every tenth a term still open, the rest paid in full or closed.
const Database &books()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t : {"evraklar", "cekler", "musteri", "taksitler", "kredi_cari", "kredi_taksitler",
                              "masrafhareketi"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        QSqlQuery row = d.prepare(
            QStringLiteral("INSERT INTO evraklar (tarih, vadetarihi, fad, stokismi, islem, tutar, kayitno, "
                           "kayit, transfer) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate first(2021, 1, 1);
        for (int i = 0; i < kRows; ++i) {
            const QDate day = first.addDays(i / 550);
            const bool open = i % 10 == 0;
            Database::run(
                row,
                {QDateTime(day, QTime(9, 0)), QDateTime(open ? day.addDays(30 + i % 60) : day, QTime()),
                 QStringLiteral("YILDIZ GIDA LTD. %1").arg(i % 900), QStringLiteral("Satış Faturası"),
                 i % 3 == 0 ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN"), money(100 + i % 5000),
                 money(i), open ? QStringLiteral("1") : QStringLiteral("0"), money(-1)},
                d);
        }
        t.commit();
        return d;
    }());
    return db;
}

// The whole list: every source read, the rows made and sorted by due date.
void ListDueItemsAtLogin(benchmark::State &state)
{
    const Database &db = books();
    qsizetype rows = 0;
    for (auto _ : state) {
        const cash::DueItems d = cash::ListDueItems(db, db, kDay, 2);
        if (!d.error.isEmpty())
            state.SkipWithError(d.error.toUtf8().constData());
        rows = d.collections.size() + d.payments.size();
    }
    state.counters["rows"] = double(rows);
}
BENCHMARK(ListDueItemsAtLogin)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The ledger's open terms read with every value, and nothing else.
void DueItemsBareQuery(benchmark::State &state)
{
    QSqlDatabase &raw = books().qt();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT vadetarihi, tarih, fad, stokismi, islem, tutar, kayitno FROM evraklar "
            "WHERE kayit = '1' AND transfer = -1 AND vadetarihi IS NOT NULL AND vadetarihi < ?"));
        // The day as the program binds it (the stored wall-clock text), not as the driver would.
        q.addBindValue(books().bindable(dayParam(kDay.addDays(1))));
        q.exec();
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 7; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        rows = n;
    }
    state.counters["rows"] = rows;
}
BENCHMARK(DueItemsBareQuery)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace due_items_bench

ZEPO_BENCHMARK_MAIN()

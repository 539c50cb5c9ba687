// The staff debit/credit report of five thousand staff over 200,000 movements made into the grid's
// rows, against the bare grouped statement that sums the same figures.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "staff/staff_reports.h"
#include "ui/grid_model.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;

namespace staff_balance_bench {
namespace {

const int kStaff = bench::scaled(5000);
const int kMovements = bench::scaled(200000);
const QDate kFirst(2025, 1, 1), kLast(2025, 6, 15);

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

QString code(int i)
{
    return QStringLiteral("%1").arg(i + 1, 5, 10, QLatin1Char('0'));
}

// Five years of accruals, payments and a few rows of other kinds, spread over the staff.
const Database &shared()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t : {"personeltanit", "personelhareket"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        QSqlQuery card
            = d.prepare(QStringLiteral("INSERT INTO personeltanit (kod, ad, grup) VALUES (?, ?, ?)"));
        static const QStringList names {QStringLiteral("Şükrü Öztürk"), QStringLiteral("Ayşe Çağlayan"),
                                        QStringLiteral("İsmail Güneş"), QStringLiteral("Gülşen Yıldırım")};
        for (int i = 0; i < kStaff; ++i)
            Database::run(
                card,
                {code(i), names[i % names.size()] + QStringLiteral(" %1").arg(i), QStringLiteral("MERKEZ")},
                d);
        QSqlQuery row = d.prepare(QStringLiteral("INSERT INTO personelhareket (kod, tarih, tutar, belge, "
                                                 "borc, alacak, kno) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        const QDate start(2020, 7, 1);
        for (int i = 0; i < kMovements; ++i) {
            // Each staff member's rows take turns of accruals and payments, one in twenty another kind.
            const int round = i / kStaff;
            const QString mark = (i + round) % 20 == 0 ? QStringLiteral("V")
                : round % 2                            ? QStringLiteral("G")
                                                       : QStringLiteral("Ç");
            const Money amount = Money::fromUnits(100000 + (i * 7919LL) % 50000000);
            const QVariant none = QVariant::fromValue(Money());
            Database::run(row,
                          {code(i % kStaff), start.addDays(i * 1840LL / kMovements),
                           QVariant::fromValue(amount),
                           mark + QStringLiteral("-%1-0-%1-").arg(i) + code(i % kStaff),
                           mark == u"Ç" ? QVariant::fromValue(amount) : none,
                           mark == u"G" ? QVariant::fromValue(amount) : none, i},
                          d);
        }
        t.commit();
        return d;
    }());
    return db;
}

// The screen's fill: the staff by name, the figures of the range, the grid's rows in its model.
void StaffBalanceIntoGridModel(benchmark::State &state)
{
    shared();
    GridModel model;
    int rows = 0;
    for (auto _ : state) {
        const staff::StaffBalances found
            = staff::StaffBalanceReport(shared(), QStringLiteral("-"), kFirst, kLast, false);
        if (!found.error.isEmpty())
            state.SkipWithError(found.error.toUtf8().constData());
        QList<GridRow> grid;
        grid.reserve(found.rows.size());
        for (const staff::StaffBalanceRow &r : found.rows) {
            GridRow g;
            g.reserve(8);
            g.addText(QString(r.code)).addText(QString(r.name));
            g.addMoney(r.carried, 2).addMoney(r.credited, 2).addMoney(r.paid, 2).addMoney(r.balance(), 2);
            g.addText(QStringLiteral("0")).addText(QStringLiteral("0"));
            grid << std::move(g);
        }
        model.setRows(std::move(grid));
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(StaffBalanceIntoGridModel)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The grouped statement of the four sums alone, every value read.
void StaffBalanceBareGroupedSelect(benchmark::State &state)
{
    const Dialect &d = shared().dialect();
    const QString letter = d.left(QStringLiteral("belge"), QStringLiteral("1"));
    const auto sumOf = [&](const QString &when) {
        return d.sumMoney(QStringLiteral("CASE WHEN ") + when + QStringLiteral(" AND ") + letter
                          + QStringLiteral(" = ? THEN tutar END"));
    };
    const QString before = sumOf(QStringLiteral("tarih < ?"));
    const QString within = sumOf(DayRange::condition(QStringLiteral("tarih")));
    const QString sql
        = QStringLiteral("SELECT kod, %1, %2, %3, %4 FROM personelhareket WHERE tarih < ? AND %5 IN "
                         "(?, ?) GROUP BY kod")
              .arg(before, before, within, within, letter);
    const QDate after = kLast.addDays(1);
    const QString paid = QStringLiteral("Ç"), credited = QStringLiteral("G");
    const QVariantList params {kFirst.toString(Qt::ISODate),
                               paid,
                               kFirst.toString(Qt::ISODate),
                               credited,
                               kFirst.toString(Qt::ISODate),
                               after.toString(Qt::ISODate),
                               credited,
                               kFirst.toString(Qt::ISODate),
                               after.toString(Qt::ISODate),
                               paid,
                               after.toString(Qt::ISODate),
                               paid,
                               credited};
    QSqlDatabase &raw = shared().qt();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q(raw);
        q.setForwardOnly(true);
        q.prepare(sql);
        for (const QVariant &p : params)
            q.addBindValue(p);
        q.exec();
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 5; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        rows = n;
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(StaffBalanceBareGroupedSelect)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace staff_balance_bench

ZEPO_BENCHMARK_MAIN()

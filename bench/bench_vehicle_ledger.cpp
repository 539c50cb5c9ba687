// The ledger of one vehicle with 50,000 movements read into the grid's model with the running
// balance and the fuel figures, against the bare query of the same rows and columns.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "ui/grid_model.h"
#include "vehicles/ledger/vehicle_ledger_grid.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;

namespace vehicle_ledger_bench {
namespace {

const int kRows = bench::scaled(50000);
constexpr qint64 kVehicle = 7;

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

QVariant money(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

// The vehicle's movements over ten years, fuel every third, with as many of other vehicles.
const Database &firm()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t : {"arac", "arachareket"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        d.insertRow(QStringLiteral("arac"),
                    {{QStringLiteral("kod"), QStringLiteral("007")},
                     {QStringLiteral("plaka"), QStringLiteral("34 ABC 07")},
                     {QStringLiteral("no"), money(kVehicle * 10000)}});
        QSqlQuery row
            = d.prepare(QStringLiteral("INSERT INTO arachareket (ano, kod, plaka, tarih, fis, islem, ack, "
                                       "miktar, fiyat, tutar, kno, mno, b1, s1, hesap_kod, hesap_kno, "
                                       "odeme) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        const QDate first(2016, 1, 1);
        const char *kinds[] = {"YAKIT", "GELİR", "MASRAF", "YAKIT", "NAKLİYE", "HGS"};
        for (int i = 0; i < 2 * kRows; ++i) {
            const qint64 vehicle = i % 2 ? 100 + i % 40 : kVehicle;
            const QString kind = QString::fromUtf8(kinds[(i / 2) % 6]);
            const bool fuel = kind == QStringLiteral("YAKIT");
            const qint64 units = 100000 + (i * 7919LL) % 50000000;
            Database::run(row,
                          {money(vehicle * 10000), QStringLiteral("007"), QStringLiteral("34 ABC 07"),
                           first.addDays(i / 28), QStringLiteral("F%1").arg(i), kind,
                           QStringLiteral("Hareket %1").arg(i), money(fuel ? 500000 : 0), money(0),
                           money(units), money(i * 10000LL), money(i * 10000LL), QStringLiteral("-"),
                           money(fuel ? (10000 + i * 5LL) * 10000 : 0), QStringLiteral("MERKEZ"),
                           money(i * 10000LL), QStringLiteral("NAKİT")},
                          d);
        }
        t.commit();
        return d;
    }());
    return db;
}

// The screen's listing: the card by its code, the rows read into grid rows, the running columns
// worked out and the rows set into the model.
void LedgerIntoGridModel(benchmark::State &state)
{
    firm();
    GridModel model;
    model.setColumns(vehicles::vehicleLedgerColumns(2));
    int rows = 0;
    for (auto _ : state) {
        vehicles::VehicleLedger l = vehicles::ListVehicleMovements(firm(), QStringLiteral("007"),
                                                                   vehicles::VehicleLedgerFilter::All, 2);
        if (!l.error.isEmpty())
            state.SkipWithError(l.error.toUtf8().constData());
        model.setRows(std::move(l.rows));
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(LedgerIntoGridModel)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The movements' query with every value read, and nothing else.
void VehicleLedgerBareQuery(benchmark::State &state)
{
    const Database &db = firm();
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery q = db.query(
            QStringLiteral(
                "SELECT tarih, fis, islem, ack, miktar, fiyat, kno, tutar, mno, b1, id, hesap_kod, "
                "hesap_kno, odeme, s1 FROM arachareket WHERE ano = ? ORDER BY tarih, kno, id"),
            {moneyParam(Money::fromInt(kVehicle))});
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 15; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        rows = n;
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(VehicleLedgerBareQuery)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace vehicle_ledger_bench

ZEPO_BENCHMARK_MAIN()

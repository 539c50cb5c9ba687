// The vehicle account report of 500 own vehicles over 200,000 ledger rows and 20,000 trips made into
// the grid's rows, against the bare grouped SELECT of the same sums.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "ui/grid_model.h"
#include "vehicles/reports/vehicle_account_report.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;

namespace {

constexpr int kVehicles = 500;
constexpr int kRows = 200000;
constexpr int kTrips = 20000;
const QDate kFirst(2025, 1, 1), kLast(2025, 12, 31);

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

const Database &firm()
{
    static QTemporaryDir dir;
    static const Database db = [] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
        for (const char *t : {"arac", "arachareket", "arac_nakliye"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        QSqlQuery card = d.prepare(
            QStringLiteral("INSERT INTO arac (no, plaka, marka, sofor1, belge) VALUES (?, ?, ?, ?, ?)"));
        for (int v = 1; v <= kVehicles + 50; ++v)
            Database::run(card,
                          {v, QStringLiteral("34 ÇAK %1").arg(v, 4, 10, QLatin1Char('0')),
                           QStringLiteral("VELİ"), QStringLiteral("ALİ"),
                           v <= kVehicles ? QStringLiteral("1") : QStringLiteral("0")},
                          d);
        static const QStringList kinds {QStringLiteral("NAKLİYE"), QStringLiteral("YAKIT"),
                                        QStringLiteral("AVANS"),   QStringLiteral("HGS"),
                                        QStringLiteral("BAKIM"),   QStringLiteral("MASRAF"),
                                        QStringLiteral("GELİR"),   QStringLiteral("STOK"),
                                        QStringLiteral("CEZALAR"), QStringLiteral("EVRAK-POLİÇE")};
        QSqlQuery row = d.prepare(QStringLiteral("INSERT INTO arachareket (ano, islem, tutar, miktar, s1, "
                                                 "tarih, kno) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kRows; ++i) {
            const int vehicle = 1 + i % (kVehicles + 50);
            const QString &kind = kinds[(i / (kVehicles + 50)) % kinds.size()];
            Database::run(row,
                          {vehicle, kind,
                           QVariant::fromValue(Money::fromUnits(1000000 + (i * 7919LL) % 90000000)),
                           QVariant::fromValue(Money::fromInt(20 + i % 30)),
                           QVariant::fromValue(Money::fromInt(10000 + i)), kFirst.addDays((i * 7) % 365), i},
                          d);
        }
        QSqlQuery trip = d.prepare(
            QStringLiteral("INSERT INTO arac_nakliye (ano, tarih, c_kod, fiyat, bekleme, kalmar, forklift, "
                           "aktarma, ozet_beyan, "
                           "\"2iskele\", iscilik, depolama, sigorta, kantar, mesai, \"global\", komisyon, "
                           "kantar2, avans, hgs) "
                           "VALUES (?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, ?, ?)"));
        for (int i = 0; i < kTrips; ++i)
            Database::run(trip,
                          {1 + i % kVehicles, kFirst.addDays(i % 365),
                           i % 3 ? QStringLiteral("120.01") : QString(),
                           QVariant::fromValue(Money::fromInt(5000)),
                           QVariant::fromValue(Money::fromInt(300)), QVariant::fromValue(Money::fromInt(40))},
                          d);
        t.commit();
        return d;
    }();
    return db;
}

void ReportIntoGridModel(benchmark::State &state)
{
    firm();
    GridModel model;
    int rows = 0;
    for (auto _ : state) {
        const vehicles::VehicleAccountReport r
            = vehicles::VehicleAccountTotals(firm(), kFirst, kLast, true, 2);
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        QList<GridRow> grid;
        grid.reserve(r.rows.size());
        for (const vehicles::VehicleAccountRow &v : r.rows) {
            GridRow g;
            g.reserve(18);
            g.addText(QString(v.plate)).addText(QString(v.makeAndResponsible));
            for (Money m : v.kinds)
                g.addMoney(m, 2);
            g.addMoney(v.remainder, 2);
            g.addText(v.fuelPer100Km ? v.fuelPer100Km->format(2) : QString());
            for (int c = 13; c < 18; ++c)
                g.addText(c == 17 ? QString::number(v.vehicleNo) : QString());
            grid << std::move(g);
        }
        model.setRows(std::move(grid));
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(ReportIntoGridModel)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The nine kind sums grouped by vehicle alone, every value read.
void BareGroupedSelect(benchmark::State &state)
{
    const Dialect &d = firm().dialect();
    QStringList sums {d.sumMoney(QStringLiteral("CASE WHEN islem IN (?, ?, ?) THEN tutar END"))};
    QVariantList kinds {QStringLiteral("GELİR"), QStringLiteral("NAKLİYE"), QStringLiteral("ÇALIŞMA")};
    for (const char *kind :
         {"AVANS", "HGS", "YAKIT", "BAKIM", "MASRAF", "STOK", "CEZALAR", "PERİYODİK İŞLEM"}) {
        sums << d.sumMoney(QStringLiteral("CASE WHEN islem = ? THEN tutar END"));
        kinds << QString::fromUtf8(kind);
    }
    const QString sql
        = QStringLiteral("SELECT ano, %1 FROM arachareket WHERE %2 GROUP BY ano")
              .arg(sums.join(QStringLiteral(", ")), DayRange::condition(QStringLiteral("tarih")));
    const QVariantList params = kinds + dayRange(kFirst, kLast).params();
    qint64 values = 0;
    for (auto _ : state) {
        values = 0;
        QSqlQuery q = firm().query(sql, params);
        const int columns = q.record().count();
        while (q.next())
            for (int c = 0; c < columns; ++c) {
                benchmark::DoNotOptimize(q.value(c));
                ++values;
            }
    }
    state.counters["values"] = double(values);
}
BENCHMARK(BareGroupedSelect)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

ZEPO_BENCHMARK_MAIN()

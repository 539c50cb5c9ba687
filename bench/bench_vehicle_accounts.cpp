// The vehicle account report of 500 own vehicles over 200,000 ledger rows and 20,000 trips made into
// the grid's rows, against its four statements run bare.
#include "bench_main.h"
#include "bench_reads.h"
#include "core/transport_trips.h"
#include "core/vehicle_income.h"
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
using zepo::bench::fastest;

namespace vehicle_accounts_bench {
namespace {

constexpr int kVehicles = 500;
const int kRows = bench::scaled(200000);
const int kTrips = bench::scaled(20000);
const QDate kFirst(2025, 1, 1), kLast(2025, 12, 31);

const Database &firm()
{
    static QTemporaryDir dir;
    static const Database &db = bench::keep<Database>([] {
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
    }());
    return db;
}

void VehicleAccountsIntoGridModel(benchmark::State &state)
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
BENCHMARK(VehicleAccountsIntoGridModel)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The report's four statements, every value read: the vehicles, the kind sums and the fuel
// readings of the period by vehicle, and what unconfirmed trips carry.
void VehicleAccountsBareStatements(benchmark::State &state)
{
    const Dialect &d = firm().dialect();
    QStringList incomeMarks;
    QVariantList kinds;
    for (const QString &income : vehicleIncomeOperations()) {
        incomeMarks << QStringLiteral("?");
        kinds << income;
    }
    QStringList sums {d.sumMoney(QStringLiteral("CASE WHEN islem IN (%1) THEN tutar END")
                                     .arg(incomeMarks.join(QStringLiteral(", "))))};
    for (const char *kind :
         {"AVANS", "HGS", "YAKIT", "BAKIM", "MASRAF", "STOK", "CEZALAR", "PERİYODİK İŞLEM"}) {
        sums << d.sumMoney(QStringLiteral("CASE WHEN islem = ? THEN tutar END"));
        kinds << QString::fromUtf8(kind);
    }
    const QString period = DayRange::condition(QStringLiteral("tarih"));
    const QVariantList days = dayRange(kFirst, kLast).params();
    QStringList charges;
    for (const char *c :
         {"fiyat", "bekleme", "kalmar", "forklift", "aktarma", "ozet_beyan", "\"2iskele\"", "iscilik",
          "depolama", "sigorta", "kantar", "mesai", "\"global\"", "komisyon", "kantar2"})
        charges << QStringLiteral("COALESCE(%1, 0)").arg(QString::fromLatin1(c));
    const QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral("SELECT no, plaka, marka, sofor1 FROM arac WHERE belge = '1' ORDER BY %1, id")
             .arg(d.byteOrder(QStringLiteral("plaka"))),
         {}},
        {QStringLiteral("SELECT ano, %1 FROM arachareket WHERE %2 GROUP BY ano")
             .arg(sums.join(QStringLiteral(", ")), period),
         kinds + days},
        {QStringLiteral("SELECT ano, %1, MIN(s1), MAX(s1) FROM arachareket WHERE %2 AND islem IN ('YAKIT', "
                        "'Yakıt') AND s1 > 0 GROUP BY ano")
             .arg(d.sumMoney(QStringLiteral("miktar")), period),
         days},
        {QStringLiteral("SELECT ano, %1, %2, %3 FROM arac_nakliye WHERE %4 AND %5 GROUP BY ano")
             .arg(d.sumMoney(charges.join(QStringLiteral(" + "))), d.sumMoney(QStringLiteral("avans")),
                  d.sumMoney(QStringLiteral("hgs")), period, unconfirmedTripCondition()),
         days + unconfirmedTripParams()}};
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const auto &[sql, params] : statements)
            rows += bench::readAll(firm(), sql, params);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(VehicleAccountsBareStatements)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace
} // namespace vehicle_accounts_bench

ZEPO_BENCHMARK_MAIN()

// The two-date account summary over a year of a station (1,100 shifts, 50,000 detail rows,
// 20,000 meter rows, a summary row per shift), beside the bare grouped statements that return
// the same sums, every value read once through the driver and nothing more. SQLite.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "fuel/close/account_summaries.h"
#include "fuel/shift/shift_kinds.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::fuel;

namespace fuel_summaries_bench {
namespace {

const int kShifts = bench::scaled(1100);
const int kDetails = bench::scaled(50000);
const int kReadings = bench::scaled(20000);
const QDate first(2025, 1, 1), last(2025, 12, 31);
const QStringList fuels {QStringLiteral("MOTORİN"), QStringLiteral("BENZİN"), QStringLiteral("LPG"),
                         QStringLiteral("EURODIESEL")};

void insert(const Database &d, const QString &sql, int count, const std::function<QVariantList(int)> &values)
{
    QSqlQuery q = d.prepare(sql);
    for (int i = 0; i < count; ++i) {
        const QVariantList v = values(i);
        for (int c = 0; c < v.size(); ++c)
            q.bindValue(c, d.bindable(v[c]));
        q.exec();
    }
}

Database &stationDatabase()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/station.sqlite"));
        for (const char *t : {"stok", "totana", "totdetay", "satdetay", "ozet"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        QRandomGenerator random(88);
        const auto shiftDay
            = [](int shift) { return QDateTime(first.addDays(shift * 365 / kShifts), QTime(8, 0)); };
        const auto amount = [&](int most) {
            return QVariant::fromValue(Money::fromUnits(100 * (1 + random.bounded(most))));
        };
        Transaction t(d);
        insert(d, QStringLiteral("INSERT INTO stok (stokkodu, stokismi, grubu1) VALUES (?, ?, ?)"), 400,
               [&](int i) {
                   return i < fuels.size()
                       ? QVariantList {QString::number(i), fuels[i], QStringLiteral("AKARYAKIT")}
                       : QVariantList {QString::number(i), QStringLiteral("ÜRÜN %1").arg(i),
                                       i % 2 ? QStringLiteral("MARKET") : QStringLiteral("MADENİ YAĞ")};
               });
        insert(d,
               QStringLiteral("INSERT INTO totana (evr, vardiye, tarih, kno, belge) VALUES (?, ?, ?, ?, ?)"),
               kShifts, [&](int i) {
                   return QVariantList {QVariant::fromValue(Money::fromInt(i + 1)), QStringLiteral("SABAH"),
                                        shiftDay(i), amount(100), QStringLiteral("12.50")};
               });
        insert(d, QStringLiteral("INSERT INTO totdetay (evr, tarih, ad, mik, tut) VALUES (?, ?, ?, ?, ?)"),
               kReadings, [&](int i) {
                   const int shift = i * kShifts / kReadings;
                   return QVariantList {QVariant::fromValue(Money::fromInt(shift + 1)), shiftDay(shift),
                                        fuels[i % fuels.size()], amount(100000), amount(4000000)};
               });
        insert(d,
               QStringLiteral("INSERT INTO satdetay (kno, evr, tarih, islem, sad, miktar, tutar) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?)"),
               kDetails, [&](int i) {
                   const int shift = i * kShifts / kDetails;
                   const int kind = 1 + random.bounded(7);
                   const bool sale = kind == 1 || kind >= 6;
                   const QString name = kind == 1 && random.bounded(2)
                       ? fuels[random.bounded(fuels.size())]
                       : QStringLiteral("ÜRÜN %1").arg(4 + random.bounded(396));
                   return QVariantList {QVariant::fromValue(Money::fromInt(i + 1)),
                                        QVariant::fromValue(Money::fromInt(shift + 1)),
                                        shiftDay(shift),
                                        kindText(ShiftDetailKind(kind)),
                                        sale ? QVariant(name) : QVariant(),
                                        amount(5000),
                                        amount(100000)};
               });
        QStringList columns = accountFigureColumns();
        insert(d,
               QStringLiteral("INSERT INTO ozet (evr, kno, tarih, %1) VALUES (?, ?, ?%2)")
                   .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size())),
               kShifts, [&](int i) {
                   QVariantList v {QVariant::fromValue(Money::fromInt(i + 1)), QVariant::fromValue(Money()),
                                   shiftDay(i)};
                   for (int c = 0; c < columns.size(); ++c)
                       v << amount(1000000);
                   return v;
               });
        t.commit();
        d.exec(QStringLiteral("ANALYZE"));
        return d;
    }());
    return db;
}

qsizetype drain(const Database &db, const QString &sql, const QVariantList &params)
{
    qsizetype rows = 0;
    QSqlQuery q = db.query(sql, params);
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++rows;
    }
    return rows;
}

void PeriodSummary(benchmark::State &state)
{
    const Database &db = stationDatabase();
    for (auto _ : state) {
        const AccountSummary s = ComputePeriodSummary(db, first, last);
        if (!s.error.isEmpty() || s.fuel.size() != fuels.size() || s.items.isEmpty())
            state.SkipWithError("the summary failed or is empty");
        benchmark::DoNotOptimize(s.items.constData());
    }
}
BENCHMARK(PeriodSummary)->Unit(benchmark::kMillisecond);

void PeriodSummaryBare(benchmark::State &state)
{
    const Database &db = stationDatabase();
    const Dialect &d = db.dialect();
    const QVariantList year = dayRange(first, last).params();
    const QString range = DayRange::condition(QStringLiteral("tarih"));
    QStringList sums;
    for (const QString &c : accountFigureColumns())
        sums << d.sumMoney(c);
    QVariantList kinds;
    for (ShiftDetailKind k :
         {ShiftDetailKind::CreditSale, ShiftDetailKind::LubeOilSale, ShiftDetailKind::OtherSale})
        kinds << kindText(k);
    for (auto _ : state) {
        drain(db, QStringLiteral("SELECT stokismi, grubu1 FROM stok WHERE grubu1 IN (?, ?, ?)"),
              {QStringLiteral("AKARYAKIT"), QStringLiteral("MADENİ YAĞ"), QStringLiteral("MARKET")});
        drain(db, QStringLiteral("SELECT kno, belge FROM totana WHERE ") + range, year);
        drain(db,
              QStringLiteral("SELECT ad, %1, %2 FROM totdetay WHERE %3 GROUP BY ad")
                  .arg(d.sumMoney(QStringLiteral("mik")), d.sumMoney(QStringLiteral("tut")), range),
              year);
        drain(
            db,
            QStringLiteral(
                "SELECT sad, islem, %1, %2 FROM satdetay WHERE islem IN (?, ?, ?) AND %3 GROUP BY sad, islem")
                .arg(d.sumMoney(QStringLiteral("miktar")), d.sumMoney(QStringLiteral("tutar")), range),
            kinds + year);
        drain(db,
              QStringLiteral("SELECT %1 FROM ozet WHERE kno = ? AND %2")
                  .arg(sums.join(QStringLiteral(", ")), range),
              QVariantList {QVariant::fromValue(Money())} + year);
    }
}
BENCHMARK(PeriodSummaryBare)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace fuel_summaries_bench

ZEPO_BENCHMARK_MAIN();

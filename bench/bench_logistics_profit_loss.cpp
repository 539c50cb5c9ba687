// The logistics profit and loss list of 5,000 work orders over 100,000 trips (each with its freight
// ledger line and vehicle rows) made into the grid's rows, against the bare SELECTs it reads.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/transport_trips.h"
#include "logistics/reports/profit_loss.h"
#include "ui/grid_model.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;

namespace logistics_profit_loss_bench {
namespace {

const int kOrders = bench::scaled(5000);
const int kTrips = bench::scaled(100000);
// The columns of the screen's grid.
constexpr int kColumns = 20;
const QDate kFirst(2025, 1, 1), kLast(2025, 12, 31);

double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

QVariant amount(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

struct Databases
{
    Database firm, shared;
};

const Databases &databases()
{
    static QTemporaryDir dir;
    static const Databases &dbs = bench::keep<Databases>([] {
        Databases d {Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite")),
                     Database::openLocalFile(dir.path() + QStringLiteral("/zepo.sqlite"))};
        for (const char *t : {"satana", "arac_nakliye", "arachareket", "datalar"})
            schema::ensureTable(d.firm, schema::table(QString::fromLatin1(t)));
        for (const char *t : {"musteri", "evraklar"})
            schema::ensureTable(d.shared, schema::table(QString::fromLatin1(t)));
        Transaction f(d.firm), s(d.shared);
        QSqlQuery card
            = d.shared.prepare(QStringLiteral("INSERT INTO musteri (musterino, firmaismi) VALUES (?, ?)"));
        for (int c = 0; c < 200; ++c)
            Database::run(card,
                          {QStringLiteral("120.%1").arg(c), QStringLiteral("MÜŞTERİ LOJİSTİK %1").arg(c)},
                          d.shared);
        QSqlQuery order
            = d.firm.prepare(QStringLiteral("INSERT INTO satana (evr, tarih, pkod, pad, b1, vardiye, "
                                            "vstutar, durum) VALUES (?, ?, ?, ?, ?, ?, ?, '')"));
        QSqlQuery invoice = d.firm.prepare(
            QStringLiteral("INSERT INTO datalar (ieno, islem, miktar, gtop) VALUES (?, ?, ?, ?)"));
        for (int o = 1; o <= kOrders; ++o) {
            Database::run(order,
                          {o, kFirst.addDays(o % 360), QStringLiteral("120.%1").arg(o % 200),
                           QStringLiteral("MERSİN LİMAN"), QStringLiteral("OSB"),
                           o % 2 ? QStringLiteral("İHRACAT") : QStringLiteral("İTHALAT"), 20},
                          d.firm);
            Database::run(invoice, {o, QStringLiteral("SATIŞ"), 15, amount(150000000LL + o)}, d.firm);
            if (o % 3 == 0)
                Database::run(invoice, {o, QStringLiteral("ALIŞ"), 0, amount(20000000LL + o)}, d.firm);
        }
        QSqlQuery trip = d.firm.prepare(QStringLiteral("INSERT INTO arac_nakliye (kno, ieno, tarih, fiyat, "
                                                       "kira_kod, sefer) VALUES (?, ?, ?, ?, '', '')"));
        QSqlQuery vehicle = d.firm.prepare(QStringLiteral(
            "INSERT INTO arachareket (kno, ieno, islem, tutar, tarih) VALUES (?, ?, ?, ?, ?)"));
        QSqlQuery ledger
            = d.shared.prepare(QStringLiteral("INSERT INTO evraklar (kayitno, fisno, tarih, belge, borc, "
                                              "alacak, tutar, fatura_kno) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"));
        for (int t = 1; t <= kTrips; ++t) {
            const int o = 1 + t % kOrders;
            const QDate day = kFirst.addDays(t % 365);
            const qint64 price = 10000000LL + (t * 7919LL) % 5000000;
            Database::run(trip, {t, o, day, amount(price)}, d.firm);
            Database::run(vehicle, {t, o, QStringLiteral("NAKLİYE"), amount(price), day}, d.firm);
            Database::run(vehicle, {t, o, QStringLiteral("AVANS"), amount(price / 10), day}, d.firm);
            Database::run(ledger,
                          {t, QString::number(o), day,
                           QStringLiteral("Ç-AR-%1-0-0-120.%2-0-NAK-0").arg(t).arg(o % 200), amount(price),
                           amount(0), amount(price), t % 4 ? t : 0},
                          d.shared);
            // A supplier's hire line on every fifth trip.
            if (t % 5 == 0)
                Database::run(ledger,
                              {t, QString::number(o), day,
                               QStringLiteral("G-GG-%1-0-%1-320.1-0-NAK-0").arg(t), amount(0),
                               amount(price / 2), amount(price / 2), 0},
                              d.shared);
        }
        f.commit();
        s.commit();
        return d;
    }());
    return dbs;
}

// The screen's fill: the list built and made into the grid's rows in its model.
void LogisticsProfitLossIntoGridModel(benchmark::State &state)
{
    const Databases &d = databases();
    logistics::ProfitLossFilter filter;
    filter.from = kFirst;
    filter.to = kLast;
    GridModel model;
    int rows = 0;
    for (auto _ : state) {
        const logistics::ProfitLossReport report
            = logistics::LogisticsProfitLoss(d.firm, d.shared, filter, 2);
        if (!report.error.isEmpty())
            state.SkipWithError(report.error.toUtf8().constData());
        QList<GridRow> grid;
        grid.reserve(report.lines.size());
        for (const logistics::ProfitLossLine &l : report.lines) {
            GridRow g;
            g.reserve(kColumns);
            g.addText(l.date.toString(QStringLiteral("dd/MM/yyyy"))).addText(l.workOrder.toPlainString());
            g.addText(QString(l.customerTitle)).addText(QString(l.route));
            for (Money m : {l.income, l.cost, l.balance(), l.invoicedIncome, l.invoicedCost,
                            l.invoicedBalance(), l.pending})
                g.addMoney(m, 2);
            for (int c = 11; c < kColumns; ++c)
                g.addText(c == 15 ? QString(l.customer) : QString());
            grid << std::move(g);
        }
        model.setRows(std::move(grid));
        rows = model.rowCount();
    }
    state.counters["rows"] = rows;
    state.counters["values"] = double(rows) * kColumns;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(LogisticsProfitLossIntoGridModel)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The same five statements alone, every value read.
void LogisticsProfitLossBareSelects(benchmark::State &state)
{
    const Databases &d = databases();
    const Dialect &f = d.firm.dialect(), &s = d.shared.dialect();
    const DayRange period = dayRange(kFirst, kLast);
    const QString inPeriod = DayRange::condition(QStringLiteral("tarih"));
    const QList<std::tuple<const Database *, QString, QVariantList>> statements {
        {&d.firm,
         QStringLiteral(
             "SELECT tarih, evr, pkod, pad, b1, vardiye, vstutar FROM satana WHERE pkod IS NOT NULL AND %1 "
             "AND %2 ORDER BY tarih, id")
             .arg(inPeriod, workOrderCondition()),
         period.params()},
        {&d.firm,
         QStringLiteral("SELECT ieno, %1, %2, %3 FROM datalar WHERE ieno <> 0 GROUP BY ieno")
             .arg(f.sumMoney(QStringLiteral("CASE WHEN islem = 'SATIŞ' THEN miktar END")),
                  f.sumMoney(QStringLiteral("CASE WHEN islem = 'SATIŞ' THEN gtop END")),
                  f.sumMoney(QStringLiteral("CASE WHEN islem = 'ALIŞ' THEN gtop END"))),
         {}},
        {&d.firm,
         QStringLiteral("SELECT ieno, %1 FROM arachareket WHERE ieno <> 0 AND islem <> 'GELİR' AND islem <> "
                        "'NAKLİYE' GROUP BY ieno")
             .arg(f.sumMoney(QStringLiteral("tutar"))),
         {}},
        {&d.shared,
         QStringLiteral("SELECT fisno, %1, %2, %3 FROM evraklar WHERE %4 = '-NAK-0' GROUP BY fisno")
             .arg(s.sumMoney(QStringLiteral("CASE WHEN %1 THEN borc END").arg(inPeriod)),
                  s.sumMoney(QStringLiteral("CASE WHEN %1 THEN alacak END").arg(inPeriod)),
                  s.sumMoney(QStringLiteral("CASE WHEN COALESCE(fatura_kno, 0) = 0 THEN tutar END")),
                  s.right(QStringLiteral("belge"), QStringLiteral("6"))),
         period.params() + period.params()},
        {&d.shared, QStringLiteral("SELECT musterino, firmaismi FROM musteri ORDER BY id"), {}},
    };
    qint64 rows = 0, values = 0;
    for (auto _ : state) {
        rows = values = 0;
        for (const auto &[db, sql, params] : statements) {
            QSqlQuery q = db->query(sql, params);
            const int columns = q.record().count();
            while (q.next()) {
                ++rows;
                for (int c = 0; c < columns; ++c) {
                    benchmark::DoNotOptimize(q.value(c));
                    ++values;
                }
            }
        }
    }
    state.counters["rows"] = double(rows);
    state.counters["values"] = double(values);
}
BENCHMARK(LogisticsProfitLossBareSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace logistics_profit_loss_bench

ZEPO_BENCHMARK_MAIN()

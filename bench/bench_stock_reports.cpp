// The stock report builders over a realistic stock: 10,000 cards, 500,000 movement rows over
// three years, 100,000 invoice lines and 20,000 retail lines. Each builder (the value report in
// its three criteria) runs beside the bare SELECTs that return the same figures, each value read
// once through the driver and nothing more. SQLite, with the bare statements written as the
// builders have them planned: a scan, not an index walk.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "stock/reports/daily_sales.h"
#include "stock/reports/invoiced_stock_status.h"
#include "stock/reports/periodic_stock_analysis.h"
#include "stock/reports/stock_status_lists.h"
#include "stock/reports/stock_value_report.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::stock;

namespace stock_reports_bench {
namespace {

const int kCards = bench::scaled(10000);
const int kMovements = bench::scaled(500000);
const int kInvoiceLines = bench::scaled(100000);
const int kRetailLines = bench::scaled(20000);

const QDate firstDay(2022, 1, 1);
const QDate lastDay(2024, 12, 31);
const QDate reportDay(2024, 6, 30);

QString cardCode(int i)
{
    return QStringLiteral("S%1").arg(i, 5, 10, QLatin1Char('0'));
}

// A name as cards carry them: words in Turkish capitals, many sharing their beginning.
QString cardName(int i)
{
    static const char16_t *const words[]
        = {u"ÇİVİ",      u"VİDA",  u"SOMUN", u"PUL",  u"İŞ ELDİVENİ", u"ŞERİT METRE",
           u"ÖRGÜ TELİ", u"ÜÇGEN", u"GÖNYE", u"IŞIK", u"AĞ",          u"ZIMPARA"};
    const auto word = [](int n) { return QString::fromUtf16(words[n % 12]); };
    return QStringLiteral("%1 %2 %3 MM").arg(word(i * 7), word(i / 12), QString::number(i % 97));
}

QDateTime someTime(QRandomGenerator &random)
{
    const qint64 days = firstDay.daysTo(lastDay);
    return QDateTime(firstDay.addDays(random.bounded(days + 1)),
                     QTime(8 + random.bounded(12), random.bounded(60)));
}

void insertMany(const Database &db, const QString &sql, int count,
                const std::function<QVariantList(int)> &values)
{
    QSqlQuery q = db.prepare(sql);
    for (int i = 0; i < count; ++i) {
        const QVariantList v = values(i);
        for (int c = 0; c < v.size(); ++c)
            q.bindValue(c, db.bindable(v[c]));
        q.exec();
    }
}

Database &stockDatabase()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/stock.sqlite"));
        for (const char *t : {"stok", "evrakstok", "detay", "barkod", "barozet"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        QRandomGenerator random(50);
        Transaction t(d);
        insertMany(
            d,
            QStringLiteral("INSERT INTO stok (stokkodu, stokismi, grubu1, grubu2, grubu3, \"satis fiyati1\", "
                           "\"satis fiyati2\", \"satis fiyati3\", \"son alis fiyati\", "
                           "\"toplam giran mik\", \"toplam cikan mik\", \"kalan mik\", \"toplam giren tut\", "
                           "\"toplam cikan tut\", \"kalan tut\", depo) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
            kCards, [&](int i) {
                const Money price = Money::fromUnits(10000 + random.bounded(990000));
                const Money in = Money::fromInt(50 + random.bounded(500));
                const Money out = Money::fromInt(random.bounded(560));
                return QVariantList {cardCode(i),
                                     cardName(i),
                                     QStringLiteral("GRUP%1").arg(i % 10),
                                     QStringLiteral("ALT%1").arg(i % 7),
                                     QStringLiteral("RAF%1").arg(i % 3),
                                     QVariant::fromValue(price * Money::fromUnits(13000)),
                                     QVariant::fromValue(price * Money::fromUnits(14000)),
                                     QVariant::fromValue(price * Money::fromUnits(15000)),
                                     QVariant::fromValue(price),
                                     QVariant::fromValue(in),
                                     QVariant::fromValue(out),
                                     QVariant::fromValue(in - out),
                                     QVariant::fromValue(in * price),
                                     QVariant::fromValue(out * price),
                                     QVariant::fromValue((in - out) * price),
                                     QString::number(random.bounded(40))};
            });
        // A few codes moved without a card, as after a card's deletion.
        insertMany(
            d,
            QStringLiteral("INSERT INTO evrakstok (stokkodu, sad, girencikan, fisno, adet, fiyati, tutari, "
                           "tarih) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
            kMovements, [&](int) {
                const int card = random.bounded(kCards + 20);
                const bool in = random.bounded(5) < 2;
                const Money quantity = Money::fromInt(1 + random.bounded(20));
                const Money price = Money::fromUnits(10000 + random.bounded(990000));
                return QVariantList {cardCode(card),
                                     cardName(card),
                                     in ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"),
                                     random.bounded(100) == 0
                                         ? QStringLiteral("SAYIM")
                                         : QStringLiteral("FTR-%1").arg(random.bounded(90000)),
                                     QVariant::fromValue(quantity),
                                     QVariant::fromValue(price),
                                     QVariant::fromValue(quantity * price),
                                     someTime(random)};
            });
        insertMany(
            d, QStringLiteral("INSERT INTO detay (skod, rhmi, miktar, fiyat, tarih) VALUES (?, ?, ?, ?, ?)"),
            kInvoiceLines, [&](int) {
                return QVariantList {cardCode(random.bounded(kCards)),
                                     random.bounded(2) ? QStringLiteral("S") : QStringLiteral("A"),
                                     QVariant::fromValue(Money::fromInt(1 + random.bounded(20))),
                                     QVariant::fromValue(Money::fromInt(1 + random.bounded(99))),
                                     someTime(random)};
            });
        // Retail lines of the last ten days, the day before the report day closed.
        insertMany(d, QStringLiteral("INSERT INTO barkod (kod, mik, tut, tarih) VALUES (?, ?, ?, ?)"),
                   kRetailLines, [&](int) {
                       const Money quantity = Money::fromInt(1 + random.bounded(5));
                       return QVariantList {cardCode(random.bounded(kCards)), QVariant::fromValue(quantity),
                                            QVariant::fromValue(quantity * Money::fromInt(3)),
                                            QDateTime(reportDay.addDays(-random.bounded(10)),
                                                      QTime(9 + random.bounded(12), random.bounded(60)))};
                   });
        for (int i = 1; i < 10; ++i)
            d.insertRow(QStringLiteral("barozet"),
                        {{QStringLiteral("tarih"), reportDay.addDays(-i).startOfDay()}});
        t.commit();
        d.exec(QStringLiteral("ANALYZE"));
        return d;
    }());
    return db;
}

// Runs each statement and reads every value of every row once.
qsizetype drain(const Database &db, const QList<std::pair<QString, QVariantList>> &statements)
{
    qsizetype rows = 0;
    for (const auto &[sql, params] : statements) {
        QSqlQuery q = db.query(sql, params);
        const int columns = q.record().count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++rows;
        }
    }
    return rows;
}

template<typename Result> void check(benchmark::State &state, const Result &result)
{
    if (!result.error.isEmpty() || result.rows.isEmpty())
        state.SkipWithError("the report failed or is empty");
    benchmark::DoNotOptimize(result.rows.constData());
}

const QString onHandSql
    = QStringLiteral("SELECT stokkodu, money_sum(CASE WHEN girencikan = ? THEN adet END), "
                     "money_sum(CASE WHEN girencikan = ? THEN adet END) FROM evrakstok "
                     "WHERE girencikan IN (?, ?) AND +tarih < ? GROUP BY +stokkodu");
const QString latestSql
    = QStringLiteral("SELECT stokkodu, fiyati FROM (SELECT stokkodu, fiyati, ROW_NUMBER() OVER "
                     "(PARTITION BY +stokkodu ORDER BY tarih DESC, id DESC) AS n FROM evrakstok "
                     "WHERE girencikan = ? AND fiyati > 0 AND +tarih < ?) l WHERE n = 1");
const QString in = QStringLiteral("GİREN");
const QString out = QStringLiteral("ÇIKAN");

void ValueReport(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const auto criterion = StockValueCriterion(state.range(0));
    for (auto _ : state)
        check(state, BuildStockValueReport(db, {reportDay, criterion, {}, 2}));
}
BENCHMARK(ValueReport)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void ValueReportBare(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const QDate before = reportDay.addDays(1);
    QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral("SELECT stokkodu, stokismi, \"satis fiyati1\" FROM stok"), {}}};
    if (state.range(0) == 2) {
        statements.append({latestSql, {in, before}});
        statements.append({latestSql, {out, before}});
    } else {
        statements.append({onHandSql, {in, out, in, out, before}});
    }
    if (state.range(0) == 0)
        statements.append(
            {QStringLiteral("SELECT stokkodu, adet, tutari, fiyati FROM evrakstok WHERE girencikan = ? "
                            "AND COALESCE(fisno, '') <> ? AND +tarih < ? "
                            "ORDER BY +stokkodu, tarih DESC, id DESC"),
             {in, QStringLiteral("SAYIM"), before}});
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(db, statements));
}
BENCHMARK(ValueReportBare)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void InvoicedStatus(benchmark::State &state)
{
    const Database &db = stockDatabase();
    for (auto _ : state)
        check(state, BuildInvoicedStockStatus(db, reportDay));
}
BENCHMARK(InvoicedStatus)->Unit(benchmark::kMillisecond);

void InvoicedStatusBare(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const QDate first(2024, 6, 1), next(2024, 7, 1);
    const QString sum = QStringLiteral("money_sum(CASE WHEN rhmi = ? AND tarih %1 ? THEN miktar END)");
    const QString lines = QStringLiteral("SELECT skod FROM detay WHERE rhmi IN (?, ?) AND tarih < ?");
    const QString a = QStringLiteral("A"), s = QStringLiteral("S");
    const QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral(
             "SELECT skod, %1, %2, %3, %4 FROM detay WHERE rhmi IN (?, ?) AND tarih < ? GROUP BY skod")
             .arg(sum.arg(QStringLiteral("<")), sum.arg(QStringLiteral("<")), sum.arg(QStringLiteral(">=")),
                  sum.arg(QStringLiteral(">="))),
         {a, first, s, first, a, first, s, first, a, s, next}},
        {QStringLiteral("SELECT stokkodu, money_sum(CASE WHEN girencikan = ? THEN adet END), "
                        "money_sum(CASE WHEN girencikan = ? THEN adet END) FROM evrakstok "
                        "WHERE girencikan IN (?, ?) AND +stokkodu IN (%1) GROUP BY +stokkodu")
             .arg(lines),
         {in, out, in, out, a, s, next}},
        {QStringLiteral("SELECT stokkodu, stokismi FROM stok WHERE stokkodu IN (%1)").arg(lines),
         {a, s, next}},
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(db, statements));
}
BENCHMARK(InvoicedStatusBare)->Unit(benchmark::kMillisecond);

void PeriodicAnalysis(benchmark::State &state)
{
    const Database &db = stockDatabase();
    for (auto _ : state)
        check(state, BuildPeriodicStockAnalysis(db, {QDate(2024, 6, 1), reportDay, false}));
}
BENCHMARK(PeriodicAnalysis)->Unit(benchmark::kMillisecond);

void PeriodicAnalysisBare(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const QDate first(2024, 6, 1), end = reportDay.addDays(1);
    const QString before = QStringLiteral("money_sum(CASE WHEN girencikan = ? AND tarih < ? THEN adet END)");
    const QString inside
        = QStringLiteral("money_sum(CASE WHEN girencikan = ? AND tarih >= ? AND tarih < ? THEN adet END)");
    const QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral(
             "SELECT stokkodu, %1, %1, %2, %2 FROM evrakstok WHERE girencikan IN (?, ?) AND +tarih < ? "
             "GROUP BY +stokkodu")
             .arg(before, inside),
         {in, first, out, first, in, first, end, out, first, end, in, out, end}},
        {QStringLiteral("SELECT stokkodu, stokismi, grubu1, grubu2, grubu3 FROM stok"), {}},
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(db, statements));
}
BENCHMARK(PeriodicAnalysisBare)->Unit(benchmark::kMillisecond);

void PriceListReport(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const auto kind = PriceListKind(state.range(0));
    for (auto _ : state)
        check(state, BuildPriceList(db, kind, {}));
}
BENCHMARK(PriceListReport)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void PriceListBare(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const QString latest = QStringLiteral(
        "SELECT stokkodu, fiyati FROM (SELECT stokkodu, fiyati, ROW_NUMBER() OVER (PARTITION BY +stokkodu "
        "ORDER BY tarih DESC, id DESC) AS n FROM evrakstok WHERE girencikan = ? AND fiyati > 0) l WHERE n = "
        "1");
    QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral(
             "SELECT stokkodu, stokismi, \"satis fiyati1\", \"satis fiyati2\", \"satis fiyati3\", "
             "\"son alis fiyati\", \"toplam giran mik\", \"toplam giren tut\", \"kalan mik\" FROM stok"),
         {}}};
    if (state.range(0) == 2)
        statements << std::pair {latest, QVariantList {in}} << std::pair {latest, QVariantList {out}};
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(db, statements));
}
BENCHMARK(PriceListBare)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void MissingStock(benchmark::State &state)
{
    const Database &db = stockDatabase();
    for (auto _ : state)
        check(state, FillMissingStockList(db));
}
BENCHMARK(MissingStock)->Unit(benchmark::kMillisecond);

void MissingStockBare(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral(
             "SELECT stokkodu, stokismi, \"toplam giran mik\", \"toplam cikan mik\", \"kalan mik\", depo "
             "FROM stok"),
         {}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(db, statements));
}
BENCHMARK(MissingStockBare)->Unit(benchmark::kMillisecond);

void StockStatus(benchmark::State &state)
{
    const Database &db = stockDatabase();
    for (auto _ : state)
        check(state, FillStockStatusReport(db, {{}, true, reportDay}));
}
BENCHMARK(StockStatus)->Unit(benchmark::kMillisecond);

void StockStatusBare(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const QString retail = QStringLiteral("SELECT kod, money_sum(mik), money_sum(tut) FROM barkod "
                                          "WHERE tarih >= ? AND tarih < ? GROUP BY kod");
    const QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral("SELECT tarih FROM barozet WHERE tarih >= ? AND tarih < ?"),
         {reportDay.addDays(-1), reportDay.addDays(1)}},
        {retail, {reportDay, reportDay.addDays(1)}},
        {QStringLiteral(
             "SELECT stokkodu, stokismi, \"toplam giran mik\", \"toplam cikan mik\", \"kalan mik\", "
             "\"toplam giren tut\", \"toplam cikan tut\", \"kalan tut\", grubu1, grubu2, grubu3 FROM stok"),
         {}},
    };
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(db, statements));
}
BENCHMARK(StockStatusBare)->Unit(benchmark::kMillisecond);

void DailySalesReport(benchmark::State &state)
{
    const Database &db = stockDatabase();
    for (auto _ : state)
        check(state, FillDailySales(db, reportDay));
}
BENCHMARK(DailySalesReport)->Unit(benchmark::kMillisecond);

void DailySalesBare(benchmark::State &state)
{
    const Database &db = stockDatabase();
    const QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral("SELECT stokkodu, sad, adet, fiyati, tutari FROM evrakstok "
                        "WHERE girencikan = ? AND tarih >= ? AND tarih < ? ORDER BY id"),
         {out, reportDay, reportDay.addDays(1)}}};
    for (auto _ : state)
        benchmark::DoNotOptimize(drain(db, statements));
}
BENCHMARK(DailySalesBare)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace stock_reports_bench

ZEPO_BENCHMARK_MAIN()

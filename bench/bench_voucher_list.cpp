// The bus-trip voucher list with its details over 5,000 vouchers on SQLite (two ticket offices each,
// posted fuel, stock and maintenance rows in the vehicle ledger, among day operations and fuel-shift
// summaries of the same dates), against the bare statements of the headers and details.
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "ops/vouchers/voucher_reports.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

namespace voucher_list_bench {
namespace {

constexpr int kVouchers = 5000;
const QDate firstDay(2025, 1, 1);

QDate dayOf(int i)
{
    return firstDay.addDays(i % 360);
}

Database &database()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/vouchers.sqlite"));
        for (const char *t : {"arac_operasyon", "ozet", "arachareket"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        const QVariant zero = moneyParam(Money());
        for (int i = 0; i < kVouchers; ++i) {
            const QString number = QString::number(1000 + i);
            const QString plate = QStringLiteral("34 AB %1").arg(i % 40);
            const QString code = QStringLiteral("SFR-") + number;
            d.insertRow(QStringLiteral("arac_operasyon"),
                        {{QStringLiteral("tarih"), dayParam(dayOf(i))},
                         {QStringLiteral("fis"), number},
                         {QStringLiteral("plaka"), plate},
                         {QStringLiteral("calisma_yeri"), QStringLiteral("ANKARA-İZMİR")},
                         {QStringLiteral("bit_saat"), QStringLiteral("-")},
                         {QStringLiteral("cari_kno"), moneyParam(Money::fromInt(100))},
                         {QStringLiteral("tutar"), moneyParam(Money::fromInt(2500))},
                         {QStringLiteral("kira_fisno"), QStringLiteral("12,500.00")},
                         {QStringLiteral("cari_kod"), QStringLiteral("3,400.00")},
                         {QStringLiteral("kira_kod"), i % 3 ? QStringLiteral("SFR") : QStringLiteral("-")}});
            // A day operation of the same date, which the list passes over.
            d.insertRow(QStringLiteral("arac_operasyon"),
                        {{QStringLiteral("tarih"), dayParam(dayOf(i))},
                         {QStringLiteral("fis"), QString::number(90000 + i)},
                         {QStringLiteral("plaka"), plate},
                         {QStringLiteral("bit_saat"), QStringLiteral("18:00")}});
            for (int k = 0; k <= 2; ++k)
                d.insertRow(QStringLiteral("ozet"),
                            {{QStringLiteral("tarih"), dayParam(dayOf(i))},
                             {QStringLiteral("evr"), moneyParam(Money::fromInt(1000 + i))},
                             {QStringLiteral("kno"), moneyParam(Money::fromInt(k))},
                             {QStringLiteral("pad"), QStringLiteral("OTOGAR %1").arg(k)},
                             {QStringLiteral("mas"), moneyParam(Money::fromInt(4000))},
                             {QStringLiteral("kop"), moneyParam(Money::fromInt(3000))}});
            if (i % 3 == 0)
                continue;
            const QList<std::pair<QString, int>> lines {{QStringLiteral("Yakıt"), 2000},
                                                        {QStringLiteral("Stok"), 80},
                                                        {QStringLiteral("Bakım"), 300}};
            for (const auto &[kind, amount] : lines)
                d.insertRow(QStringLiteral("arachareket"),
                            {{QStringLiteral("tarih"), dayParam(dayOf(i))},
                             {QStringLiteral("fis"), code},
                             {QStringLiteral("plaka"), plate},
                             {QStringLiteral("islem"), kind},
                             {QStringLiteral("tutar"), moneyParam(Money::fromInt(amount))},
                             {QStringLiteral("miktar"),
                              moneyParam(Money::fromInt(kind == QStringLiteral("Yakıt") ? 120 : 1))},
                             {QStringLiteral("s1"),
                              kind == QStringLiteral("Yakıt") ? moneyParam(Money::fromInt(100000 + i * 700))
                                                              : zero}});
        }
        t.commit();
        return d;
    }());
    return db;
}

void VoucherListWithDetails(benchmark::State &state)
{
    Database &db = database();
    qsizetype listed = 0;
    for (auto _ : state) {
        const QList<ops::VoucherListRow> rows
            = ops::VoucherList(db, firstDay, firstDay.addDays(365), QString(), true);
        listed = rows.size();
        benchmark::DoNotOptimize(listed);
        if (listed != kVouchers)
            state.SkipWithError("not every voucher listed");
    }
    state.counters["rows"] = double(listed);
}
BENCHMARK(VoucherListWithDetails)->Unit(benchmark::kMillisecond);

// The list's statements, every value read: the headers, the offices' takings by voucher, the
// posted stock and maintenance rows, and the fuel readings of the listed plates.
void VoucherListBareStatements(benchmark::State &state)
{
    Database &db = database();
    const Dialect &d = db.dialect();
    QVariantList plates;
    QStringList marks;
    for (int p = 0; p < 40; ++p) {
        plates << QStringLiteral("34 AB %1").arg(p);
        marks << QStringLiteral("?");
    }
    const QVariantList days {dayParam(firstDay), dayParam(firstDay.addDays(366))};
    const QList<std::pair<QString, QVariantList>> statements {
        {QStringLiteral(
             "SELECT tarih, fis, plaka, calisma_yeri, cari_kno, tutar, kira_fisno, cari_kod, kira_kod "
             "FROM arac_operasyon WHERE tarih >= ? AND tarih < ? AND bit_saat = '-' ORDER BY tarih, "
             "fis, id"),
         days},
        {QStringLiteral(
             "SELECT evr, %1, %2 FROM ozet WHERE kno >= 1 AND tarih >= ? AND tarih < ? GROUP BY evr")
             .arg(d.sumMoney(QStringLiteral("mas")), d.sumMoney(QStringLiteral("kop"))),
         days},
        {QStringLiteral("SELECT fis, islem, tutar FROM arachareket WHERE islem IN ('Stok', 'Bakım') AND fis "
                        "LIKE 'SFR-%'"),
         {}},
        {QStringLiteral(
             "SELECT fis, plaka, miktar, s1 FROM arachareket WHERE islem = 'Yakıt' AND miktar > 0 AND "
             "plaka IN (%1)")
             .arg(marks.join(QStringLiteral(", "))),
         plates}};
    int rows = 0;
    for (auto _ : state) {
        rows = 0;
        for (const auto &[sql, params] : statements)
            rows += bench::readAll(db, sql, params);
    }
    state.counters["rows"] = rows;
}
BENCHMARK(VoucherListBareStatements)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace voucher_list_bench

ZEPO_BENCHMARK_MAIN();

// The bus-trip voucher list with its details over 5,000 vouchers on SQLite (two ticket offices each,
// posted fuel, stock and maintenance rows in the vehicle ledger, among day operations and fuel-shift
// summaries of the same dates), against the bare SELECT of the voucher headers.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "ops/vouchers/voucher_reports.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;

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
    static Database db = [] {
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
    }();
    return db;
}

void VoucherListWithDetails(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        const QList<ops::VoucherListRow> rows
            = ops::VoucherList(db, firstDay, firstDay.addDays(365), QString(), true);
        benchmark::DoNotOptimize(rows.size());
        if (rows.size() != kVouchers)
            state.SkipWithError("not every voucher listed");
    }
}
BENCHMARK(VoucherListWithDetails)->Unit(benchmark::kMillisecond);

void BareVoucherHeaders(benchmark::State &state)
{
    Database &db = database();
    for (auto _ : state) {
        QSqlQuery q(db.qt());
        q.setForwardOnly(true);
        q.prepare(
            QStringLiteral("SELECT tarih, fis, plaka, calisma_yeri, cari_kno, tutar, kira_fisno, cari_kod, "
                           "kira_kod FROM arac_operasyon WHERE tarih >= ? AND tarih < ? AND bit_saat = '-' "
                           "ORDER BY tarih, fis"));
        q.addBindValue(dayParam(firstDay));
        q.addBindValue(dayParam(firstDay.addDays(366)));
        q.exec();
        int n = 0;
        while (q.next()) {
            for (int c = 0; c < 9; ++c)
                benchmark::DoNotOptimize(q.value(c));
            ++n;
        }
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BareVoucherHeaders)->Unit(benchmark::kMillisecond);

} // namespace

ZEPO_BENCHMARK_MAIN();

// The monthly profit and loss and the annual summary over 10,000 items with 500,000 movements in
// the year and two earlier years of purchases, 1,000 staff and 50 banks, against the bare grouped
// statements and the ordered layer scan that return the same rows.
#include "analysis/monthly_profit_loss.h"
#include "bench_main.h"
#include "bench_reads.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <algorithm>

using namespace zepo;
using namespace zepo::analysis;
using zepo::bench::fastest;
using zepo::bench::readAll;

namespace monthly_profit_loss_bench {
namespace {

const int kItems = bench::scaled(10000);
const int kMovements = bench::scaled(500000);
const int kEarlierLayers = bench::scaled(100000);
const int kStaff = bench::scaled(1000);
// The expense, vehicle, bank and discount rows, each.
const int kSideRows = bench::scaled(20000);
constexpr int kBanks = 50;
constexpr int kYear = 2025;
const QDate kFirst(kYear, 1, 1);

QString code(int i, int width)
{
    return QStringLiteral("%1").arg(i + 1, width, 10, QLatin1Char('0'));
}

QTemporaryDir &dir()
{
    static QTemporaryDir d;
    return d;
}

QVariant amount(qint64 units)
{
    return QVariant::fromValue(Money::fromUnits(units));
}

// The items bought twice as often as they are sold in the year, bought alone the two years before;
// income and expense entries and vehicle rows through the year.
const Database &firm()
{
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir().path() + QStringLiteral("/firma.sqlite"));
        for (const char *t : {"stok", "evrakstok", "masrafhareketi", "masraflar", "arachareket", "arac"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        QSqlQuery card = d.prepare(QStringLiteral("INSERT INTO stok (stokkodu, stokismi) VALUES (?, ?)"));
        for (int i = 0; i < kItems; ++i)
            Database::run(card, {code(i, 6), QStringLiteral("Ürün %1").arg(i)}, d);
        QSqlQuery line = d.prepare(QStringLiteral("INSERT INTO evrakstok (stokkodu, tarih, girencikan, adet, "
                                                  "fiyati, tutari) VALUES (?, ?, ?, ?, ?, ?)"));
        const auto write = [&](int i, const QDate &day, bool in) {
            const Money quantity = Money::fromInt(1 + (i * 7LL) % 40);
            const Money price = Money::fromUnits(10000 + (i * 7919LL) % 900000);
            Database::run(line,
                          {code((i * 31) % kItems, 6), dayParam(day),
                           in ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN"),
                           QVariant::fromValue(quantity), QVariant::fromValue(price),
                           QVariant::fromValue(quantity * price)},
                          d);
        };
        for (int i = 0; i < kEarlierLayers; ++i)
            write(i, kFirst.addDays(-730 + i * 730LL / kEarlierLayers), true);
        for (int i = 0; i < kMovements; ++i)
            write(i, kFirst.addDays(i * 365LL / kMovements), i % 3 != 2);
        QSqlQuery entry = d.prepare(QStringLiteral(
            "INSERT INTO masrafhareketi (masrafkodu, grubu, tarih, tutari) VALUES (?, ?, ?, ?)"));
        QSqlQuery entryCard = d.prepare(
            QStringLiteral("INSERT INTO masraflar (masrafkodu, masrafismi, grubu) VALUES (?, ?, ?)"));
        for (int i = 0; i < 100; ++i)
            Database::run(entryCard,
                          {QStringLiteral("M%1").arg(i), QStringLiteral("Kart %1").arg(i),
                           i % 4 ? QStringLiteral("GİDER") : QStringLiteral("GELİR")},
                          d);
        for (int i = 0; i < kSideRows; ++i)
            Database::run(entry,
                          {QStringLiteral("M%1").arg(i % 100),
                           i % 100 % 4 ? QStringLiteral("GİDER") : QStringLiteral("GELİR"),
                           dayParam(kFirst.addDays(i * 365LL / kSideRows)), amount(100000 + i % 5000000)},
                          d);
        QSqlQuery vehicle = d.prepare(
            QStringLiteral("INSERT INTO arachareket (ano, islem, tarih, tutar) VALUES (?, ?, ?, ?)"));
        QSqlQuery vehicleCard = d.prepare(QStringLiteral("INSERT INTO arac (no, plaka) VALUES (?, ?)"));
        for (int i = 0; i < 100; ++i)
            Database::run(vehicleCard, {i, QStringLiteral("34 AB %1").arg(i)}, d);
        for (int i = 0; i < kSideRows; ++i)
            Database::run(vehicle,
                          {i % 100, i % 3 ? QStringLiteral("YAKIT") : QStringLiteral("NAKLİYE"),
                           dayParam(kFirst.addDays(i * 365LL / kSideRows)), amount(200000 + i % 3000000)},
                          d);
        t.commit();
        return d;
    }());
    return db;
}

// Staff pay, bank rows with commissions, loans and account discounts through the year.
const Database &shared()
{
    static const Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir().path() + QStringLiteral("/ortak.sqlite"));
        for (const char *t : {"personelhareket", "personeltanit", "bankahareket", "bankatanit",
                              "kredi_taksitler", "kredi_cari", "evraklar"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        QSqlQuery person = d.prepare(QStringLiteral("INSERT INTO personeltanit (kod, ad) VALUES (?, ?)"));
        QSqlQuery pay = d.prepare(QStringLiteral("INSERT INTO personelhareket (kod, tarih, islem, fis, "
                                                 "belge, alacak, tutar) VALUES (?, ?, ?, ?, ?, ?, ?)"));
        for (int i = 0; i < kStaff; ++i)
            Database::run(person, {code(i, 4), QStringLiteral("Personel %1").arg(i)}, d);
        for (int i = 0; i < kStaff * 24; ++i)
            Database::run(pay,
                          {code(i % kStaff, 4), dayParam(kFirst.addDays(i * 365LL / (kStaff * 24))),
                           i % 2 ? QStringLiteral("PUANTAJ") : QStringLiteral("-"), QStringLiteral("MAAŞ"),
                           QStringLiteral("G-%1").arg(i), amount(10000000), amount(10000000)},
                          d);
        QSqlQuery bankCard
            = d.prepare(QStringLiteral("INSERT INTO bankatanit (bankakodu, bankaadi) VALUES (?, ?)"));
        QSqlQuery bank = d.prepare(
            QStringLiteral("INSERT INTO bankahareket (bankakodu, tarih, islem, bakiye) VALUES (?, ?, ?, ?)"));
        QSqlQuery loan = d.prepare(QStringLiteral("INSERT INTO kredi_cari (id, bankakodu) VALUES (?, ?)"));
        QSqlQuery instalment = d.prepare(QStringLiteral(
            "INSERT INTO kredi_taksitler (kredi_id, vade_tarihi, tutar, faiz) VALUES (?, ?, ?, ?)"));
        for (int b = 0; b < kBanks; ++b) {
            Database::run(bankCard, {code(b, 3), QStringLiteral("Banka %1").arg(b)}, d);
            Database::run(loan, {b + 1, code(b, 3)}, d);
            for (int m = 0; m < 12; ++m)
                Database::run(instalment,
                              {b + 1, dayParam(kFirst.addMonths(m)), amount(50000000), amount(4000000)}, d);
        }
        for (int i = 0; i < kSideRows; ++i)
            Database::run(bank,
                          {code(i % kBanks, 3), dayParam(kFirst.addDays(i * 365LL / kSideRows)),
                           i % 4 ? QStringLiteral("Havale") : QStringLiteral("Komisyon"),
                           amount(10000 + i % 90000)},
                          d);
        QSqlQuery ledger = d.prepare(QStringLiteral(
            "INSERT INTO evraklar (musterikodu, fad, tarih, nevi1, alacak) VALUES (?, ?, ?, ?, ?)"));
        for (int i = 0; i < kSideRows; ++i)
            Database::run(ledger,
                          {code(i % 5000, 5), QStringLiteral("Cari %1").arg(i % 5000),
                           dayParam(kFirst.addDays(i * 365LL / kSideRows)), QStringLiteral("İSK"),
                           amount(50000)},
                          d);
        t.commit();
        return d;
    }());
    return db;
}

PeriodWork work()
{
    return {firm(), shared(), QStringLiteral("-"), 2};
}

void MonthlyGrid(benchmark::State &state)
{
    const PeriodWork w = work();
    int rows = 0;
    for (auto _ : state) {
        const MonthlyResult r = MonthlyProfitLoss(w, kYear);
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        benchmark::DoNotOptimize(r.rows[12].net);
        rows = int(r.rows.size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(MonthlyGrid)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

void AnnualSummary(benchmark::State &state)
{
    const PeriodWork w = work();
    int rows = 0;
    for (auto _ : state) {
        const PrintTables r = AnnualSummaryReport(w, kYear);
        if (!r.error.isEmpty())
            state.SkipWithError(r.error.toUtf8().constData());
        rows = int(r.tables.value(0).second.size());
    }
    state.counters["rows"] = rows;
}
BENCHMARK(AnnualSummary)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

// The layer scan, every item's sums by month, and each other source's sums by code and month.
void MonthlyProfitLossBareSelects(benchmark::State &state)
{
    work();
    const Dialect &fd = firm().dialect(), &sd = shared().dialect();
    const QVariant s = dayParam(kFirst), e = dayParam(kFirst.addYears(1));
    const QString grouped
        = QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE tarih >= ? AND tarih < ? GROUP BY 1, 2");
    int rows = 0;
    for (auto _ : state) {
        rows = readAll(
            firm(),
            QStringLiteral("SELECT stokkodu, adet, tutari, fiyati, %1 FROM evrakstok WHERE girencikan = "
                           "? AND tarih < ? ORDER BY stokkodu, tarih DESC, id DESC")
                .arg(fd.month(QStringLiteral("tarih"))),
            {QStringLiteral("GİREN"), e});
        rows += readAll(
            firm(),
            QStringLiteral("SELECT stokkodu, girencikan, CASE WHEN tarih < ? THEN 0 ELSE %1 END, %2, %3 "
                           "FROM evrakstok WHERE tarih < ? GROUP BY 1, 2, 3")
                .arg(fd.month(QStringLiteral("tarih")), fd.sumMoney(QStringLiteral("adet")),
                     fd.sumMoney(QStringLiteral("tutari"))),
            {s, e});
        rows += readAll(firm(),
                        grouped.arg(QStringLiteral("masrafkodu"), fd.month(QStringLiteral("tarih")),
                                    fd.sumMoney(QStringLiteral("tutari")), QStringLiteral("masrafhareketi")),
                        {s, e});
        rows += readAll(firm(),
                        grouped.arg(QStringLiteral("ano"), fd.month(QStringLiteral("tarih")),
                                    fd.sumMoney(QStringLiteral("tutar")), QStringLiteral("arachareket")),
                        {s, e});
        rows += readAll(shared(),
                        grouped.arg(QStringLiteral("kod"), sd.month(QStringLiteral("tarih")),
                                    sd.sumMoney(QStringLiteral("tutar")), QStringLiteral("personelhareket")),
                        {s, e});
        rows += readAll(shared(),
                        grouped.arg(QStringLiteral("bankakodu"), sd.month(QStringLiteral("tarih")),
                                    sd.sumMoney(QStringLiteral("bakiye")), QStringLiteral("bankahareket")),
                        {s, e});
        rows += readAll(shared(),
                        grouped.arg(QStringLiteral("musterikodu"), sd.month(QStringLiteral("tarih")),
                                    sd.sumMoney(QStringLiteral("alacak")), QStringLiteral("evraklar")),
                        {s, e});
    }
    state.counters["rows"] = rows;
}
BENCHMARK(MonthlyProfitLossBareSelects)->Unit(benchmark::kMillisecond)->ComputeStatistics("min", fastest);

} // namespace

} // namespace monthly_profit_loss_bench

ZEPO_BENCHMARK_MAIN()

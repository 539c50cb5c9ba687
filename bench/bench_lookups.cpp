// Opening the account list on 50,000 accounts and the stock list on 50,000 items (the query,
// the rows into the grid and the sort on the current column), against the bare SELECT of the
// same rows with every value read.
#include "bench_main.h"
#include "core/memory_policy.h"
#include "core/db/database.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "lookups/Form185.h"
#include "lookups/Form187.h"
#include "lookups/account_list.h"
#include "lookups/stock_list.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <functional>

using namespace zepo;

namespace lookups_bench {
namespace {

const int kCards = bench::scaled(50000);

const char *const kWords[] = {"ANADOLU", "ÇAĞDAŞ", "İSTANBUL", "ılık", "GÜNEŞ", "öztürk", "Şimşek", "YILDIZ"};

QString word(int i)
{
    return QString::fromUtf8(kWords[i % 8]);
}

void fill(const Database &db, const QString &sql, const std::function<QVariantList(int)> &row)
{
    Transaction t(db);
    QSqlQuery q = db.prepare(sql);
    for (int i = 0; i < kCards; ++i)
        Database::run(q, row(i), db);
    t.commit();
}

// The shared and the firm database, each in its own file as a group of firms keeps them.
void prepare()
{
    static QTemporaryDir dir;
    Session &s = session();
    s.sharedConnection = Database::openLocalFile(dir.path() + QStringLiteral("/zepo.sqlite"));
    s.firmConnection = Database::openLocalFile(dir.path() + QStringLiteral("/zepo1.sqlite"));
    s.screenScale = 1;
    s.amountDecimals = 2;
    for (const char *t : {"musteri", "evraklar"})
        schema::ensureTable(s.sharedConnection, schema::table(QString::fromLatin1(t)));
    for (const char *t : {"stok", "evrakstok", "stok_referanslar"})
        schema::ensureTable(s.firmConnection, schema::table(QString::fromLatin1(t)));
    fill(s.sharedConnection,
         QStringLiteral(
             "INSERT INTO musteri (musterino, firmaismi, adsoyad, \"is telefonu\", \"cep telefonu\", "
             "bakiye, adres, sube, kara) VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'H')"),
         [](int i) {
             return QVariantList {QStringLiteral("120.%1").arg(i, 5, 10, QLatin1Char('0')),
                                  word(i * 7) + QStringLiteral(" TİCARET LTD. ŞTİ. %1").arg(i),
                                  word(i * 3) + QStringLiteral(" ") + word(i * 5),
                                  QStringLiteral("0216 %1").arg(i),
                                  QStringLiteral("0532 %1").arg(i),
                                  QVariant::fromValue(Money::fromUnits((i * 7919LL) % 100000000 - 30000000)),
                                  QStringLiteral("Mahalle %1 Sokak No %2").arg(i % 900).arg(i % 77),
                                  i % 10 ? QStringLiteral("TL") : QStringLiteral("$")};
         });
    fill(s.firmConnection,
         QStringLiteral(
             "INSERT INTO stok (stokkodu, stokismi, \"satis fiyati1\", \"satis fiyati2\", \"satis fiyati3\", "
             "\"toplam giran mik\", \"toplam cikan mik\", \"kalan mik\") VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
         [](int i) {
             const Money price = Money::fromUnits((i * 104729LL) % 10000000);
             return QVariantList {QStringLiteral("ST-%1").arg(i, 6, 10, QLatin1Char('0')),
                                  word(i * 11) + QStringLiteral(" ürün %1").arg(i),
                                  QVariant::fromValue(price),
                                  QVariant::fromValue(price + Money::fromInt(1)),
                                  QVariant::fromValue(price + Money::fromInt(2)),
                                  QVariant::fromValue(Money::fromInt(i % 500)),
                                  QVariant::fromValue(Money::fromInt(i % 300)),
                                  QVariant::fromValue(Money::fromInt(i % 500 - i % 300))};
         });
}

// Every value of every row, as a list reads them.
qsizetype readAll(const Database &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q = db.query(sql, params);
    qsizetype n = 0;
    const int columns = q.record().count();
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

double minimum(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

// The statement the account list opens with (title column, no text, no filter).
void BareAccounts(benchmark::State &state)
{
    const Database &db = session().sharedConnection;
    for (auto _ : state) {
        const qsizetype n
            = readAll(db,
                      QStringLiteral("SELECT musterino, firmaismi, adsoyad, \"is telefonu\", "
                                     "\"cep telefonu\", bakiye, adres, sube FROM musteri WHERE "
                                     "(sube LIKE ? ESCAPE '\\') AND (kara = ?) AND (firmaismi IS "
                                     "NOT NULL) ORDER BY id"),
                      {QStringLiteral("%"), QStringLiteral("H")});
        if (n != kCards)
            state.SkipWithError("not every account");
    }
}

void AccountRowsOnly(benchmark::State &state)
{
    for (auto _ : state) {
        const lookups::AccountRows rows = lookups::accountListRows(session().sharedConnection, {});
        benchmark::DoNotOptimize(rows.rows.size());
    }
}

void OpenAccountList(benchmark::State &state)
{
    for (auto _ : state) {
        handoffs() = Handoffs {};
        lookups::Form185 list(session());
        if (list.grid()->rows() != kCards + 1)
            state.SkipWithError("not every account");
    }
}

void BareStock(benchmark::State &state)
{
    const Database &db = session().firmConnection;
    for (auto _ : state) {
        const qsizetype n = readAll(
            db,
            QStringLiteral("SELECT stokkodu, stokismi, \"satis fiyati1\", \"satis fiyati2\", \"satis "
                           "fiyati3\", \"toplam giran mik\", \"toplam cikan mik\", \"kalan mik\" FROM stok "
                           "WHERE (stokkodu IS NOT NULL) ORDER BY id"),
            {});
        if (n != kCards)
            state.SkipWithError("not every item");
    }
}

void StockRowsOnly(benchmark::State &state)
{
    for (auto _ : state) {
        const lookups::StockRows rows = lookups::stockListRows(session().firmConnection, {});
        benchmark::DoNotOptimize(rows.rows.size());
    }
}

void OpenStockList(benchmark::State &state)
{
    for (auto _ : state) {
        handoffs() = Handoffs {};
        lookups::Form187 list(session());
        if (list.grid()->rows() != kCards + 1)
            state.SkipWithError("not every item");
    }
}

} // namespace

BENCHMARK(BareAccounts)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", minimum);
BENCHMARK(AccountRowsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", minimum);
BENCHMARK(OpenAccountList)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", minimum);
BENCHMARK(BareStock)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", minimum);
BENCHMARK(StockRowsOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", minimum);
BENCHMARK(OpenStockList)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", minimum);

} // namespace lookups_bench

int main(int argc, char **argv)
{
    using namespace lookups_bench;
    zepo::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    prepare();
    const int status = zepo::bench::runBenchmarks(argc, argv);
    // The connections close while Qt's SQL drivers are still there.
    session().sharedConnection = Database();
    session().firmConnection = Database();
    return status;
}

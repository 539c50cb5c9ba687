// A scan at the till onto a receipt of 200 lines among 50,000 cards: the code lookup, the search
// for the item's line, the recalculation and the totals, against the bare indexed SELECT of the
// card by its barcode.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "pos/sale_code.h"
#include "pos/sale_receipt.h"

#include <QSqlQuery>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::pos;

namespace pos_bench {
namespace {

constexpr int kCards = 50000;
constexpr int kLines = 200;
const QDate saleDay(2024, 6, 30);

QString barcodeOf(int i)
{
    return QStringLiteral("869%1").arg(i, 7, 10, QLatin1Char('0'));
}

Database &database()
{
    static QTemporaryDir dir;
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(dir.path() + QStringLiteral("/pos.sqlite"));
        for (const char *t : {"stok", "stok_altkod", "barkod", "parametre"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        for (int i = 0; i < kCards; ++i)
            d.insertRow(QStringLiteral("stok"),
                        {{QStringLiteral("stokkodu"), QStringLiteral("S%1").arg(i)},
                         {QStringLiteral("stokismi"), QStringLiteral("KALEM %1").arg(i)},
                         {QStringLiteral("barkod1"), barcodeOf(i)},
                         {QStringLiteral("satis fiyati1"), QVariant::fromValue(Money::fromInt(1 + i % 90))},
                         {QStringLiteral("kdv orani"), QVariant::fromValue(Money::fromInt(18))},
                         {QStringLiteral("kalan mik"), QVariant::fromValue(Money::fromInt(1000))}});
        for (int i = 0; i < 20000; ++i)
            d.insertRow(QStringLiteral("barkod"),
                        {{QStringLiteral("kod"), QStringLiteral("S%1").arg(i * 7 % kCards)},
                         {QStringLiteral("mik"), QVariant::fromValue(Money::fromInt(1))},
                         {QStringLiteral("tarih"), saleDay.addDays(-(i % 30)).startOfDay()}});
        t.commit();
        return d;
    }());
    return db;
}

// A receipt of kLines items, the cards 0 to kLines - 1.
SaleReceipt longReceipt(const SaleParameters &p)
{
    SaleReceipt receipt;
    for (int i = 0; i < kLines; ++i)
        receipt.AddScannedItem(ResolveSaleCode(database(), barcodeOf(i), p, saleDay).item,
                               QStringLiteral("10:00:00"));
    return receipt;
}

void scan(benchmark::State &state, bool newItem)
{
    SaleParameters p;
    p.stockCheck = state.range(0) == 1;
    SaleReceipt receipt = longReceipt(p);
    // A card not on the receipt yet, or the one on its last line (the longest search).
    const QString code = barcodeOf(newItem ? kCards / 2 : kLines - 1);
    for (auto _ : state) {
        const SaleCodeResult r = ResolveSaleCode(database(), code, p, saleDay);
        const int row = receipt.AddScannedItem(r.item, QStringLiteral("10:00:00"));
        benchmark::DoNotOptimize(receipt.Totals());
        if (newItem)
            receipt.RemoveSaleGridLine(row);
    }
}

void ScanNewItemOnto200Lines(benchmark::State &state)
{
    scan(state, true);
}
BENCHMARK(ScanNewItemOnto200Lines)->Arg(0)->Arg(1)->ArgName("stockCheck")->Unit(benchmark::kMicrosecond);

void ScanItemOfTheLastLineOf200(benchmark::State &state)
{
    scan(state, false);
}
BENCHMARK(ScanItemOfTheLastLineOf200)->Arg(0)->ArgName("stockCheck")->Unit(benchmark::kMicrosecond);

void BareSelectOfTheCardByBarcode(benchmark::State &state)
{
    Database &db = database();
    QSqlQuery q = db.prepare(QStringLiteral(
        "SELECT stokkodu, stokismi, \"satis fiyati1\", \"satis fiyati2\", \"satis fiyati3\", \"kdv orani\", "
        "\"ambalaj durumu\", barkod1, barkod2, \"kalan mik\", kutu_adet, koli_adet FROM stok WHERE barkod1 = "
        "?"));
    const QString code = barcodeOf(kCards / 2);
    for (auto _ : state) {
        q.bindValue(0, code);
        q.exec();
        while (q.next())
            benchmark::DoNotOptimize(q.value(0));
    }
}
BENCHMARK(BareSelectOfTheCardByBarcode)->Unit(benchmark::kMicrosecond);

} // namespace

} // namespace pos_bench

ZEPO_BENCHMARK_MAIN()

// Month-end reports of thousands of rows through the report engine, from the filled report table
// to the written PDF file.
#include "bench_main.h"
#include "core/memory_policy.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"

#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace zepo;
using namespace zepo::reports;

namespace reports_bench {
namespace {

// Program folder with the templates and a ledger of `rows` rows in 20 cards.
void fillLedger(int rows)
{
    static QTemporaryDir home;
    qputenv("VESKO_HOME", home.path().toUtf8());
    installResources();
    QList<QVariantMap> ledger;
    for (int i = 0; i < rows; ++i)
        ledger << QVariantMap {
            {QStringLiteral("kod"), QStringLiteral("120.01.%1").arg(i * 20 / rows)},
            {QStringLiteral("firma"), QStringLiteral("ÖZGÜR ÇELİK DÖKÜM SANAYİ A.Ş.")},
            {QStringLiteral("tel3"), QStringLiteral("01/01/2025 - 31/12/2025")},
            {QStringLiteral("fis"), QStringLiteral("FS-%1").arg(i)},
            {QStringLiteral("tarih"), QDate(2025, 1, 1).addDays(i % 365)},
            {QStringLiteral("ack"),
             QStringLiteral("İSTANBUL şubesinden gelen ödeme, vade farkı "
                            "ve KDV dahil sipariş kapanışı %1")
                 .arg(i)},
            {QStringLiteral("borc"), QVariant::fromValue(Money::fromUnits(i * 12345678LL))},
            {QStringLiteral("alacak"), QVariant::fromValue(Money::fromUnits(i * 2345678LL))},
            {QStringLiteral("bakiye"), QVariant::fromValue(Money::fromUnits(i * 10000000LL))}};
    fillReportTable(QStringLiteral("hrkrpt"), ledger);
}

// From the filled report table to the written PDF file, as the print command does it.
void ToPdf(benchmark::State &state, const QString &report)
{
    fillLedger(int(state.range(0)));
    QTemporaryDir out;
    for (auto _ : state) {
        const auto doc = renderReport(QStringLiteral("ZEPO"), report, {QStringLiteral("hrkrpt")});
        QPdfWriter writer(out.filePath(QStringLiteral("rapor.pdf")));
        writer.setPageLayout(doc->pageLayout());
        doc->print(&writer);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// 20 cards, a table each.
void LedgerToPdf(benchmark::State &state)
{
    ToPdf(state, QStringLiteral("mizan"));
}
BENCHMARK(LedgerToPdf)->Arg(bench::scaled(1000))->Arg(bench::scaled(5000))->Unit(benchmark::kMillisecond);

// One table of every row.
void ListToPdf(benchmark::State &state)
{
    ToPdf(state, QStringLiteral("banka"));
}
BENCHMARK(ListToPdf)->Arg(bench::scaled(1000))->Arg(bench::scaled(5000))->Unit(benchmark::kMillisecond);

} // namespace

} // namespace reports_bench

int main(int argc, char **argv)
{
    using namespace reports_bench;
    zepo::keepFreedMemory();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return zepo::bench::runBenchmarks(argc, argv);
}

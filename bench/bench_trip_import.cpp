// Trips read from a workbook on SQLite: 5,000 rows of 20 work orders, 50 plates and 10 suppliers
// completed from their cards, against reading the same cells of the sheet alone.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/schema/catalog.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "logistics/transport/transport_day.h"

#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::logistics;

namespace trip_import_bench {
namespace {

const int kRows = bench::scaled(5000);

// Every question answered Yes, nothing shown.
class YesDialogs : public Dialogs
{
public:
    void say(const QString &, Icon, const QString &) override { }
    Answer ask(const QString &, Buttons, Answer, Icon, const QString &) override { return Answer::Yes; }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
};

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

Database &database()
{
    static Database &db = bench::keep<Database>([] {
        Database d = Database::openLocalFile(folder().path() + QStringLiteral("/trips.sqlite"));
        for (const char *t : {"musteri", "satana", "servisana", "arac"})
            schema::ensureTable(d, schema::table(QString::fromLatin1(t)));
        Transaction t(d);
        for (int i = 0; i < 20; ++i) {
            d.insertRow(QStringLiteral("musteri"),
                        {{QStringLiteral("musterino"), QStringLiteral("C%1").arg(i)},
                         {QStringLiteral("firmaismi"), QStringLiteral("CARİ %1").arg(i)}});
            d.insertRow(QStringLiteral("satana"),
                        {{QStringLiteral("evr"), 100 + i},
                         {QStringLiteral("pkod"), QStringLiteral("C%1").arg(i)},
                         {QStringLiteral("pad"), QStringLiteral("MERSİN")},
                         {QStringLiteral("vgtutar"), moneyParam(Money::fromInt(1000))},
                         {QStringLiteral("durum"), QString()}});
        }
        d.insertRow(QStringLiteral("servisana"),
                    {{QStringLiteral("belge"), QStringLiteral("MERSİN")},
                     {QStringLiteral("amik"), moneyParam(Money::fromInt(250))}});
        for (int i = 0; i < 50; ++i)
            d.insertRow(QStringLiteral("arac"),
                        {{QStringLiteral("no"), i + 1},
                         {QStringLiteral("plaka"), QStringLiteral("34 AB %1").arg(i)},
                         {QStringLiteral("marka"), QStringLiteral("ŞOFÖR %1").arg(i)}});
        t.commit();
        return d;
    }());
    return db;
}

const QString &sheet()
{
    static const QString path = [] {
        const QString p = folder().path() + QStringLiteral("/seferler.xlsx");
        Workbook::createBlank(p);
        Workbook book;
        book.open(p);
        book.selectSheet(1);
        for (int r = 2; r < kRows + 2; ++r) {
            book.setText(r, 1, QString::number(100 + r % 20));
            book.setText(r, 2, QStringLiteral("MSCU%1").arg(r, 7, 10, QLatin1Char('0')));
            book.setText(r, 3, QStringLiteral("34 AB %1").arg(r % 50));
            book.setText(r, 5, r % 3 == 0 ? QStringLiteral("C%1").arg(r % 10) : QString());
            book.setText(r, 6, QStringLiteral("1.234,56"));
            book.setText(r, 8, QStringLiteral("LİMAN"));
            book.setText(r, 9, QStringLiteral("OSB"));
            for (int c = 10; c <= 23; ++c)
                book.setText(r, c, QStringLiteral("%1").arg(c));
        }
        book.saveAs(p);
        return p;
    }();
    return path;
}

void TripImport(benchmark::State &state)
{
    Database &db = database();
    const QString &path = sheet();
    Dialogs::install(std::make_unique<YesDialogs>());
    for (auto _ : state) {
        const std::optional<ImportedTrips> read = ImportTripsFromWorkbook(db, db, path);
        if (!read || read->count != kRows)
            state.SkipWithError("import failed");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(TripImport)->Unit(benchmark::kMillisecond);

// The sheet opened and the same 23 cells of every row read as trimmed text.
void SheetAlone(benchmark::State &state)
{
    const QString &path = sheet();
    for (auto _ : state) {
        const std::unique_ptr<Workbook> book = OpenExcelImport(path);
        int rows = 0;
        for (int r = 2;; ++r) {
            QStringList cells;
            for (int c = 1; c <= 23; ++c)
                cells << book->cellText(r, c).trimmed();
            if (cells[1].isEmpty() && cells[8].isEmpty())
                break;
            ++rows;
            benchmark::DoNotOptimize(cells);
        }
        if (rows != kRows)
            state.SkipWithError("sheet not read");
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(SheetAlone)->Unit(benchmark::kMillisecond);

} // namespace

} // namespace trip_import_bench

ZEPO_BENCHMARK_MAIN();

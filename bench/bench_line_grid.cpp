// A document of 500 lines typed by keys: each key into a quantity, price or VAT cell works its
// line out, moves the totals and repaints the grid, as a user sees it. Per key it must stay well
// under a frame (16 ms). Also the totals of the 500 lines summed afresh, for comparison.
#include "bench_main.h"
#include "core/memory_policy.h"
#include "ui/line_grid.h"

#include <QApplication>
#include <QTest>
#include <benchmark/benchmark.h>

using namespace zepo;

namespace line_grid_bench {
namespace {

constexpr int kLines = 500;

QList<LineGrid::Line> document()
{
    QList<LineGrid::Line> lines;
    lines.reserve(kLines);
    for (int i = 0; i < kLines; ++i)
        lines.append({QStringLiteral("S%1").arg(i),
                      QStringLiteral("Ürün satırı %1").arg(i),
                      QStringLiteral("AD"),
                      {Money::fromInt(1 + i % 9),
                       Money::fromUnits(125000 + i * 37),
                       Money::fromInt(i % 3 * 5),
                       Money::fromInt(i % 2 ? 20 : 10),
                       {}}});
    return lines;
}

void key(QWidget *grid, Qt::Key k, char text = 0)
{
    QWidget *to = QApplication::focusWidget() ? QApplication::focusWidget() : grid;
    if (text)
        QTest::keyClick(to, text);
    else
        QTest::keyClick(to, k);
}

// One cell typed: two digits and Enter, then the grid painted as the next frame would.
void BM_LineGridKeys(benchmark::State &state)
{
    QWidget window;
    auto *grid = new LineGrid(&window);
    grid->resize(1200, 700);
    window.resize(1200, 700);
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        state.SkipWithError("the window did not become active");
    grid->setLines(document());
    grid->setFocus();
    const int columns[] = {LineGrid::Quantity, LineGrid::Price, LineGrid::Vat};
    qint64 keys = 0;
    int n = 0;
    for (auto _ : state) {
        const int row = 1 + (n * 37) % kLines;
        grid->setRow(row);
        grid->setCol(columns[n % 3]);
        key(grid, Qt::Key_unknown, char('1' + n % 9));
        key(grid, Qt::Key_unknown, '5');
        key(grid, Qt::Key_Return);
        QApplication::processEvents();
        grid->viewport()->repaint();
        keys += 3;
        ++n;
    }
    // The keys must have reached the cells, and the totals kept by keys be those of the lines.
    const DocumentTotals before = DocumentTotals::of(LineGrid::linesOf(document()), VatMode::Excluded);
    if (grid->totals() == before || grid->totals() != DocumentTotals::of(grid->lines(), VatMode::Excluded))
        state.SkipWithError(grid->totals() == before ? "the typed keys did not reach the cells"
                                                     : "the totals kept by keys are not those of the lines");
    state.counters["per_key"]
        = benchmark::Counter(double(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_TotalsAfresh(benchmark::State &state)
{
    const QList<DocumentLine> lines = LineGrid::linesOf(document());
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentTotals::of(lines, VatMode::Excluded));
}

} // namespace

BENCHMARK(BM_LineGridKeys)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_TotalsAfresh)->Unit(benchmark::kMicrosecond);

} // namespace line_grid_bench

int main(int argc, char **argv)
{
    using namespace line_grid_bench;
    zepo::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return zepo::bench::runBenchmarks(argc, argv);
}

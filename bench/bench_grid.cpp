// A list of 100,000 rows x 8 columns filled, shown and exported: the Grid, against a minimal
// model over the same rows in a bare QTableView, and against the QTableWidget filled cell by
// cell that the screens used before.
#include "bench_main.h"
#include "core/memory_policy.h"
#include "core/money.h"
#include "core/routines.h"
#include "ui/grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QPixmap>
#include <QTableView>
#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <memory>
#include <vector>

using namespace zepo;

namespace grid_bench {
namespace {

const int kRows = bench::scaled(100000);
constexpr int kCols = 8;

// The rows as a data function returns them (a user log list, say).
struct Entry
{
    QDateTime time;
    QString user, page, action, description;
    Money amount;
    QString code;
    qint64 recordNo;
};

const QList<Entry> &entries()
{
    static const QList<Entry> rows = [] {
        QList<Entry> out;
        out.reserve(kRows);
        const QDateTime start(QDate(2024, 1, 1), QTime(8, 0));
        for (int i = 0; i < kRows; ++i)
            out.append({start.addSecs(i * 37), QStringLiteral("U%1").arg(i % 12), QStringLiteral("Cari Kart"),
                        QStringLiteral("Kayıt"), QStringLiteral("Açıklama satırı %1").arg(i),
                        Money::fromUnits((i * 7919LL) % 100000000),
                        QStringLiteral("120.%1").arg(i % 5000, 4, 10, QLatin1Char('0')), i});
        return out;
    }();
    return rows;
}

QStringList textsOf(const Entry &e)
{
    return {e.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")),
            e.user,
            e.page,
            e.action,
            e.description,
            e.amount.format(2),
            e.code,
            QString::number(e.recordNo)};
}

const QStringList &headings()
{
    static const QStringList h {QStringLiteral("Tarih"),      QStringLiteral("User"),
                                QStringLiteral("Sayfa"),      QStringLiteral("İşlem"),
                                QStringLiteral("Açıklama"),   QStringLiteral("Tutar"),
                                QStringLiteral("İlgili Kod"), QStringLiteral("İlgili ID")};
    return h;
}

// Paints the view once, as the first show of a screen does.
void show(QAbstractItemView &view)
{
    view.resize(1200, 700);
    view.show();
    QApplication::processEvents();
    benchmark::DoNotOptimize(view.grab());
}

// What an exporter does with the rows: reads every cell once.
qsizetype readAll(const QList<QStringList> &rows)
{
    qsizetype n = 0;
    for (const QStringList &row : rows)
        for (const QString &cell : row)
            n += cell.size();
    return n;
}

// The least a model over plain rows can be.
class MinimalModel : public QAbstractTableModel
{
public:
    void setRows(QList<QStringList> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const QList<QStringList> &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : kCols; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::DisplayRole)
            return m_rows.at(index.row()).at(index.column());
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole)
            return headings().at(section);
        return {};
    }

private:
    QList<QStringList> m_rows;
};

QList<GridColumn> gridColumns()
{
    return {GridColumn(headings()[0], 2000).aligned(Qt::AlignHCenter),
            GridColumn(headings()[1], 600).aligned(Qt::AlignHCenter),
            GridColumn(headings()[2], 2000),
            GridColumn(headings()[3], 1500),
            GridColumn(headings()[4], 4000),
            GridColumn(headings()[5], 1600).ofKind(GridKind::Money),
            GridColumn(headings()[6], 1500),
            GridColumn(headings()[7], 1000).ofKind(GridKind::Number)};
}

QList<GridRow> gridRows();

// Where the rows come from: made from the records inside the measurement, as a screen's fill
// does, or made once before it, which leaves the containers and the view alone to compare.
enum class Rows { FromRecords, Ready };

QList<GridRow> gridRowsFor(Rows from)
{
    static const QList<GridRow> ready = gridRows();
    return from == Rows::Ready ? ready : gridRows();
}

QList<QStringList> textRows()
{
    QList<QStringList> rows;
    rows.reserve(kRows);
    for (const Entry &e : entries())
        rows.append(textsOf(e));
    return rows;
}

QList<QStringList> textRowsFor(Rows from)
{
    static const QList<QStringList> ready = textRows();
    return from == Rows::Ready ? ready : textRows();
}

QList<GridRow> gridRows()
{
    QList<GridRow> rows;
    rows.reserve(kRows);
    for (const Entry &e : entries())
        rows.append(GridRow {GridCell(e.time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), e.time), e.user,
                             e.page, e.action, e.description, GridCell::money(e.amount, 2), e.code,
                             GridCell::number(e.recordNo)});
    return rows;
}

// The export's reading: the texts (a print), or the values (amounts as Money, dates, numbers)
// as an Excel export takes them.
qint64 readTexts(const Grid &grid)
{
    qint64 n = 0;
    for (const GridRow &row : grid.rowsForExport())
        for (const QString &cell : row.texts())
            n += cell.size();
    return n;
}

// As writeRows reads them for a workbook.
qint64 readValues(const Grid &grid)
{
    qint64 n = 0;
    for (const GridRow &row : grid.rowsForExport())
        for (int c = 0; c < kCols; ++c) {
            const GridCellView cell = row.exportView(c);
            n += cell.kind == GridCellView::Kind::None ? cell.text.size() : cell.raw;
        }
    return n;
}

void BM_Grid(benchmark::State &state, Rows from, qint64 (*exportRows)(const Grid &))
{
    for (auto _ : state) {
        auto grid = std::make_unique<Grid>();
        grid->setColumns(gridColumns());
        grid->setRows(gridRowsFor(from));
        show(*grid);
        benchmark::DoNotOptimize(exportRows(*grid));
        state.PauseTiming();
        grid.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// A list refilled while it is open (a search box runs a fill on each key).
void BM_GridRefill(benchmark::State &state)
{
    Grid grid;
    grid.setColumns(gridColumns());
    grid.setRows(gridRows());
    show(grid);
    for (auto _ : state) {
        grid.setRows(gridRows());
        QApplication::processEvents();
        benchmark::DoNotOptimize(grid.grab());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// The list sorted by a click on a heading: a text column, then one of numeric texts.
void BM_GridSort(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        GridModel model;
        model.setColumns(gridColumns());
        model.setRows(gridRowsFor(Rows::Ready));
        state.ResumeTiming();
        model.sort(4, Qt::DescendingOrder);
        model.sort(6);
        benchmark::DoNotOptimize(model.rowAt(0).size());
        state.PauseTiming();
        model.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_MinimalModel(benchmark::State &state, Rows from)
{
    for (auto _ : state) {
        auto model = std::make_unique<MinimalModel>();
        auto view = std::make_unique<QTableView>();
        view->setModel(model.get());
        model->setRows(textRowsFor(from));
        show(*view);
        benchmark::DoNotOptimize(readAll(model->rows()));
        state.PauseTiming();
        view.reset();
        model.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_TableWidget(benchmark::State &state)
{
    for (auto _ : state) {
        auto table = std::make_unique<QTableWidget>(0, kCols);
        table->setHorizontalHeaderLabels(headings());
        table->setRowCount(kRows);
        for (int r = 0; r < kRows; ++r) {
            const QStringList cells = textsOf(entries()[r]);
            for (int c = 0; c < kCols; ++c) {
                auto *item = new QTableWidgetItem(cells[c]);
                if (c <= 1)
                    item->setTextAlignment(Qt::AlignCenter);
                else if (c == 5)
                    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
                table->setItem(r, c, item);
            }
        }
        show(*table);
        // The export read the cells back out of the widget.
        qsizetype n = 0;
        for (int r = 0; r < table->rowCount(); ++r)
            for (int c = 0; c < kCols; ++c)
                n += table->item(r, c)->text().size();
        benchmark::DoNotOptimize(n);
        state.PauseTiming();
        table.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// With other work on the machine the fastest of several repetitions is the steadiest figure.
double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

} // namespace

BENCHMARK_CAPTURE(BM_Grid, records_texts, Rows::FromRecords, &readTexts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Grid, records_values, Rows::FromRecords, &readValues)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_MinimalModel, records, Rows::FromRecords)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Grid, ready_texts, Rows::Ready, &readTexts)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_Grid, ready_values, Rows::Ready, &readValues)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK_CAPTURE(BM_MinimalModel, ready, Rows::Ready)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->ComputeStatistics("min", fastest);
BENCHMARK(BM_GridSort)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_GridRefill)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);
BENCHMARK(BM_TableWidget)->Unit(benchmark::kMillisecond)->UseRealTime()->ComputeStatistics("min", fastest);

} // namespace grid_bench

int main(int argc, char **argv)
{
    using namespace grid_bench;
    zepo::keepFreedMemory();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Fonts, style and the rows themselves are made once, outside every measurement.
    gridRowsFor(Rows::Ready);
    textRowsFor(Rows::Ready);
    {
        Grid warm;
        warm.setColumns(gridColumns());
        warm.setRows(gridRows());
        show(warm);
    }
    return zepo::bench::runBenchmarks(argc, argv);
}

// Old workbooks opened and read cell by cell as an import reads them: a dense real sheet of 65,536
// rows of 20 columns of numbers and texts, and the largest file of each costly shape the reader's
// bounds let through, among them the shapes whose cost once grew faster than their size. The time until the
// program answers, and its peak memory while it reads.
#include "bench_main.h"
#include "core/workbook/workbook.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstring>
#include <malloc.h>

using namespace zepo;

namespace old_workbooks_bench {
namespace {

// The shapes, written once for the run; empty when they could not be.
QString fixtures()
{
    static QTemporaryDir folder;
    static const bool written = [] {
        QProcess python;
        python.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral(ZEPO_OLD_WORKBOOK_SHAPES), folder.path(),
                      QString::number(bench::fixtureScale())});
        return python.waitForFinished(-1) && python.exitStatus() == QProcess::NormalExit
            && python.exitCode() == 0;
    }();
    return written ? folder.path() : QString();
}

// The process's resident memory now and at its highest since the last reset, in megabytes.
qint64 statusMegabytes(const char *key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(qsizetype(std::strlen(key))).trimmed().split(' ').value(0).toLongLong() / 1024;
    }
    return -1;
}
void resetPeak()
{
    malloc_trim(0);
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

// Opens the file and reads every cell of every sheet within `rows` and `columns`, as an import
// walks its rows.
void readWhole(benchmark::State &state, const char *file, int rows, int columns)
{
    const QString folder = fixtures();
    if (folder.isEmpty()) {
        state.SkipWithError("the fixtures could not be written");
        return;
    }
    const QString path = folder + u'/' + QLatin1String(file) + QStringLiteral(".xls");
    qint64 peak = 0, base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        base = statusMegabytes("VmRSS:");
        state.ResumeTiming();
        Workbook book;
        QString error;
        if (!book.open(path, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return;
        }
        qint64 filled = 0;
        const int sheets = int(book.sheetNames().size());
        for (int sheet = 1; sheet <= sheets; ++sheet) {
            book.selectSheet(sheet);
            for (int row = 1; row <= rows; ++row)
                for (int column = 1; column <= columns; ++column)
                    filled += book.cell(row, column).isValid();
        }
        benchmark::DoNotOptimize(filled);
        state.PauseTiming();
        peak = std::max(peak, statusMegabytes("VmHWM:"));
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = double(peak);
    state.counters["base_MB"] = double(base);
    state.counters["file_MB"] = double(QFile(path).size() >> 20);
}

void BM_DenseRealSheet(benchmark::State &state)
{
    readWhole(state, "dense", bench::scaled(65536), 20);
}
void BM_MostNumberCells(benchmark::State &state)
{
    readWhole(state, "numbers", bench::scaled(65536), 64);
}
void BM_MostSharedStrings(benchmark::State &state)
{
    readWhole(state, "strings", bench::scaled(65536), 64);
}
void BM_OneLongTextInMostCells(benchmark::State &state)
{
    readWhole(state, "one-text", bench::scaled(65536), 64);
}
void BM_MostDirectoryEntries(benchmark::State &state)
{
    readWhole(state, "books", 100, 1);
}
void BM_MostEmptySheets(benchmark::State &state)
{
    readWhole(state, "sheets", 1, 1);
}

void BM_DimensionsBeforeEachCell(benchmark::State &state)
{
    readWhole(state, "dimensions-each", bench::scaled(65536), 64);
}
void BM_LongestFormatInMostStyles(benchmark::State &state)
{
    readWhole(state, "long-format", 1024, 64);
}
void BM_MostFormatsAndStyles(benchmark::State &state)
{
    readWhole(state, "styles", 1024, 64);
}
void BM_FormatsFillingTheFile(benchmark::State &state)
{
    readWhole(state, "formats", 1, 1);
}

BENCHMARK(BM_DenseRealSheet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MostNumberCells)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MostSharedStrings)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneLongTextInMostCells)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MostDirectoryEntries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MostEmptySheets)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DimensionsBeforeEachCell)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LongestFormatInMostStyles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MostFormatsAndStyles)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FormatsFillingTheFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace old_workbooks_bench

ZEPO_BENCHMARK_MAIN();

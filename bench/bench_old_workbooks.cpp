// Old workbooks opened and read cell by cell as an import reads them: a dense real sheet of 65,536
// rows of 20 columns of numbers and texts, and the largest file of each costly shape the reader's
// bounds let through, among them the shapes whose cost once grew faster than their size. The time until the
// program answers, and its peak memory while it reads. Then the reader alone over every shape, and
// over shapes that once cost more than they counted at several sizes: its time per unit of the work it
// counts, which stays near a plain file of numbers' whatever the shape.
#include "bench_main.h"
#include "core/workbook/workbook.h"
#include "core/workbook/xls_book.h"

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

QString shapePath(const char *file)
{
    const QString folder = fixtures();
    return folder.isEmpty() ? QString() : folder + u'/' + QLatin1String(file) + QStringLiteral(".xls");
}

// The units of work the reader counts for the file; false, with the reason given to the state, when
// it does not read.
bool countWork(benchmark::State &state, const QString &path, uint64_t *work)
{
    if (path.isEmpty()) {
        state.SkipWithError("the fixtures could not be written");
        return false;
    }
    const xls::FileSource source(QFile::encodeName(path).toStdString());
    xls::Book book;
    QString reason;
    if (!xls::readBook(source, &book, &reason, {}, work)) {
        state.SkipWithError(reason.toUtf8().constData());
        return false;
    }
    return true;
}

// Runs `read` as the benchmark's loop, noting the peak memory, the file's size and the work counted.
template<class Read> void measure(benchmark::State &state, const QString &path, uint64_t work, Read read)
{
    qint64 peak = 0, base = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeak();
        base = statusMegabytes("VmRSS:");
        state.ResumeTiming();
        if (!read())
            return;
        state.PauseTiming();
        peak = std::max(peak, statusMegabytes("VmHWM:"));
        state.ResumeTiming();
    }
    const qint64 bytes = QFile(path).size();
    state.counters["peak_MB"] = double(peak);
    state.counters["base_MB"] = double(base);
    state.counters["file_MB"] = double(bytes) / (1 << 20);
    state.counters["units_per_byte"] = double(work) / double(std::max<qint64>(bytes, 1));
    // The time over the units counted: seconds a unit.
    state.counters["per_unit"] = benchmark::Counter(
        double(work), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// Opens the file and reads every cell of every sheet within `rows` and `columns`, as an import
// walks its rows.
void readWhole(benchmark::State &state, const char *file, int rows, int columns)
{
    const QString path = shapePath(file);
    uint64_t work = 0;
    if (!countWork(state, path, &work))
        return;
    measure(state, path, work, [&] {
        Workbook book;
        QString error;
        if (!book.open(path, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return false;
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
        return true;
    });
}

// The reader alone over the file, as the work it counts is.
void readCounted(benchmark::State &state, const std::string &file)
{
    const QString path = shapePath(file.c_str());
    uint64_t work = 0;
    if (!countWork(state, path, &work))
        return;
    const std::string name = QFile::encodeName(path).toStdString();
    measure(state, path, work, [&] {
        const xls::FileSource source(name);
        xls::Book book;
        QString reason;
        benchmark::DoNotOptimize(xls::readBook(source, &book, &reason));
        return true;
    });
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

// Each shape once; those that once cost more than they counted at 1, 4, 16 and 32 MB at full scale,
// and texts in code pages of more than one byte a character at 1, 4 and 16 MB.
const bool registered = [] {
    for (const char *shape : {"numbers", "dense", "strings", "one-text", "books", "sheets", "dimensions-each",
                              "long-format", "styles", "formats"})
        benchmark::RegisterBenchmark((std::string("BM_Reader/") + shape).c_str(), readCounted, shape)
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    const auto sized = [](const char *shape, std::initializer_list<int> sizes) {
        for (const int mb : sizes)
            benchmark::RegisterBenchmark(
                (std::string("BM_Reader/") + shape + '/' + std::to_string(mb)).c_str(), readCounted,
                std::string(shape) + '-' + std::to_string(mb))
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    };
    for (const char *shape : {"codepage-switches", "filepass-repeated", "labels-undefined",
                              "formats-declared", "directory-jumps"})
        sized(shape, {1, 4, 16, 32});
    // Excel 95 texts in code pages of characters of more than one byte.
    for (const char *shape : {"labels-japanese", "labels-undefined-932"})
        sized(shape, {1, 4, 16});
    for (const char *shape : {"labels-undefined-936", "labels-undefined-949", "labels-undefined-950"})
        sized(shape, {1});
    return true;
}();

} // namespace
} // namespace old_workbooks_bench

ZEPO_BENCHMARK_MAIN();

// The look at a SQLite file before it is opened: at rest, held by this process, the first reads of a
// firm-sized schema, and the whole check made where the last session ended without closing the file.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/sqlite_journal.h"

#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace zepo;

namespace sqlite_look_bench {
namespace {

// A file of `tables` tables with `rows` rows of 200 bytes spread over them, closed.
QString firmFile(QTemporaryDir &dir, int tables, int rows)
{
    const QString path = dir.filePath(QStringLiteral("firma.sqlite"));
    Database db = Database::openLocalFile(path);
    db.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    Transaction t(db);
    for (int i = 0; i < tables; ++i)
        db.exec(QStringLiteral("CREATE TABLE t%1 (id INTEGER PRIMARY KEY, metin TEXT)").arg(i));
    for (int i = 0; i < rows; ++i)
        db.exec(QStringLiteral("INSERT INTO t%1 (metin) VALUES (?)").arg(i % tables), {QString(200, u'x')});
    t.commit();
    return path;
}

void LookAtAFileAtRest(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = firmFile(dir, 77, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(sqliteFileRefusal(file));
}
BENCHMARK(LookAtAFileAtRest)->Unit(benchmark::kMicrosecond);

void LookAtAFileThisProcessHolds(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = firmFile(dir, 77, 1000);
    const Database held = Database::openLocalFile(file);
    for (auto _ : state)
        benchmark::DoNotOptimize(sqliteFileRefusal(file));
}
BENCHMARK(LookAtAFileThisProcessHolds)->Unit(benchmark::kMicrosecond);

// The first reads alone, on a connection of the engine's own, against the opening they go with.
void FirstReadsOfSeventySevenTables(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = firmFile(dir, 77, 1000);
    sqlite3 *db = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state)
        benchmark::DoNotOptimize(sqliteFirstReadsRefusal(db, file));
    sqlite3_close(db);
}
BENCHMARK(FirstReadsOfSeventySevenTables)->Unit(benchmark::kMicrosecond);

void OpenAFirmFile(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString file = firmFile(dir, 77, 1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(Database::openLocalFile(file).isOpen());
}
BENCHMARK(OpenAFirmFile)->Unit(benchmark::kMicrosecond);

// The whole check where the last session ended without closing the file: a file of about 40 MB
// with a journal holding one commit, no process holding it.
void CheckAfterAnUncleanEnd(benchmark::State &state)
{
    QTemporaryDir dir, left;
    const QString file = firmFile(dir, 77, bench::scaled(200000));
    const Database db = Database::openLocalFile(file);
    db.exec(QStringLiteral("INSERT INTO t1 (metin) VALUES ('son')"));
    const QString crashed = left.filePath(QStringLiteral("firma.sqlite"));
    for (const QString &end : {QStringLiteral(""), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::copy(file + end, crashed + end);
    for (auto _ : state)
        benchmark::DoNotOptimize(sqliteFileRefusal(crashed));
    state.SetLabel(std::to_string(QFile(crashed).size() / 1000000) + " MB");
}
BENCHMARK(CheckAfterAnUncleanEnd)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace sqlite_look_bench

ZEPO_BENCHMARK_MAIN()

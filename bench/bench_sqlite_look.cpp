// The look at a SQLite file before it is opened: at rest, held by this process, held by another
// process on each file system (beside none or 10,000 locks of yet another), the first reads of a
// firm-sized schema, and the whole check made where the last session ended without closing the file.
#include "bench_main.h"
#include "core/db/database.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <unistd.h>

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

// A folder of the file system named, mounted in a folder of its own where root may; else the
// temporary folder, said in the label.
struct Folder
{
    QTemporaryDir dir;
    QString path, label;
    bool mounted = false;

    explicit Folder(const QString &kind)
    {
        path = dir.filePath(kind);
        QDir().mkpath(path);
        label = kind;
        const auto run = [](const QString &program, const QStringList &args) {
            QProcess p;
            p.start(program, args);
            return p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        const QString image = dir.filePath(kind + QStringLiteral(".img"));
        if (kind == QStringLiteral("tmpfs"))
            mounted = ::geteuid() == 0
                && run(QStringLiteral("mount"),
                       {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("tmpfs"), path});
        else if (::geteuid() == 0) {
            QFile f(image);
            mounted = f.open(QIODevice::WriteOnly) && f.resize(qint64(160) << 20)
                && run(QStringLiteral("mkfs.") + kind, {QStringLiteral("-q"), image})
                && run(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("loop"), image, path});
        }
        if (!mounted)
            label = kind + QStringLiteral(" not mounted: the temporary folder");
    }
    ~Folder()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {QStringLiteral("-l"), path});
    }
};

// Another process: python3 with the standard sqlite3 module holding a connection in WAL mode open,
// or holding `locks` locks on a file of its own, until its input ends.
struct OtherProcess
{
    QProcess p;
    OtherProcess(const QString &file, int locks)
    {
        const QString script = locks == 0
            ? QStringLiteral(
                "import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\nc.execute('pragma "
                "journal_mode=wal')\nc.execute('select count(*) from sqlite_schema').fetchall()\n"
                "print('ready',flush=True)\nsys.stdin.read()\n")
            : QStringLiteral(
                "import fcntl,os,sys\nfd=os.open(sys.argv[1],os.O_RDWR|os.O_CREAT)\n"
                "for i in range(int(sys.argv[2])): fcntl.lockf(fd,fcntl.LOCK_EX|fcntl.LOCK_NB,1,2*i,0)\n"
                "print('ready',flush=True)\nsys.stdin.read()\n");
        p.start(QStringLiteral("python3"), {QStringLiteral("-c"), script, file, QString::number(locks)});
        while (p.waitForReadyRead(60000) && !p.readAll().contains("ready")) { }
    }
    ~OtherProcess()
    {
        p.closeWriteChannel();
        p.waitForFinished(60000);
    }
};

const char *const fileSystems[] = {"ext4", "btrfs", "tmpfs"};

QString copiedFirmFile(const Folder &folder)
{
    QTemporaryDir made;
    const QString file = QDir(folder.path).filePath(QStringLiteral("firma.sqlite"));
    QFile::copy(firmFile(made, 77, 1000), file);
    return file;
}

// The look at a file another process holds, beside another process holding range(1) locks.
void LookAtAFileAnotherProcessHolds(benchmark::State &state)
{
    const Folder folder(QString::fromLatin1(fileSystems[state.range(0)]));
    const QString file = copiedFirmFile(folder);
    const OtherProcess holder(file, 0);
    const OtherProcess locks(QDir(folder.path).filePath(QStringLiteral("kilitler")), int(state.range(1)));
    bool seen = true;
    for (auto _ : state)
        seen = lookAtSqliteFile(file).another.has_value() && seen;
    if (!seen)
        state.SkipWithError("the other process was not seen");
    state.SetLabel(folder.label.toStdString());
}
BENCHMARK(LookAtAFileAnotherProcessHolds)
    ->ArgsProduct({{0, 1, 2}, {0, 10000}})
    ->ArgNames({"fs", "otherLocks"})
    ->Unit(benchmark::kMicrosecond);

// An opening of the firm's file, and its closing, while another process holds it.
void OpenAFirmFileAnotherProcessHolds(benchmark::State &state)
{
    const Folder folder(QString::fromLatin1(fileSystems[state.range(0)]));
    const QString file = copiedFirmFile(folder);
    const OtherProcess holder(file, 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(Database::openLocalFile(file).isOpen());
    state.SetLabel(folder.label.toStdString());
}
BENCHMARK(OpenAFirmFileAnotherProcessHolds)->DenseRange(0, 2)->ArgName("fs")->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace sqlite_look_bench

ZEPO_BENCHMARK_MAIN()

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/server_admin.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"
#include "core/login_state.h"
#include "core/schema/server_survey.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <functional>
#include <iostream>
#include <poll.h>
#include <string>
#include <unistd.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

// The test program run again as another process on the same folder: a second copy of the program,
// a colleague's session or any SQLite tool.
QProcess *startChild(const QString &test, const QString &file, int rows, int from = 0)
{
    auto *child = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZEPO_OTHER_FILE"_s, file);
    env.insert(u"ZEPO_OTHER_ROWS"_s, QString::number(rows));
    env.insert(u"ZEPO_OTHER_FROM"_s, QString::number(from));
    child->setProcessEnvironment(env);
    child->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child->start(QCoreApplication::applicationFilePath(), {u"--gtest_filter="_s + test});
    return child;
}

void runChild(const QString &test, const QString &file, int rows, int from = 0)
{
    std::unique_ptr<QProcess> child(startChild(test, file, rows, from));
    ASSERT_TRUE(child->waitForFinished(120000));
    ASSERT_EQ(child->exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(child->exitCode(), 0);
}

QList<int> rowsOf(const Database &db)
{
    QList<int> out;
    for (const Row &r : db.rows(u"SELECT n FROM satir ORDER BY n"_s))
        out << r.value(0).toInt();
    return out;
}

class SqliteProcessesTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    ServerSpec server = ServerSpec::sqliteFolder(dir.path());
    QString file = server.sqliteFile(u"zepo1"_s);

    void SetUp() override
    {
        ASSERT_TRUE(ServerAdmin::create(Engine::SQLite)->createDatabase(server, u"zepo1"_s, nullptr));
        const Database db = Database::open(server, u"zepo1"_s);
        ASSERT_TRUE(db.exec(u"CREATE TABLE satir (n integer, metin varchar(200))"_s).ok);
    }
    void TearDown() override { closeAllConnections(); }
};

} // namespace

// A station: opens the file, writes row ZEPO_OTHER_FROM, says "open" and writes one row more at
// each "write" read from its input, until its input ends.
TEST(SqliteOtherProcess, Hold)
{
    const QString file = qEnvironmentVariable("ZEPO_OTHER_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by SqliteProcessesTest in a child process";
    int next = qEnvironmentVariableIntValue("ZEPO_OTHER_FROM");
    QString why;
    Database db = Database::openLocalFile(file, &why);
    ASSERT_TRUE(db.isOpen()) << why.toStdString();
    ASSERT_TRUE(db.exec(u"INSERT INTO satir (n) VALUES (?)"_s, {next++}).ok);
    std::cout << "\nopen" << std::endl;
    for (std::string line; std::getline(std::cin, line);)
        if (line == "write") {
            ASSERT_TRUE(db.exec(u"INSERT INTO satir (n) VALUES (?)"_s, {next++}).ok);
            std::cout << "written" << std::endl;
        }
    db = Database();
    closeAllConnections();
}

// Another program's locks on a file of its own: takes and drops ZEPO_OTHER_ROWS of them, one byte
// each, again and again until its input ends.
TEST(SqliteOtherProcess, TakeAndDropLocks)
{
    const QString file = qEnvironmentVariable("ZEPO_OTHER_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by SqliteProcessesTest in a child process";
    const int locks = qEnvironmentVariableIntValue("ZEPO_OTHER_ROWS");
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const auto lock = [&](int at, short type) {
        struct flock fl
        {
        };
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = at;
        fl.l_len = 1;
        return ::fcntl(fd, F_SETLK, &fl) == 0;
    };
    std::cout << "\nstarted" << std::endl;
    for (pollfd in {0, POLLIN, 0}; ::poll(&in, 1, 0) == 0; in.revents = 0) {
        for (int i = 0; i < locks; ++i)
            ASSERT_TRUE(lock(i * 2, F_WRLCK));
        for (int i = 0; i < locks; ++i)
            ASSERT_TRUE(lock(i * 2, F_UNLCK));
    }
    ::close(fd);
}

// Another process on the folder: opens the file, writes its rows, each a commit of its own, and
// closes. With ZEPO_OTHER_FROM < 0 it checkpoints after each row and closes and opens the file
// again after every tenth.
TEST(SqliteOtherProcess, Write)
{
    const QString file = qEnvironmentVariable("ZEPO_OTHER_FILE");
    if (file.isEmpty())
        GTEST_SKIP() << "run by SqliteProcessesTest in a child process";
    const int rows = qEnvironmentVariableIntValue("ZEPO_OTHER_ROWS");
    const int from = qEnvironmentVariableIntValue("ZEPO_OTHER_FROM");
    const bool reopen = from < 0;
    QString why;
    Database db;
    for (int i = 0; i < rows; ++i) {
        if (!db.isOpen())
            db = Database::openLocalFile(file, &why);
        ASSERT_TRUE(db.isOpen()) << why.toStdString();
        ASSERT_TRUE(db.exec(u"INSERT INTO satir (n, metin) VALUES (?, ?)"_s,
                            {reopen ? 1000 + i : from + i, QString(150, u'x')})
                        .ok);
        if (reopen) {
            ASSERT_TRUE(db.exec(u"PRAGMA wal_checkpoint(PASSIVE)"_s).ok);
            if (i % 10 == 9)
                db = Database();
        }
    }
    db = Database();
    closeAllConnections();
}

// The program holds the firm's file and opens it again by each of its roads while another process
// writes and closes in between: every committed row of both stays, and the journal and its index
// stay beside the file for as long as the program's connection uses them.
TEST_F(SqliteProcessesTest, AFileHeldIsOpenedAgainByEachRoadAndEveryCommitOfBothProcessesStays)
{
    const QString backup = dir.filePath(u"yedek.sqlite"_s);
    // A file beside it holding writes of a posting across the two files for it, as the firm's
    // opening finds them.
    ASSERT_TRUE(ServerAdmin::create(Engine::SQLite)->createDatabase(server, u"zepo"_s, nullptr));
    const Database pair = Database::open(server, u"zepo"_s);
    ASSERT_TRUE(pair.exec(u"CREATE TABLE kayit_karari (cift varchar(40), hedef varchar(40), komutlar text, "
                          "tarih varchar(30))"_s)
                    .ok);
    ASSERT_TRUE(pair.exec(u"INSERT INTO kayit_karari VALUES ('c1', 'zepo1', 'x', '2026-12-25')"_s).ok);
    const std::pair<const char *, std::function<void()>> roads[] = {
        {"postings left half done", [&] { resolveUnfinishedPostings(pair); }},
        {"Database::open", [&] { EXPECT_TRUE(Database::open(server, u"zepo1"_s).isOpen()); }},
        {"openLocalFile",
         [&] { EXPECT_TRUE(Database::openLocalFile(dir.filePath(u"./zepo1.sqlite"_s)).isOpen()); }},
        {"copy and backup",
         [&] {
             QFile::remove(backup);
             QString why;
             EXPECT_TRUE(
                 ServerAdmin::create(Engine::SQLite)->copyDatabase(server, u"zepo1"_s, u"yedek"_s, &why))
                 << why.toStdString();
         }},
        {"look at the database", [&] { surveyDatabase(server, u"zepo1"_s); }},
        {"look at the file", [&] { EXPECT_EQ(sqliteFileRefusal(file), QString()); }},
    };
    for (const auto &[road, openAgain] : roads) {
        SCOPED_TRACE(road);
        std::optional<Database> held = Database::open(server, u"zepo1"_s);
        ASSERT_TRUE(held->exec(u"DELETE FROM satir"_s).ok);
        QList<int> written;
        for (int step = 0; step < 3; ++step) {
            ASSERT_TRUE(held->exec(u"INSERT INTO satir (n) VALUES (?)"_s, {step * 10}).ok);
            written << step * 10;
            openAgain();
            runChild(u"SqliteOtherProcess.Write"_s, file, 2, step * 10 + 1);
            written << step * 10 + 1 << step * 10 + 2;
            EXPECT_TRUE(QFileInfo::exists(file + u"-wal"_s));
            EXPECT_TRUE(QFileInfo::exists(file + u"-shm"_s));
            EXPECT_EQ(rowsOf(*held), written);
        }
        ASSERT_TRUE(held->exec(u"INSERT INTO satir (n) VALUES (99)"_s).ok);
        written << 99;
        EXPECT_EQ(held->scalar(u"PRAGMA integrity_check"_s).toString(), u"ok"_s);
        held.reset();
        const Database again = Database::open(server, u"zepo1"_s);
        EXPECT_EQ(rowsOf(again), written);
        if (HasFailure())
            break;
    }
}

// Another process writes and checkpoints, opening and closing the file again and again, while the
// program looks at the file before opening it: no look refuses the healthy file.
TEST_F(SqliteProcessesTest, ALookWhileAnotherProcessCheckpointsNeverRefusesTheFile)
{
    closeAllConnections();
    std::unique_ptr<QProcess> child(startChild(u"SqliteOtherProcess.Write"_s, file, 400, -1));
    ASSERT_TRUE(child->waitForStarted());
    int refused = 0;
    QString said;
    const auto running = [&] {
        child->waitForFinished(0);
        return child->state() != QProcess::NotRunning;
    };
    // Six hundred looks at least, and more while the other process runs.
    for (int look = 0; look < 600 || (look < 100000 && running()); ++look)
        if (const QString why = sqliteFileRefusal(file); !why.isEmpty()) {
            ++refused;
            said = why;
        }
    ASSERT_TRUE(child->state() == QProcess::NotRunning || child->waitForFinished(120000));
    EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child->exitCode(), 0);
    EXPECT_EQ(refused, 0) << said.toStdString();
    const Database db = Database::open(server, u"zepo1"_s);
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM satir"_s).toInt(), 400);
}

namespace {

// A folder on a file system of the kind named, mounted inside the test's own folder; why not where it
// cannot be.
class MountedFolder
{
public:
    MountedFolder(const QString &kind, const QTemporaryDir &dir)
    {
        path = dir.filePath(kind);
        QDir().mkpath(path);
        if (::geteuid() != 0) {
            skipped = u"%1 bağlanamadı: yalnız root bağlayabilir"_s.arg(kind);
            return;
        }
        const QString image = dir.filePath(kind + u".img"_s);
        const auto run = [&](const QString &program, const QStringList &args) {
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.start(program, args);
            if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
                skipped = u"%1 bağlanamadı: %2 %3: %4"_s.arg(kind, program, args.join(u' '),
                                                             QString::fromLocal8Bit(p.readAll()).trimmed()
                                                                 + p.errorString());
                return false;
            }
            return true;
        };
        if (kind == u"tmpfs"_s) {
            mounted = run(u"mount"_s, {u"-t"_s, u"tmpfs"_s, u"-o"_s, u"size=64m"_s, u"tmpfs"_s, path});
            return;
        }
        {
            QFile f(image);
            if (!f.open(QIODevice::WriteOnly) || !f.resize(qint64(160) << 20)) {
                skipped = u"%1 bağlanamadı: %2 yazılamadı"_s.arg(kind, image);
                return;
            }
        }
        if (!run(u"mkfs."_s + kind, {u"-q"_s, image})
            || !(mounted = run(u"mount"_s, {u"-o"_s, u"loop"_s, image, path})))
            return;
        // On btrfs a subvolume's files have a device of their own, the one the look found nobody on.
        if (kind == u"btrfs"_s) {
            if (!run(u"btrfs"_s, {u"subvolume"_s, u"create"_s, path + u"/alt"_s}))
                return;
            path += u"/alt"_s;
        }
    }
    ~MountedFolder()
    {
        if (mounted)
            QProcess::execute(
                u"umount"_s,
                {u"-l"_s, QFileInfo(path).fileName() == u"alt"_s ? QFileInfo(path).path() : path});
    }
    QString path, skipped;

private:
    bool mounted = false;
};

class SqliteHoldersTest : public ::testing::TestWithParam<const char *>
{
protected:
    void TearDown() override { closeAllConnections(); }
};

} // namespace

// A station holds the firm on each file system while another program takes and drops two thousand
// locks over and over: every look sees the station, by its process number; the file, its journal and
// the station's saves stay through a delete and a copy over it; once it is gone nobody is seen.
TEST_P(SqliteHoldersTest, EveryLookSeesTheOtherStationAndNothingOfItsFileIsDeleted)
{
    QTemporaryDir dir;
    const MountedFolder folder(QString::fromLatin1(GetParam()), dir);
    if (!folder.skipped.isEmpty())
        GTEST_SKIP() << folder.skipped.toStdString();
    const ServerSpec server = ServerSpec::sqliteFolder(folder.path);
    const auto admin = ServerAdmin::create(Engine::SQLite);
    ASSERT_TRUE(admin->createDatabase(server, u"zepo1"_s, nullptr));
    ASSERT_TRUE(
        Database::open(server, u"zepo1"_s).exec(u"CREATE TABLE satir (n integer, metin varchar(200))"_s).ok);
    closeAllConnections();
    const QString file = server.sqliteFile(u"zepo1"_s);
    std::unique_ptr<QProcess> station(startChild(u"SqliteOtherProcess.Hold"_s, file, 0, 1));
    ASSERT_TRUE(test::waitForLine(*station, "open"));
    std::unique_ptr<QProcess> locker(
        startChild(u"SqliteOtherProcess.TakeAndDropLocks"_s, folder.path + u"/kilitler"_s, 2000));
    ASSERT_TRUE(test::waitForLine(*locker, "started"));

    int misses = 0;
    for (int look = 0; look < 1000; ++look) {
        const SqliteFileLook seen = lookAtSqliteFile(file);
        if (seen.thisProcess || seen.unknown || !seen.another || seen.another->pid != station->processId())
            ++misses;
    }
    EXPECT_EQ(misses, 0);
    EXPECT_EQ(admin->sessionsOn(server, u"zepo1"_s), 1);
    // The station's journal is its own, live: not judged, not removed.
    EXPECT_EQ(sqliteFileRefusal(file), QString());
    QString why;
    EXPECT_FALSE(admin->dropDatabase(server, u"zepo1"_s, &why));
    EXPECT_TRUE(why.contains(QString::number(station->processId()))) << why.toStdString();
    for (const QString &end : {u""_s, u"-wal"_s, u"-shm"_s})
        EXPECT_TRUE(QFileInfo::exists(file + end)) << end.toStdString();
    // The file taken out of the folder by hand while the station holds it: a copy made under its
    // name leaves the journal beside it, the station's.
    const QString aside = folder.path + u"/kenara.sqlite"_s;
    ASSERT_TRUE(QFile::rename(file, aside));
    ASSERT_TRUE(admin->createDatabase(server, u"kaynak"_s, nullptr));
    EXPECT_FALSE(admin->copyDatabase(server, u"kaynak"_s, u"zepo1"_s, &why));
    EXPECT_TRUE(why.contains(QString::number(station->processId()))) << why.toStdString();
    for (const QString &end : {u"-wal"_s, u"-shm"_s})
        EXPECT_TRUE(QFileInfo::exists(file + end)) << end.toStdString();
    ASSERT_TRUE(QFile::rename(aside, file));
    station->write("write\n");
    ASSERT_TRUE(test::waitForLine(*station, "written"));
    station->closeWriteChannel();
    locker->closeWriteChannel();
    for (QProcess *child : {station.get(), locker.get()}) {
        ASSERT_TRUE(child->waitForFinished(60000));
        EXPECT_EQ(child->exitCode(), 0);
    }

    const SqliteFileLook after = lookAtSqliteFile(file);
    EXPECT_FALSE(after.anotherMay());
    EXPECT_EQ(admin->sessionsOn(server, u"zepo1"_s), 0);
    EXPECT_EQ(rowsOf(Database::open(server, u"zepo1"_s)), (QList<int> {1, 2}));
    EXPECT_EQ(admin->sessionsOn(server, u"zepo1"_s), 0) << "a connection closed is no session";
    closeAllConnections();
    EXPECT_TRUE(admin->dropDatabase(server, u"zepo1"_s, &why)) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
}
INSTANTIATE_TEST_SUITE_P(FileSystems, SqliteHoldersTest, ::testing::Values("ext4", "btrfs", "tmpfs"),
                         [](const auto &info) { return std::string(info.param); });

// A backup put in the place of the firm's file while a window holds it: a second window is refused,
// saying so, and neither the file put there nor the held file's journal is touched; the held window
// goes on saving into the file it holds. Another name of the held file is refused the same way.
TEST_F(SqliteProcessesTest, AFileReplacedUnderAHeldFirmOrASecondLinkToItIsNotOpened)
{
    const Database held = Database::open(server, u"zepo1"_s);
    ASSERT_TRUE(held.exec(u"INSERT INTO satir (n) VALUES (1)"_s).ok);
    const QString backup = dir.filePath(u"yedek.sqlite"_s);
    ASSERT_TRUE(held.exec(u"VACUUM INTO ?"_s, {backup}).ok);
    ASSERT_TRUE(held.exec(u"INSERT INTO satir (n) VALUES (2)"_s).ok);
    ASSERT_EQ(::rename(QFile::encodeName(backup).constData(), QFile::encodeName(file).constData()), 0);
    const auto bytes = [](const QString &path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(yok)");
    };
    const QByteArray put = bytes(file), journal = bytes(file + u"-wal"_s);

    for (const auto &open : std::initializer_list<std::function<Database(Refusal *)>> {
             [&](Refusal *why) { return Database::open(server, u"zepo1"_s, why); },
             [&](Refusal *why) { return Database::openLocalFile(file, why); }}) {
        Refusal refused;
        EXPECT_FALSE(open(&refused).isOpen());
        QString why = refused.text;
        EXPECT_TRUE(why.contains(u"değiştirilmiş"_s) && why.contains(u"bütün pencerelerini kapatın"_s))
            << why.toStdString();
        EXPECT_TRUE(refused.ofSqliteFile());
    }
    QString why;
    EXPECT_FALSE(ServerAdmin::create(Engine::SQLite)->dropDatabase(server, u"zepo1"_s, &why));
    EXPECT_EQ(bytes(file), put);
    EXPECT_EQ(bytes(file + u"-wal"_s), journal);
    ASSERT_TRUE(held.exec(u"INSERT INTO satir (n) VALUES (3)"_s).ok);
    EXPECT_EQ(rowsOf(held), (QList<int> {1, 2, 3}));

    // The file the window holds, under a second name.
    const QString other = dir.filePath(u"zepo9.sqlite"_s);
    ASSERT_TRUE(held.exec(u"VACUUM INTO ?"_s, {dir.filePath(u"zepo2.sqlite"_s)}).ok);
    const Database second = Database::open(server, u"zepo2"_s);
    ASSERT_TRUE(second.isOpen());
    ASSERT_EQ(::link(QFile::encodeName(server.sqliteFile(u"zepo2"_s)).constData(),
                     QFile::encodeName(other).constData()),
              0);
    EXPECT_FALSE(Database::openLocalFile(other, &why).isOpen());
    EXPECT_TRUE(why.contains(u"ikinci bir adı"_s)) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(other + u"-wal"_s));
    EXPECT_TRUE(Database::open(server, u"zepo2"_s).isOpen()) << "its own name opens it again";
}

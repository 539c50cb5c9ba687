#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/sqlite_journal.h"
#include "core/login_state.h"
#include "core/schema/server_survey.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>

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
        ASSERT_TRUE(Dialect::create(Engine::SQLite)->createDatabase(server, u"zepo1"_s, nullptr));
        const Database db = Database::open(server, u"zepo1"_s);
        ASSERT_TRUE(db.exec(u"CREATE TABLE satir (n integer, metin varchar(200))"_s).ok);
    }
    void TearDown() override { closeAllConnections(); }
};

} // namespace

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
    ASSERT_TRUE(Dialect::create(Engine::SQLite)->createDatabase(server, u"zepo"_s, nullptr));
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
             EXPECT_TRUE(Dialect::create(Engine::SQLite)->copyDatabase(server, u"zepo1"_s, u"yedek"_s, &why))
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

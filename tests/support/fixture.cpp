// The test run's fixture databases and the fresh databases copied from them.
#include "support.h"

#include "core/schema/creation.h"
#include "core/schema/server_survey.h"
#include "core/services.h"
#include "core/db/server_admin.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QRegularExpression>
#include <QThread>

#include <unistd.h>

namespace zepo::test {

using namespace Qt::StringLiterals;

namespace {

// The start of a process in clock ticks since boot, 0 when there is no such process: with its
// id it names one run of a program, whatever ids the system hands out again later.
qint64 processStart(qint64 pid)
{
    QFile f(u"/proc/%1/stat"_s.arg(pid));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray stat = f.readAll();
    // The command name in parentheses may hold blanks; the fields after it do not.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 19 ? fields[19].toLongLong() : 0;
}

QByteArray processName(qint64 pid)
{
    QFile f(u"/proc/%1/comm"_s.arg(pid));
    return f.open(QIODevice::ReadOnly) ? f.readAll().trimmed() : QByteArray();
}

// A run whose id names its owner ("c" ctest, "p" a lone test program: pid "x" start) and whose
// owner has ended. Given ids name no owner: whoever gave them removes their fixtures.
bool runEnded(const QString &runId)
{
    static const QRegularExpression owned(u"^[cp](\\d+)x(\\d+)$"_s);
    // Without the system's process table no run can be told ended.
    static const bool seen = processStart(QCoreApplication::applicationPid()) > 0;
    const QRegularExpressionMatch m = owned.match(runId);
    return seen && m.hasMatch() && processStart(m.captured(1).toLongLong()) != m.captured(2).toLongLong();
}

// The id of a run named from outside: letters and digits of the name, which a database name takes.
QString givenRunId(const QString &name)
{
    QString id = name.toLower();
    id.remove(QRegularExpression(u"[^a-z0-9]"_s));
    return id.isEmpty() ? QString() : u"r"_s + id.left(24);
}

bool ownRunOnly()
{
    return testRunId().startsWith(u'p');
}

QString fixturesRoot()
{
    return QDir::tempPath() + u"/zepo-fixtures"_s;
}

// Fixture database names: the master database and firm "1" of the creation code under this prefix.
QString fixturePrefix(const QString &runId)
{
    return u"zfx_"_s + runId + u'_';
}

// The engine and server the fixtures of a run are made on.
QString serverKey(const ServerSpec &server)
{
    if (server.engine == Engine::SQLite)
        return u"sqlite"_s;
    QString host = server.host;
    host.replace(QRegularExpression(u"[^A-Za-z0-9]"_s), u"-"_s);
    return u"pg-%1-%2"_s.arg(host).arg(server.port);
}

// The folder where the creation code makes a run's SQLite fixtures.
ServerSpec sqliteFixtureServer(const QString &runId)
{
    return ServerSpec::sqliteFolder(fixturesRoot() + u'/' + runId + u"/sqlite"_s);
}

// One connection per process to the server's own database, through which its test databases are
// made and dropped: each of the Dialect's calls connects anew, and a test makes several.
struct ServerConnection
{
    QString key;
    Database db;
};

ServerConnection &heldConnection()
{
    // Never destroyed: a child forked by a death test must not close the parent's connection
    // when it exits, nor after the database layer is gone.
    static ServerConnection *held = new ServerConnection;
    return *held;
}

Database serverConnection(const ServerSpec &server)
{
    // A connection belongs to the thread that opened it.
    if (QThread::currentThread() != QCoreApplication::instance()->thread())
        return Database::open(server, u"postgres"_s);
    ServerConnection &held = heldConnection();
    const QString key = u"%1:%2:%3:%4"_s.arg(server.host).arg(server.port).arg(server.user, server.password);
    if (!held.db.isOpen() || held.key != key) {
        QString error;
        held.db = Database::open(server, u"postgres"_s, &error);
        held.key = key;
        if (!held.db.isOpen())
            qWarning("the test server cannot be reached: %s", qPrintable(error));
    }
    return held.db;
}

bool runOnServer(const ServerSpec &server, const QString &sql, QString *error)
{
    ExecResult r;
    {
        // A held connection the server has ended since is opened again.
        const ExpectedSqlFailures held;
        r = serverConnection(server).exec(sql);
    }
    if (!r.ok) {
        heldConnection().db.close();
        r = serverConnection(server).exec(sql);
    }
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

QString quoted(const QString &name)
{
    return Dialect::create(Engine::PostgreSQL)->quote(name);
}

bool dropDatabase(const ServerSpec &server, const QString &name, QString *error)
{
    if (server.engine == Engine::PostgreSQL)
        return runOnServer(server, u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(quoted(name)), error);
    const auto admin = ServerAdmin::create(server.engine);
    return !admin->databaseExists(server, name) || admin->dropDatabase(server, name, error);
}

// Drops the fixtures of runs that have ended on this server and removes their folders.
void sweepEndedRuns(const ServerSpec &server)
{
    const QDir root(fixturesRoot());
    for (const QString &run : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (runEnded(run))
            QDir(root.filePath(run)).removeRecursively();
    }
    if (server.engine != Engine::PostgreSQL)
        return;
    static const QRegularExpression fixture(u"^zfx_([a-z0-9]+)_1?$"_s);
    for (const Row &r : serverConnection(server).rows(u"SELECT datname FROM pg_database"_s)) {
        const QString name = r.value(0).toString();
        const QRegularExpressionMatch m = fixture.match(name);
        if (m.hasMatch() && runEnded(m.captured(1)))
            dropDatabase(server, name, nullptr);
    }
}

// The master database and firm "1" exactly as the program's creation code makes them for a new
// installation, under the run's prefix; on the clock of a real run, whatever the asking test set.
bool makeFixtures(const ServerSpec &server, const QString &prefix, QString *error)
{
    const QByteArray oldPrefix = qgetenv("ZEPO_DB_PREFIX");
    const Services oldServices = services();
    qputenv("ZEPO_DB_PREFIX", prefix.toUtf8());
    services().now = realServices().now;
    // What a maker that stopped half way left.
    dropDatabase(server, firmDatabaseName(u"1"_s), nullptr);
    dropDatabase(server, masterDatabaseName(), nullptr);
    bool made = sqldbyarat(u"1"_s, server, true, error);
    // A finished installation: its first start's table update leaves the mark.
    if (made) {
        const Database master = Database::open(server, masterDatabaseName(), error);
        made = master.isOpen();
        markSetUpFinished(master);
    }
    services() = oldServices;
    if (oldPrefix.isEmpty())
        qunsetenv("ZEPO_DB_PREFIX");
    else
        qputenv("ZEPO_DB_PREFIX", oldPrefix);
    return made;
}

// The servers this process found or made the run's fixtures on, by serverKey.
QHash<QString, ServerSpec> &madeOn()
{
    static QHash<QString, ServerSpec> servers;
    return servers;
}

// Where a copy of the run's fixture of `contents` is taken from: a database of the test server
// (PostgreSQL) or a file (SQLite). Made by the first process of the run that asks, under a lock
// the run's processes share; empty with the reason when it could not be made.
QString fixtureSource(Contents contents, const ServerSpec &server, QString *error)
{
    const QString runId = testRunId();
    const QString key = serverKey(server);
    const QString prefix = fixturePrefix(runId);
    const QString name = contents == Contents::Master ? prefix : prefix + u'1';
    const QString source
        = server.engine == Engine::PostgreSQL ? name : sqliteFixtureServer(runId).sqliteFile(name);
    if (madeOn().contains(key))
        return source;

    const QString runDir = fixturesRoot() + u'/' + runId;
    QDir().mkpath(runDir);
    QLockFile lock(runDir + u'/' + key + u".lock"_s);
    // Making the fixtures may take long on a busy machine; a holder that died frees the lock.
    lock.setStaleLockTime(0);
    if (!lock.tryLock(600000)) {
        *error = u"the lock on the run's fixtures was not freed: "_s + lock.fileName();
        return {};
    }
    const QString ready = runDir + u'/' + key + u".ready"_s;
    if (!QFileInfo::exists(ready)) {
        sweepEndedRuns(server);
        const ServerSpec target = server.engine == Engine::PostgreSQL ? server : sqliteFixtureServer(runId);
        if (!makeFixtures(target, prefix, error))
            return {};
        QFile mark(ready);
        if (!mark.open(QIODevice::WriteOnly)) {
            *error = mark.errorString();
            return {};
        }
    }
    madeOn().insert(key, server);
    return source;
}

bool createDatabase(Contents contents, const ServerSpec &server, const QString &name, QString *error)
{
    if (!dropDatabase(server, name, error))
        return false;
    QString source;
    if (contents != Contents::Empty) {
        source = fixtureSource(contents, server, error);
        if (source.isEmpty())
            return false;
    }
    if (server.engine == Engine::PostgreSQL) {
        // Copying the files of the template beats writing each of its pages to the log, and the
        // copy keeps the template's cache of the catalogues for the first connection.
        const QString create
            = Dialect::create(server.engine)->createDatabaseSql(serverConnection(server), name, source);
        return runOnServer(server, create + u" STRATEGY FILE_COPY"_s, error);
    }
    if (source.isEmpty())
        return ServerAdmin::create(server.engine)->createDatabase(server, name, error);
    QDir().mkpath(server.sqliteDir());
    if (!QFile::copy(source, server.sqliteFile(name))) {
        *error = u"%1 could not be copied"_s.arg(source);
        return false;
    }
    return true;
}

void removeFixtures(const ServerSpec &server, const QString &runId)
{
    if (server.engine == Engine::PostgreSQL) {
        const QString prefix = fixturePrefix(runId);
        for (const QString &name : {prefix + u'1', prefix})
            dropDatabase(server, name, nullptr);
    }
    QDir(fixturesRoot() + u'/' + runId).removeRecursively();
}

class FixtureCleanup : public ::testing::Environment
{
    void TearDown() override
    {
        // Outside a test no program folder names the engine: the servers are the ones used.
        if (ownRunOnly()) {
            for (const ServerSpec &server : std::as_const(madeOn()))
                removeFixtures(server, testRunId());
        }
        heldConnection().db.close();
    }
};

} // namespace

QString testRunId()
{
    static const QString id = [] {
        const QString given = givenRunId(qEnvironmentVariable("ZEPO_TEST_RUN"));
        if (!given.isEmpty())
            return given;
        const qint64 parent = ::getppid();
        if (processName(parent) == "ctest")
            return u"c%1x%2"_s.arg(parent).arg(processStart(parent));
        const qint64 self = QCoreApplication::applicationPid();
        return u"p%1x%2"_s.arg(self).arg(processStart(self));
    }();
    return id;
}

void removeRunFixtures(const QString &givenId)
{
    removeFixtures(testServer(), givenRunId(givenId));
}

void installFixtureCleanup()
{
    ::testing::AddGlobalTestEnvironment(new FixtureCleanup);
}

FreshDatabase::FreshDatabase(const QString &name)
    : FreshDatabase(Contents::Empty, name)
{
}

FreshDatabase::FreshDatabase(Contents contents, const QString &name)
    : m_server(testServer())
{
    static int counter = 0;
    // The process id keeps parallel test programs apart where they share a data folder.
    m_name = name.isEmpty()
        ? databaseNamePrefix() + u"_fresh%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(++counter)
        : name;
    QString error;
    if (!createDatabase(contents, m_server, m_name, &error))
        ADD_FAILURE() << "creating test database " << m_name.toStdString()
                      << " failed: " << error.toStdString();
    m_db = Database::open(m_server, m_name, &error);
    if (!m_db.isOpen())
        ADD_FAILURE() << "opening test database " << m_name.toStdString()
                      << " failed: " << error.toStdString();
}

FreshDatabase::~FreshDatabase()
{
    m_db.close();
    dropDatabase(m_server, m_name, nullptr);
}

} // namespace zepo::test

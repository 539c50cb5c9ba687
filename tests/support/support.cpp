#include "support.h"

#include "core/db/dialect.h"
#include "core/ini.h"
#include "core/money.h"
#include "core/schema/counter_starts.h"
#include "core/schema/schema.h"
#include "core/login_state.h"
#include "core/paths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QDeadlineTimer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <unistd.h>
#include <pwd.h>
#include <QFileInfo>
#include <QRandomGenerator>
#include <ctime>
#include <gtest/gtest.h>

namespace zepo::test {

using namespace Qt::StringLiterals;

ProgramDir::ProgramDir()
{
    m_oldHome = qgetenv("VESKO_HOME");
    m_oldSystem = qgetenv("VESKO_SYSTEM_DIR");
    m_oldPrefix = qgetenv("ZEPO_DB_PREFIX");
    QDir().mkpath(m_dir.path() + QStringLiteral("/home"));
    QDir().mkpath(m_dir.path() + QStringLiteral("/system"));
    qputenv("VESKO_HOME", (m_dir.path() + QStringLiteral("/home")).toUtf8());
    qputenv("VESKO_SYSTEM_DIR", (m_dir.path() + QStringLiteral("/system")).toUtf8());
    if (testingPostgres()) {
        // Databases of parallel test processes must not meet on the shared server.
        const QString prefix = QStringLiteral("t%1_%2_zepo")
                                   .arg(QCoreApplication::applicationPid())
                                   .arg(QRandomGenerator::global()->bounded(1000000));
        qputenv("ZEPO_DB_PREFIX", prefix.toUtf8());
        WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("Motor"), QStringLiteral("postgresql"),
                      settingsIni());
        const QString user = qEnvironmentVariable("ZEPO_TEST_PG_USER");
        if (!user.isEmpty())
            WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("Veritabani_Kullanici"), user,
                          settingsIni());
    }
}

ProgramDir::~ProgramDir()
{
    qputenv("VESKO_HOME", m_oldHome);
    qputenv("VESKO_SYSTEM_DIR", m_oldSystem);
    if (m_oldPrefix.isEmpty())
        qunsetenv("ZEPO_DB_PREFIX");
    else
        qputenv("ZEPO_DB_PREFIX", m_oldPrefix);
}

QString ProgramDir::path() const
{
    return m_dir.path() + QStringLiteral("/home");
}
QString ProgramDir::systemPath() const
{
    return m_dir.path() + QStringLiteral("/system");
}
QString ProgramDir::file(const QString &name) const
{
    return path() + QLatin1Char('/') + name;
}

void ProgramDir::write(const QString &name, const QByteArray &content) const
{
    const QString full = file(name);
    QDir().mkpath(QFileInfo(full).absolutePath());
    QFile f(full);
    if (f.open(QIODevice::WriteOnly))
        f.write(content);
}

void ScriptedDialogs::say(const QString &text, Icon icon, const QString &title)
{
    entries << Entry {QStringLiteral("say"), text, title, icon};
    if (shown)
        shown(entries.last());
}

Answer ScriptedDialogs::ask(const QString &text, Buttons, Answer defaultAnswer, Icon icon,
                            const QString &title)
{
    entries << Entry {QStringLiteral("ask"), text, title, icon, defaultAnswer};
    if (answers.isEmpty()) {
        ADD_FAILURE() << "a question nobody scripted: " << text.toStdString();
        return defaultAnswer;
    }
    return answers.takeFirst();
}

std::optional<QString> ScriptedDialogs::input(const QString &prompt, const QString &title, const QString &)
{
    entries << Entry {QStringLiteral("input"), prompt, title, Icon::None};
    return inputs.isEmpty() ? std::nullopt : inputs.takeFirst();
}

QStringList ScriptedDialogs::texts() const
{
    QStringList out;
    for (const Entry &e : entries)
        out << e.text;
    return out;
}

bool ScriptedDialogs::said(const QString &text) const
{
    return texts().contains(text);
}

DialogsScope::DialogsScope()
{
    auto d = std::make_unique<ScriptedDialogs>();
    m_dialogs = d.get();
    m_previous = Dialogs::install(std::move(d));
}

DialogsScope::~DialogsScope()
{
    Dialogs::install(std::move(m_previous));
}

ServicesScope::ServicesScope()
    : m_saved(services())
{
}

ServicesScope::~ServicesScope()
{
    services() = m_saved;
}

WaitWatch::WaitWatch()
    : m_previous(services().waitWindow)
{
    services().waitWindow = [this](bool shown, const QString &text) {
        if (shown) {
            this->shown << text;
            standing = text;
            return;
        }
        standing.reset();
        if (hidden)
            hidden();
    };
}

WaitWatch::~WaitWatch()
{
    services().waitWindow = m_previous;
}

bool refuseCommitsWriting(const Database &db, const QString &table)
{
    const auto run = [&db](const QString &sql) { return db.exec(sql).ok; };
    const QString name = u"commit_refused_"_s + table;
    const QString on = db.dialect().quote(table);
    if (db.engine() == Engine::PostgreSQL)
        return run(u"CREATE OR REPLACE FUNCTION commit_refused() RETURNS trigger AS $$ BEGIN "
                   "RAISE EXCEPTION 'kayıt kabul edilmedi'; END $$ LANGUAGE plpgsql"_s)
            && run(u"CREATE CONSTRAINT TRIGGER %1 AFTER INSERT OR UPDATE OR DELETE ON %2 DEFERRABLE "
                   "INITIALLY DEFERRED FOR EACH ROW EXECUTE FUNCTION commit_refused()"_s.arg(name, on));
    // A row pointing at no key, which SQLite checks only when the transaction commits.
    bool ok = run(u"PRAGMA foreign_keys = ON"_s)
        && run(u"CREATE TABLE IF NOT EXISTS commit_refused_key (id INTEGER PRIMARY KEY)"_s)
        && run(u"CREATE TABLE IF NOT EXISTS commit_refused (key INTEGER REFERENCES commit_refused_key (id) "
               "DEFERRABLE INITIALLY DEFERRED)"_s);
    for (const QString &event : {u"INSERT"_s, u"UPDATE"_s, u"DELETE"_s})
        ok = ok
            && run(u"CREATE TRIGGER %1_%2 AFTER %2 ON %3 BEGIN INSERT INTO commit_refused VALUES (1); END"_s
                       .arg(name, event.toLower(), on));
    return ok;
}

LocalZoneScope::LocalZoneScope(const char *zone)
{
    if (qEnvironmentVariableIsSet("TZ"))
        m_previous = qgetenv("TZ");
    qputenv("TZ", zone);
    tzset();
}

LocalZoneScope::~LocalZoneScope()
{
    if (m_previous)
        qputenv("TZ", *m_previous);
    else
        qunsetenv("TZ");
    tzset();
}

bool runPython(const QString &program, const QStringList &arguments)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), QStringList {QStringLiteral("-c"), program} + arguments);
    return python.waitForFinished(30000) && python.exitStatus() == QProcess::NormalExit
        && python.exitCode() == 0;
}

ShellRun runInBash(const QString &line, const QByteArray &input, const QString &folder)
{
    QProcess bash;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Every line names the server it is meant for: none is found by the shell's own.
    for (const char *name : {"PGHOST", "PGPORT", "PGHOSTADDR", "PGSERVICE", "PGDATABASE"})
        environment.remove(QString::fromLatin1(name));
    bash.setProcessEnvironment(environment);
    if (!folder.isEmpty())
        bash.setWorkingDirectory(folder);
    bash.start(u"/bin/bash"_s, {u"-c"_s, line});
    bash.write(input);
    bash.closeWriteChannel();
    ShellRun run;
    const bool ended = bash.waitForFinished(60000);
    run.output = QString::fromUtf8(bash.readAllStandardOutput());
    run.errors = QString::fromUtf8(bash.readAllStandardError());
    run.ok = ended && bash.exitStatus() == QProcess::NormalExit && bash.exitCode() == 0;
    if (!ended) {
        bash.kill();
        bash.waitForFinished();
        run.errors += u"\n(still running after a minute)"_s;
    }
    return run;
}

ShellRun runHandOverAdvice(const QString &message)
{
    const QString opening = u"bağlanıp ("_s, closing = u") şunları çalıştırın:\n\n"_s;
    const qsizetype from = message.indexOf(opening), to = message.indexOf(closing, from);
    if (from < 0 || to < 0) {
        ADD_FAILURE() << "no psql line in: " << message.toStdString();
        return {};
    }
    const QString line = message.mid(from + opening.size(), to - from - opening.size());
    const qsizetype start = to + closing.size();
    const qsizetype end = message.indexOf(u"\n\n"_s, start);
    const QString statements = message.mid(start, end < 0 ? -1 : end - start);
    return runInBash(line, (statements + u'\n').toUtf8());
}

Bouncer::Bouncer(const ServerSpec &server, const QString &role, const QString &password, const QString &extra)
{
    const QString program
        = QStandardPaths::findExecutable(u"pgbouncer"_s, {u"/usr/sbin"_s, u"/usr/bin"_s, u"/sbin"_s});
    if (program.isEmpty()) {
        ADD_FAILURE() << "pgbouncer is not installed: scripts/install-deps installs it";
        return;
    }
    {
        QTcpServer free;
        free.listen(QHostAddress::LocalHost);
        m_port = free.serverPort();
    }
    // Started by root, it runs as postgres and reads its files as that user.
    QFile::setPermissions(m_dir.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    write(u"users.txt"_s, u"\"%1\" \"%2\"\n"_s.arg(role, password));
    write(u"pgbouncer.ini"_s,
          u"[databases]\n* = host=%1 port=%2\n[pgbouncer]\nlisten_addr = 127.0.0.1\nlisten_port = %3\n"
          "auth_file = %4\nunix_socket_dir =\n%5\n"_s.arg(server.host)
              .arg(server.port)
              .arg(m_port)
              .arg(m_dir.filePath(u"users.txt"_s), extra));
    QStringList arguments {m_dir.filePath(u"pgbouncer.ini"_s)};
    if (geteuid() == 0)
        arguments.prepend(u"-upostgres"_s);
    m_process.setProcessChannelMode(QProcess::MergedChannels);
    m_process.start(program, arguments);
    // Up once it says so.
    const QDeadlineTimer deadline(10000);
    while (!m_said.contains("process up") && !deadline.hasExpired()
           && m_process.waitForReadyRead(int(deadline.remainingTime())))
        m_said += m_process.readAll();
    if (!m_said.contains("process up"))
        ADD_FAILURE() << "pgbouncer did not start: " << m_said.toStdString();
}

Bouncer::~Bouncer()
{
    m_process.terminate();
    if (!m_process.waitForFinished(5000))
        m_process.kill();
}

ServerSpec Bouncer::before(ServerSpec server) const
{
    server.host = u"127.0.0.1"_s;
    server.port = m_port;
    return server;
}

void Bouncer::write(const QString &name, const QString &text)
{
    QFile f(m_dir.filePath(name));
    if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0)
        ADD_FAILURE() << "cannot write " << name.toStdString();
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
}

OwnCluster::OwnCluster()
    : OwnCluster(SetUp {})
{
}

OwnCluster::OwnCluster(const SetUp &setUp)
    : m_socketOnly(setUp.socketOnly)
{
    const QString initdb = QStandardPaths::findExecutable(u"initdb"_s);
    if (initdb.isEmpty()) {
        ADD_FAILURE() << "initdb is not on PATH: scripts/test puts PostgreSQL's programs there";
        return;
    }
    m_bin = QFileInfo(initdb).absolutePath();
    {
        QTcpServer free;
        free.listen(QHostAddress::LocalHost);
        m_port = free.serverPort();
    }
    // Run by root, the server runs as postgres, which owns its folder.
    if (geteuid() == 0)
        if (const passwd *pg = getpwnam("postgres");
            !pg || ::chown(QFile::encodeName(m_dir.path()), pg->pw_uid, pg->pw_gid) != 0)
            ADD_FAILURE() << "cannot give the cluster's folder to postgres";
    const QString data = m_dir.filePath(u"data"_s);
    // Debian's folder, where libpq looks for a socket by default; its port keeps it apart.
    const QString sockets = m_socketOnly ? u"/var/run/postgresql"_s : m_dir.path();
    if (m_socketOnly)
        QDir().mkpath(sockets);
    m_startArguments = {u"-D"_s,
                        data,
                        u"-l"_s,
                        m_dir.filePath(u"log"_s),
                        u"-w"_s,
                        u"-o"_s,
                        u"-p %1 -k %2 -c listen_addresses=%3 -c fsync=off %4"_s.arg(m_port).arg(
                            sockets, m_socketOnly ? u"''"_s : u"127.0.0.1"_s, setUp.settings),
                        u"start"_s};
    m_running = run(initdb,
                    {u"-D"_s, data, u"-A"_s, u"trust"_s, u"-U"_s, u"postgres"_s, u"-E"_s, u"UTF8"_s, u"-N"_s})
        && start();
}

QString OwnCluster::host() const
{
    return m_socketOnly ? u"/var/run/postgresql"_s : u"127.0.0.1"_s;
}

bool OwnCluster::letIn(const QString &lines) const
{
    QFile hba(m_dir.filePath(u"data/pg_hba.conf"_s));
    if (!hba.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || hba.write((u"local all postgres trust\nhost all postgres 127.0.0.1/32 trust\n"_s + lines + u'\n')
                         .toUtf8())
            < 0)
        return false;
    hba.close();
    return asSuperuser(u"SELECT pg_reload_conf()"_s).ok;
}

bool OwnCluster::start()
{
    m_running = run(m_bin + u"/pg_ctl"_s, m_startArguments);
    return m_running;
}

QStringList OwnCluster::stopLine() const
{
    return asServer(m_bin + u"/pg_ctl"_s,
                    {u"-D"_s, m_dir.filePath(u"data"_s), u"-m"_s, u"fast"_s, u"-w"_s, u"stop"_s});
}

void OwnCluster::stop()
{
    closeAllConnections();
    // Stopped already where its administrator's line ran.
    if (m_running && QFile::exists(m_dir.filePath(u"data/postmaster.pid"_s)))
        run(m_bin + u"/pg_ctl"_s, {u"-D"_s, m_dir.filePath(u"data"_s), u"-m"_s, u"immediate"_s, u"stop"_s});
    m_running = false;
}

OwnCluster::~OwnCluster()
{
    stop();
}

QStringList OwnCluster::asServer(const QString &program, const QStringList &arguments) const
{
    if (geteuid() == 0)
        return QStringList {u"runuser"_s, u"-u"_s, u"postgres"_s, u"--"_s, program} + arguments;
    return QStringList {program} + arguments;
}

bool OwnCluster::run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QStringList line = asServer(program, arguments);
    p.start(line.takeFirst(), line);
    const bool ok = p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok)
        ADD_FAILURE() << program.toStdString() << ": " << p.readAll().toStdString();
    return ok;
}

ExecResult OwnCluster::asSuperuser(const QString &sql, const QString &database) const
{
    ServerSpec server = ServerSpec::fromServerName(u"127.0.0.1:%1"_s.arg(m_port), u"-"_s);
    server.engine = Engine::PostgreSQL;
    server.host = host();
    server.user = u"postgres"_s;
    QString error;
    const Database db = Database::open(server, database, &error);
    if (!db.isOpen()) {
        ExecResult failed;
        failed.error = error;
        return failed;
    }
    return db.exec(sql);
}

bool testingPostgres()
{
    return qEnvironmentVariable("ZEPO_TEST_PG") == QLatin1String("1");
}

Database holdingTable(const QString &database, const QString &table)
{
    Database holder = Database::open(testServer(), database);
    EXPECT_TRUE(holder.begin());
    EXPECT_TRUE(holder.exec(QStringLiteral("LOCK TABLE %1 IN ACCESS EXCLUSIVE MODE").arg(table)).ok);
    return holder;
}

void endOfUserStep()
{
    QTimer::singleShot(0, [] {});
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void endSessionsOn(const Database &via, const QStringList &names, const QList<Database> &own)
{
    if (via.engine() != Engine::PostgreSQL)
        return;
    QVariantList params;
    for (const Database &d : own)
        params << d.scalar(QStringLiteral("SELECT pg_backend_pid()")).value;
    const qsizetype pids = params.size();
    for (const QString &n : names)
        params << n;
    const QString others
        = QStringLiteral("FROM pg_stat_activity WHERE backend_type = 'client backend' AND pid <> "
                         "pg_backend_pid() AND NOT (pid = ANY (ARRAY[%1]::int[])) AND datname IN (%2)")
              .arg(QStringList(pids, QStringLiteral("?")).join(u','),
                   QStringList(names.size(), QStringLiteral("?")).join(u','));
    // The server's own wait, bounded well past what a loaded machine takes, ends as soon as the
    // process has gone.
    const Rows ended = via.rows(QStringLiteral("SELECT pg_terminate_backend(pid, 120000) ") + others, params);
    ASSERT_TRUE(ended.ok()) << ended.error.toStdString();
    EXPECT_EQ(via.scalar(QStringLiteral("SELECT count(*) ") + others, params).toInt(), 0)
        << "a session outlived two minutes";
}

QString testServerName()
{
    if (testingPostgres()) {
        const QString host = qEnvironmentVariable("ZEPO_TEST_PG_HOST");
        return host.isEmpty() ? QStringLiteral("127.0.0.1:5432") : host;
    }
    return QStringLiteral("(local)\\zepo");
}

ServerSpec testServer()
{
    const QString password = qEnvironmentVariable("ZEPO_TEST_PG_PASSWORD");
    return ServerSpec::fromServerName(testServerName(), password.isEmpty() ? QStringLiteral("71") : password);
}

ServerSpec superuserServer()
{
    ServerSpec s = testServer();
    s.user = qEnvironmentVariable("ZEPO_TEST_PG_USER", u"sa"_s);
    return s;
}

OwnRole::OwnRole(const QString &suffix, const QString &attributes)
    : m_name(databaseNamePrefix() + suffix)
    , m_password(u"kendi-parola"_s)
{
    const ExecResult made
        = asSuperuser(u"CREATE ROLE %1 LOGIN PASSWORD '"_s + m_password + u"' "_s + attributes);
    EXPECT_TRUE(made.ok) << made.error.toStdString();
}

OwnRole::~OwnRole()
{
    // The program's sessions on the role's databases end before the databases do.
    closeAllConnections();
    const Database postgres = Database::open(superuserServer(), u"postgres"_s);
    const Rows owned = postgres.rows(
        u"SELECT d.datname FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba WHERE r.rolname = ?"_s,
        {m_name});
    for (const Row &r : owned)
        postgres.exec(u"DROP DATABASE %1 WITH (FORCE)"_s.arg(Dialect::quote(r.value(0).toString())));
    postgres.exec(u"DROP ROLE IF EXISTS "_s + Dialect::quote(m_name));
}

ServerSpec OwnRole::server() const
{
    ServerSpec s = superuserServer();
    s.user = m_name;
    s.password = m_password;
    return s;
}

ExecResult OwnRole::asSuperuser(const QString &sql, const QString &database) const
{
    QString error;
    const Database db = Database::open(superuserServer(), database, &error, Database::For::Update);
    if (!db.isOpen())
        return {false, 0, error};
    return db.exec(QString(sql).replace(u"%1"_s, Dialect::quote(m_name)));
}

namespace {

struct SqlWatch
{
    QMutex mutex;
    QStringList unexpected;
    int expectedScopes = 0;
    int expected = 0;
    QtMessageHandler previous = nullptr;
};

SqlWatch &sqlWatch()
{
    static SqlWatch w;
    return w;
}

void sqlMessageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    SqlWatch &w = sqlWatch();
    if (type == QtWarningMsg && context.category && qstrcmp(context.category, lcSql().categoryName()) == 0) {
        QMutexLocker lock(&w.mutex);
        if (w.expectedScopes > 0)
            ++w.expected;
        else
            w.unexpected << message;
    }
    if (w.previous)
        w.previous(type, context, message);
}

class SqlFailureListener : public ::testing::EmptyTestEventListener
{
    void OnTestStart(const ::testing::TestInfo &) override
    {
        QMutexLocker lock(&sqlWatch().mutex);
        sqlWatch().unexpected.clear();
    }
    void OnTestEnd(const ::testing::TestInfo &) override { checkSqlFailures(); }
};

} // namespace

ExpectedSqlFailures::ExpectedSqlFailures()
{
    QMutexLocker lock(&sqlWatch().mutex);
    ++sqlWatch().expectedScopes;
    m_start = sqlWatch().expected;
}

ExpectedSqlFailures::~ExpectedSqlFailures()
{
    QMutexLocker lock(&sqlWatch().mutex);
    --sqlWatch().expectedScopes;
}

int ExpectedSqlFailures::count() const
{
    QMutexLocker lock(&sqlWatch().mutex);
    return sqlWatch().expected - m_start;
}

void watchSqlFailures()
{
    sqlWatch().previous = qInstallMessageHandler(sqlMessageHandler);
    ::testing::UnitTest::GetInstance()->listeners().Append(new SqlFailureListener);
}

void checkSqlFailures()
{
    QStringList failed;
    {
        QMutexLocker lock(&sqlWatch().mutex);
        failed.swap(sqlWatch().unexpected);
    }
    if (!failed.isEmpty())
        ADD_FAILURE() << failed.size() << " statement(s) failed unexpectedly:\n"
                      << failed.join(QLatin1Char('\n')).toStdString();
}

QStringList dumpTables(const Database &db, const QString &prefix, const QStringList &tables)
{
    QStringList out;
    for (const QString &t : tables) {
        const Rows all = db.rows(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(t));
        EXPECT_TRUE(all.ok()) << all.error.toStdString();
        for (const Row &r : all) {
            QStringList cells;
            for (const QVariant &v : r)
                cells << v.toString();
            out << prefix + t + QLatin1Char(':') + cells.join(QLatin1Char('|'));
        }
    }
    return out;
}

bool waitForLine(QProcess &child, const QByteArray &line)
{
    QDeadlineTimer deadline(60000);
    for (;;) {
        while (child.canReadLine())
            if (child.readLine().trimmed() == line)
                return true;
        if (child.state() == QProcess::NotRunning || deadline.hasExpired()
            || !child.waitForReadyRead(int(deadline.remainingTime())))
            return false;
    }
}

void clearNumbersPast(const QList<Database> &databases, const QString &counter, qint64 n)
{
    const schema::CounterDeclaration *declared = schema::declaredCounter(QStringLiteral("kno"), counter);
    ASSERT_TRUE(declared) << counter.toStdString();
    for (const Database &db : databases)
        for (const schema::CounterPlace &p : declared->places) {
            if (!p.looked() || !db.dialect().tableExists(db, p.table)
                || !schema::hasColumn(db, p.table, p.column))
                continue;
            QVariantList params {QVariant::fromValue(Money::fromInt(n))};
            params += p.params;
            const ExecResult r
                = db.exec(QStringLiteral("DELETE FROM %1 WHERE %2 > ?%3")
                              .arg(db.dialect().quote(p.table), db.dialect().quote(p.column),
                                   p.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(p.where)),
                          params);
            ASSERT_TRUE(r.ok) << r.error.toStdString();
        }
}

} // namespace zepo::test

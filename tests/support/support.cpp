#include "support.h"

#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QDir>
#include <QFile>
#include <QProcess>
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
    const ServerSpec server = testServer();
    environment.insert(u"PGHOST"_s, server.host);
    environment.insert(u"PGPORT"_s, QString::number(server.port));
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

bool testingPostgres()
{
    return qEnvironmentVariable("ZEPO_TEST_PG") == QLatin1String("1");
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

namespace {
// The test server as its superuser, whatever role the program folder now names.
ServerSpec superuserServer()
{
    ServerSpec s = testServer();
    s.user = qEnvironmentVariable("ZEPO_TEST_PG_USER", u"sa"_s);
    return s;
}
} // namespace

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

} // namespace zepo::test

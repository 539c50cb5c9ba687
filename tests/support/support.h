// Test fixtures: a temporary program folder, scripted dialogs, a fresh database.
#pragma once

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/services.h"

#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace zepo::test {

// A temporary program folder and system folder, set in VESKO_HOME and VESKO_SYSTEM_DIR for
// the life of the object; on PostgreSQL runs, ayar.ini names the test server's engine.
class ProgramDir
{
public:
    ProgramDir();
    ~ProgramDir();
    QString path() const;
    QString systemPath() const;
    QString file(const QString &name) const;
    void write(const QString &name, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldHome, m_oldSystem, m_oldPrefix;
};

// Dialogs that record what was said and answer from a script.
class ScriptedDialogs : public Dialogs
{
public:
    struct Entry
    {
        QString kind; // "say", "ask", "input"
        QString text;
        QString title;
        Icon icon = Icon::None;
        Answer defaultAnswer = Answer::Ok; // of a question
    };
    void say(const QString &text, Icon icon, const QString &title) override;
    // Takes the next scripted answer; a question nobody scripted fails the test (and gets its
    // default answer).
    Answer ask(const QString &text, Buttons buttons, Answer defaultAnswer, Icon icon,
               const QString &title) override;
    std::optional<QString> input(const QString &prompt, const QString &title,
                                 const QString &defaultText) override;

    QList<Entry> entries;
    // Called as a message is said, while its box would stand over the screens.
    std::function<void(const Entry &)> shown;
    QList<Answer> answers; // ask: taken in order
    QList<std::optional<QString>> inputs; // input: taken in order; default cancel
    QStringList texts() const;
    bool said(const QString &text) const;
};

// Installs scripted dialogs for the life of the object.
class DialogsScope
{
public:
    DialogsScope();
    ~DialogsScope();
    ScriptedDialogs &dialogs() { return *m_dialogs; }
    ScriptedDialogs *operator->() { return m_dialogs; }

private:
    ScriptedDialogs *m_dialogs;
    std::unique_ptr<Dialogs> m_previous;
};

// Keeps the services in force and puts them back at the end; a test replaces what it needs.
class ServicesScope
{
public:
    ServicesScope();
    ~ServicesScope();
    Services *operator->() { return &services(); }

private:
    Services m_saved;
};

// Watches the wait window while it lives: the texts it was shown with, in order, and what it
// shows now (nothing once taken away). `hidden` runs as it is taken away.
class WaitWatch
{
public:
    WaitWatch();
    ~WaitWatch();
    WaitWatch(const WaitWatch &) = delete;
    WaitWatch &operator=(const WaitWatch &) = delete;

    QStringList shown;
    std::optional<QString> standing;
    std::function<void()> hidden;

private:
    std::function<void(bool, const QString &)> m_previous;
};

// The process's local time zone named `zone` (an IANA name) while the object lives, as TZ; the
// zone in force before comes back at the end.
class LocalZoneScope
{
public:
    explicit LocalZoneScope(const char *zone);
    ~LocalZoneScope();
    LocalZoneScope(const LocalZoneScope &) = delete;
    LocalZoneScope &operator=(const LocalZoneScope &) = delete;

private:
    std::optional<QByteArray> m_previous;
};

// Every row of `tables` as text ("prefix" + table + ":" + cells joined by "|"): equal before
// and after a save that must change nothing.
QStringList dumpTables(const Database &db, const QString &prefix, const QStringList &tables);

// Runs a Python program with Debian's interpreter, the one python3-xlwt installs into, with the
// arguments after it; false when it does not end cleanly within 30 seconds.
bool runPython(const QString &program, const QStringList &arguments = {});

// What a command line did, typed into bash as the server's administrator types it,
// with no PGHOST or PGPORT: the line itself names the server. In `folder`, with `input` on its
// standard input.
struct ShellRun
{
    bool ok = false; // it ended with status 0
    QString output, errors;
};
ShellRun runInBash(const QString &line, const QByteArray &input = {}, const QString &folder = {});
// The statements of the advice in a message that hands a database over, run as it says: its psql
// line in bash, with the statements after "şunları çalıştırın:" up to the blank line on its input.
ShellRun runHandOverAdvice(const QString &message);

// PgBouncer, as Debian installs it, in front of the test run's server: at its defaults but for
// where it listens, the one login it lets in and the `extra` settings given. Stopped when it goes.
class Bouncer
{
public:
    Bouncer(const ServerSpec &server, const QString &role, const QString &password,
            const QString &extra = {});
    ~Bouncer();
    Bouncer(const Bouncer &) = delete;
    Bouncer &operator=(const Bouncer &) = delete;

    // The test server's address with the pool in its place.
    ServerSpec before(ServerSpec server) const;

private:
    void write(const QString &name, const QString &text);

    QTemporaryDir m_dir;
    QProcess m_process;
    QByteArray m_said;
    quint16 m_port = 0;
};

// A PostgreSQL cluster of the test's own, for what would touch every other test on the run's server:
// UTF-8 at the server's standard defaults, on a free port, every login let in by its name, with
// `postgres` its superuser. Stopped and removed when it goes.
class OwnCluster
{
public:
    // What differs from the standard defaults.
    struct SetUp
    {
        // Reached by its socket alone, in Debian's folder for them: listening on no address.
        bool socketOnly = false;
        // More server settings, as the server's command line takes them ("-c lc_messages=C").
        QString settings;
    };
    OwnCluster();
    explicit OwnCluster(const SetUp &setUp);
    ~OwnCluster();
    OwnCluster(const OwnCluster &) = delete;
    OwnCluster &operator=(const OwnCluster &) = delete;
    bool running() const { return m_running; }
    int port() const { return m_port; }
    // Where it is reached: 127.0.0.1, or the folder of its socket.
    QString host() const;
    // Runs `sql` on `database` as the cluster's superuser.
    ExecResult asSuperuser(const QString &sql, const QString &database = QStringLiteral("postgres")) const;
    // Puts `lines` in place of pg_hba.conf, after the superuser's own trusted lines, and has the
    // server read it again.
    bool letIn(const QString &lines) const;
    // Stops the server, as a server that went down.
    void stop();
    // Starts it again after it was stopped, as it first started.
    bool start();
    // The command line that stops it as its administrator does, ending every session at once: for a
    // thread of the test's own to run at the moment it chooses.
    QStringList stopLine() const;

private:
    bool run(const QString &program, const QStringList &arguments);
    QStringList asServer(const QString &program, const QStringList &arguments) const;
    QStringList m_startArguments;

    QTemporaryDir m_dir;
    QString m_bin;
    int m_port = 0;
    bool m_running = false;
    bool m_socketOnly = false;
};

// The engine under test: PostgreSQL when ZEPO_TEST_PG=1, else SQLite.
bool testingPostgres();
// The database server of the test run, by the program's own mapping; on SQLite the local
// instance of the current program folder.
QString testServerName();
ServerSpec testServer();

// A session of its own on `database` holding `table` whole, as an administrator's LOCK TABLE does,
// until it is rolled back or goes.
Database holdingTable(const QString &database, const QString &table);
// Ends the user's step as the event loop does once it waits for the next event.
void endOfUserStep();

// On PostgreSQL, ends the client sessions on the databases `names`, all but those of `own`, and
// returns once the server says each has gone: a killed client's session outlives it until its
// server process notices, later the busier the machine is.
void endSessionsOn(const Database &via, const QStringList &names, const QList<Database> &own = {});

// The test server as its superuser, whatever role the program folder now names.
ServerSpec superuserServer();

// A login role of the test's own on the PostgreSQL server under test, named after the test's
// database prefix: what the test takes from it or sets on it touches no other test's role. It is
// dropped at the end with the databases it came to own.
class OwnRole
{
public:
    // `attributes` as CREATE ROLE takes them, such as CREATEDB.
    explicit OwnRole(const QString &suffix, const QString &attributes = {});
    ~OwnRole();
    OwnRole(const OwnRole &) = delete;
    OwnRole &operator=(const OwnRole &) = delete;
    const QString &name() const { return m_name; }
    const QString &password() const { return m_password; }
    // The server under test as this role.
    ServerSpec server() const;
    // Runs `sql` as the test server's superuser on `database`; %1 in it stands for the role's
    // quoted name.
    ExecResult asSuperuser(const QString &sql, const QString &database = QStringLiteral("postgres")) const;

private:
    QString m_name, m_password;
};

// What a fresh database holds from the start: nothing, or what the program's creation code makes
// for the first firm of a new installation or for its master database.
enum class Contents { Empty, Firm, Master };

// A new database on the engine under test, dropped again at the end. A firm or master one is a
// copy of the test run's fixture rather than made by the creation code again.
class FreshDatabase
{
public:
    explicit FreshDatabase(const QString &name = QString());
    explicit FreshDatabase(Contents contents, const QString &name = QString());
    ~FreshDatabase();
    FreshDatabase(const FreshDatabase &) = delete;
    FreshDatabase &operator=(const FreshDatabase &) = delete;
    Database &db() { return m_db; }
    const QString &name() const { return m_name; }

private:
    QString m_name;
    ServerSpec m_server;
    Database m_db;
};

// The test run whose fixtures this program copies: the id in ZEPO_TEST_RUN (scripts/test gives
// one), else the ctest process running this program, else this program alone. The fixtures are
// made afresh for each run, by the first program of the run that asks for one, and never kept
// for another run.
QString testRunId();
// Drops the fixtures of a run whose id was given in ZEPO_TEST_RUN. Those of runs of ctest or of a
// lone program go when their run ends, or with the next run on the machine.
void removeRunFixtures(const QString &givenId);
// Called once by the test main.
void installFixtureCleanup();

// Failed statements during a test fail it (checked when each test ends), unless they happen
// while one of these is alive: a test that means to fail statements says so.
class ExpectedSqlFailures
{
public:
    ExpectedSqlFailures();
    ~ExpectedSqlFailures();
    ExpectedSqlFailures(const ExpectedSqlFailures &) = delete;
    ExpectedSqlFailures &operator=(const ExpectedSqlFailures &) = delete;
    // The failures seen while this scope was alive.
    int count() const;

private:
    int m_start;
};

// From here on every transaction of `db` that writes `table` fails at its COMMIT, with the
// engine's reason (a deferred check: SQLite's foreign key, a PostgreSQL constraint trigger), so a
// test can see what a save does when its commit is refused. False when it could not be set up.
bool refuseCommitsWriting(const Database &db, const QString &table);

// Watches the database layer's log from here on; the check at the end of each test is a gtest
// listener. Called once by the test main.
void watchSqlFailures();
// Adds a test failure naming each statement that failed unexpectedly since the test began (or
// since the last check), and forgets them.
void checkSqlFailures();

// Reads the child's output until it says `line`, as long as it takes it and a minute at most; false
// where it ended or fell silent first.
bool waitForLine(QProcess &child, const QByteArray &line);

// A test that puts `counter` of `kno` back to number each case alike: the rows an earlier case left
// past `n`, where a draw looks, go first, as a delete takes them; a posting's number is never held
// twice.
void clearNumbersPast(const QList<Database> &databases, const QString &counter, qint64 n);

} // namespace zepo::test

#include <ostream>
// Readable QString values in test failures.
inline void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}
inline void PrintTo(const QStringList &l, std::ostream *os)
{
    *os << l.join(QStringLiteral(", ")).toStdString();
}

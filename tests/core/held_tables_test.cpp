// A table another session holds keeps no step waiting past the bound: a read is refused naming the
// table and its holder, once for the step; a save is told and waits on, or is given up whole.
#include "core/db/database.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/services.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QProcess>
#include <QSqlQuery>
#include <QTimer>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class HeldTablesTest : public ::testing::Test
{
protected:
    HeldTablesTest()
    {
        // Set before the connection opens: it keeps the bound it opened with.
        WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
        fresh.emplace();
        db = fresh->db();
        EXPECT_TRUE(db.exec(u"CREATE TABLE sayac (n INTEGER)"_s).ok);
        EXPECT_TRUE(db.exec(u"INSERT INTO sayac (n) VALUES (0)"_s).ok);
        EXPECT_TRUE(db.exec(u"CREATE TABLE iz (kod VARCHAR(10))"_s).ok);
    }
    ~HeldTablesTest() override { watchStatements({}); }

    Database other() const { return Database::open(test::testServer(), fresh->name()); }
    int counter() const { return other().scalar(u"SELECT n FROM sayac"_s).toInt(); }
    int marks() const { return other().scalar(u"SELECT COUNT(*) FROM iz"_s).toInt(); }
    // Ends the user's step as the event loop does once it waits for the next event.
    static void endOfStep()
    {
        QTimer::singleShot(0, [] {});
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }

    test::ProgramDir dir;
    std::optional<test::FreshDatabase> fresh;
    Database db;
    test::DialogsScope dialogs;
    test::ServicesScope services;
};

} // namespace

TEST_F(HeldTablesTest, AReadWaitsItsBoundNamesTheHolderAndTheRestOfTheStepWaitsNoMore)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    Database holder = other();
    ASSERT_TRUE(holder.begin());
    ASSERT_TRUE(holder.exec(u"LOCK TABLE sayac IN ACCESS EXCLUSIVE MODE"_s).ok);
    const int holderPid = holder.scalar(u"SELECT pg_backend_pid()"_s).toInt();
    int ran = 0;
    watchStatements([&](const QString &sql, bool done) {
        if (!done && sql.contains(u"sayac"_s))
            ++ran;
    });
    const test::ExpectedSqlFailures expected;
    // A list, a lookup and a query of a screen: the first waits the bound, the others not at all.
    const Rows list = db.rows(u"SELECT n FROM sayac ORDER BY n"_s);
    const Scalar lookup = db.scalar(u"SELECT n FROM sayac WHERE n = ?"_s, {0});
    QString queried;
    QSqlQuery q = db.query(u"SELECT n FROM sayac WHERE n > ?"_s, {0}, &queried);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(q.isActive());
    const QString held = list.error;
    EXPECT_TRUE(held.contains(u"sayac tablosu başka bir oturumun kilidinde ve 0,2 saniye beklendiği hâlde "
                              "bırakılmadı. Kilidi tutan:\nsayac tablosu: "_s))
        << held.toStdString();
    EXPECT_TRUE(held.contains(u"oturum %1, "_s.arg(holderPid))) << held.toStdString();
    EXPECT_TRUE(held.contains(u"saatinden beri"_s)) << held.toStdString();
    EXPECT_TRUE(held.endsWith(u"O iş bitince yeniden deneyin."_s)) << held.toStdString();
    EXPECT_EQ(lookup.error, held);
    EXPECT_EQ(queried, held);
    // Told once, and a screen that says its own errors need not say it again.
    EXPECT_EQ(dialogs->texts(), QStringList {held});
    EXPECT_TRUE(toldAsHeld(held));

    // The next step waits again, and is told again.
    endOfStep();
    EXPECT_FALSE(toldAsHeld(held));
    EXPECT_FALSE(db.rows(u"SELECT n FROM sayac"_s).ok());
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(dialogs->entries.size(), 2);

    // Once the holder lets go the reads go through.
    holder.rollback();
    endOfStep();
    EXPECT_TRUE(db.rows(u"SELECT n FROM sayac"_s).ok());
}

// A window opened after the table was told held runs steps of its own: once the holder lets go its
// reads go through, while the rest of the step that held them waits no more.
TEST_F(HeldTablesTest, AWindowOpenedAfterAHeldTableReadsOnceTheHolderLetsGo)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    Database holder = other();
    ASSERT_TRUE(holder.begin());
    ASSERT_TRUE(holder.exec(u"LOCK TABLE sayac IN ACCESS EXCLUSIVE MODE"_s).ok);
    const test::ExpectedSqlFailures expected;
    const QString held = db.rows(u"SELECT n FROM sayac"_s).error;
    ASSERT_FALSE(held.isEmpty());
    holder.rollback();

    bool readInWindow = false;
    QString heldInWindow;
    bool readOnNextStep = false;
    QEventLoop window;
    QTimer::singleShot(0, &window, [&] {
        readInWindow = db.rows(u"SELECT n FROM sayac"_s).ok();
        // Held again inside the window: its next step waits again.
        holder.begin();
        holder.exec(u"LOCK TABLE sayac IN ACCESS EXCLUSIVE MODE"_s);
        heldInWindow = db.rows(u"SELECT n FROM sayac"_s).error;
        holder.rollback();
        endOfStep();
        readOnNextStep = db.rows(u"SELECT n FROM sayac"_s).ok();
        window.quit();
    });
    window.exec();
    EXPECT_TRUE(readInWindow);
    EXPECT_FALSE(heldInWindow.isEmpty());
    EXPECT_TRUE(readOnNextStep);
    EXPECT_EQ(dialogs->entries.size(), 2);
}

// An administrator's VACUUM FULL queued behind a long report holds up every read after it: the
// wait names the report that holds the table and the VACUUM FULL that waits for it.
TEST_F(HeldTablesTest, AQueuedVacuumFullIsNamedBesideTheReportAheadOfIt)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "PostgreSQL's lock queue";
    Database report = other();
    ASSERT_TRUE(report.begin());
    ASSERT_TRUE(report.rows(u"SELECT n FROM sayac"_s).ok());
    const int reportPid = report.scalar(u"SELECT pg_backend_pid()"_s).toInt();
    const ServerSpec server = test::superuserServer();
    QProcess vacuum;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PGPASSWORD"_s, server.password);
    vacuum.setProcessEnvironment(env);
    vacuum.start(u"psql"_s,
                 {u"-h"_s, server.host, u"-p"_s, QString::number(server.port), u"-U"_s, server.user, u"-d"_s,
                  fresh->name(), u"-q"_s, u"-c"_s, u"VACUUM FULL sayac"_s});
    ASSERT_TRUE(vacuum.waitForStarted());
    // Read once the VACUUM FULL waits in the queue.
    const Database look = other();
    while (look.scalar(u"SELECT count(*) FROM pg_locks l JOIN pg_class c ON c.oid = l.relation WHERE "
                       "c.relname = 'sayac' AND NOT l.granted AND l.mode = 'AccessExclusiveLock'"_s)
               .toInt()
           == 0)
        ASSERT_EQ(vacuum.state(), QProcess::Running) << vacuum.readAllStandardError().toStdString();
    QString held;
    {
        const test::ExpectedSqlFailures expected;
        held = db.rows(u"SELECT n FROM sayac"_s).error;
    }
    report.rollback();
    ASSERT_TRUE(vacuum.waitForFinished(60000));
    EXPECT_EQ(vacuum.exitCode(), 0) << vacuum.readAllStandardError().toStdString();
    const QStringList lines = held.split(u'\n');
    ASSERT_EQ(lines.size(), 4) << held.toStdString();
    EXPECT_TRUE(lines[1].startsWith(u"sayac tablosu: "_s) && lines[1].contains(u"oturum %1,"_s.arg(reportPid))
                && !lines[1].contains(u"sırada"_s))
        << held.toStdString();
    EXPECT_TRUE(lines[2].startsWith(u"sayac tablosu: psql ("_s)
                && lines[2].endsWith(u"; tabloyu almak için sırada bekliyor: VACUUM FULL"_s))
        << held.toStdString();
}

// Where the server does not show when another role's session began, the wait's own start is named as
// the latest the table was held since.
TEST_F(HeldTablesTest, AHolderWhoseStartIsNotShownIsNamedFromTheStartOfTheWait)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "PostgreSQL's sessions";
    // The program's role sees no more of the administrator's session than the server shows it.
    test::OwnRole role(u"_bakan"_s);
    ASSERT_TRUE(role.asSuperuser(u"GRANT SELECT ON sayac TO %1"_s, fresh->name()).ok);
    const Database reader = Database::open(role.server(), fresh->name());
    ASSERT_TRUE(reader.isOpen());
    Database holder = Database::open(test::superuserServer(), fresh->name());
    ASSERT_TRUE(holder.begin());
    ASSERT_TRUE(holder.exec(u"LOCK TABLE sayac IN ACCESS EXCLUSIVE MODE"_s).ok);
    {
        const test::ExpectedSqlFailures expected;
        const QString held = reader.rows(u"SELECT n FROM sayac"_s).error;
        EXPECT_TRUE(held.contains(u"sayac tablosu: "_s) && held.contains(u"en geç "_s)
                    && held.contains(u" saatinden beri; başladığı saati sunucu göstermiyor"_s))
            << held.toStdString();
    }
    holder.rollback();
    EXPECT_TRUE(role.asSuperuser(u"REVOKE ALL ON sayac FROM %1"_s, fresh->name()).ok);
}

// Two saves at once: the second is told after the bound who holds what it waits for; it waits on in
// the window and goes through once the first commits, or is given up with nothing of it written.
TEST_F(HeldTablesTest, TheSecondOfTwoSavesIsToldAfterTheBoundAndWaitsOnOrIsGivenUp)
{
    const bool pg = test::testingPostgres();
    enum class Then { WaitsOn, NoAtTheQuestion, GivesUpInTheWindow };
    for (const Then then : {Then::WaitsOn, Then::NoAtTheQuestion, Then::GivesUpInTheWindow}) {
        SCOPED_TRACE(int(then));
        dialogs->entries.clear();
        const int before = counter();
        Database first = other();
        ASSERT_TRUE(first.begin());
        ASSERT_TRUE(first.exec(u"UPDATE sayac SET n = n + 1"_s).ok);
        QString window;
        int looks = 0;
        services->waitUntil = [&](const QString &text, const std::function<bool()> &done, int) {
            window = text;
            // Still held: the window stays.
            ++looks;
            EXPECT_FALSE(done());
            if (then == Then::GivesUpInTheWindow) {
                first.commit();
                return WaitEnd::GaveUp;
            }
            first.commit();
            ++looks;
            return done() ? WaitEnd::Done : WaitEnd::TimedOut;
        };
        dialogs->answers = {then == Then::NoAtTheQuestion ? Answer::No : Answer::Yes};
        const test::ExpectedSqlFailures expected;
        const QString failed = transact(db, [&] {
            // The work goes on past a failure, as careless work does: nothing of it may be written.
            db.exec(u"UPDATE sayac SET n = n + 10"_s);
            db.exec(u"INSERT INTO iz (kod) VALUES ('A')"_s);
            return QString();
        });
        if (then == Then::NoAtTheQuestion)
            first.commit();
        ASSERT_EQ(dialogs->entries.size(), 1);
        const QString asked = dialogs->entries.first().text;
        EXPECT_EQ(dialogs->entries.first().kind, u"ask"_s);
        EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::Yes);
        EXPECT_TRUE(asked.contains(pg ? u"tablosu başka bir oturumun kilidinde ve 0,2 saniye"_s
                                      : u"veritabanını bu bilgisayarda başka bir program ("_s))
            << asked.toStdString();
        EXPECT_TRUE(asked.contains(u"saatinden beri"_s)) << asked.toStdString();
        EXPECT_TRUE(asked.endsWith(u"Beklemeye devam edilsin mi?\n(Hayır: kayıttan vazgeçilir, hiçbir şey "
                                   "yazılmaz.)"_s))
            << asked.toStdString();
        if (then == Then::WaitsOn) {
            EXPECT_EQ(failed, QString());
            EXPECT_EQ(looks, 2);
            EXPECT_TRUE(window.endsWith(u"Kayıt, kilidin bırakılmasını bekliyor; bırakılınca kendiliğinden "
                                        "tamamlanır."_s))
                << window.toStdString();
            EXPECT_EQ(counter(), before + 11);
            EXPECT_EQ(marks(), 1);
            db.exec(u"DELETE FROM iz"_s);
        } else {
            EXPECT_TRUE(failed.contains(u"kayıttan vazgeçildi, hiçbir şey yazılmadı"_s))
                << failed.toStdString();
            EXPECT_EQ(counter(), before + 1);
            EXPECT_EQ(marks(), 0);
        }
        // The connection is as good as before.
        EXPECT_EQ(transact(db, [&] { return db.exec(u"UPDATE sayac SET n = n"_s).error; }), QString());
    }
}

// A PostgreSQL save that has written rows when it meets another's lock cannot begin again where it
// stood: it is not kept waiting, nothing of it is written and it is asked to be saved again.
TEST_F(HeldTablesTest, ASaveThatWroteBeforeItWaitedIsRefusedWhole)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a SQLite save waits only as it begins";
    Database first = other();
    ASSERT_TRUE(first.begin());
    ASSERT_TRUE(first.exec(u"UPDATE sayac SET n = n + 1"_s).ok);
    services->waitUntil = [](const QString &text, const std::function<bool()> &, int) {
        ADD_FAILURE() << "waited: " << text.toStdString();
        return WaitEnd::GaveUp;
    };
    const test::ExpectedSqlFailures expected;
    const QString failed = transact(db, [&] {
        db.exec(u"INSERT INTO iz (kod) VALUES ('A')"_s);
        return db.exec(u"UPDATE sayac SET n = n + 10"_s).error;
    });
    first.rollback();
    EXPECT_TRUE(failed.contains(u"Kayıt yapılmadı, hiçbir şey yazılmadı. O iş bitince yeniden kaydedin."_s))
        << failed.toStdString();
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(marks(), 0);
    EXPECT_EQ(counter(), 0);
}

// What refused a statement is told by its kind: the look at a server and the vacuum of its tables
// decide on it, whatever the words say.
TEST_F(HeldTablesTest, AFailedStatementIsToldByItsKind)
{
    const test::ExpectedSqlFailures expected;
    EXPECT_EQ(db.lastFailure(), RefusalKind::None);
    EXPECT_FALSE(db.exec(u"UPDATE yok SET n = 1"_s).ok);
    EXPECT_EQ(db.lastFailure(), RefusalKind::StatementFailed);

    Database holder = other();
    ASSERT_TRUE(holder.begin());
    if (test::testingPostgres()) {
        ASSERT_TRUE(holder.exec(u"LOCK TABLE sayac IN ACCESS EXCLUSIVE MODE"_s).ok);
        // A transaction that has only read keeps the engine's words for its caller.
        ASSERT_TRUE(db.begin());
        EXPECT_FALSE(db.rows(u"SELECT n FROM sayac"_s).ok());
        EXPECT_EQ(db.lastFailure(), RefusalKind::LockWaitEnded);
        db.rollback();
    } else {
        ASSERT_TRUE(holder.exec(u"UPDATE sayac SET n = 5"_s).ok);
    }
    db.setLockWait(200);
    const ExecResult bounded = db.exec(u"UPDATE sayac SET n = 7"_s);
    EXPECT_FALSE(bounded.ok);
    EXPECT_EQ(db.lastFailure(), RefusalKind::TablesHeld) << bounded.error.toStdString();
    EXPECT_TRUE(bounded.error.contains(u"beklendiği hâlde bırak"_s)) << bounded.error.toStdString();
    // A statement that runs leaves the last failure as it was.
    EXPECT_TRUE(db.rows(u"SELECT kod FROM iz"_s).ok());
    EXPECT_EQ(db.lastFailure(), RefusalKind::TablesHeld);
    holder.rollback();
    db.setLockWait(std::nullopt);
    EXPECT_EQ(counter(), 0);
}

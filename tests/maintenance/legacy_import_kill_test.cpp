// The old edition's transfer killed at a spread of its statements, in a child process: once the
// server has let the child's sessions go, a second transfer leaves every firm whole, and a firm it
// cannot take is absent and taken by a run of its own.
#include "core/db/server.h"
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/creation.h"
#include "legacy_fixture.h"
#include "maintenance/legacy_import/import_access.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <unistd.h>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

bool transfer(Session &s)
{
    return ImportAccessData(s, {[] { return std::make_unique<CsvLegacySource>(); }});
}

// The session of the support login on firm "1".
void logIn(Session &s, const Database &master, const Database &firm1)
{
    resetLoginState();
    s.masterConnection = master;
    s.firmConnection = firm1;
    s.sharedConnection = firm1;
    s.firmCode = u"1"_s;
    s.supportLogin = true;
}

} // namespace

// The child: runs the transfer and stops itself right after the write asked for; with 0 it runs
// through and lists its writes, one a line, in ZEPO_KILL_LOG.
TEST(LegacyImportKillChild, Run)
{
    if (qEnvironmentVariableIsEmpty("ZEPO_KILL_AT"))
        GTEST_SKIP() << "run by LegacyImportKill in a child process";
    const ServerSpec server = test::testServer();
    const Database master = Database::open(server, qEnvironmentVariable("ZEPO_KILL_MASTER"));
    const Database firm1 = Database::open(server, firmDatabaseName(u"1"_s));
    ASSERT_TRUE(master.isOpen() && firm1.isOpen());
    logIn(session(), master, firm1);
    const int at = qEnvironmentVariableIntValue("ZEPO_KILL_AT");
    QFile log(qEnvironmentVariable("ZEPO_KILL_LOG"));
    if (at == 0) {
        ASSERT_TRUE(log.open(QIODevice::WriteOnly | QIODevice::Text));
    }
    // A read changes nothing: stopping after it leaves what stopping after the write before does.
    int written = 0;
    watchStatements([&](const QString &sql, bool done) {
        if (!done || sql.startsWith(u"SELECT"_s, Qt::CaseInsensitive))
            return;
        if (++written == at)
            ::kill(::getpid(), SIGKILL);
        if (log.isOpen())
            log.write(sql.simplified().toUtf8() + '\n');
    });
    test::DialogsScope dialogs;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(transfer(session()));
    watchStatements({});
}

namespace {

class LegacyImportKill : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Database local = openLocalServersDatabase();
        ASSERT_TRUE(
            local.exec(u"UPDATE bilgi SET bilgi4 = ?"_s, {QDir::toNativeSeparators(folder) + u"\\"_s}).ok);
        writeFirmList({u"1"_s, u"7"_s});
        for (const QString &c : {u"1"_s, u"7"_s})
            test::writeEmptyLegacyFirm(firmFolder(c));
        // A row in each of firm 7's files, and one for firm 1.
        const auto put = [&](const QString &code, const QString &file, const QList<TableMapping> &tables,
                             const QString &table, const QVariantMap &row) {
            test::writeLegacyTable(firmFolder(code) + u'/' + file, test::legacyMapping(tables, table), {row});
        };
        put(u"7"_s, u"kondrel.mdb"_s, cardsAndMovementsTables(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}});
        put(u"7"_s, u"index.mdb"_s, indexTables(), u"kno"_s,
            {{u"mhkno"_s, QVariant::fromValue(Money::fromInt(40))}});
        put(u"7"_s, u"fatura.mdb"_s, invoiceTables(), u"datalar"_s, {{u"fatno"_s, u"000123"_s}});
        put(u"7"_s, u"petrol.mdb"_s, fuelTables(), u"kasa"_s, {{u"fis"_s, u"F1"_s}});
        put(u"1"_s, u"kondrel.mdb"_s, cardsAndMovementsTables(), u"musteri"_s, {{u"musterino"_s, u"C9"_s}});
    }
    void TearDown() override
    {
        dropSeven();
        resetLoginState();
    }

    void writeFirmList(const QStringList &codes) { test::writeLegacyFirmList(folder, codes); }
    QString firmFolder(const QString &code) const { return folder + u'/' + code; }

    void dropSeven()
    {
        const auto admin = ServerAdmin::create(master.db().engine());
        if (admin->databaseExists(test::testServer(), firmDatabaseName(u"7"_s)))
            admin->dropDatabase(test::testServer(), firmDatabaseName(u"7"_s), nullptr);
    }
    // Firm 7 absent and firm 1 as before any transfer.
    void startOver()
    {
        // The last transfer's login lets go of the firms' databases before they are made again.
        resetLoginState();
        dropSeven();
        ASSERT_TRUE(master.db().exec(u"DELETE FROM firma WHERE firkod = ?"_s, {u"7"_s}).ok);
        firm1.reset();
        firm1.emplace(test::Contents::Firm, firmDatabaseName(u"1"_s));
    }

    // Runs the transfer in a child stopped after write `at` (0: not stopped); the child's exit code,
    // or -1 when it was stopped.
    int child(int at)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"ZEPO_KILL_AT"_s, QString::number(at));
        env.insert(u"ZEPO_KILL_MASTER"_s, master.name());
        env.insert(u"ZEPO_KILL_LOG"_s, home.file(u"yazilanlar.txt"_s));
        QProcess p;
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=LegacyImportKillChild.Run"_s});
        if (!p.waitForFinished(60000)) {
            p.kill();
            p.waitForFinished();
            ADD_FAILURE() << "the child did not finish";
            return -2;
        }
        return p.exitStatus() == QProcess::CrashExit ? -1 : p.exitCode();
    }

    // What the server does once the child is gone: its sessions end.
    void letTheChildGo()
    {
        test::endSessionsOn(master.db(), {master.name(), firmDatabaseName(u"1"_s), firmDatabaseName(u"7"_s)},
                            {master.db(), firm1->db()});
    }

    int cardsOfOne()
    {
        return firm1->db().scalar(u"SELECT COUNT(*) FROM musteri WHERE musterino = ?"_s, {u"C9"_s}).toInt();
    }

    // A second transfer; when it refuses firm 7 as there already and firm 1's rows are not in,
    // firm 1 alone.
    void transferAgain()
    {
        logIn(session(), master.db(), firm1->db());
        dialogs->entries.clear();
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes};
        if (transfer(session()))
            return;
        const QString said = dialogs->entries.last().text;
        ASSERT_TRUE(said.endsWith(u"\n7: Bu kodda bir firma zaten var."_s)) << said.toStdString();
        if (cardsOfOne() > 0)
            return;
        writeFirmList({u"1"_s});
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        EXPECT_TRUE(transfer(session())) << dialogs->entries.last().text.toStdString();
        writeFirmList({u"1"_s, u"7"_s});
    }

    // Each firm's rows there once: firm 7 registered with its four files' rows, firm 1 with its own
    // row beside the one it had.
    void expectWhole()
    {
        EXPECT_EQ(master.db().scalar(u"SELECT COUNT(*) FROM firma WHERE firkod = ?"_s, {u"7"_s}).toInt(), 1);
        const Database seven = Database::open(test::testServer(), firmDatabaseName(u"7"_s));
        ASSERT_TRUE(seven.isOpen());
        const struct
        {
            QString sql, value;
        } copied[] = {{u"SELECT musterino FROM musteri"_s, u"C1"_s},
                      {u"SELECT fatno FROM datalar"_s, u"000123"_s},
                      {u"SELECT fis FROM pkasa"_s, u"F1"_s}};
        for (const auto &c : copied) {
            const Rows rows = seven.rows(c.sql);
            ASSERT_EQ(rows.size(), 1) << c.sql.toStdString();
            EXPECT_EQ(rows[0].value(0).toString(), c.value);
        }
        EXPECT_EQ(ToMoney(seven.scalar(u"SELECT mhkno FROM kno"_s).value), Money::fromInt(40));
        EXPECT_EQ(cardsOfOne(), 1);
    }

    test::ProgramDir home;
    test::DialogsScope dialogs;
    test::FreshDatabase master {test::Contents::Master};
    std::optional<test::FreshDatabase> firm1 {std::in_place, test::Contents::Firm, firmDatabaseName(u"1"_s)};
    const QString folder = home.path() + u"/eski"_s;
};

} // namespace

TEST_F(LegacyImportKill, EveryFirmIsWholeOrAbsentAndTransferableAfterAKill)
{
    // A run through lists the writes. The stops are a spread of them, and those around which the
    // outcome changes: firm 7's rows written but not committed, committed without the master row,
    // with it; firm 1's rows before and after their commit, the last write.
    ASSERT_EQ(child(0), 0);
    QFile log(home.file(u"yazilanlar.txt"_s));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList writes = QString::fromUtf8(log.readAll()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_GT(writes.size(), 10);
    QList<int> stops;
    constexpr int spread = 6;
    for (int i = 0; i < spread; ++i)
        stops << 1 + i * (int(writes.size()) - 1) / spread;
    static const QRegularExpression masterRow(u"^INSERT INTO \"?firma\"? "_s,
                                              QRegularExpression::CaseInsensitiveOption);
    for (int i = 0; i < writes.size(); ++i) {
        if (masterRow.match(writes[i]).hasMatch())
            stops << i - 1 << i << i + 1;
    }
    ASSERT_EQ(stops.size(), spread + 3) << "firm 7's master row is written once";
    stops << int(writes.size()) - 1 << int(writes.size());
    std::sort(stops.begin(), stops.end());
    stops.erase(std::unique(stops.begin(), stops.end()), stops.end());
    letTheChildGo();
    expectWhole();

    for (const int at : stops) {
        SCOPED_TRACE(u"stopped after write %1: %2"_s.arg(at).arg(writes[at - 1].left(80)).toStdString());
        startOver();
        ASSERT_EQ(child(at), -1);
        letTheChildGo();
        transferAgain();
        expectWhole();
        if (HasFailure())
            return;
    }
}

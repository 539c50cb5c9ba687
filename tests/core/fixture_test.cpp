// The test run's firm and master databases, copied for each test that asks, are what the program's
// creation code makes, and programs asking for them at once each get a whole copy.
#include "core/db/database.h"
#include "core/passwords.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "core/schema/server_survey.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QRandomGenerator>

#include <array>
#include <memory>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

QString cell(const QVariant &v)
{
    if (v.isNull())
        return u"<NULL>"_s;
    // Made at another moment of the run, perhaps the day before.
    const QDate day = dateOf(v);
    if (day.isValid() && day >= QDate::currentDate().addDays(-1) && day <= QDate::currentDate())
        return u"<bugün>"_s;
    // Salted: the same password never hashes the same twice.
    if (isPasswordHash(v.toString()))
        return passwordMatches(u"1"_s, v) ? u"<'1' parolası>"_s : u"<başka parola>"_s;
    return v.toString();
}

QStringList texts(const Database &db, const QString &sql, const QVariantList &params = {})
{
    QStringList out;
    const Rows rows = db.rows(sql, params);
    EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
    for (const Row &r : rows) {
        QStringList cells;
        for (const QVariant &v : r)
            cells << cell(v);
        out << cells.join(u'|');
    }
    return out;
}

// Each table's columns with their types, defaults and keys, its indexes and its rows; under the
// empty name what belongs to no table (the identity sequences' positions).
QMap<QString, QStringList> shape(const Database &db)
{
    QMap<QString, QStringList> out;
    const Dialect &d = db.dialect();
    for (const QString &table : d.tables(db)) {
        QStringList &lines = out[table];
        if (db.engine() == Engine::SQLite) {
            lines << texts(db,
                           u"SELECT type, name, sql FROM sqlite_master WHERE tbl_name = ? "
                           "ORDER BY type DESC, name"_s,
                           {table});
        } else {
            lines << texts(db,
                           u"SELECT column_name, data_type, character_maximum_length, numeric_precision, "
                           "numeric_scale, is_nullable, column_default, is_identity FROM "
                           "information_schema.columns WHERE table_schema = current_schema() AND "
                           "table_name = ? ORDER BY ordinal_position"_s,
                           {table});
            lines << texts(db,
                           u"SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = current_schema() "
                           "AND tablename = ? ORDER BY indexname"_s,
                           {table});
        }
        QStringList rows = texts(db, u"SELECT * FROM "_s + d.quote(table));
        std::sort(rows.begin(), rows.end());
        lines << rows;
    }
    if (db.engine() == Engine::PostgreSQL)
        out[QString()] = texts(db,
                               u"SELECT sequencename, last_value FROM pg_sequences WHERE schemaname = "
                               "current_schema() ORDER BY sequencename"_s);
    else if (d.tableExists(db, u"sqlite_sequence"_s))
        out[QString()] = texts(db, u"SELECT name, seq FROM sqlite_sequence ORDER BY name"_s);
    return out;
}

void expectSameShape(const Database &copy, const Database &made)
{
    const QMap<QString, QStringList> copied = shape(copy), expected = shape(made);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(copied.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(copied.value(it.key()), it.value()) << "table " << it.key().toStdString();
}

class FixtureTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        const auto admin = ServerAdmin::create(server.engine);
        QString error;
        for (const QString &name : {firmDatabaseName(u"1"_s), masterDatabaseName()})
            if (admin->databaseExists(server, name))
                admin->dropDatabase(server, name, &error);
    }

    test::ProgramDir home;
    const ServerSpec server = test::testServer();
};

} // namespace

TEST_F(FixtureTest, CopiesHoldWhatTheCreationCodeMakesTableByTableAndColumnByColumn)
{
    test::FreshDatabase firm(test::Contents::Firm), master(test::Contents::Master);
    QString error;
    ASSERT_TRUE(sqldbyarat(u"1"_s, server, true, &error)) << error.toStdString();
    const Database madeFirm = Database::open(server, firmDatabaseName(u"1"_s));
    const Database madeMaster = Database::open(server, masterDatabaseName());
    ASSERT_TRUE(madeFirm.isOpen() && madeMaster.isOpen());
    // Finished as a first start finishes it, once its table update has run.
    markSetUpFinished(madeMaster);
    {
        SCOPED_TRACE("firm");
        expectSameShape(firm.db(), madeFirm);
    }
    {
        SCOPED_TRACE("master");
        expectSameShape(master.db(), madeMaster);
    }
}

TEST_F(FixtureTest, AnEmptyOneHoldsNoTable)
{
    test::FreshDatabase empty;
    EXPECT_EQ(empty.db().dialect().tables(empty.db()), QStringList());
}

// A program of a run asking for the firm database; run by the test below.
TEST(FixtureChild, TakesAWholeCopy)
{
    if (qEnvironmentVariableIsEmpty("ZEPO_FIXTURE_CHILD"))
        GTEST_SKIP() << "run by FixtureTest in child processes";
    test::ProgramDir home;
    test::FreshDatabase firm(test::Contents::Firm);
    const Database &db = firm.db();
    ASSERT_TRUE(db.isOpen());
    for (const QString &table :
         schema::firmCreationOrder() + schema::firmLateCreationOrder() + schema::upgradeCreatedTables())
        EXPECT_TRUE(db.dialect().tableExists(db, table)) << table.toStdString();
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM parametre"_s).toInt(), 1);
    EXPECT_EQ(db.scalar(u"SELECT count(*) FROM kno"_s).toInt(), 1);
}

TEST_F(FixtureTest, TwoProgramsAskingAtOnceEachGetAWholeCopy)
{
    const QString run = u"ikiz%1"_s.arg(QRandomGenerator::global()->generate());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"ZEPO_TEST_RUN"_s, run);
    env.insert(u"ZEPO_FIXTURE_CHILD"_s, u"1"_s);
    std::array<std::unique_ptr<QProcess>, 2> children;
    for (auto &child : children) {
        child = std::make_unique<QProcess>();
        child->setProcessEnvironment(env);
        child->setProcessChannelMode(QProcess::MergedChannels);
        child->start(QCoreApplication::applicationFilePath(),
                     {u"--gtest_filter=FixtureChild.TakesAWholeCopy"_s});
    }
    for (auto &child : children) {
        ASSERT_TRUE(child->waitForFinished(120000));
        const QByteArray said = child->readAll();
        EXPECT_EQ(child->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child->exitCode(), 0) << said.toStdString();
        EXPECT_TRUE(said.contains("[  PASSED  ] 1 test")) << said.toStdString();
    }
    test::removeRunFixtures(run);
}

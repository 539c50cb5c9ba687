#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/refusals.h"
#include "core/money.h"
#include "core/schema/schema.h"
#include "old_defaults.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTest>
#include <QTemporaryDir>
#include <algorithm>
#include <unistd.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

schema::Table sampleTable(bool withNewColumn)
{
    schema::Table t;
    t.name = QStringLiteral("ornek");
    t.columns = {schema::varchar(QStringLiteral("kod"), 80), schema::money(QStringLiteral("tutar")),
                 schema::date(QStringLiteral("tarih")), schema::varchar(QStringLiteral("cep telefonu"), 30),
                 schema::bit(QStringLiteral("aktif")).byDefault(QStringLiteral("0"))};
    if (withNewColumn) {
        t.columns << schema::varchar(QStringLiteral("b1"), 50).upgrade();
        t.columns << schema::identity(QStringLiteral("id")).upgrade();
    }
    t.indexes
        = {{QStringLiteral("ix_ornek_kod"), {QStringLiteral("kod")}, true, QStringLiteral("aktif = 1")}};
    t.seedRows = {{{QStringLiteral("kod"), QStringLiteral("1")},
                   {QStringLiteral("tutar"), QVariant::fromValue(Money::fromInt(5))}}};
    return t;
}

class DatabaseTest : public ::testing::Test
{
protected:
    test::ProgramDir dir;
    test::FreshDatabase fresh;
    Database &db = fresh.db();
};

} // namespace

TEST_F(DatabaseTest, RoundTripsMoneyDatesTextAndNull)
{
    ASSERT_TRUE(db.isOpen());
    ASSERT_TRUE(schema::createTable(db, sampleTable(true), true, true));
    const Money amount = ToMoney(QStringLiteral("123456789.1234"));
    const QString text = QStringLiteral("İstanbul ılık şğüçö \"'; DROP TABLE ornek; --");
    const ExecResult ins = db.exec(
        QStringLiteral(
            "INSERT INTO ornek (kod, tutar, tarih, \"cep telefonu\", aktif) VALUES (?, ?, ?, ?, ?)"),
        {text, QVariant::fromValue(amount), QDate(2024, 2, 29), QVariant(), 1});
    ASSERT_TRUE(ins.ok) << ins.error.toStdString();
    const QList<Row> rows = db.rows(
        QStringLiteral("SELECT kod, tutar, tarih, \"cep telefonu\", aktif, id FROM ornek WHERE kod = ?"),
        {text});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), text);
    EXPECT_EQ(ToMoney(rows[0][1]), amount);
    EXPECT_EQ(dateOf(rows[0][2]), QDate(2024, 2, 29));
    EXPECT_TRUE(rows[0][3].isNull());
    EXPECT_EQ(rows[0][4].toInt(), 1);
    EXPECT_GT(rows[0][5].toInt(), 0);

    const Dialect &d = db.dialect();
    EXPECT_EQ(
        db.scalar(QStringLiteral("SELECT ") + d.upper(QStringLiteral("?")), {QStringLiteral("istanbul ılık")})
            .toString(),
        QStringLiteral("İSTANBUL ILIK"));
    const QString dateParts = QStringLiteral("SELECT %1, %2, %3 FROM ornek WHERE kod = ?")
                                  .arg(d.year(QStringLiteral("tarih")), d.month(QStringLiteral("tarih")),
                                       d.day(QStringLiteral("tarih")));
    const QList<Row> parts = db.rows(dateParts, {text});
    ASSERT_EQ(parts.size(), 1);
    EXPECT_EQ(parts[0][0].toInt(), 2024);
    EXPECT_EQ(parts[0][1].toInt(), 2);
    EXPECT_EQ(parts[0][2].toInt(), 29);
    // Half-open date ranges over bound dates.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ornek WHERE tarih >= ? AND tarih < ?"),
                        {QDate(2024, 2, 29), QDate(2024, 3, 1)})
                  .toInt(),
              1);
    EXPECT_TRUE(db.scalar(QStringLiteral("SELECT ") + d.sumMoney(QStringLiteral("tutar"))
                          + QStringLiteral(" FROM ornek"))
                    .found);
    EXPECT_EQ(ToMoney(db.scalar(QStringLiteral("SELECT ") + d.sumMoney(QStringLiteral("tutar"))
                                + QStringLiteral(" FROM ornek"))),
              amount + Money::fromInt(5));
}

TEST_F(DatabaseTest, TextEndsAndWallClockTimes)
{
    const Dialect &d = db.dialect();
    const QList<Row> r
        = db.rows(QStringLiteral("SELECT %1, %2, %3")
                      .arg(d.left(QStringLiteral("?"), QStringLiteral("2")),
                           d.right(QStringLiteral("?"), QStringLiteral("3")),
                           d.right(QStringLiteral("?"), QStringLiteral("9"))),
                  {QStringLiteral("ŞUBE-1"), QStringLiteral("Akbank POS"), QStringLiteral("POS")});
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0][0].toString(), QStringLiteral("ŞU"));
    EXPECT_EQ(r[0][1].toString(), QStringLiteral("POS"));
    EXPECT_EQ(r[0][2].toString(), QStringLiteral("POS"));

    ASSERT_TRUE(
        db.exec(QStringLiteral("CREATE TABLE saat (t %1)").arg(d.typeName({ColumnType::DateTime}))).ok);
    const QDateTime midnight(QDate(2050, 1, 1), QTime(0, 0));
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO saat (t) VALUES (?)"), {midnight}).ok);
    EXPECT_EQ(dateTimeOf(db.scalar(QStringLiteral("SELECT t FROM saat"))), midnight);
}

TEST_F(DatabaseTest, RowsAndScalarsHoldWhatTheDriverReads)
{
    const Dialect &d = db.dialect();
    ASSERT_TRUE(
        db.exec(QStringLiteral("CREATE TABLE degerler (no INTEGER, tutar %1, oran %2, ad %3, an %4, veri %5)")
                    .arg(d.typeName({ColumnType::Money}), d.typeName({ColumnType::Float}),
                         d.typeName({ColumnType::Varchar, 40}), d.typeName({ColumnType::DateTime}),
                         d.typeName({ColumnType::Blob})))
            .ok);
    const QVariantList values[] = {
        {1, QVariant::fromValue(ToMoney(QStringLiteral("1234.5678"))), 0.25, QStringLiteral("İĞÜŞÖÇ ığüşöç"),
         QDateTime(QDate(2024, 2, 29), QTime(13, 5, 9), Qt::UTC), QByteArray("\0\1\2", 3)},
        {2, QVariant::fromValue(Money::fromInt(7)), -3.0, QString(), QVariant(), QVariant()},
        {3, QVariant::fromValue(ToMoney(QStringLiteral("-549755813887.9999"))), 1e300, QStringLiteral(""),
         QDate(2000, 1, 1), QByteArray()},
        {4, QVariant(), QVariant(), QStringLiteral("x"), QVariant(), QByteArray("z")},
    };
    for (const QVariantList &v : values)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO degerler VALUES (?, ?, ?, ?, ?, ?)"), v).ok);
    const QString sql
        = QStringLiteral("SELECT no, tutar, oran, ad, an, veri, no * 2, tutar + 1 FROM degerler "
                         "WHERE no >= ? ORDER BY no");
    QSqlQuery driver(db.qt());
    driver.setForwardOnly(true);
    ASSERT_TRUE(driver.prepare(sql));
    driver.addBindValue(1);
    ASSERT_TRUE(driver.exec());
    QList<Row> read;
    while (driver.next()) {
        Row r;
        for (int c = 0; c < 8; ++c)
            r << driver.value(c);
        read << r;
    }
    driver.finish();
    const Rows rows = db.rows(sql, {1});
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    ASSERT_EQ(rows.size(), read.size());
    for (int at = 0; at < read.size(); ++at) {
        for (int c = 0; c < 8; ++c) {
            const QVariant &expected = read[at][c], &found = rows[at][c];
            EXPECT_EQ(found.metaType(), expected.metaType()) << at << ":" << c;
            EXPECT_EQ(found.isNull(), expected.isNull()) << at << ":" << c;
            EXPECT_EQ(found, expected) << at << ":" << c;
        }
        const Scalar one = db.scalar(QStringLiteral("SELECT ad FROM degerler WHERE no = ?"), {at + 1});
        EXPECT_TRUE(one.found);
        EXPECT_EQ(one.value.metaType(), read[at][3].metaType()) << at;
        EXPECT_EQ(one.value, read[at][3]) << at;
    }
    const Scalar none = db.scalar(QStringLiteral("SELECT ad FROM degerler WHERE no = ?"), {99});
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.found);
}

TEST_F(DatabaseTest, CellsReadWithoutValuesAreWhatTheDriverReads)
{
    const Dialect &d = db.dialect();
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE hucre (no INTEGER, tutar %1, oran %2, ad %3, gun %4)")
                            .arg(d.typeName({ColumnType::Money}), d.typeName({ColumnType::Float}),
                                 d.typeName({ColumnType::Varchar, 40}), d.typeName({ColumnType::Date})))
                    .ok);
    const QVariantList values[] = {
        {1, QVariant::fromValue(ToMoney(QStringLiteral("1234.5678"))), 0.25, QStringLiteral("İĞÜŞÖÇ ığüşöç"),
         QDate(2024, 2, 29)},
        {2, QVariant::fromValue(Money::fromInt(7)), -3.0, QString(), QVariant()},
        {3, QVariant::fromValue(ToMoney(QStringLiteral("-549755813887.9999"))), 1e300, QStringLiteral(""),
         QDate(2000, 1, 1)},
        {4, QVariant(), QVariant(), QStringLiteral("12.50"), QVariant()},
        {5, QVariant::fromValue(ToMoney(QStringLiteral("0.0001"))), 12.0, QStringLiteral(" -3,5 "),
         QVariant()},
    };
    for (const QVariantList &v : values)
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO hucre VALUES (?, ?, ?, ?, ?)"), v).ok);
    const QString sql
        = QStringLiteral("SELECT no, tutar, oran, ad, gun, no * 2, tutar + 1, no / 2.0 FROM hucre "
                         "WHERE no >= ? ORDER BY no");
    const int columns = 8;
    const Rows expected = db.rows(sql, {1});
    ASSERT_TRUE(expected.ok()) << expected.error.toStdString();
    ASSERT_EQ(expected.size(), 5);
    int at = 0;
    QString error;
    ASSERT_TRUE(db.readRows(sql, {1}, &error, [&](const RowCells &cells) {
        ASSERT_LT(at, expected.size());
        for (int c = 0; c < columns; ++c) {
            const QVariant &v = expected[at][c];
            EXPECT_EQ(cells.value(c), v) << at << ":" << c;
            EXPECT_EQ(cells.isNull(c), v.isNull()) << at << ":" << c;
            EXPECT_EQ(cells.isText(c), v.typeId() == QMetaType::QString && !v.isNull()) << at << ":" << c;
            const QString text = v.isNull() ? QString() : v.toString();
            EXPECT_EQ(cells.text(c), text) << at << ":" << c;
            QString scratch;
            EXPECT_EQ(cells.view(c, &scratch), text) << at << ":" << c;
            EXPECT_EQ(cells.money(c), Money::fromVariant(v)) << at << ":" << c;
            EXPECT_EQ(cells.moneyOrZero(c), ToMoney(v)) << at << ":" << c;
            EXPECT_EQ(cells.toLongLong(c), v.toLongLong()) << at << ":" << c;
        }
        ++at;
    })) << error.toStdString();
    EXPECT_EQ(at, expected.size());
    EXPECT_TRUE(error.isEmpty());

    // Read again from the connection's kept statement, and a statement that cannot run says why.
    at = 0;
    EXPECT_TRUE(db.readRows(sql, {4}, &error, [&](const RowCells &cells) {
        EXPECT_EQ(cells.toLongLong(0), 4 + at);
        ++at;
    }));
    EXPECT_EQ(at, 2);
    bool handed = false;
    const test::ExpectedSqlFailures failure;
    EXPECT_FALSE(db.readRows(QStringLiteral("SELECT yok FROM hucre WHERE no = ?"), {1}, &error,
                             [&](const RowCells &) { handed = true; }));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(handed);
    EXPECT_EQ(failure.count(), 1);
}

TEST_F(DatabaseTest, RolledBackTransactionLeavesNothing)
{
    ASSERT_TRUE(schema::createTable(db, sampleTable(false), true, false));
    {
        Transaction t(db);
        ASSERT_TRUE(t.isActive());
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO ornek (kod) VALUES (?)"), {QStringLiteral("A")}).ok);
        {
            Transaction inner(db);
            db.exec(QStringLiteral("INSERT INTO ornek (kod) VALUES (?)"), {QStringLiteral("B")});
        } // inner rolled back alone
        EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ornek")).toInt(), 2);
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ornek")).toInt(), 1); // the seed row only
    {
        Transaction t(db);
        db.exec(QStringLiteral("INSERT INTO ornek (kod) VALUES (?)"), {QStringLiteral("C")});
        ASSERT_TRUE(t.commit());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ornek")).toInt(), 2);
}

TEST_F(DatabaseTest, UpgradeAppendsMissingColumnsInOrderAndIsIdempotent)
{
    ASSERT_TRUE(schema::createTable(db, sampleTable(true), false, true));
    db.exec(QStringLiteral("INSERT INTO ornek (kod) VALUES (?)"), {QStringLiteral("2")});
    const QStringList creation = db.dialect().columns(db, QStringLiteral("ornek"));
    EXPECT_EQ(creation, sampleTable(true).columnNames(false));

    const schema::Table full = sampleTable(true);
    EXPECT_EQ(schema::addMissingColumns(db, full),
              (QStringList {QStringLiteral("b1"), QStringLiteral("id")}));
    EXPECT_EQ(db.dialect().columns(db, QStringLiteral("ornek")), full.columnNames(true));
    // Existing rows are numbered.
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM ornek WHERE id IS NOT NULL")).toInt(), 2);
    // The partial unique index survives the rebuild.
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO ornek (kod, aktif) VALUES ('X', 1)")).ok == false);
    test::ExpectedSqlFailures duplicate;
    EXPECT_FALSE(db.exec(QStringLiteral("INSERT INTO ornek (kod, aktif) VALUES ('X', 1)")).ok);
    EXPECT_TRUE(db.exec(QStringLiteral("INSERT INTO ornek (kod, aktif) VALUES ('X', 0)")).ok);

    EXPECT_TRUE(schema::addMissingColumns(db, full).isEmpty());
    EXPECT_TRUE(schema::ensureTable(db, full));
    EXPECT_EQ(db.dialect().columns(db, QStringLiteral("ornek")), full.columnNames(true));
}

// Blanks, quotes, a backslash, the euro and lira signs and a character beyond the basic plane
// come back as they were, from a statement that spells them in ASCII alone.
TEST_F(DatabaseTest, AsciiLiteralsHoldAnyText)
{
    const QString blanks = u"\t\n\u0085\u00A0\u1680\u2000\u200A\u2028\u2029\u202F\u205F\u3000 "_s;
    for (const QString &text : {QString(), u"O'Neil \\ 5"_s, blanks, u"€ ₺ İı"_s, u"a\U0001F600b"_s}) {
        const QString literal = db.dialect().asciiLiteral(text);
        EXPECT_TRUE(std::all_of(literal.begin(), literal.end(), [](QChar c) { return c.unicode() < 0x80; }))
            << literal.toStdString();
        EXPECT_EQ(db.scalar(u"SELECT "_s + literal).toString(), text) << literal.toStdString();
    }
}

// A server shared with older applications gives new sessions defaults that change what a
// statement means and how values read back; the program's sessions set their own from their
// first statement, so a search, a literal of any text and the values read are the same there.
TEST_F(DatabaseTest, ASessionReadsAsOnAnyServerWhateverDefaultsTheServerGives)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite has no server defaults";
    const Database old = test::reopenUnderOldDefaults(db);
    ASSERT_TRUE(old.isOpen());
    ASSERT_TRUE(old.exec(u"CREATE TABLE ara (ad VARCHAR(20))"_s).ok);
    for (const QString &ad : {u"100%"_s, u"1005"_s, u"a\\b"_s, u"a_b"_s, u"axb"_s})
        ASSERT_TRUE(old.exec(u"INSERT INTO ara (ad) VALUES (?)"_s, {ad}).ok);
    for (const auto &[pattern, found] :
         {std::pair {u"100\\%"_s, u"100%"_s}, {u"a\\\\b"_s, u"a\\b"_s}, {u"a\\_b"_s, u"a_b"_s}}) {
        const Rows rows = old.rows(u"SELECT ad FROM ara WHERE ad LIKE ? ESCAPE '\\'"_s, {pattern});
        EXPECT_EQ(rows.error, QString()) << pattern.toStdString();
        EXPECT_EQ(static_cast<const QList<Row> &>(rows), QList<Row> {Row {found}}) << pattern.toStdString();
    }
    const QList<std::pair<QString, QString>> reads {
        {old.dialect().asciiLiteral(u"€ ₺ \\"_s), u"€ ₺ \\"_s},
        {u"CAST(CAST(0.1 AS float8) * 3 AS text)"_s, u"0.30000000000000004"_s},
        {u"CAST(CAST('2024-03-05 10:30:00+00' AS timestamptz) AS text)"_s, u"2024-03-05 10:30:00+00"_s},
        {u"CAST(CAST('2024-03-05' AS date) AS text)"_s, u"2024-03-05"_s},
        {u"CAST(interval '1 day 02:00' AS text)"_s, u"1 day 02:00:00"_s},
        {u"current_setting('transaction_isolation')"_s, u"read committed"_s},
    };
    for (const auto &[expression, shown] : reads) {
        const Scalar read = old.scalar(u"SELECT "_s + expression);
        EXPECT_EQ(read.error, QString()) << expression.toStdString();
        EXPECT_EQ(read.toString(), shown) << expression.toStdString();
    }
}

TEST(DatabaseOpen, MissingDatabaseOrServerFailsClearly)
{
    test::ProgramDir dir;
    QString error;
    Database db = Database::open(test::testServer(), QStringLiteral("yok_boyle_bir_db"), &error);
    EXPECT_FALSE(db.isOpen());
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(db.exec(QStringLiteral("SELECT 1")).ok);
    if (!test::testingPostgres()) {
        Database other
            = Database::open(ServerSpec::fromServerName(QStringLiteral("BASKAMAKINE\\zepo"), QString()),
                             QStringLiteral("zepo"), &error);
        EXPECT_FALSE(other.isOpen());
    }
}

TEST(DatabaseAdmin, CreateBackupCopyDrop)
{
    test::ProgramDir dir;
    const ServerSpec server = test::testServer();
    const auto admin = ServerAdmin::create(server.engine);
    const QString name = databaseNamePrefix() + QStringLiteral("_admin");
    QString error;
    ASSERT_TRUE(admin->createDatabase(server, name, &error)) << error.toStdString();
    EXPECT_TRUE(admin->databaseExists(server, name));
    {
        Database db = Database::open(server, name, &error);
        ASSERT_TRUE(db.isOpen()) << error.toStdString();
        db.exec(QStringLiteral("CREATE TABLE t (a INTEGER)"));
        db.exec(QStringLiteral("INSERT INTO t VALUES (7)"));
        const QString backup = dir.file(QStringLiteral("yedek.bak"));
        EXPECT_TRUE(admin->backupDatabase(db, backup, &error)) << error.toStdString();
        EXPECT_GT(QFileInfo(backup).size(), 0);
    }
    ASSERT_TRUE(admin->copyDatabase(server, name, name + QStringLiteral("_kopya"), &error))
        << error.toStdString();
    {
        Database copy = Database::open(server, name + QStringLiteral("_kopya"), &error);
        EXPECT_EQ(copy.scalar(QStringLiteral("SELECT a FROM t")).toInt(), 7);
    }
    EXPECT_TRUE(admin->dropDatabase(server, name + QStringLiteral("_kopya"), &error));
    EXPECT_TRUE(admin->dropDatabase(server, name, &error));
    EXPECT_FALSE(admin->databaseExists(server, name));
}

// Nobody is on a database the server's autovacuum works on: a firm just made or filled gets one
// for a while, and a drop or a copy ends it by itself. A workstation is somebody.
TEST(DatabaseAdmin, TheServersOwnVacuumIsNobodyOnADatabase)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite has no sessions to count";
    // A cluster of its own, whose autovacuum looks every second; the table's own settings keep
    // the vacuum that comes on it, slowed to a page at a time, for minutes.
    const test::OwnCluster cluster({.settings = u"-c autovacuum_naptime=1"_s});
    ASSERT_TRUE(cluster.running());
    ServerSpec server;
    server.engine = Engine::PostgreSQL;
    server.serverName = server.host = cluster.host();
    server.port = cluster.port();
    server.user = u"postgres"_s;
    const QString name = u"firma_7"_s;
    ASSERT_TRUE(cluster.asSuperuser(u"CREATE DATABASE "_s + name).ok);
    for (const QString &sql :
         {u"CREATE TABLE t WITH (autovacuum_vacuum_threshold = 0, autovacuum_vacuum_scale_factor = 0, "
          u"autovacuum_vacuum_cost_delay = 100, autovacuum_vacuum_cost_limit = 1) AS SELECT g, "
          u"repeat('x', 500) AS x FROM generate_series(1, 20000) g"_s,
          u"DELETE FROM t WHERE g % 2 = 0"_s})
        ASSERT_TRUE(cluster.asSuperuser(sql, name).ok) << sql.toStdString();
    const auto admin = ServerAdmin::create(Engine::PostgreSQL);
    const Database postgres = Database::open(server, u"postgres"_s);
    const auto on = [&](const QString &kind) {
        return postgres
            .scalar(u"SELECT count(*) FROM pg_stat_activity WHERE datname = ? AND backend_type = ?"_s,
                    {name, kind})
            .toInt();
    };
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return on(u"autovacuum worker"_s) == 1 && on(u"client backend"_s) == 0; }, 120000))
        << "no autovacuum came";
    EXPECT_EQ(admin->sessionsOn(server, name), 0);
    const Database workstation = Database::open(server, name);
    ASSERT_TRUE(workstation.isOpen());
    EXPECT_EQ(admin->sessionsOn(server, name), 1);
}

// Whatever encoding and locale the server was set up with, a database the program makes is UTF-8
// in code-point order, so it holds any text and orders and finds names as on every other server.
TEST(DatabaseAdmin, NewDatabasesAreUtf8InCodePointOrderOnAnyServer)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a SQLite file is UTF-8 in code-point order";
    test::ProgramDir dir;
    const ServerSpec server = test::testServer();
    const auto admin = ServerAdmin::create(server.engine);
    const QString name = databaseNamePrefix() + u"_utf8"_s;
    QString error;
    ASSERT_TRUE(admin->createDatabase(server, name, &error)) << error.toStdString();
    ASSERT_TRUE(admin->copyDatabase(server, name, name + u"_kopya"_s, &error)) << error.toStdString();
    for (const QString &made : {name, name + u"_kopya"_s}) {
        const Database db = Database::open(server, made, &error);
        ASSERT_TRUE(db.isOpen()) << error.toStdString();
        const Rows how
            = db.rows(u"SELECT pg_encoding_to_char(encoding), datcollate, datctype FROM pg_database "
                      "WHERE datname = current_database()"_s);
        ASSERT_EQ(how.size(), 1) << how.error.toStdString();
        EXPECT_EQ(how.first(), (Row {u"UTF8"_s, u"C"_s, u"C"_s}));
        EXPECT_EQ(db.scalar(u"SELECT CAST(? AS text)"_s, {u"€ ₺"_s}).toString(), u"€ ₺"_s);
        EXPECT_EQ(db.scalar(u"SELECT "_s + db.dialect().upper(u"CAST(? AS text)"_s), {u"iı"_s}).toString(),
                  u"İI"_s);
    }
    EXPECT_TRUE(admin->dropDatabase(server, name + u"_kopya"_s, &error));
    EXPECT_TRUE(admin->dropDatabase(server, name, &error));
}

// A database made by hand or restored in another encoding could not hold every text a save
// writes: it is not opened, and the reason names its encoding.
TEST(DatabaseOpen, ADatabaseInAnotherEncodingIsRefusedNamingIt)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a SQLite file is always UTF-8";
    test::ProgramDir dir;
    const ServerSpec server = test::testServer();
    const QString name = databaseNamePrefix() + u"_latin5"_s;
    const Database postgres = Database::open(server, u"postgres"_s);
    const QString quoted = postgres.dialect().quote(name);
    ASSERT_TRUE(postgres.exec(u"DROP DATABASE IF EXISTS "_s + quoted).ok);
    const ExecResult made = postgres.exec(u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'LATIN5' "
                                          "LC_COLLATE 'C' LC_CTYPE 'C'"_s.arg(quoted));
    ASSERT_TRUE(made.ok) << made.error.toStdString();
    Refusal refused;
    EXPECT_FALSE(Database::open(server, name, &refused).isOpen());
    QString error = refused.text;
    EXPECT_EQ(error,
              u"%1 veritabanı LATIN5 kodlamasında; program yalnızca UTF8 kodlamasındaki veritabanlarını "
              "kullanır.\nSunucunun yöneticisi olarak, program bütün bilgisayarlarda kapalıyken veritabanını "
              "şu komutlarla sırayla yedekleyin, eskisini %1_eski adıyla saklayın, UTF8 olarak, programın "
              "kullanıcısı %2 sahibi olacak biçimde yeniden oluşturun ve yedeği onun adına geri yükleyin. "
              "Böylece veritabanının tamamı, programın dışındaki tablolar da, %2 kullanıcısının olur:\n\n"
              "%3 -E UTF8 -Fc -d %1 > %1.dump\n"
              "%4 -d postgres -c 'ALTER DATABASE \"%1\" RENAME TO \"%1_eski\";'\n"
              "%5 -T template0 -E UTF8 --locale=C -O %2 %1\n"
              "%6 --single-transaction --no-owner --role=%2 -d %1 < %1.dump"_s.arg(
                  name, databaseRole(), asAdministrator(server, u"pg_dump"_s),
                  asAdministrator(server, u"psql"_s), asAdministrator(server, u"createdb"_s),
                  asAdministrator(server, u"pg_restore"_s)));
    EXPECT_EQ(refused.kind, RefusalKind::Encoding);
    const ExecResult dropped = postgres.exec(u"DROP DATABASE "_s + quoted);
    EXPECT_TRUE(dropped.ok) << dropped.error.toStdString();
}

namespace {

// The statements a refusal gives the administrator to run.
QStringList statementsIn(const QString &refusal)
{
    return refusal.split(u'\n').filter(QRegularExpression(u"^ALTER ROLE "_s));
}

} // namespace

// A server that answers a login with a refusal is told apart from one that does not answer: its
// reason is kept with what to do, and the administrator's line, run as given, lets the role in.
TEST(DatabaseOpen, ALoginTheServerRefusesIsSaidWithItsReasonAndWhatToDo)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "only a server refuses a login";
    test::ProgramDir dir;
    const test::OwnRole role(u"_giris"_s);
    const QString name = databaseNamePrefix() + u"_giris"_s;
    const QString quoted = Dialect::quote(name);
    ASSERT_TRUE(role.asSuperuser(u"CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' "
                                 "LC_CTYPE 'C'"_s.arg(quoted))
                    .ok);
    const auto dropIt
        = qScopeGuard([&] { role.asSuperuser(u"DROP DATABASE %1 WITH (FORCE)"_s.arg(quoted)); });
    struct Case
    {
        const char *what;
        QStringList statements;
        QString database, reason, advice;
    };
    // The right to connect is taken last: the server names it before a limit.
    const Case cases[] = {
        {"a connection limit of 0",
         {u"ALTER DATABASE %1 CONNECTION LIMIT 0"_s.arg(quoted)},
         name,
         u"too many connections"_s,
         u"CONNECTION LIMIT"_s},
        {"a database the role may not connect to",
         {u"ALTER DATABASE %1 CONNECTION LIMIT -1"_s.arg(quoted),
          u"REVOKE CONNECT ON DATABASE %1 FROM PUBLIC"_s.arg(quoted)},
         name,
         u"permission denied for database"_s,
         u"GRANT CONNECT ON DATABASE"_s},
        {"a database that is not there", {}, name + u"_yok"_s, u"does not exist"_s, u"bu sunucuda yok"_s},
    };
    QString error;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &statement : c.statements)
            ASSERT_TRUE(role.asSuperuser(statement).ok) << statement.toStdString();
        Refusal refused;
        EXPECT_FALSE(Database::open(role.server(), c.database, &refused).isOpen());
        error = refused.text;
        EXPECT_TRUE(refused.byServer()) << error.toStdString();
        EXPECT_FALSE(refused.ofReachedDatabase()) << "a missing database is not taken as there";
        EXPECT_TRUE(error.contains(c.reason) && error.contains(c.advice)) << error.toStdString();
    }
    // The administrator's line for the right, run as given, lets the role in.
    EXPECT_FALSE(Database::open(role.server(), name, &error).isOpen());
    const test::ShellRun run = test::runInBash(error.section(u'\n', -1));
    EXPECT_TRUE(run.ok) << error.toStdString() << "\n" << run.errors.toStdString();
    EXPECT_TRUE(Database::open(role.server(), name, &error).isOpen()) << error.toStdString();

    // A server that does not answer is not taken as one that refused.
    ServerSpec nowhere = role.server();
    nowhere.port = 1;
    Refusal refused;
    EXPECT_FALSE(Database::open(nowhere, name, &refused).isOpen());
    error = refused.text;
    EXPECT_FALSE(refused.byServer()) << error.toStdString();
}

// A pool left at its defaults refuses the start-up parameter that carries the session's settings;
// one told to ignore it drops them. Either is refused naming what happened, with what the
// administrator does: run as given, the program's sessions hold their settings through the pool.
TEST(DatabaseOpen, APoolThatRefusesOrDropsTheSessionsSettingsIsNamedWithWhatToDo)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "a pool stands only before a PostgreSQL server";
    test::ProgramDir dir;
    const ServerSpec server = test::testServer();
    const Database postgres = Database::open(server, u"postgres"_s);
    const Dialect &d = postgres.dialect();
    // A role of its own: the advice changes the role for every database.
    const QString name = databaseNamePrefix() + u"_havuz"_s, password = u"havuz-parola"_s;
    const auto dropBoth = [&] {
        postgres.exec(u"DROP DATABASE IF EXISTS %1 WITH (FORCE)"_s.arg(d.quote(name)));
        postgres.exec(u"DROP ROLE IF EXISTS "_s + d.quote(name));
    };
    dropBoth();
    const auto cleanUp = qScopeGuard(dropBoth);
    ASSERT_TRUE(postgres.exec(u"CREATE ROLE %1 LOGIN PASSWORD '%2'"_s.arg(d.quote(name), password)).ok);
    ASSERT_TRUE(postgres
                    .exec(u"CREATE DATABASE %1 OWNER %1 TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' "
                          "LC_CTYPE 'C'"_s.arg(d.quote(name)))
                    .ok);
    ServerSpec asRole = server;
    asRole.user = name;
    asRole.password = password;

    QStringList advice;
    {
        const test::Bouncer pool(server, name, password);
        Refusal refused;
        EXPECT_FALSE(Database::open(pool.before(asRole), name, &refused).isOpen());
        QString error = refused.text;
        EXPECT_TRUE(
            error.startsWith(name
                             + u" veritabanına bağlanırken sunucu ya da aradaki bağlantı havuzu, "
                               "bağlantı başında verilen oturum ayarlarını (options) kabul etmedi ("_s))
            << error.toStdString();
        EXPECT_TRUE(error.contains(u"unsupported startup parameter: options"_s)) << error.toStdString();
        EXPECT_TRUE(error.contains(u"(pool_mode = session)"_s)) << error.toStdString();
        EXPECT_EQ(refused.kind, RefusalKind::SessionSettings);
        advice = statementsIn(error);
        EXPECT_EQ(advice.size(), 8) << error.toStdString();
    }
    {
        const test::Bouncer pool(server, name, password, u"ignore_startup_parameters = options"_s);
        Refusal refused;
        EXPECT_FALSE(Database::open(pool.before(asRole), name, &refused).isOpen());
        QString error = refused.text;
        // The first setting the server's own defaults leave otherwise, as a session of the same
        // driver through the pool holds it: on a server at the standard defaults that is not the
        // one the tests' own server sets apart.
        const QString named = [&] {
            QSqlDatabase plain = QSqlDatabase::addDatabase(u"QPSQL"_s, u"havuz-ayarlari"_s);
            const ServerSpec at = pool.before(asRole);
            plain.setHostName(at.host);
            plain.setPort(at.port);
            plain.setUserName(at.user);
            plain.setPassword(at.password);
            plain.setDatabaseName(name);
            QString first;
            if (plain.open()) {
                static const QRegularExpression setting(u"^ALTER ROLE .* SET (\\S+) = '(.*)';$"_s);
                for (const QString &statement : std::as_const(advice)) {
                    const QRegularExpressionMatch m = setting.match(statement);
                    QSqlQuery q(plain);
                    if (first.isEmpty() && m.hasMatch()
                        && q.exec(u"SELECT current_setting('%1')"_s.arg(m.captured(1))) && q.next()
                        && q.value(0).toString() != m.captured(2))
                        first = u"%1 ayarı '%2' yapılamadı (oturumda %3)"_s.arg(m.captured(1), m.captured(2),
                                                                                q.value(0).toString());
                }
            }
            plain = QSqlDatabase();
            QSqlDatabase::removeDatabase(u"havuz-ayarlari"_s);
            return first;
        }();
        ASSERT_FALSE(named.isEmpty());
        EXPECT_TRUE(error.startsWith(name + u" veritabanının oturumunda "_s + named)) << error.toStdString();
        EXPECT_EQ(refused.kind, RefusalKind::SessionSettings);
        EXPECT_EQ(statementsIn(error), advice);
    }
    for (const QString &statement : std::as_const(advice)) {
        const ExecResult r = postgres.exec(statement);
        EXPECT_TRUE(r.ok) << statement.toStdString() << ": " << r.error.toStdString();
    }
    // The pool started again, as the advice says, and its sessions take the role's settings.
    const test::Bouncer pool(server, name, password, u"ignore_startup_parameters = options"_s);
    QString error;
    const Database db = Database::open(pool.before(asRole), name, &error);
    ASSERT_TRUE(db.isOpen()) << error.toStdString();
    const QString text = u"C:\\vesko\\prg 'tırnak' \\\\ sonu\\"_s;
    EXPECT_EQ(db.scalar(u"SELECT CAST(? AS text)"_s, {text}).toString(), text);
    EXPECT_EQ(
        db.scalar(u"SELECT count(*) WHERE CAST(? AS text) LIKE ? ESCAPE '\\'"_s, {text, u"%\\\\ sonu\\\\"_s})
            .toInt(),
        1);
}

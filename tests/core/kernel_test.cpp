// The database kernel: exact amounts, visible failures, transactions, counters, postings
// across two databases.
#include "core/db/database.h"
#include "core/schema/catalog_rows.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "old_defaults.h"
#include "support.h"
#include "core/numbers/counters.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDataStream>
#include <QSet>
#include <QUuid>
#include <stdexcept>
#include <thread>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

QVariant amount(const char *text)
{
    return QVariant::fromValue(*Money::parse(QString::fromLatin1(text)));
}

class KernelTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const Database &d = db.db();
        ASSERT_TRUE(d.exec(u"CREATE TABLE tutarlar (no INTEGER, tutar %1)"_s.arg(
                               d.dialect().typeName({ColumnType::Money})))
                        .ok);
    }
    Money sum(const QString &where = QString()) const
    {
        const Database &d = db.db();
        const Scalar s
            = d.scalar(u"SELECT "_s + d.dialect().sumMoney(u"tutar"_s) + u" FROM tutarlar "_s + where);
        EXPECT_TRUE(s.ok()) << s.error.toStdString();
        return ToMoney(s.value);
    }
    int count() const { return db.db().scalar(u"SELECT count(*) FROM tutarlar"_s).toInt(); }

    test::ProgramDir home;
    mutable test::FreshDatabase db;
};

} // namespace

TEST_F(KernelTest, LargeAmountsRoundTripAndSumExactlyOrAreRefused)
{
    const Database &d = db.db();
    const bool sqlite = d.engine() == Engine::SQLite;
    struct Case
    {
        const char *amount;
        bool exactOnSqlite; // else refused there with a message
    };
    const Case cases[] = {
        {"99999999999.9999", true},  {"123456789012.3456", true},  {"-123456789012.3456", true},
        {"549755813887.9999", true}, // the largest a SQLite REAL tells apart from its neighbours
        {"549755813888", false},     {"900000000000.0003", false}, {"123456789012345.6789", false},
    };
    int no = 0;
    for (const Case &c : cases) {
        ++no;
        test::ExpectedSqlFailures refused;
        const ExecResult r
            = d.exec(u"INSERT INTO tutarlar (no, tutar) VALUES (?, ?)"_s, {no, amount(c.amount)});
        if (sqlite && !c.exactOnSqlite) {
            EXPECT_FALSE(r.ok) << c.amount;
            EXPECT_TRUE(r.error.contains(u"PostgreSQL"_s)) << r.error.toStdString();
            EXPECT_EQ(refused.count(), 1);
            continue;
        }
        ASSERT_TRUE(r.ok) << c.amount << r.error.toStdString();
        const Scalar back = d.scalar(u"SELECT tutar FROM tutarlar WHERE no = ?"_s, {no});
        EXPECT_EQ(ToMoney(back.value), amount(c.amount).value<Money>()) << c.amount;
        // Three of them add up exactly.
        d.exec(u"INSERT INTO tutarlar (no, tutar) VALUES (?, ?), (?, ?)"_s,
               {no, amount(c.amount), no, amount(c.amount)});
        const Scalar total = d.scalar(
            u"SELECT "_s + d.dialect().sumMoney(u"tutar"_s) + u" FROM tutarlar WHERE no = ?"_s, {no});
        const Money expected = amount(c.amount).value<Money>() * Money::fromInt(3);
        const bool sumFits = !sqlite
            || (expected.units() <= d.dialect().moneyLimitUnits()
                && expected.units() >= -d.dialect().moneyLimitUnits());
        if (sumFits) {
            EXPECT_EQ(ToMoney(total.value), expected) << c.amount;
        } else {
            EXPECT_FALSE(total.ok()) << c.amount;
            EXPECT_TRUE(total.error.contains(u"PostgreSQL"_s)) << total.error.toStdString();
        }
    }
}

TEST_F(KernelTest, SumsRoundHalfAwayFromZeroAndSkipNulls)
{
    const Database &d = db.db();
    for (const char *a : {"0.1", "0.2", "0.0050", "-1.0005"})
        ASSERT_TRUE(d.insertRow(schema::Table {u"tutarlar"_s,
                                               schema::Home::Firm,
                                               {schema::integer(u"no"_s), schema::money(u"tutar"_s)}},
                                {{u"no"_s, 1}, {u"tutar"_s, amount(a)}})
                        .ok);
    d.exec(u"INSERT INTO tutarlar (no) VALUES (2)"_s);
    EXPECT_EQ(sum(), *Money::parse(u"-0.6955"_s));
    const auto rounded = [&](int places) {
        return ToMoney(
            d.scalar(u"SELECT "_s + d.dialect().sumMoney(u"tutar"_s, places) + u" FROM tutarlar"_s).value);
    };
    EXPECT_EQ(rounded(3), *Money::parse(u"-0.696"_s));
    EXPECT_EQ(rounded(2), *Money::parse(u"-0.70"_s));
    // Nothing summed is NULL, as SUM.
    EXPECT_TRUE(d.scalar(u"SELECT "_s + d.dialect().sumMoney(u"tutar"_s) + u" FROM tutarlar WHERE no = 2"_s)
                    .isNull());
}

TEST_F(KernelTest, AMillionRowsSumExactly)
{
    constexpr int rows = 1000000;
    const Database &d = db.db();
    qint64 expected = 0;
    for (int i = 0; i < rows; ++i)
        expected += 1000000000LL + (i * 7919LL) % 10000;
    if (d.engine() == Engine::PostgreSQL) {
        ASSERT_TRUE(
            d.exec(u"INSERT INTO tutarlar (no, tutar) SELECT i, (1000000000 + (i::bigint * 7919) % 10000) "
                   "/ 10000.0 FROM generate_series(0, %1) i"_s.arg(rows - 1))
                .ok);
    } else {
        const QString failed = transact(d, [&] {
            QSqlQuery insert = d.prepare(u"INSERT INTO tutarlar (no, tutar) VALUES (?, ?)"_s);
            for (int i = 0; i < rows; ++i) {
                const ExecResult r = Database::run(
                    insert, {i, QVariant::fromValue(Money::fromUnits(1000000000LL + (i * 7919LL) % 10000))},
                    d);
                if (!r)
                    return r.error;
            }
            return QString();
        });
        ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    }
    EXPECT_EQ(sum().units(), expected);
}

TEST_F(KernelTest, AMisspeltColumnFailsTheTestItHappensIn)
{
    const Rows found = db.db().rows(u"SELECT tutra FROM tutarlar"_s);
    EXPECT_FALSE(found.ok());
    EXPECT_TRUE(found.isEmpty());
    // What every test's end runs: it names the statement.
    EXPECT_NONFATAL_FAILURE(test::checkSqlFailures(), "SELECT tutra FROM tutarlar");
}

TEST_F(KernelTest, ScalarTellsAFailureFromNoRowAndFromNull)
{
    const Database &d = db.db();
    d.exec(u"INSERT INTO tutarlar (no) VALUES (1)"_s);
    const Scalar null = d.scalar(u"SELECT tutar FROM tutarlar WHERE no = 1"_s);
    EXPECT_TRUE(null.ok() && null.found && null.isNull());
    const Scalar none = d.scalar(u"SELECT tutar FROM tutarlar WHERE no = 2"_s);
    EXPECT_TRUE(none.ok() && !none.found);
    test::ExpectedSqlFailures expected;
    const Scalar failed = d.scalar(u"SELECT tutar FROM tutarlar_yok"_s);
    EXPECT_FALSE(failed.ok());
    EXPECT_FALSE(failed.found);
    EXPECT_EQ(expected.count(), 1);
}

TEST_F(KernelTest, TransactCommitsOrLeavesNothing)
{
    const Database &d = db.db();
    const auto insert = [&](int no) { return d.exec(u"INSERT INTO tutarlar (no) VALUES (?)"_s, {no}).error; };
    EXPECT_EQ(transact(d, [&] { return insert(1); }), QString());
    EXPECT_EQ(count(), 1);

    // Refused by the work itself.
    EXPECT_EQ(transact(d, [&] { return insert(2).isEmpty() ? u"Olmaz."_s : QString(); }), u"Olmaz."_s);
    {
        // A failed statement rolls back even when the work goes on past it, as PostgreSQL must.
        test::ExpectedSqlFailures expected;
        const QString error = transact(d, [&] {
            insert(3);
            d.exec(u"INSERT INTO tutarlar (numara) VALUES (4)"_s);
            return QString();
        });
        EXPECT_FALSE(error.isEmpty());
        EXPECT_GE(expected.count(), 1);
    }
    // An exception rolls back and goes on to the caller.
    EXPECT_THROW(transact(d,
                          [&]() -> QString {
                              insert(5);
                              throw std::runtime_error("kesildi");
                          }),
                 std::runtime_error);
    EXPECT_EQ(d.transactionDepth(), 0);
    // A nested unit that fails leaves the outer one's rows.
    EXPECT_EQ(transact(d,
                       [&] {
                           insert(6);
                           transact(d, [&] { return insert(7).isEmpty() ? u"iç"_s : QString(); });
                           return QString();
                       }),
              QString());
    QList<int> left;
    for (const Row &r : d.rows(u"SELECT no FROM tutarlar ORDER BY no"_s))
        left << r.value(0).toInt();
    EXPECT_EQ(left, (QList<int> {1, 6}));
}

TEST_F(KernelTest, RowsByNameAreCheckedAgainstTheDeclaration)
{
    const Database &d = db.db();
    ASSERT_TRUE(schema::createTable(d, schema::table(u"kliste"_s), true, false));
    d.exec(u"DELETE FROM kliste"_s);
    ASSERT_TRUE(
        d.insertRow(u"kliste"_s, {{u"kod"_s, u"9"_s}, {u"ad"_s, u"Ayşe"_s}, {u"H1"_s, u"1HEPSİNDE"_s}}).ok);
    ExecResult r = d.updateRow(u"kliste"_s, {{u"ad"_s, u"Ayşe Can"_s}}, {{u"kod"_s, u"9"_s}});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.rowsAffected, 1);
    const NamedRow row = d.selectRow(u"kliste"_s, {{u"kod"_s, u"9"_s}}, {u"ad"_s, u"h1"_s});
    EXPECT_TRUE(row.found);
    EXPECT_EQ(row.value(u"ad"_s).toString(), u"Ayşe Can"_s);
    EXPECT_EQ(row.value(u"h1"_s).toString(), u"1HEPSİNDE"_s);
    EXPECT_FALSE(d.selectRow(u"kliste"_s, {{u"kod"_s, u"2"_s}}).found);

    test::ExpectedSqlFailures refused;
    EXPECT_FALSE(d.insertRow(u"kliste"_s, {{u"kod"_s, u"2"_s}, {u"adi"_s, u"x"_s}}).ok);
    EXPECT_FALSE(d.insertRow(u"kliste; DROP TABLE kliste"_s, {{u"kod"_s, u"2"_s}}).ok);
    EXPECT_FALSE(d.updateRow(u"kliste"_s, {{u"ad"_s, u"herkes"_s}}, {}).ok); // no key: every row
    EXPECT_FALSE(d.selectRow(u"kliste"_s, {{u"kodu"_s, u"9"_s}}).ok());
    EXPECT_EQ(refused.count(), 4);
    EXPECT_EQ(d.scalar(u"SELECT count(*) FROM kliste"_s).toInt(), 1);
}

TEST_F(KernelTest, StatementsKeptPreparedStayRightAfterFailuresSchemaChangesAndManyTexts)
{
    const Database &d = db.db();
    const bool pg = d.engine() == Engine::PostgreSQL;
    ASSERT_TRUE(d.exec(u"CREATE UNIQUE INDEX tutarlar_no ON tutarlar (no)"_s).ok);
    const QString insert = u"INSERT INTO tutarlar (no) VALUES (?)"_s;
    ASSERT_TRUE(d.exec(insert, {1}).ok);
    {
        test::ExpectedSqlFailures expected;
        // Outside a transaction and inside one: the statement that failed runs again.
        EXPECT_FALSE(d.exec(insert, {1}).ok);
        EXPECT_TRUE(d.exec(insert, {2}).ok);
        EXPECT_FALSE(transact(d, [&] {
                         return d.exec(insert, {3}).ok ? d.exec(insert, {1}).error : u"-"_s;
                     }).isEmpty());
        EXPECT_EQ(expected.count(), 2);
    }
    EXPECT_TRUE(d.exec(insert, {3}).ok);
    EXPECT_EQ(count(), 3);

    const QString byNo = u"SELECT * FROM tutarlar WHERE no = ?"_s;
    EXPECT_EQ(d.rows(byNo, {3}).value(0).size(), 2);
    ASSERT_TRUE(d.exec(u"ALTER TABLE tutarlar ADD COLUMN aciklama VARCHAR(20)"_s).ok);
    ASSERT_TRUE(d.exec(u"UPDATE tutarlar SET aciklama = ? WHERE no = ?"_s, {u"üç"_s, 3}).ok);
    const Rows widened = d.rows(byNo, {3});
    ASSERT_TRUE(widened.ok()) << widened.error.toStdString();
    ASSERT_EQ(widened.value(0).size(), 3);
    EXPECT_EQ(widened.value(0).value(2).toString(), u"üç"_s);

    // More texts than are kept: each still answers, and the server keeps no more than are kept.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 300; ++i) {
            ASSERT_EQ(d.scalar(u"SELECT count(*) + %1 FROM tutarlar WHERE no > ?"_s.arg(i), {0}).toInt(),
                      3 + i);
        }
    }
    if (pg) {
        EXPECT_LE(d.scalar(u"SELECT count(*) FROM pg_prepared_statements"_s).toInt(), 128);
    }
}

TEST_F(KernelTest, ExecBindsEachKindOfValueAndReportsTheEnginesReason)
{
    const Database &d = db.db();
    const Dialect &dl = d.dialect();
    ASSERT_TRUE(
        d.exec(u"CREATE TABLE degerler (no INTEGER PRIMARY KEY, metin VARCHAR(20), sayi %1, kesir %2, "
               "dogru %3, tutar %4, gun %5)"_s.arg(
                   dl.typeName({ColumnType::BigInt}), dl.typeName({ColumnType::Float}),
                   dl.typeName({ColumnType::Bit}), dl.typeName({ColumnType::Money}),
                   dl.typeName({ColumnType::DateTime})))
            .ok);
    const QString insert = u"INSERT INTO degerler (no, metin, sayi, kesir, dogru, tutar, gun) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?)"_s;
    const QDateTime at(QDate(2026, 3, 9), QTime(7, 5, 3));
    ASSERT_TRUE(d.exec(insert, {1, QString(), qint64(5000000000), 0.25, true, amount("12.3456"), at}).ok);
    ASSERT_TRUE(d.exec(insert, {2, u""_s, QVariant(), QVariant(), false, QVariant(), QVariant()}).ok);
    const Rows read = d.rows(u"SELECT metin, sayi, kesir, dogru, tutar, gun FROM degerler ORDER BY no"_s);
    ASSERT_EQ(read.size(), 2) << read.error.toStdString();
    EXPECT_TRUE(read[0][0].isNull());
    EXPECT_EQ(read[0][1].toLongLong(), 5000000000);
    EXPECT_EQ(read[0][2].toDouble(), 0.25);
    EXPECT_EQ(read[0][3].toInt(), 1);
    EXPECT_EQ(ToMoney(read[0][4]), ToMoney(amount("12.3456")));
    EXPECT_EQ(dateTimeOf(read[0][5]), at);
    // An empty text is a text, not NULL.
    EXPECT_FALSE(read[1][0].isNull());
    EXPECT_EQ(read[1][0].toString(), u""_s);
    EXPECT_TRUE(read[1][1].isNull() && read[1][4].isNull() && read[1][5].isNull());
    EXPECT_EQ(read[1][3].toInt(), 0);

    // A statement that returns rows still makes its change through exec.
    const ExecResult raised = d.exec(u"UPDATE degerler SET sayi = COALESCE(sayi, 0) + ? RETURNING no"_s, {1});
    ASSERT_TRUE(raised.ok) << raised.error.toStdString();
    EXPECT_EQ(d.scalar(u"SELECT sayi FROM degerler WHERE no = 2"_s).toInt(), 1);

    test::ExpectedSqlFailures expected;
    const ExecResult twice = d.exec(insert, {1, u"x"_s, 0, 0.0, false, amount("0"), at});
    EXPECT_FALSE(twice.ok);
    EXPECT_EQ(twice.rowsAffected, 0);
    EXPECT_TRUE(twice.error.contains(u"degerler"_s, Qt::CaseInsensitive)) << twice.error.toStdString();
    EXPECT_FALSE(d.exec(u"UPDATE degerler SET metin = ? WHERE no = ?"_s, {u"x"_s}).ok);
    EXPECT_EQ(expected.count(), 2);
    const ExecResult changed = d.exec(u"UPDATE degerler SET metin = ? WHERE no > ?"_s, {u"y"_s, 0});
    EXPECT_TRUE(changed.ok);
    EXPECT_EQ(changed.rowsAffected, 2);
}

TEST_F(KernelTest, InsertRowCutsTextsToTheirDeclaredWidthsWhenAsked)
{
    const Database &d = db.db();
    const schema::Table table {u"kesik"_s,
                               schema::Home::Firm,
                               {schema::integer(u"no"_s), schema::varchar(u"ad"_s, 5),
                                schema::nchar(u"kod"_s, 3), schema::text(u"aciklama"_s),
                                schema::money(u"tutar"_s)}};
    ASSERT_TRUE(schema::createTable(d, table, false, false));
    const QString longText = u"Çağrışımlı uzun bir açıklama"_s;
    const struct
    {
        QString ad, kod;
        QString storedAd, storedKod;
    } cases[] = {
        {u"Şükrü Öztürk"_s, u"ABCD"_s, u"Şükrü"_s, u"ABC"_s},
        {u"Ali"_s, u"X"_s, u"Ali"_s, u"X"_s}, // short texts stay as they are
        {u"İĞDIR"_s, u"İĞD"_s, u"İĞDIR"_s, u"İĞD"_s}, // exactly the width: characters, not bytes
    };
    int no = 0;
    for (const auto &c : cases) {
        ++no;
        const ExecResult r = d.insertRow(table,
                                         {{u"no"_s, no},
                                          {u"ad"_s, c.ad},
                                          {u"kod"_s, c.kod},
                                          {u"aciklama"_s, longText},
                                          {u"tutar"_s, QVariant::fromValue(Money::fromInt(no))}},
                                         Fit::CutTexts);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
        const NamedRow back = d.selectRow(table, {{u"no"_s, no}});
        EXPECT_EQ(back.value(u"ad"_s).toString(), c.storedAd);
        EXPECT_EQ(back.value(u"kod"_s).toString().trimmed(), c.storedKod);
        EXPECT_EQ(back.value(u"aciklama"_s).toString(), longText); // unbounded text stays whole
    }
    // Without the option the engine decides: PostgreSQL refuses, SQLite keeps the whole text.
    test::ExpectedSqlFailures refused;
    const ExecResult whole = d.insertRow(table, {{u"no"_s, 99}, {u"ad"_s, longText}});
    EXPECT_EQ(whole.ok, d.engine() == Engine::SQLite);
}

TEST_F(KernelTest, RowsWrittenInAWritersOwnOrderFindTheirColumns)
{
    const Database &d = db.db();
    ASSERT_TRUE(schema::ensureTable(d, schema::table(u"kasa"_s)));
    const QString longNote = QString(310, u'ş');
    // The same columns in other orders, and as a map: each value lands in its own column.
    ASSERT_TRUE(insertInOrder(d, u"kasa"_s, {{u"aciklama"_s, u"A"_s}, {u"evrak no"_s, u"1"_s}}).ok);
    ASSERT_TRUE(insertInOrder(d, u"kasa"_s, {{u"evrak no"_s, u"2"_s}, {u"aciklama"_s, u"B"_s}}).ok);
    ASSERT_TRUE(d.insertRow(u"kasa"_s, QVariantMap {{u"evrak no"_s, u"3"_s}, {u"aciklama"_s, u"C"_s}}).ok);
    ASSERT_TRUE(
        insertInOrder(d, u"kasa"_s, {{u"evrak no"_s, u"4"_s}, {u"aciklama"_s, longNote}}, Fit::CutTexts).ok);
    const Rows back = d.rows(u"SELECT \"evrak no\", aciklama FROM kasa ORDER BY id"_s);
    ASSERT_EQ(back.size(), 4) << back.error.toStdString();
    const QStringList notes {u"A"_s, u"B"_s, u"C"_s, longNote.left(300)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(back[i][0].toString(), QString::number(i + 1));
        EXPECT_EQ(back[i][1].toString(), notes[i]);
    }
    test::ExpectedSqlFailures refused;
    EXPECT_FALSE(insertInOrder(d, u"kasa"_s, {{u"aciklama"_s, u"D"_s}, {u"yok"_s, 1}}).ok);
    EXPECT_FALSE(insertInOrder(d, u"tanimsiz"_s, {{u"aciklama"_s, u"D"_s}}).ok);
    EXPECT_EQ(refused.count(), 2);
}

TEST_F(KernelTest, DrawnNumbersComeFromTheCountersRowInTheSavesTransaction)
{
    const Database &d = db.db();
    ASSERT_TRUE(schema::createTable(d, schema::table(u"kno"_s), true, false));
    DrawnNumbers drawn;
    EXPECT_EQ(transact(d,
                       [&] {
                           drawn = drawNumbers(d, {{u"kasakno"_s, 1}, {u"ftkno"_s, 2}});
                           return drawn.error;
                       }),
              QString());
    EXPECT_EQ(drawn.values, (QList<qint64> {2, 3}));
    // A save that fails gives its numbers back.
    transact(d, [&] {
        drawNumbers(d, {{u"kasakno"_s, 1}});
        return u"vazgeçildi"_s;
    });
    transact(d, [&] {
        drawn = drawNumbers(d, {{u"kasakno"_s, 1}});
        return drawn.error;
    });
    EXPECT_EQ(drawn.values, (QList<qint64> {3}));

    test::ExpectedSqlFailures refused;
    for (const char *rows : {"", "two"}) {
        d.exec(u"DELETE FROM kno"_s);
        if (*rows)
            for (int i = 0; i < 2; ++i)
                d.insertRow(u"kno"_s, {{u"kasakno"_s, QVariant::fromValue(Money::fromInt(10))}});
        const QString error = transact(d, [&] { return drawNumbers(d, {{u"kasakno"_s, 1}}).error; });
        EXPECT_TRUE(error.contains(u"Kayıt yapılamadı"_s)) << error.toStdString();
        if (*rows) { // the update of both rows went back with the save
            EXPECT_EQ(ToMoney(d.scalar(u"SELECT max(kasakno) FROM kno"_s).value), Money::fromInt(10));
        }
    }
}

TEST_F(KernelTest, TheStationDrawsFromItsOwnCountersRow)
{
    const Database &d = db.db();
    ASSERT_TRUE(schema::createTable(d, schema::table(u"kno"_s), true, false));
    ASSERT_TRUE(schema::createTable(d, schema::table(u"pkno"_s), true, false));
    const QString knoBefore = test::dumpTables(d, {}, {u"kno"_s}).join(u'\n');
    DrawnNumbers drawn;
    EXPECT_EQ(transact(d,
                       [&] {
                           drawn = drawNumbers(d, {{u"tbkno"_s, 4}, {u"pkno"_s, 1}}, u"pkno"_s);
                           return drawn.error;
                       }),
              QString());
    EXPECT_EQ(drawn.values, (QList<qint64> {5, 2}));
    EXPECT_EQ(test::dumpTables(d, {}, {u"kno"_s}).join(u'\n'), knoBefore);

    test::ExpectedSqlFailures refused;
    d.exec(u"DELETE FROM pkno"_s);
    const QString error = transact(d, [&] { return drawNumbers(d, {{u"vkno"_s, 1}}, u"pkno"_s).error; });
    EXPECT_TRUE(error.contains(u"(pkno)"_s) && error.contains(u"Kayıt yapılamadı"_s)) << error.toStdString();
}

// Each way a draw is refused has its kind beside its text: no values, and the save stops.
TEST_F(KernelTest, ADrawRefusedSaysWhyByItsKind)
{
    const Database &d = db.db();
    ASSERT_TRUE(schema::createTable(d, schema::table(u"kno"_s), true, false));
    test::ExpectedSqlFailures refused;
    const auto inSave = [&](const QList<QPair<QString, int>> &counters, const QString &table) {
        DrawnNumbers drawn;
        transact(d, [&] {
            drawn = drawNumbers(d, counters, table);
            return drawn.error;
        });
        return drawn;
    };
    const struct
    {
        const char *what;
        int rows; // of kno
        std::function<DrawnNumbers()> draw;
        DrawRefusal kind;
    } cases[] = {
        {"outside a transaction", 1,
         [&] {
             return drawNumbers(d, {{u"kasakno"_s, 1}});
         },
         DrawRefusal::OutsideTransaction},
        {"a table that keeps no counters", 1,
         [&] {
             return inSave({{u"kasakno"_s, 1}}, u"sayaclar"_s);
         },
         DrawRefusal::Undeclared},
        {"a column the table lacks", 1,
         [&] {
             return inSave({{u"yoksayac"_s, 1}}, u"kno"_s);
         },
         DrawRefusal::NoColumn},
        {"no counters row", 0,
         [&] {
             return inSave({{u"kasakno"_s, 1}}, u"kno"_s);
         },
         DrawRefusal::NoRow},
        {"two counters rows", 2,
         [&] {
             return inSave({{u"kasakno"_s, 1}}, u"kno"_s);
         },
         DrawRefusal::ManyRows},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        d.exec(u"DELETE FROM kno"_s);
        for (int i = 0; i < c.rows; ++i)
            d.insertRow(u"kno"_s, {{u"kasakno"_s, QVariant::fromValue(Money::fromInt(10))}});
        const DrawnNumbers drawn = c.draw();
        EXPECT_EQ(drawn.refusal, c.kind) << drawn.error.toStdString();
        EXPECT_FALSE(drawn.ok());
        EXPECT_TRUE(drawn.values.isEmpty());
    }
    DrawnNumbers drawn;
    EXPECT_EQ(transact(d,
                       [&] {
                           d.exec(u"DELETE FROM kno"_s);
                           d.insertRow(u"kno"_s, {{u"kasakno"_s, QVariant::fromValue(Money::fromInt(10))}});
                           drawn = drawNumbers(d, {{u"kasakno"_s, 1}});
                           return drawn.error;
                       }),
              QString());
    EXPECT_EQ(drawn.refusal, DrawRefusal::None);
}

// Two workstations saving at once on a server whose new sessions take repeatable read: the second,
// which read before the first committed its numbers, waits on the counters' row and then draws after
// them, as under read committed with its row locks, rather than being refused.
TEST_F(KernelTest, ASaveThatReadBeforeAnotherCommittedDrawsAfterItWhateverTheServersIsolation)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite takes the write lock when the save begins";
    ASSERT_TRUE(schema::createTable(db.db(), schema::table(u"kno"_s), true, false));
    const Database first = test::reopenUnderOldDefaults(db.db());
    const Database second = Database::open(first.server(), first.name());
    ASSERT_TRUE(first.isOpen() && second.isOpen());
    DrawnNumbers one, two;
    const QString secondSaved = transact(second, [&] {
        const Scalar read = second.scalar(u"SELECT mhkno FROM kno"_s);
        EXPECT_EQ(transact(first,
                           [&] {
                               one = drawNumbers(first, {{u"mhkno"_s, 1}});
                               return one.error;
                           }),
                  QString());
        two = drawNumbers(second, {{u"mhkno"_s, 1}});
        return read.error + two.error;
    });
    EXPECT_EQ(secondSaved, QString());
    ASSERT_EQ(one.values.size(), 1);
    EXPECT_EQ(two.values, QList<qint64> {one.values.first() + 1});
}

TEST_F(KernelTest, TwoConnectionsDrawingAtOnceNeverShareANumber)
{
    ASSERT_TRUE(schema::createTable(db.db(), schema::table(u"kno"_s), true, false));
    constexpr int perConnection = 60;
    QList<qint64> drawn[2];
    QString errors[2];
    const ServerSpec server = db.db().server();
    const QString name = db.name();
    auto drawMany = [&](int who) {
        const Database own = Database::open(server, name);
        for (int i = 0; i < perConnection; ++i) {
            const QString error = transact(own, [&] {
                const DrawnNumbers n = drawNumbers(own, {{u"mhkno"_s, 1}});
                drawn[who] << n.values.value(0);
                return n.error;
            });
            if (!error.isEmpty())
                errors[who] = error;
        }
    };
    std::thread first(drawMany, 0), second(drawMany, 1);
    first.join();
    second.join();
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    QSet<qint64> all;
    for (const auto &list : drawn)
        for (qint64 n : list)
            all.insert(n);
    EXPECT_EQ(all.size(), 2 * perConnection);
}

namespace {

class AcrossTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const Database &d : {firm.db(), shared.db()})
            ASSERT_TRUE(d.exec(u"CREATE TABLE hareket (kod VARCHAR(10))"_s).ok);
    }
    static int rows(const Database &d) { return d.scalar(u"SELECT count(*) FROM hareket"_s).toInt(); }
    static QString write(const Database &d, const QString &column = u"kod"_s)
    {
        return d.exec(u"INSERT INTO hareket (%1) VALUES (?)"_s.arg(column), {u"A"_s}).error;
    }

    test::ProgramDir home;
    test::FreshDatabase firm;
    test::FreshDatabase shared;
};

} // namespace

// What the pair journal keeps of a file's writes comes back as it was recorded: every kind of
// value the engine is handed, a null apart from an empty text, a statement repeated; a record of
// the older encoding, left by a crash before an update, is still read; bytes cut short are none.
TEST(PairJournal, RecordedWritesComeBackAsTheyWere)
{
    const QList<RecordedStatement> writes {
        {u"INSERT INTO t (a, b, c, d, e, f) VALUES (?, ?, ?, ?, ?, ?)"_s,
         {QVariant(QMetaType::fromType<QString>()), u""_s, u"ÇİĞ\u00A0şü"_s, qlonglong(-(qlonglong(1) << 40)),
          12.5, QByteArray("\0\x01z", 3)}},
        {u"UPDATE u SET n = ?"_s, {7, QDate(2025, 3, 10)}},
        {u"INSERT INTO t (a, b, c, d, e, f) VALUES (?, ?, ?, ?, ?, ?)"_s,
         {u"x"_s, 0, 0.1, QVariant(), u"y"_s, QByteArray()}},
        {u"DELETE FROM v"_s, {}},
    };
    const auto same = [](const QList<RecordedStatement> &a, const QList<RecordedStatement> &b) {
        ASSERT_EQ(a.size(), b.size());
        for (qsizetype i = 0; i < a.size(); ++i) {
            EXPECT_EQ(a[i].sql, b[i].sql);
            ASSERT_EQ(a[i].params.size(), b[i].params.size());
            for (qsizetype j = 0; j < a[i].params.size(); ++j) {
                const QVariant &x = a[i].params[j], &y = b[i].params[j];
                EXPECT_EQ(x.isNull(), y.isNull()) << i << ' ' << j;
                if (!x.isNull()) {
                    EXPECT_EQ(x.toString(), y.toString()) << i << ' ' << j;
                }
                if (x.typeId() == QMetaType::QString) {
                    EXPECT_EQ(y.typeId(), QMetaType::QString) << i << ' ' << j;
                }
            }
        }
    };
    const QByteArray kept = encodeRecordedWrites(writes);
    const auto back = decodeRecordedWrites(kept);
    ASSERT_TRUE(back.has_value());
    same(writes, *back);
    EXPECT_TRUE(back->at(0).params.at(1).toString().isEmpty() && !back->at(0).params.at(1).isNull());

    QByteArray older;
    {
        QDataStream out(&older, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << qint32(writes.size());
        for (const RecordedStatement &w : writes)
            out << w.sql << w.params;
    }
    const auto olderBack = decodeRecordedWrites(older);
    ASSERT_TRUE(olderBack.has_value());
    same(writes, *olderBack);

    for (const qsizetype cut : {qsizetype(1), qsizetype(5), kept.size() / 2, kept.size() - 1})
        EXPECT_FALSE(decodeRecordedWrites(kept.first(cut)).has_value()) << cut;
}

TEST_F(AcrossTest, BothSidesCommitOrNeither)
{
    EXPECT_EQ(postAcross(firm.db(), shared.db(),
                         [](const Database &f, const Database &s) {
                             const QString e = write(f);
                             return e.isEmpty() ? write(s) : e;
                         }),
              QString());
    EXPECT_EQ(rows(firm.db()), 1);
    EXPECT_EQ(rows(shared.db()), 1);
    {
        test::ExpectedSqlFailures secondHalf;
        const QString error = postAcross(firm.db(), shared.db(), [](const Database &f, const Database &s) {
            write(f);
            return write(s, u"kodu"_s);
        });
        EXPECT_FALSE(error.isEmpty());
    }
    EXPECT_EQ(rows(firm.db()), 1);
    EXPECT_EQ(rows(shared.db()), 1);
    EXPECT_EQ(firm.db().transactionDepth() + shared.db().transactionDepth(), 0);
}

TEST_F(AcrossTest, OneDatabaseIsOneTransactionThroughOneConnection)
{
    const Database again = Database::open(firm.db().server(), firm.name());
    ASSERT_TRUE(again.isOpen());
    bool oneConnection = false;
    test::ExpectedSqlFailures secondHalf;
    const QString error = postAcross(firm.db(), again, [&](const Database &f, const Database &s) {
        oneConnection = f.sameConnection(s);
        write(f);
        return write(s, u"kodu"_s);
    });
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(oneConnection);
    EXPECT_EQ(rows(firm.db()), 0);
}

// Session after session of postings across the two databases, each session on connections of its
// own and opened as the firm's start opens them: the pair journal keeps a handful of rows at most.
TEST_F(AcrossTest, ManySessionsOfPostingsLeaveThePairJournalSmall)
{
    const auto journal
        = [](const Database &d) { return d.scalar(u"SELECT count(*) FROM kayit_karari"_s).toInt(); };
    for (int session = 0; session < 8; ++session) {
        SCOPED_TRACE(session);
        const Database f = Database::open(firm.db().server(), firm.name());
        const Database s = Database::open(shared.db().server(), shared.name());
        ASSERT_TRUE(f.isOpen() && s.isOpen());
        resolveUnfinishedPostings(s);
        resolveUnfinishedPostings(f);
        for (int save = 0; save < 5; ++save)
            ASSERT_EQ(postAcross(f, s,
                                 [&](const Database &fw, const Database &sw) {
                                     if (QString e = write(fw); !e.isEmpty())
                                         return e;
                                     return write(sw);
                                 }),
                      QString());
        EXPECT_LE(journal(f), 3);
        EXPECT_LE(journal(s), 3);
    }
    EXPECT_EQ(rows(firm.db()), 40);
    EXPECT_EQ(rows(shared.db()), 40);
}

TEST_F(AcrossTest, APreparedPairIsFinishedByItsMarkOnlyOnceItsWorkstationIsGone)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "two-phase commit is PostgreSQL's";
    for (const Database &d : {firm.db(), shared.db()})
        ASSERT_TRUE(schema::ensureTable(d, schema::table(u"kayit_karari"_s)));
    const auto mark = [](const Database &d, const QString &pair) {
        return d.exec(u"INSERT INTO kayit_karari (cift, hedef) VALUES (?, '-')"_s, {pair}).error;
    };
    // One half of a pair as a workstation leaves it: prepared, or already committed.
    const auto half = [&](test::FreshDatabase &where, const QString &pair, int number, bool commit) {
        const Database own = Database::open(where.db().server(), where.name());
        ASSERT_TRUE(own.begin());
        ASSERT_TRUE(write(own).isEmpty());
        ASSERT_TRUE(mark(own, pair).isEmpty());
        if (commit)
            ASSERT_TRUE(own.commit());
        else
            ASSERT_TRUE(
                own.prepareTransaction(twoPhaseName(pair, number, number == 1 ? shared.name() : firm.name()))
                    .ok);
    };
    const QString undecided = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString decided = QUuid::createUuid().toString(QUuid::WithoutBraces);
    const QString running = QUuid::createUuid().toString(QUuid::WithoutBraces);
    half(firm, undecided, 1, false);
    half(shared, undecided, 2, false);
    half(firm, decided, 1, true);
    half(shared, decided, 2, false);
    half(firm, running, 1, false);
    half(shared, running, 2, false);
    // The workstation of `running` is still there, holding its pair.
    const Database owner = Database::open(firm.db().server(), firm.name());
    const auto key = [](const QString &pair) {
        const QByteArray raw = QUuid::fromString(pair).toRfc4122();
        qint64 k = 0;
        for (int i = 0; i < 8; ++i)
            k = (k << 8) | quint8(raw[i]);
        return k;
    };
    ASSERT_TRUE(owner.exec(u"SELECT pg_advisory_lock(?)"_s, {key(running)}).ok);

    // Other tests' databases on the same server hold pairs of their own.
    const auto prepared = [&] {
        return firm.db()
            .scalar(u"SELECT count(*) FROM pg_prepared_xacts WHERE database IN (?, ?)"_s,
                    {firm.name(), shared.name()})
            .toInt();
    };
    EXPECT_EQ(resolveUnfinishedPostings(firm.db()), 3);
    EXPECT_EQ(rows(firm.db()), 1); // the decided pair's first half, committed before
    EXPECT_EQ(rows(shared.db()), 1); // its second half, committed now
    EXPECT_EQ(prepared(), 2);

    // The workstation goes; the server has let its lock go when its session has ended.
    const QVariant ownerPid = owner.scalar(u"SELECT pg_backend_pid()"_s).value;
    ASSERT_TRUE(firm.db().scalar(u"SELECT pg_terminate_backend(?, 120000)"_s, {ownerPid}).value.toBool());
    EXPECT_EQ(resolveUnfinishedPostings(firm.db()), 2);
    EXPECT_EQ(prepared(), 0);
    EXPECT_EQ(rows(firm.db()) + rows(shared.db()), 2);
}

TEST_F(AcrossTest, AHalfAnotherStartFinishedFirstIsNoFailure)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "two-phase commit is PostgreSQL's";
    // Another workstation commits the second half just before this one does.
    const Database other = Database::open(shared.db().server(), shared.name());
    bool finishedElsewhere = false;
    watchStatements([&](const QString &sql, bool done) {
        if (!done && !finishedElsewhere && sql.startsWith(u"COMMIT PREPARED"_s) && sql.contains(u":2:"_s)) {
            finishedElsewhere = true;
            other.exec(sql);
        }
    });
    QString error;
    {
        test::ExpectedSqlFailures ownCommitFindsNothing;
        error = postAcross(firm.db(), shared.db(), [](const Database &f, const Database &s) {
            const QString e = write(f);
            return e.isEmpty() ? write(s) : e;
        });
    }
    watchStatements({});
    EXPECT_TRUE(finishedElsewhere);
    EXPECT_EQ(error, QString());
    EXPECT_EQ(rows(firm.db()) + rows(shared.db()), 2);
}

// The ODBC sink of the outside accounting package, run against the test server through unixODBC.
#include "orders/lists/outside_odbc.h"

#include "core/ini.h"
#include "core/paths.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using namespace orders;
using namespace Qt::StringLiterals;

TEST(OutsideConnectionTest, SettingsGiveTheConnectionAndTheScreenNeverSeesThePassword)
{
    ProgramDir dir;
    const QString ini = settingsIni();
    WriteIniValues(u"Ayar"_s,
                   {{u"Mikro_Server"_s, u"MUHASEBE\\MIKRO"_s},
                    {u"Mikro_User"_s, u"sa"_s},
                    {u"Mikro_Pass"_s, u"g}z;li"_s},
                    {u"Mikro_Database"_s, u"MikroDB_V16_ANA"_s},
                    {u"Mikro_Database1"_s, u"MikroDB_V16_2024"_s},
                    {u"Mikro_Database2"_s, u"abc"_s},
                    {u"Mikro_Database10"_s, u"MikroDB_V16_2025"_s}},
                   ini);
    EXPECT_EQ(outsideDatabaseChoices(), (QStringList {u"MikroDB_V16_2024"_s, u"MikroDB_V16_2025"_s}));

    const OutsideConnection c = OutsideConnection::fromSettings(u"MikroDB_V16_2024"_s);
    EXPECT_EQ(c.tableDatabase, u"MikroDB_V16_ANA"_s);
    // A brace or a semicolon in a value cannot add a keyword of its own.
    EXPECT_EQ(c.connectionText(),
              u"DRIVER={FreeTDS};SERVER=MUHASEBE\\MIKRO;DATABASE=MikroDB_V16_2024;UID=sa;PWD={g}}z;li};"_s);
    EXPECT_FALSE(c.shownText().contains(u"g}z"_s));
    EXPECT_EQ(OutsideConnection::fromSettings({}).database, u"MikroDB_V16_ANA"_s);

    for (const auto &[name, plain] :
         std::initializer_list<std::pair<QString, bool>> {{u"MikroDB_V16_ANA"_s, true},
                                                          {u"a]; DROP TABLE x"_s, false},
                                                          {u"ana.dbo"_s, false},
                                                          {{}, false}})
        EXPECT_EQ(isPlainDatabaseName(name), plain) << name.toStdString();
    OutsideConnection bad = c;
    bad.tableDatabase = u"x]--"_s;
    EXPECT_EQ(OdbcOutsideSink(bad).begin(), u"Mikro veritabanı adı geçersiz."_s);
}

class OdbcSinkTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!testingPostgres())
            GTEST_SKIP() << "runs through the PostgreSQL ODBC driver";
        const ServerSpec s = testServer();
        m_connection
            = {u"PostgreSQL Unicode"_s, s.host, s.port, s.user, s.password, m_db.name(), m_db.name()};
        // The package's tables, reduced to a column of each kind the rows carry.
        for (const QString &sql :
             {u"CREATE SCHEMA dbo"_s,
              u"CREATE TABLE dbo.\"STOK_HAREKETLERI\" (\"sth_Guid\" varchar(36), \"sth_tarih\" date, "
              "\"sth_create_date\" timestamp, \"sth_satirno\" integer, \"sth_tutar\" numeric(18,4), "
              "\"sth_evrakno_seri\" varchar(20))"_s})
            ASSERT_TRUE(m_db.db().exec(sql).ok) << sql.toStdString();
    }

    OutsideRow stockRow(int line, const char *amount, const QString &series = u"A'B"_s)
    {
        return {stockMovesTable,
                {{u"sth_Guid"_s, u"00000000-0000-0000-0000-00000000000%1"_s.arg(line)},
                 {u"sth_tarih"_s, QDate(2024, 3, 7)},
                 {u"sth_create_date"_s, QDateTime(QDate(2030, 1, 1), QTime(14, 5, 9))},
                 {u"sth_satirno"_s, line},
                 {u"sth_tutar"_s, QVariant::fromValue(*Money::parse(QString::fromLatin1(amount)))},
                 {u"sth_evrakno_seri"_s, series}}};
    }

    QStringList kept()
    {
        QStringList out;
        for (const Row &r : m_db.db().rows(u"SELECT sth_satirno, sth_tutar, sth_evrakno_seri, sth_tarih "
                                           "FROM dbo.\"STOK_HAREKETLERI\" ORDER BY sth_satirno"_s))
            out << u"%1|%2|%3|%4"_s.arg(r.value(0).toString(), ToMoney(r.value(1)).toPlainString(),
                                        r.value(2).toString(), r.value(3).toDate().toString(Qt::ISODate));
        return out;
    }

    ProgramDir m_home; // names the test server's engine for the fresh database
    FreshDatabase m_db;
    OutsideConnection m_connection;
};

TEST_F(OdbcSinkTest, RowsAreBoundAndKeptOnlyByTheCommit)
{
    {
        OdbcOutsideSink sink(m_connection);
        ASSERT_EQ(sink.begin(), QString());
        ASSERT_EQ(sink.insert(stockRow(0, "100.25")), QString());
        ASSERT_EQ(sink.insert(stockRow(1, "18")), QString());
        sink.rollback();
        EXPECT_TRUE(kept().isEmpty());

        ASSERT_EQ(sink.begin(), QString());
        ASSERT_EQ(sink.insert(stockRow(0, "100.25")), QString());
        ASSERT_EQ(sink.insert(stockRow(1, "18")), QString());
        ASSERT_EQ(sink.commit(), QString());
    }
    EXPECT_EQ(kept(), (QStringList {u"0|100.25|A'B|2024-03-07"_s, u"1|18|A'B|2024-03-07"_s}));
}

TEST_F(OdbcSinkTest, AFailedInsertGivesTheServersErrorAndTheRollbackLeavesNothing)
{
    OdbcOutsideSink sink(m_connection);
    ASSERT_EQ(sink.begin(), QString());
    ASSERT_EQ(sink.insert(stockRow(0, "5")), QString());
    OutsideRow missing = stockRow(1, "5");
    missing.table = accountMovesTable;
    EXPECT_FALSE(sink.insert(missing).isEmpty());
    sink.rollback();
    EXPECT_TRUE(kept().isEmpty());

    OutsideConnection wrong = m_connection;
    wrong.password = u"yanlış"_s;
    wrong.user = u"kimse_degil"_s;
    EXPECT_FALSE(OdbcOutsideSink(wrong).begin().isEmpty());
}

} // namespace
} // namespace zepo::test

// "Dosya Bakımı": the NULL fills and purges on a small fixture, the shrink, and the menu item.
#include "core/backup/maintenance.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "rows.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

QVariant amount(int value)
{
    return QVariant::fromValue(Money::fromInt(value));
}

// A read refused (a table held earlier in the same step) is a failure, not a table without rows.
QStringList texts(const Database &db, const QString &sql)
{
    QStringList out;
    const Rows rows = db.rows(sql);
    EXPECT_TRUE(rows.ok()) << sql.toStdString() << ": " << rows.error.toStdString();
    for (const Row &row : rows)
        out << (row.value(0).isNull() ? u"NULL"_s : row.value(0).toString());
    return out;
}

// Firm and shared tables either in two databases or, as for most firms, in one database
// reached through two connections.
class MaintenanceTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        resetLoginState();
        firm = firmDb.db();
        shared = GetParam() ? sharedDb.db() : Database::open(firm.server(), firm.name());
        ASSERT_TRUE(shared.isOpen());

        test::insertRow(firm, u"datalar"_s, {{u"evr"_s, amount(1)}, {u"fatno"_s, u"ABC12345678901234567"_s}});
        test::insertRow(
            firm, u"datalar"_s,
            {{u"evr"_s, amount(2)}, {u"seri"_s, u"A"_s}, {u"b1"_s, u"not"_s}, {u"fatno"_s, u"42"_s}});
        test::insertRow(firm, u"detay"_s, {{u"evr"_s, amount(1)}});
        test::insertRow(firm, u"detay"_s, {{u"evr"_s, amount(3)}});
        test::insertRow(firm, u"evrakstok"_s, {{u"stokkodu"_s, u"S1"_s}});
        test::insertRow(shared, u"evraklar"_s, {{u"musterikodu"_s, u"C1"_s}});
        test::insertRow(shared, u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}});
        for (const QVariant &code : {QVariant(u"B1"_s), QVariant(u"B2"_s), QVariant(u""_s),
                                     QVariant(QMetaType::fromType<QString>())})
            test::insertRow(shared, u"bankahareket"_s, {{u"bankakodu"_s, code}});
    }
    void TearDown() override { resetLoginState(); }

    test::ProgramDir home;
    test::FreshDatabase firmDb {test::Contents::Firm};
    test::FreshDatabase sharedDb {test::Contents::Firm};
    Database firm;
    Database shared;
};

} // namespace

TEST_P(MaintenanceTest, FillsPurgesAndKeepsBankMovementsWithoutACode)
{
    MaintenanceCounts counts;
    QString error;
    ASSERT_TRUE(cleanFirmData(firm, shared, &counts, &error)) << error.toStdString();

    EXPECT_EQ(counts.invoiceHeadersRemoved, 1);
    EXPECT_EQ(counts.invoiceLinesRemoved, 1);
    EXPECT_EQ(counts.bankMovementsRemoved, 2) << "B2 and the empty code name no card";
    EXPECT_EQ(texts(firm, u"SELECT seri FROM datalar"_s), QStringList {u"-"_s});
    EXPECT_EQ(texts(firm, u"SELECT b1 FROM datalar"_s), QStringList {u"-"_s});
    EXPECT_EQ(texts(firm, u"SELECT fatno FROM datalar"_s), QStringList {u"45678901234567"_s});
    EXPECT_EQ(texts(firm, u"SELECT evr FROM detay"_s).size(), 1);
    EXPECT_EQ(texts(firm, u"SELECT belge FROM evrakstok"_s), QStringList {u"-"_s});
    EXPECT_EQ(texts(shared, u"SELECT belge FROM evraklar"_s), QStringList {u"-"_s});
    EXPECT_EQ(texts(shared, u"SELECT bankakodu FROM bankahareket ORDER BY id"_s),
              (QStringList {u"B1"_s, u"NULL"_s}))
        << "a movement without a code is kept";

    // Running it again finds nothing more, and the shrink runs on what is left.
    ASSERT_TRUE(cleanFirmData(firm, shared, &counts, &error)) << error.toStdString();
    EXPECT_EQ(counts.invoiceHeadersRemoved + counts.invoiceLinesRemoved + counts.bankMovementsRemoved, 0);
    EXPECT_TRUE(ServerAdmin::create(firm.engine())->shrinkDatabase(firm, &error)) << error.toStdString();
}

TEST_P(MaintenanceTest, AFailingStepLeavesItsDatabaseAsItWasAndIsSaid)
{
    // The bank card table is missing: the shared steps fail after the firm's were committed.
    ASSERT_TRUE(shared.exec(u"DROP TABLE bankatanit"_s).ok);
    const test::ExpectedSqlFailures expected;
    QString error;
    EXPECT_FALSE(cleanFirmData(firm, shared, nullptr, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(texts(shared, u"SELECT belge FROM evraklar"_s), QStringList {u"NULL"_s});
    EXPECT_EQ(texts(shared, u"SELECT bankakodu FROM bankahareket ORDER BY id"_s).size(), 4);

    // The recalculation works on the process's session.
    Session &s = session();
    s.firmConnection = firm;
    s.sharedConnection = shared;
    test::DialogsScope dialogs;
    dialogs->answers = {Answer::No, Answer::Yes};
    MaintainFirmDatabase(s);
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"DOSYALARIN GENEL BAKIMI VE İNDEXİ YAPILACAKTIR! ONAYLIYOR MUSUNUZ ?"_s});
    MaintainFirmDatabase(s);
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_TRUE(dialogs->entries[2].text.startsWith(u"Dosya Bakımı Yapılamadı!\n"_s));
    EXPECT_EQ(dialogs->entries[2].icon, Icon::Critical);
    EXPECT_EQ(expected.count(), 2);
}

INSTANTIATE_TEST_SUITE_P(Layouts, MaintenanceTest, ::testing::Values(false, true), [](const auto &info) {
    return info.param ? "SeparateSharedDatabase" : "OneDatabase";
});

TEST_P(MaintenanceTest, MenuItemCleansRecalculatesShrinksAndSaysWhatEachPurgeRemoved)
{
    // The recalculation works on the process's session.
    Session &s = session();
    s.firmConnection = firm;
    s.sharedConnection = shared;
    test::DialogsScope dialogs;
    dialogs->answers = {Answer::Yes};
    MaintainFirmDatabase(s);
    EXPECT_EQ(dialogs->texts(),
              (QStringList {u"DOSYALARIN GENEL BAKIMI VE İNDEXİ YAPILACAKTIR! ONAYLIYOR MUSUNUZ ?"_s,
                            u"Dosya Bakımı Tamamlandı.\nSatırı Olmayan Fatura: 1 Kayıt Silindi\n"
                            u"Faturası Olmayan Fatura Satırı: 1 Kayıt Silindi\n"
                            u"Kartı Olmayan Banka Hareketi: 2 Kayıt Silindi"_s}));
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[1].icon, Icon::Information);
    EXPECT_EQ(texts(shared, u"SELECT bankakodu FROM bankahareket ORDER BY id"_s),
              (QStringList {u"B1"_s, u"NULL"_s}));
    EXPECT_EQ(texts(firm, u"SELECT evr FROM datalar"_s).size(), 1);
}

// A table another session holds is named and skipped and the others' maintenance done; another
// program's table in the database is not the program's to vacuum, held or not, as the server's
// shared catalogues, which other databases' work holds, are not.
TEST_P(MaintenanceTest, ATableAnotherSessionHoldsIsNamedAndTheRestIsDone)
{
    if (firm.engine() != Engine::PostgreSQL)
        GTEST_SKIP() << "SQLite vacuums its file whole";
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0,2"_s, settingsIni());
    ASSERT_TRUE(firm.exec(u"CREATE TABLE rapor_ozet (kod text)"_s).ok);
    const Database holder = Database::open(firm.server(), firm.name());
    ASSERT_TRUE(holder.isOpen());
    Transaction held(holder);
    ASSERT_TRUE(holder.exec(u"LOCK TABLE detay, rapor_ozet IN SHARE UPDATE EXCLUSIVE MODE"_s).ok);

    Session &s = session();
    s.firmConnection = firm;
    s.sharedConnection = shared;
    test::DialogsScope dialogs;
    dialogs->answers = {Answer::Yes};
    {
        const test::ExpectedSqlFailures heldTable;
        MaintainFirmDatabase(s);
    }
    ASSERT_EQ(dialogs->entries.size(), 2) << dialogs->texts().join(u"\n"_s).toStdString();
    EXPECT_EQ(dialogs->entries[1].text,
              u"Dosya Bakımı Tamamlandı.\nSatırı Olmayan Fatura: 1 Kayıt Silindi\n"
              u"Faturası Olmayan Fatura Satırı: 1 Kayıt Silindi\n"
              u"Kartı Olmayan Banka Hareketi: 2 Kayıt Silindi\n\n"
              u"Başka bir oturumun kilidindeki detay tablosunun bakımı yapılmadan geçildi, diğer tabloların "
              u"bakımı yapıldı. O iş bitince Dosya Bakımı yeniden yapılabilir."_s);
    EXPECT_EQ(dialogs->entries[1].icon, Icon::Warning);
    held.rollback();
    // The server's own record of each table's last manual VACUUM and ANALYZE.
    const auto looked = [&](const QString &table) {
        return texts(firm,
                     u"SELECT (last_vacuum IS NOT NULL AND last_analyze IS NOT NULL)::text FROM "
                     u"pg_catalog.pg_stat_user_tables WHERE relname = '%1'"_s.arg(table));
    };
    EXPECT_EQ(looked(u"datalar"_s), QStringList {u"true"_s});
    EXPECT_EQ(looked(u"bankahareket"_s), QStringList {u"true"_s});
    EXPECT_EQ(looked(u"detay"_s), QStringList {u"false"_s});
    EXPECT_EQ(looked(u"rapor_ozet"_s), QStringList {u"false"_s});
    EXPECT_EQ(texts(firm, u"SELECT evr FROM datalar"_s).size(), 1);
}

// Backups of the firm database and of every database, read back by restoring them.
#include "core/backup/backups.h"
#include "core/backup_file.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

// The rows `sql` reads from a backup file once the engine's own tool has restored it: SQLite
// opens the file itself, PostgreSQL restores it with pg_restore into a new database.
QList<Row> restoredRows(const QString &file, const QString &sql)
{
    if (!test::testingPostgres()) {
        QString error;
        const Database copy = Database::openLocalFile(file, &error);
        EXPECT_TRUE(copy.isOpen()) << error.toStdString();
        return copy.rows(sql);
    }
    test::FreshDatabase target;
    const ServerSpec &s = target.db().server();
    QProcess restore;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PGPASSWORD"_s, s.password);
    restore.setProcessEnvironment(env);
    restore.start(u"pg_restore"_s,
                  {u"-h"_s, s.host, u"-p"_s, QString::number(s.port), u"-U"_s, s.user, u"--no-owner"_s,
                   u"-d"_s, target.name(), file});
    EXPECT_TRUE(restore.waitForFinished(60000));
    EXPECT_EQ(restore.exitCode(), 0) << restore.readAllStandardError().toStdString();
    return target.db().rows(sql);
}

const QString customersSql = u"SELECT musterino, firmaismi, bakiye FROM musteri ORDER BY musterino"_s;

void addCustomer(const Database &db, const QString &code, const char *balance)
{
    test::insertRow(db, u"musteri"_s,
                    {{u"musterino"_s, code},
                     {u"firmaismi"_s, u"Şükrü Işıklı Ltd. Şti."_s},
                     {u"bakiye"_s, test::money(balance)}});
}

class BackupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        for (test::FreshDatabase *db : {&firm01, &firm02})
            ASSERT_TRUE(schema::ensureTable(db->db(), schema::table(u"musteri"_s)));
        ASSERT_TRUE(schema::ensureTable(master.db(), schema::table(u"firma"_s)));
        master.db().exec(u"DELETE FROM firma"_s);
        addCustomer(firm01.db(), u"120.01"_s, "1234567.8912");
        addCustomer(firm01.db(), u"120.02"_s, "-0.0001");
        addCustomer(firm02.db(), u"320.01"_s, "5");
    }
    void TearDown() override { resetLoginState(); }

    QString folder() const { return home.file(u"prg"_s); }

    test::ProgramDir home;
    test::FreshDatabase master {masterDatabaseName()};
    test::FreshDatabase firm01 {firmDatabaseName(u"01"_s)};
    test::FreshDatabase firm02 {firmDatabaseName(u"02"_s)};
};

} // namespace

TEST_F(BackupsTest, FirmBackupRestoresWithTheSameRowsUnderItsDatedName)
{
    const QDateTime at(QDate(2024, 3, 3), QTime(14, 5, 9));
    QString error;
    // The firm parameter's folder as stored: the program folder's "prg" on this machine.
    const QString file = backupFirmDatabase(firm01.db(), u"01"_s, u"c:\\vesko\\prg"_s, at, &error);
    ASSERT_FALSE(file.isEmpty()) << error.toStdString();
    EXPECT_EQ(file, folder() + u"/03.03.2024-140509-zepo01.bak"_s);
    EXPECT_EQ(restoredRows(file, customersSql), firm01.db().rows(customersSql));
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files), QStringList {u"03.03.2024-140509-zepo01.bak"_s})
        << "no temporary file is left beside the backup";

    // A second backup in the same second replaces the file with the database as it is now.
    addCustomer(firm01.db(), u"120.03"_s, "7");
    ASSERT_EQ(backupFirmDatabase(firm01.db(), u"01"_s, u"c:\\vesko\\prg"_s, at, &error), file)
        << error.toStdString();
    EXPECT_EQ(restoredRows(file, customersSql).size(), 3);

    for (const auto &[stored, problem] : QList<std::pair<QString, QString>> {
             {u" "_s, u"Yedek klasörü tanımlı değil."_s},
             {u"D:\\yedek"_s, u"Yedek klasörü bu bilgisayarda bulunamadı: D:\\yedek"_s}}) {
        EXPECT_TRUE(backupFirmDatabase(firm01.db(), u"01"_s, stored, at, &error).isEmpty());
        EXPECT_EQ(error, problem);
    }
}

TEST_F(BackupsTest, AllDatabasesGoToFirmCodeFilesAndFailuresKeepTheOldFile)
{
    for (const QString &code : {u"02"_s, u"01"_s, u"03"_s, u"../x"_s})
        test::insertRow(master.db(), u"firma"_s, {{u"firkod"_s, code}, {u"firisim"_s, u"FİRMA "_s + code}});
    // Firm 03 has no database: its backup of an earlier day must survive this run.
    home.write(u"prg/03.bak"_s, "earlier backup");

    const AllBackups first = backupAllDatabases(master.db(), u"c:\\vesko\\prg"_s);
    EXPECT_EQ(first.files,
              QStringList({folder() + u"/01.bak"_s, folder() + u"/02.bak"_s, folder() + u"/zepo.bak"_s}));
    QStringList failed;
    for (const BackupFailure &f : first.failures) {
        failed << f.name;
        EXPECT_FALSE(f.reason.isEmpty()) << f.name.toStdString();
    }
    failed.sort();
    EXPECT_EQ(failed, QStringList({u"../x"_s, u"03"_s}));
    QFile old(folder() + u"/03.bak"_s);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), "earlier backup");
    EXPECT_FALSE(QFile::exists(home.path() + u"/x.bak"_s));

    EXPECT_EQ(restoredRows(folder() + u"/01.bak"_s, customersSql), firm01.db().rows(customersSql));
    EXPECT_EQ(restoredRows(folder() + u"/02.bak"_s, customersSql), firm02.db().rows(customersSql));
    EXPECT_EQ(restoredRows(folder() + u"/zepo.bak"_s, u"SELECT firkod FROM firma ORDER BY firkod"_s).size(),
              4);

    // The next run holds one copy per file: the database as it is then.
    addCustomer(firm02.db(), u"320.02"_s, "6");
    EXPECT_EQ(backupAllDatabases(master.db(), u"c:\\vesko\\prg"_s).files.size(), 3);
    EXPECT_EQ(restoredRows(folder() + u"/02.bak"_s, customersSql).size(), 2);
}

TEST_F(BackupsTest, MenuItemsAskFirstAndReportFailedFirmsByName)
{
    test::insertRow(master.db(), u"firma"_s, {{u"firkod"_s, u"01"_s}});
    Session s;
    s.masterConnection = master.db();
    s.firmConnection = firm01.db();
    s.firmCode = u"01"_s;
    s.backupFolder = u"c:\\vesko\\prg"_s;

    test::DialogsScope dialogs;
    dialogs->answers = {Answer::No, Answer::Yes, Answer::Yes, Answer::Yes};
    BackupFirmDatabase(s);
    EXPECT_FALSE(QDir(folder()).exists()) << "No writes nothing";
    BackupFirmDatabase(s);
    BackupAllDatabases(s);
    test::insertRow(master.db(), u"firma"_s, {{u"firkod"_s, u"09"_s}});
    BackupAllDatabases(s);
    ShowRestoreNotice();

    const QStringList texts = dialogs->texts();
    ASSERT_EQ(texts.size(), 8);
    EXPECT_EQ(texts[0], u"Tüm Bilgiler Yedek Alınacaktır! Onaylıyor Musunuz?"_s);
    // The message names the file it wrote.
    const QString written = texts[2].section(u"\nDosya: "_s, 1);
    EXPECT_TRUE(texts[2].startsWith(u"Yedekleme İşlemi Başarıyla Yapılmıştır\nDosya: "_s + folder() + u'/'))
        << texts[2].toStdString();
    EXPECT_TRUE(written.endsWith(u"zepo01.bak"_s) && QFileInfo::exists(written)) << written.toStdString();
    EXPECT_EQ(texts[3], u"Tüm Firmaların Yedekleri Alınacaktır. Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(texts[4], u"OK"_s);
    EXPECT_TRUE(
        texts[6].startsWith(u"Yedeği Alınamayanlar (önceki yedek dosyaları korunmuştur):\nFirma 09: "_s))
        << texts[6].toStdString();
    EXPECT_EQ(dialogs->entries[6].icon, Icon::Warning);
    EXPECT_EQ(texts[7],
              u"Bu Özellik Veri Kaybı Riski Taşıdığı İçin Sadece Yetkili Servis Tarafından "
              "Kullanılabilir. İyi Çalışmalar..."_s);
    EXPECT_EQ(dialogs->entries[7].title, u"ZEPO YAZILIM"_s);
}

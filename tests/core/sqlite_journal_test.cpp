#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/server_admin.h"
#include "core/login_state.h"
#include "core/db/refusals.h"
#include "core/db/sqlite_journal.h"
#include "core/services.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>
#include <unistd.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

QByteArray bytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(yok)");
}

// A file copied as a crash leaves it on disk: its contents and its time, `earlier` ms before.
void copyAsLeft(const QString &from, const QString &to, qint64 earlier = 0)
{
    ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
    QFile f(to);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        f.setFileTime(QFileInfo(from).lastModified().addMSecs(-earlier), QFileDevice::FileModificationTime));
}

QStringList names(const Database &db)
{
    QStringList out;
    for (const Row &r : db.rows(u"SELECT ad FROM kisi ORDER BY ad"_s))
        out << r.value(0).toString();
    return out;
}

// A data folder where the program writes `zepo.sqlite`, and a second one where what a crash of the
// first left on disk is put: the file, its `-wal` and its `-shm`, as they stood with a connection open.
class SqliteJournalTest : public ::testing::Test
{
protected:
    QTemporaryDir live, left;
    ServerSpec liveServer = ServerSpec::sqliteFolder(live.path());
    ServerSpec leftServer = ServerSpec::sqliteFolder(left.path());
    QString file = leftServer.sqliteFile(u"zepo"_s);
    QString wal = file + u"-wal"_s, shm = file + u"-shm"_s;

    Database writable() { return Database::open(liveServer, u"zepo"_s, nullptr, Database::For::Update); }
    void SetUp() override
    {
        ASSERT_TRUE(ServerAdmin::create(Engine::SQLite)->createDatabase(liveServer, u"zepo"_s, nullptr));
        const Database db = writable();
        ASSERT_TRUE(db.exec(u"CREATE TABLE kisi (ad varchar(20))"_s).ok);
        ASSERT_TRUE(db.exec(u"INSERT INTO kisi VALUES ('YEDEK')"_s).ok);
    }
    // The live file's commits so far stay in its journal while `open` is open; the crash image of it.
    void leaveCrashImage(const Database &open, qint64 journalEarlier = 0)
    {
        ASSERT_TRUE(QFileInfo::exists(liveServer.sqliteFile(u"zepo"_s) + u"-wal"_s));
        ASSERT_TRUE(open.isOpen());
        const QString from = liveServer.sqliteFile(u"zepo"_s);
        copyAsLeft(from + u"-wal"_s, wal, journalEarlier);
        copyAsLeft(from + u"-shm"_s, shm, journalEarlier);
        copyAsLeft(from, file, journalEarlier);
    }
};

} // namespace

// What a crash leaves opens with its journal, and the commits in it are read: the file written after
// the journal's last frame by a checkpoint holds that frame's pages and is the journal's.
TEST_F(SqliteJournalTest, ACrashsFileOpensWithItsJournal)
{
    for (const bool checkpointed : {false, true}) {
        SCOPED_TRACE(checkpointed ? "checkpointed" : "not checkpointed");
        const Database db = writable();
        ASSERT_TRUE(db.exec(u"INSERT INTO kisi VALUES ('SON')"_s).ok);
        if (checkpointed) {
            ASSERT_TRUE(db.exec(u"PRAGMA wal_checkpoint(PASSIVE)"_s).ok);
        }
        leaveCrashImage(db);
        if (checkpointed) {
            // The checkpoint wrote the file after the journal's last frame.
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::ReadWrite));
            ASSERT_TRUE(written.setFileTime(QFileInfo(wal).lastModified().addSecs(1),
                                            QFileDevice::FileModificationTime));
        }
        QString why;
        // The check of the whole file runs in the wait window, saying what it is doing.
        QStringList shown;
        const auto before = services().waitWindow;
        services().waitWindow = [&](bool on, const QString &text) { shown << (on ? text : u"(kapandı)"_s); };
        const Database opened = Database::open(leftServer, u"zepo"_s, &why);
        services().waitWindow = before;
        ASSERT_TRUE(opened.isOpen()) << why.toStdString();
        EXPECT_EQ(names(opened), (QStringList {u"SON"_s, u"YEDEK"_s}));
        ASSERT_EQ(shown.size(), 2) << shown.join(u" | "_s).toStdString();
        EXPECT_TRUE(shown.first().startsWith(QDir::toNativeSeparators(file) + u" dosyası denetleniyor"_s))
            << shown.first().toStdString();
        EXPECT_EQ(shown.last(), u"(kapandı)"_s);
        ASSERT_TRUE(db.exec(u"DELETE FROM kisi WHERE ad = 'SON'"_s).ok);
        closeAllConnections();
        for (const QString &path : {file, wal, shm})
            QFile::remove(path);
    }
}

// A 0-byte or missing file beside a journal holding commits is neither opened nor made: SQLite would
// delete the journal. The refusal names the journal and says not to delete it; it stays byte for byte.
TEST_F(SqliteJournalTest, AnEmptyOrMissingFileBesideItsJournalIsNotOpenedAndTheJournalStays)
{
    const Database db = writable();
    ASSERT_TRUE(db.exec(u"INSERT INTO kisi VALUES ('SON')"_s).ok);
    leaveCrashImage(db);
    ASSERT_TRUE(QFile::resize(file, 0));
    const QByteArray journal = bytes(wal), index = bytes(shm);
    Refusal refused;
    EXPECT_FALSE(Database::open(leftServer, u"zepo"_s, &refused).isOpen());
    QString why = refused.text;
    EXPECT_TRUE(why.contains(
        u"%1 dosyası boş (0 bayt), ama yanında %1-wal var"_s.arg(QDir::toNativeSeparators(file))))
        << why.toStdString();
    EXPECT_TRUE(why.contains(u"dosyalarını silmeyin"_s)) << why.toStdString();
    EXPECT_TRUE(refused.ofReachedDatabase());
    ASSERT_TRUE(QFile::remove(file));
    why.clear();
    EXPECT_FALSE(ServerAdmin::create(Engine::SQLite)->createDatabase(leftServer, u"zepo"_s, &why));
    EXPECT_TRUE(why.contains(u"dosyası yok, ama yanında"_s)) << why.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file));
    EXPECT_EQ(bytes(wal), journal);
    EXPECT_EQ(bytes(shm), index);
}

// A backup put in a lost file's place beside that file's journal, its time kept as `cp -p` keeps it,
// would have the journal written over it: the program says so and writes nothing into the file or the
// journal. Put in place as the advice says, the journal moved aside, it reads back as the backup.
TEST_F(SqliteJournalTest, ABackupPutInPlaceBesideTheOldJournalIsToldAndReadsBackOnceTheJournalIsMoved)
{
    closeAllConnections();
    const QString backup = live.filePath(u"yedek.sqlite"_s);
    ASSERT_TRUE(QFile::copy(liveServer.sqliteFile(u"zepo"_s), backup));
    const Database db = writable();
    // A day's work after the backup, copied into the file, then the next day's in the journal.
    for (const QString &day : {u"BİR"_s, u"İKİ"_s}) {
        ASSERT_TRUE(db.begin());
        for (int i = 0; i < 400; ++i)
            ASSERT_TRUE(db.exec(u"INSERT INTO kisi VALUES (?)"_s, {u"%1 %2"_s.arg(day).arg(i, 4)}).ok);
        ASSERT_TRUE(db.exec(u"UPDATE kisi SET ad = 'DEĞİŞTİ' WHERE ad = 'YEDEK'"_s).ok);
        ASSERT_TRUE(db.commit());
        if (day == u"BİR"_s) {
            ASSERT_TRUE(db.exec(u"PRAGMA wal_checkpoint(TRUNCATE)"_s).ok);
        }
    }
    leaveCrashImage(db);
    // The backup's own time, older than the journal's.
    ASSERT_TRUE(QFile::remove(file));
    copyAsLeft(backup, file, 3600 * 1000);
    ASSERT_LT(QFileInfo(file).lastModified(), QFileInfo(wal).lastModified());
    const QByteArray put = bytes(file), journal = bytes(wal);
    Refusal refused;
    EXPECT_FALSE(Database::open(leftServer, u"zepo"_s, &refused).isOpen());
    QString why = refused.text;
    EXPECT_TRUE(why.contains(u"yanındaki %1 bu dosyanın günlüğü değil"_s.arg(QDir::toNativeSeparators(wal))))
        << why.toStdString();
    EXPECT_TRUE(why.contains(QDir::toNativeSeparators(shm))) << why.toStdString();
    EXPECT_TRUE(refused.ofReachedDatabase());
    EXPECT_EQ(bytes(file), put);
    EXPECT_EQ(bytes(wal), journal);
    // As the advice says.
    const QString advice = beforePuttingABackupInPlace(u"zepo.sqlite"_s);
    EXPECT_TRUE(advice.contains(
        u"zepo.sqlite-wal ve zepo.sqlite-shm dosyalarını silmeden başka bir klasöre taşıyın"_s))
        << advice.toStdString();
    ASSERT_TRUE(QFile::rename(wal, left.filePath(u"eski-wal"_s)));
    ASSERT_TRUE(QFile::rename(shm, left.filePath(u"eski-shm"_s)));
    const Database restored = Database::open(leftServer, u"zepo"_s, &why);
    ASSERT_TRUE(restored.isOpen()) << why.toStdString();
    EXPECT_EQ(names(restored), QStringList {u"YEDEK"_s});
}

// A firm's file SQLite cannot read in full, its header whole, is told as damaged when it is opened,
// with the advice to keep it under another name, and not a byte of it is written: pages zeroed behind
// the header, a table's first page zeroed, a copy cut short, and a page far in the file zeroed where
// the last session ended without closing it.
TEST_F(SqliteJournalTest, ADamagedFileWithAWholeHeaderIsToldAndNothingIsWrittenIntoIt)
{
    {
        const Database db = writable();
        ASSERT_TRUE(db.begin());
        for (int i = 0; i < 5000; ++i)
            ASSERT_TRUE(db.exec(u"INSERT INTO kisi VALUES (?)"_s, {u"KİŞİ %1"_s.arg(i, 5)}).ok);
        ASSERT_TRUE(db.commit());
    }
    closeAllConnections();
    const QString from = liveServer.sqliteFile(u"zepo"_s);
    const qint64 size = QFileInfo(from).size();
    ASSERT_GT(size, 20 * 4096);
    const struct
    {
        const char *name;
        qint64 zeroFrom, zeroTo, cutTo;
        bool unclean;
    } cases[] = {
        {"behind the header", 100, size, size, false},
        {"a table's first page", 4096, 2 * 4096, size, false},
        {"cut short", 0, 0, size / 2, false},
        {"far in, the last session not closed", size / 8192 * 4096, size / 8192 * 4096 + 4096, size, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.unclean) {
            const Database db = writable();
            ASSERT_TRUE(db.exec(u"INSERT INTO kisi VALUES ('SON')"_s).ok);
            leaveCrashImage(db);
        } else {
            copyAsLeft(from, file);
        }
        {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            ASSERT_TRUE(f.seek(c.zeroFrom));
            f.write(QByteArray(c.zeroTo - c.zeroFrom, '\0'));
            ASSERT_TRUE(f.resize(c.cutTo));
        }
        const QByteArray damaged = bytes(file), journal = bytes(wal);
        Refusal refused;
        EXPECT_FALSE(Database::open(leftServer, u"zepo"_s, &refused).isOpen());
        QString why = refused.text;
        EXPECT_TRUE(why.startsWith(u"%1 dosyası hasarlı: "_s.arg(QDir::toNativeSeparators(file))))
            << why.toStdString();
        EXPECT_TRUE(why.contains(u"zepo-hasarli.sqlite"_s)) << why.toStdString();
        EXPECT_EQ(refused.kind, RefusalKind::NotADatabase);
        EXPECT_FALSE(Database::openLocalFile(file).isOpen());
        EXPECT_EQ(bytes(file), damaged);
        EXPECT_EQ(bytes(wal), journal);
        closeAllConnections();
        for (const QString &path : {file, wal, shm})
            QFile::remove(path);
        if (HasFailure())
            break;
    }
}

// A file that is not a database, or one the system does not let the program read, is named with why and
// left as it was.
TEST_F(SqliteJournalTest, AFileThatIsNoDatabaseOrCannotBeReadIsNamedWithWhy)
{
    const struct
    {
        const char *name;
        QByteArray content;
    } files[] = {{"zepo3", "Firma listesi\n1;Akın Gıda\n"}, {"zepo4", QByteArray(4096, '\x5a')}};
    for (const auto &f : files) {
        SCOPED_TRACE(f.name);
        const QString path = leftServer.sqliteFile(QString::fromLatin1(f.name));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(f.content);
        out.close();
        Refusal refused;
        EXPECT_FALSE(Database::open(leftServer, QString::fromLatin1(f.name), &refused).isOpen());
        QString why = refused.text;
        EXPECT_TRUE(
            why.startsWith(u"%1 dosyası bir SQLite veritabanı değil"_s.arg(QDir::toNativeSeparators(path))))
            << why.toStdString();
        EXPECT_TRUE(refused.ofReachedDatabase());
        EXPECT_EQ(bytes(path), f.content);
    }
    const QString folder = leftServer.sqliteFile(u"zepo5"_s);
    ASSERT_TRUE(QDir().mkpath(folder));
    QString why;
    EXPECT_FALSE(Database::open(leftServer, u"zepo5"_s, &why).isOpen());
    EXPECT_TRUE(why.startsWith(u"%1 dosyası okunamıyor: "_s.arg(QDir::toNativeSeparators(folder))))
        << why.toStdString();
    if (geteuid() == 0)
        return; // the superuser reads and writes any file
    const QString locked = live.filePath(u"zepo.sqlite"_s);
    closeAllConnections();
    for (const auto &[mode, said] :
         {std::pair {QFileDevice::Permissions(), u"okunamıyor: "_s},
          std::pair {QFileDevice::Permissions(QFileDevice::ReadOwner), u"yazılamıyor: "_s}}) {
        ASSERT_TRUE(QFile::setPermissions(locked, mode));
        why.clear();
        EXPECT_FALSE(Database::open(liveServer, u"zepo"_s, &why).isOpen());
        EXPECT_TRUE(why.contains(said)) << why.toStdString();
    }
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// A sound file whose schema holds a view in a newer SQLite's words, written by that newer SQLite, is
// told as made by a newer program, never as damaged with the advice to put its backup in its place;
// nothing is written into it.
TEST_F(SqliteJournalTest, AFileANewerSqliteWroteIsToldSoAndNotAsDamaged)
{
    const QString path = live.filePath(u"yeni.sqlite"_s);
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"yeni"_s);
        raw.setDatabaseName(path);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        ASSERT_TRUE(q.exec(u"CREATE TABLE t (a integer)"_s));
        ASSERT_TRUE(q.exec(u"PRAGMA writable_schema=ON"_s));
        ASSERT_TRUE(q.exec(u"INSERT INTO sqlite_schema VALUES ('view', 'v', 'v', 0, "
                           "'CREATE VIEW v AS SELECT a FROM t GELECEKTEKI SOZ DIZIMI')"_s));
        raw.close();
    }
    QSqlDatabase::removeDatabase(u"yeni"_s);
    const auto writtenBy = [&](quint32 version) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.seek(96));
        const uchar at[4] = {uchar(version >> 24), uchar(version >> 16), uchar(version >> 8), uchar(version)};
        f.write(reinterpret_cast<const char *>(at), 4);
    };
    writtenBy(3999000);
    const QByteArray before = bytes(path);
    Refusal refused;
    {
        const test::ExpectedSqlFailures unreadable;
        EXPECT_FALSE(Database::openLocalFile(path, &refused).isOpen());
    }
    QString why = refused.text;
    EXPECT_TRUE(why.contains(u"yeni bir programla yazılmış"_s) && why.contains(u"3.999.0"_s))
        << why.toStdString();
    EXPECT_FALSE(why.contains(u"hasarlı:"_s)) << why.toStdString();
    EXPECT_NE(refused.kind, RefusalKind::NotADatabase);
    EXPECT_TRUE(refused.ofSqliteFile());
    EXPECT_EQ(bytes(path), before);
    closeAllConnections();

    // Written by this program's SQLite, the same file is damaged.
    writtenBy(quint32(sqlite3_libversion_number()));
    {
        const test::ExpectedSqlFailures unreadable;
        EXPECT_FALSE(Database::openLocalFile(path, &refused).isOpen());
    }
    EXPECT_EQ(refused.kind, RefusalKind::NotADatabase) << refused.text.toStdString();
}

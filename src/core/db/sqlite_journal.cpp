#include "core/db/sqlite_journal.h"

#include "core/db/sqlite_files.h"
#include "core/db/lock_wait.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUrl>
#include <QtEndian>

#include <optional>

#include <sqlite3.h>
#include <sys/stat.h>

namespace zepo {

namespace {

Q_LOGGING_CATEGORY(lcSqliteFiles, "zepo.sqlite.files")

// Said in every refusal of a file.
const QString &notOpened()
{
    static const QString words = QStringLiteral("Program dosyayı açmadı");
    return words;
}

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

quint32 bigEndian32(const uchar *at)
{
    return qFromBigEndian<quint32>(at);
}

// The committed part of a write-ahead journal as SQLite reads it: frames whose salts are the header's
// and whose running checksum holds, up to the last one that ends a transaction.
struct Journal
{
    quint32 pageSize = 0;
    QByteArray salts; // as the header holds them
    quint32 committed = 0;
};

void checksum(bool big, const uchar *data, qsizetype size, quint32 &s0, quint32 &s1)
{
    for (qsizetype i = 0; i + 8 <= size; i += 8) {
        const quint32 x0 = big ? qFromBigEndian<quint32>(data + i) : qFromLittleEndian<quint32>(data + i);
        const quint32 x1
            = big ? qFromBigEndian<quint32>(data + i + 4) : qFromLittleEndian<quint32>(data + i + 4);
        s0 += x0 + s1;
        s1 += x1 + s0;
    }
}

// The journal beside a database file where it holds at least one committed transaction.
std::optional<Journal> committedJournal(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray header = f.read(32);
    if (header.size() < 32)
        return std::nullopt;
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    const quint32 magic = bigEndian32(h);
    if ((magic & 0xFFFFFFFEu) != 0x377f0682u)
        return std::nullopt;
    const bool big = (magic & 1u) != 0;
    Journal out;
    out.pageSize = bigEndian32(h + 8);
    if (out.pageSize < 512 || out.pageSize > 65536 || (out.pageSize & (out.pageSize - 1)) != 0)
        return std::nullopt;
    quint32 s0 = 0, s1 = 0;
    checksum(big, h, 24, s0, s1);
    if (s0 != bigEndian32(h + 24) || s1 != bigEndian32(h + 28))
        return std::nullopt;
    out.salts = header.mid(16, 8);
    quint32 frame = 0;
    for (;;) {
        const QByteArray frameHeader = f.read(24);
        const QByteArray page = f.read(out.pageSize);
        if (frameHeader.size() < 24 || page.size() < qsizetype(out.pageSize))
            break;
        const auto *fh = reinterpret_cast<const uchar *>(frameHeader.constData());
        if (frameHeader.mid(8, 8) != out.salts)
            break;
        checksum(big, fh, 8, s0, s1);
        checksum(big, reinterpret_cast<const uchar *>(page.constData()), page.size(), s0, s1);
        if (s0 != bigEndian32(fh + 16) || s1 != bigEndian32(fh + 20))
            break;
        ++frame;
        if (bigEndian32(fh + 4) != 0)
            out.committed = frame;
    }
    if (out.committed == 0)
        return std::nullopt;
    return out;
}

struct Checked
{
    enum { Sound, Damaged, Unknown } answer = Unknown;
    QString said;
};

// PRAGMA quick_check on `db`, whose reads read the whole file.
Checked checkOn(sqlite3 *db)
{
    Checked out;
    sqlite3_stmt *st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check(1)", -1, &st, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(st);
    const int code = rc & 0xff;
    if (rc == SQLITE_ROW) {
        out.said = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        out.answer = out.said == QLatin1String("ok") ? Checked::Sound : Checked::Damaged;
    } else if (code == SQLITE_CORRUPT || code == SQLITE_NOTADB) {
        out.answer = Checked::Damaged;
        out.said = QString::fromUtf8(sqlite3_errmsg(db));
    }
    sqlite3_finalize(st);
    return out;
}

// The check through SQLite itself, on a connection that writes nothing: it reads the file with its
// journal as the program's opening would, and leaves both as they are when it closes.
Checked quickCheck(const QString &file)
{
    Checked out;
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        sqlite3_busy_timeout(db, 5000);
        sqlite3_exec(db, "PRAGMA query_only=1", nullptr, nullptr, nullptr);
        out = checkOn(db);
    }
    sqlite3_close(db);
    return out;
}

// The file alone, its journal left aside: a read-only look that takes no lock and reads no -wal.
Checked quickCheckAlone(const QString &file)
{
    Checked out;
    const QByteArray uri
        = QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath()).toEncoded() + "?immutable=1";
    sqlite3 *db = nullptr;
    if (sqlite3_open_v2(uri.constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK)
        out = checkOn(db);
    sqlite3_close(db);
    return out;
}

// The SQLite version that last wrote the file, as its header says (3045001 for 3.45.1); 0 where
// unread.
int writtenByVersion(const QString &file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray header = f.read(100);
    return header.size() == 100 ? int(bigEndian32(reinterpret_cast<const uchar *>(header.constData()) + 96))
                                : 0;
}

Refusal damagedRefusal(const QString &file, const QString &said)
{
    const QFileInfo info(file);
    // A schema this SQLite cannot read, written by a newer one, is another program's work, not damage.
    if (const int version = writtenByVersion(file);
        version > sqlite3_libversion_number() && said.contains(QLatin1String("malformed database schema"))) {
        qCWarning(lcSqliteFiles).noquote() << file << "was written by SQLite" << version << ":" << said;
        return {
            RefusalKind::SqliteFile,
            QStringLiteral("%1 dosyası bu programdan yeni bir programla yazılmış: içindeki tanımlar "
                           "SQLite'ın %2 sürümüyle yazılmış, bu programın SQLite'ı (%3) onları okuyamıyor. "
                           "Dosya hasarlı değil. %4 ve ona bir şey yazmadı. Dosyayı silmeyin, yerine "
                           "yedek koymayın: programın yeni sürümünü kurun ya da dosyayı onu yazan "
                           "programla açın.")
                .arg(native(file),
                     QStringLiteral("%1.%2.%3")
                         .arg(version / 1000000)
                         .arg(version / 1000 % 1000)
                         .arg(version % 1000),
                     QString::fromLatin1(sqlite3_libversion()), notOpened())};
    }
    qCWarning(lcSqliteFiles).noquote() << file << "is damaged:" << said;
    return {
        RefusalKind::NotADatabase,
        QStringLiteral("%1 dosyası hasarlı: SQLite onu bir veritabanı olarak okuyamıyor. %2 ve ona bir "
                       "şey yazmadı. Dosyayı silmeyin ve üzerine yazmayın: programı bütün bilgisayarlarda "
                       "kapatın, dosyayı adını değiştirerek (örneğin %3-hasarli.sqlite; yanında %4-wal ya "
                       "da %4-shm varsa onları da aynı adla, sonlarını koruyarak) saklayın, yedeğini %4 "
                       "adıyla bu klasöre koyun.")
            .arg(native(file), notOpened(), info.completeBaseName(), info.fileName())};
}

// Where the last session on the file ended without closing it (its journal still holds commits and
// no process has it open), what SQLite would make of the file with that journal is read before the
// program opens it: a journal that is not the file's makes a sound file unreadable.
Refusal uncleanEndRefusal(const QString &file)
{
    // A read of the whole file, which takes a while on a large one: the clerk is told. Only a file
    // that reads as damaged is read once more, alone, to tell which of the two is.
    LockWaitUser::instance().showWork(
        true,
        QStringLiteral("%1 dosyası denetleniyor...\nBu dosyayla son çalışma programın "
                       "kapatılmasıyla bitmemiş; dosya bir kez baştan sona okunuyor, "
                       "lütfen bekleyin.")
            .arg(native(file)));
    const Checked together = quickCheck(file);
    const Checked alone = together.answer == Checked::Damaged ? quickCheckAlone(file) : Checked {};
    LockWaitUser::instance().showWork(false, {});
    if (together.answer != Checked::Damaged)
        return {};
    if (alone.answer != Checked::Sound)
        return damagedRefusal(file, together.said);
    const QString walPath = file + QStringLiteral("-wal"), shmPath = file + QStringLiteral("-shm");
    qCWarning(lcSqliteFiles).noquote() << file << "reads as damaged with its journal:" << together.said;
    return {
        RefusalKind::SqliteFile,
        QStringLiteral("%1 dosyasının yanındaki %2 bu dosyanın günlüğü değil: dosya tek başına sağlam, "
                       "günlüğüyle birlikte okununca hasarlı. SQLite günlüğü açılışta dosyanın üzerine "
                       "işlerdi; %3 ve ona bir şey yazmadı. Dosyanın yerine yedeği konduysa programı bütün "
                       "bilgisayarlarda kapatın, %2 ve %4 dosyalarını silmeden başka bir klasöre taşıyın, "
                       "sonra programı yeniden başlatın. Dosyanın yerine bir şey konmadıysa bu dosyalara "
                       "dokunmadan yetkili servise başvurun.")
            .arg(native(file), native(walPath), notOpened(), native(shmPath))};
}

} // namespace

Refusal sqliteFileRefused(const QString &file)
{
    const auto refused = [](const QString &text) { return Refusal {RefusalKind::SqliteFile, text}; };
    const QMutexLocker locked(&sqliteFilesLock());
    if (const QString replaced = replacedUnderHeldFileRefusal(file); !replaced.isEmpty())
        return refused(replaced);
    // A file this process has open is SQLite's alone, and its journal the live one.
    if (sqliteFileHeld(file))
        return {};
    const SqliteFileLook holders = lookAtSqliteFile(file);
    const QFileInfo info(file);
    const QString walPath = file + QStringLiteral("-wal"), shmPath = file + QStringLiteral("-shm");
    if (!info.exists() || info.size() == 0) {
        if (holders.anotherMay() || !committedJournal(walPath))
            return {};
        return refused(
            QStringLiteral("%1 dosyası %2, ama yanında %3 var (%4 bayt): dosyanın son kayıtları bu "
                           "günlükte. %5: SQLite boş ya da olmayan bir dosyanın yanındaki günlüğü siler. "
                           "%3 ve %6 dosyalarını silmeyin, taşımayın ve %1 yerine bir dosya koymayın; "
                           "programı bütün bilgisayarlarda kapalı tutun, klasörün bütün bir kopyasını "
                           "alın ve kayıtları kurtarması için yetkili servise başvurun.")
                .arg(native(file), info.exists() ? QStringLiteral("boş (0 bayt)") : QStringLiteral("yok"),
                     native(walPath))
                .arg(QFileInfo(walPath).size())
                .arg(notOpened(), native(shmPath)));
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return refused(
            QStringLiteral("%1 dosyası okunamıyor: %2. %3; dosyanın izinlerini denetleyin: programın "
                           "kullanıcısı onu okuyabilmeli ve ona yazabilmeli.")
                .arg(native(file), f.errorString(), notOpened()));
    const QByteArray header = f.read(100);
    f.close();
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        return {RefusalKind::NotADatabase,
                QStringLiteral("%1 dosyası bir SQLite veritabanı değil: başı bir veritabanının başı gibi "
                               "değil, dosya hasarlı ya da yerinde başka bir dosya var. %2 ve ona bir şey "
                               "yazmadı. Dosyayı silmeyin ve üzerine yazmayın: adını değiştirerek (örneğin "
                               "%3-hasarli.sqlite) saklayın, yedeğini %4 adıyla bu klasöre koyun.")
                    .arg(native(file), notOpened(), info.completeBaseName(), info.fileName())};
    }
    // A file deleted meanwhile is not made again by the look.
    if (!f.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return refused(
            QStringLiteral("%1 dosyasına yazılamıyor: %2. %3; dosyanın izinlerini denetleyin: programın "
                           "kullanıcısı onu okuyabilmeli ve ona yazabilmeli.")
                .arg(native(file), f.errorString(), notOpened()));
    f.close();
    // Another process's journal is that process's, live.
    if (holders.anotherMay() || !committedJournal(walPath))
        return {};
    return uncleanEndRefusal(file);
}

QString sqliteFileRefusal(const QString &file)
{
    return sqliteFileRefused(file).text;
}

Refusal sqliteFirstReadsRefusal(sqlite3 *handle, const QString &file)
{
    QString said;
    const auto damaged = [&](int rc) {
        rc &= 0xff;
        if (rc != SQLITE_CORRUPT && rc != SQLITE_NOTADB)
            return false;
        said = QString::fromUtf8(sqlite3_errmsg(handle));
        return true;
    };
    const auto firstRow = [&](const QByteArray &sql, QList<QByteArray> *names) {
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()), &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW && names)
            names->append(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return !damaged(rc);
    };
    // The schema, then each table's first page down to its first row: a copy cut short or zeroed
    // behind its header answers "malformed" here.
    QList<QByteArray> tables;
    bool sound = firstRow("SELECT name FROM sqlite_schema WHERE type = 'table' AND rootpage > 0", &tables);
    for (qsizetype i = 0; sound && i < tables.size(); ++i)
        sound = firstRow("SELECT 1 FROM \"" + QByteArray(tables[i]).replace('"', "\"\"") + "\" LIMIT 1",
                         nullptr);
    if (sound)
        return {};
    // The connection that found it damaged closes without copying a journal into it; an empty one
    // its opening made goes with it.
    if (QFileInfo(file + QStringLiteral("-wal")).size() > 0)
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    return damagedRefusal(file, said);
}

QString beforePuttingABackupInPlace(const QString &file)
{
    return QStringLiteral("Önce programı bütün bilgisayarlarda kapatın, sonra yanında varsa %1-wal ve %1-shm "
                          "dosyalarını silmeden başka bir klasöre taşıyın: onlar eski dosyanın günlüğüdür, "
                          "kalırlarsa yedeğin üzerine işlenirler. Dosyayı açık tutan bir program varken "
                          "onlara dokunmayın: o programın son kayıtları onlardadır.")
        .arg(native(file));
}

} // namespace zepo

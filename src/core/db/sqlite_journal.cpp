#include "core/db/sqlite_journal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QtEndian>

#include <optional>

namespace zepo {

namespace {

// Said in every refusal, and how such a refusal is told from other failures to open.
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
    // Each page's committed images, oldest first: the frame's number (from 1) and its bytes' offset.
    QHash<quint32, QList<std::pair<quint32, qint64>>> images;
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
    QHash<quint32, QList<std::pair<quint32, qint64>>> pending;
    quint32 frame = 0;
    for (;;) {
        const qint64 at = f.pos();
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
        pending[bigEndian32(fh)] << std::pair {frame, at + 24};
        if (bigEndian32(fh + 4) != 0) {
            for (auto it = pending.cbegin(); it != pending.cend(); ++it)
                out.images[it.key()] << it.value();
            pending.clear();
            out.committed = frame;
        }
    }
    if (out.committed == 0)
        return std::nullopt;
    return out;
}

// How many of the journal's frames the shared index beside it says are already in the database file;
// unset where the index is not that journal's.
std::optional<quint32> framesCopied(const QString &path, const Journal &journal)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray index = f.read(136);
    if (index.size() < 136)
        return std::nullopt;
    const auto *at = reinterpret_cast<const uchar *>(index.constData());
    // The index is in the computer's own byte order; it names the journal by its salts.
    if (qFromUnaligned<quint32>(at) != 3007000u || at[12] != 1 || index.mid(32, 8) != journal.salts)
        return std::nullopt;
    return qFromUnaligned<quint32>(at + 96);
}

// Why the journal beside `file` (a database of `pageSize`, last written at `written`) is not that
// file's; empty where it may be.
QString notItsJournal(const QString &file, quint32 pageSize, const QDateTime &written)
{
    const QString walPath = file + QStringLiteral("-wal");
    const std::optional<Journal> journal = committedJournal(walPath);
    if (!journal)
        return {};
    if (journal->pageSize != pageSize)
        return QStringLiteral("günlüğün sayfa boyu (%1) dosyanınkinden (%2) başka")
            .arg(journal->pageSize)
            .arg(pageSize);
    // A file written after the journal's last frame has been written only by copying the journal's
    // frames into it: each page then holds the last of them copied.
    if (written <= QFileInfo(walPath).lastModified())
        return {};
    const quint32 copied = framesCopied(file + QStringLiteral("-shm"), *journal).value_or(journal->committed);
    QFile db(file), wal(walPath);
    if (!db.open(QIODevice::ReadOnly) || !wal.open(QIODevice::ReadOnly))
        return {};
    const QString replaced = QStringLiteral("dosya günlüğün son yazılışından sonra değiştirilmiş ve "
                                            "günlükteki sayfalarını tutmuyor: yerine başka bir dosya "
                                            "konmuş");
    bool compared = false;
    for (auto it = journal->images.cbegin(); it != journal->images.cend(); ++it) {
        std::optional<qint64> last;
        for (const auto &[frame, offset] : it.value())
            if (frame <= copied)
                last = offset;
        if (!last)
            continue;
        compared = true;
        wal.seek(*last);
        db.seek(qint64(it.key() - 1) * pageSize);
        if (wal.read(pageSize) != db.read(pageSize))
            return replaced;
    }
    return compared ? QString() : replaced;
}

} // namespace

QString sqliteFileRefusal(const QString &file)
{
    const QFileInfo info(file);
    const QString walPath = file + QStringLiteral("-wal"), shmPath = file + QStringLiteral("-shm");
    if (!info.exists() || info.size() == 0) {
        if (!committedJournal(walPath))
            return {};
        return QStringLiteral("%1 dosyası %2, ama yanında %3 var (%4 bayt): dosyanın son kayıtları bu "
                              "günlükte. %5: SQLite boş ya da olmayan bir dosyanın yanındaki günlüğü siler. "
                              "%3 ve %6 dosyalarını silmeyin, taşımayın ve %1 yerine bir dosya koymayın; "
                              "programı bütün bilgisayarlarda kapalı tutun, klasörün bütün bir kopyasını "
                              "alın ve kayıtları kurtarması için yetkili servise başvurun.")
            .arg(native(file), info.exists() ? QStringLiteral("boş (0 bayt)") : QStringLiteral("yok"),
                 native(walPath))
            .arg(QFileInfo(walPath).size())
            .arg(notOpened(), native(shmPath));
    }
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("%1 dosyası okunamıyor: %2. %3; dosyanın izinlerini denetleyin: programın "
                              "kullanıcısı onu okuyabilmeli ve ona yazabilmeli.")
            .arg(native(file), f.errorString(), notOpened());
    const QByteArray header = f.read(100);
    f.close();
    if (header.size() < 100 || !header.startsWith(QByteArrayLiteral("SQLite format 3\0"))) {
        return QStringLiteral("%1 dosyası bir SQLite veritabanı değil: başı bir veritabanının başı gibi "
                              "değil, dosya hasarlı ya da yerinde başka bir dosya var. %2 ve ona bir şey "
                              "yazmadı. Dosyayı silmeyin ve üzerine yazmayın: adını değiştirerek (örneğin "
                              "%3-hasarli.sqlite) saklayın, yedeğini %4 adıyla bu klasöre koyun.")
            .arg(native(file), notOpened(), info.completeBaseName(), info.fileName());
    }
    if (!f.open(QIODevice::ReadWrite))
        return QStringLiteral("%1 dosyasına yazılamıyor: %2. %3; dosyanın izinlerini denetleyin: programın "
                              "kullanıcısı onu okuyabilmeli ve ona yazabilmeli.")
            .arg(native(file), f.errorString(), notOpened());
    f.close();
    const quint16 storedSize = qFromBigEndian<quint16>(header.constData() + 16);
    const quint32 pageSize = storedSize == 1 ? 65536u : storedSize;
    const QString why = notItsJournal(file, pageSize, info.lastModified());
    if (why.isEmpty())
        return {};
    return QStringLiteral("%1 dosyasının yanındaki %2 bu dosyanın günlüğü değil: %3. SQLite onu açılışta "
                          "dosyanın üzerine işlerdi; %4. Dosyanın yerine yedeği konduysa programı bütün "
                          "bilgisayarlarda kapatın, %2 ve %5 dosyalarını klasörden kaldırın (başka bir "
                          "klasöre taşıyın), sonra programı yeniden başlatın. Dosyanın yerine bir şey "
                          "konmadıysa bu dosyalara dokunmadan yetkili servise başvurun.")
        .arg(native(file), native(walPath), why, notOpened(), native(shmPath));
}

bool isNotADatabaseRefusal(const QString &error)
{
    return error.contains(QStringLiteral(" dosyası bir SQLite veritabanı değil: "))
        && isSqliteFileRefusal(error);
}

bool isSqliteFileRefusal(const QString &error)
{
    return error.contains(notOpened());
}

QString beforePuttingABackupInPlace(const QString &file)
{
    return QStringLiteral("Önce programı bütün bilgisayarlarda kapatın ve yanında varsa %1-wal ve %1-shm "
                          "dosyalarını kaldırın: onlar eski dosyanın günlüğüdür, kalırlarsa yedeğin "
                          "üzerine işlenirler.")
        .arg(native(file));
}

} // namespace zepo

// Postings across two databases, and finishing the ones a crash left half done.
#include "core/db/database.h"
#include "core/db/number_watch.h"

#include "core/schema/catalog.h"

#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

namespace zepo {

namespace {

const QString pairTable = QStringLiteral("kayit_karari");
const QString gidPrefix = QStringLiteral("zepo-posting");
// The lock its creation is made under on PostgreSQL; any number no other lock of ours takes.
constexpr qint64 pairTableLockKey = 0x7a65706f6b6b; // "zepokk"

// Names of prepared transactions go into the statement text; ours are plain.
bool plainName(const QString &gid)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9:/_.-]{1,200}$"));
    return plain.match(gid).hasMatch();
}

// Each connection of the process is a database reached once.
QString databaseKey(const Database &db)
{
    return db.qt().connectionName();
}

// What the process has learnt of each connection, once.
struct Known
{
    QMutex mutex;
    QSet<QString> pairTable;
    QHash<QString, bool> twoPhase;
};

Known &known()
{
    static Known k;
    return k;
}

bool allowsTwoPhase(const Database &db)
{
    if (db.engine() != Engine::PostgreSQL)
        return false;
    const QString key = databaseKey(db);
    {
        QMutexLocker lock(&known().mutex);
        if (const auto it = known().twoPhase.constFind(key); it != known().twoPhase.cend())
            return *it;
    }
    const Scalar setting
        = db.scalar(QStringLiteral("SELECT current_setting('max_prepared_transactions')::int"));
    if (!setting.ok())
        return false;
    QMutexLocker lock(&known().mutex);
    known().twoPhase.insert(key, setting.toInt() > 0);
    return setting.toInt() > 0;
}

QString finishPrepared(const Database &db, const QString &verb, const QString &gid)
{
    if (!plainName(gid))
        return QStringLiteral("Geçersiz işlem adı.");
    const ExecResult r = db.exec(QStringLiteral("%1 PREPARED '%2'").arg(verb, gid));
    return r.ok ? QString() : r.error;
}

// The table of the pairs, made once per connection when missing.
QString ensurePairTable(const Database &db)
{
    const QString key = databaseKey(db);
    {
        QMutexLocker lock(&known().mutex);
        if (known().pairTable.contains(key))
            return {};
    }
    // Two workstations making it at once: the second waits for the first and finds it made.
    const QString error = transact(db, [&]() -> QString {
        if (db.engine() == Engine::PostgreSQL)
            db.exec(QStringLiteral("SELECT pg_advisory_xact_lock(?)"), {pairTableLockKey});
        QString failed;
        if (!db.dialect().tableExists(db, pairTable)
            && !schema::ensureTable(db, schema::table(pairTable), &failed))
            return failed.isEmpty() ? QStringLiteral("%1 tablosu oluşturulamadı.").arg(pairTable) : failed;
        return {};
    });
    if (!error.isEmpty())
        return error;
    QMutexLocker lock(&known().mutex);
    known().pairTable.insert(key);
    return {};
}

QByteArray encodeWrites(const QList<RecordedStatement> &writes)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << qint32(writes.size());
    for (const RecordedStatement &w : writes)
        out << w.sql << w.params;
    return bytes;
}

std::optional<QList<RecordedStatement>> decodeWrites(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    qint32 n = 0;
    in >> n;
    QList<RecordedStatement> writes;
    for (qint32 i = 0; i < n && in.status() == QDataStream::Ok; ++i) {
        RecordedStatement w;
        in >> w.sql >> w.params;
        writes << w;
    }
    if (in.status() != QDataStream::Ok)
        return std::nullopt;
    return writes;
}

QString addPairRow(const Database &db, const QString &pair, const QString &other,
                   const std::optional<QByteArray> &writes = std::nullopt)
{
    QVariantMap row {{QStringLiteral("cift"), pair},
                     {QStringLiteral("hedef"), other},
                     {QStringLiteral("tarih"), QDateTime::currentDateTime()}};
    if (writes)
        row.insert(QStringLiteral("komutlar"), *writes);
    return db.insertRow(pairTable, row).error;
}

Scalar pairRowCount(const Database &db, const QString &pair)
{
    return db.scalar(QStringLiteral("SELECT count(*) FROM kayit_karari WHERE cift = ?"), {pair});
}

void dropPairRow(const Database &db, const QString &pair)
{
    db.exec(QStringLiteral("DELETE FROM kayit_karari WHERE cift = ?"), {pair});
}

// A session lock on the pair, held by the workstation that books it until both halves are
// done; the server lets it go when that workstation's connection dies.
qint64 pairLockKey(const QString &pair)
{
    const QByteArray raw = QUuid::fromString(pair).toRfc4122();
    qint64 key = 0;
    for (int i = 0; i < 8 && i < raw.size(); ++i)
        key = (key << 8) | quint8(raw[i]);
    return key;
}

class PairLock
{
public:
    PairLock(const Database &db, const QString &pair)
        : m_db(db)
        , m_key(pairLockKey(pair))
    {
        m_held = m_db.exec(QStringLiteral("SELECT pg_advisory_lock(?)"), {m_key}).ok;
    }
    ~PairLock()
    {
        if (m_held)
            m_db.scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {m_key});
    }
    PairLock(const PairLock &) = delete;
    PairLock &operator=(const PairLock &) = delete;
    bool held() const { return m_held; }

private:
    Database m_db;
    qint64 m_key;
    bool m_held = false;
};

bool tryPairLock(const Database &db, const QString &pair)
{
    return db.scalar(QStringLiteral("SELECT pg_try_advisory_lock(?)"), {pairLockKey(pair)}).value.toBool();
}

void releasePairLock(const Database &db, const QString &pair)
{
    db.scalar(QStringLiteral("SELECT pg_advisory_unlock(?)"), {pairLockKey(pair)});
}

// A half committed, by this workstation or by another one's start-up finishing it.
QString commitHalf(const Database &db, const QString &gid, const QString &pair)
{
    const QString error = finishPrepared(db, QStringLiteral("COMMIT"), gid);
    if (error.isEmpty())
        return {};
    const Scalar mark = pairRowCount(db, pair);
    return mark.ok() && mark.toInt() > 0 ? QString() : error;
}

enum class Mode {
    InOrder, // the side that drew numbers first, then the other
    TwoPhase, // PostgreSQL's prepared halves
    Copied, // two SQLite files: the other side's writes go with the first commit
};

QString begun(const Database &db)
{
    return QStringLiteral("Veritabanı işlemi başlatılamadı: ") + db.lastTransactionFailure();
}

// The guards of the two sides have nothing left to roll back once a side is prepared.
QString twoPhaseHalves(const Database &firm, const Database &shared, const QString &pair, bool *committed)
{
    if (QString e = addPairRow(firm, pair, shared.name()); !e.isEmpty())
        return e;
    if (QString e = addPairRow(shared, pair, firm.name()); !e.isEmpty())
        return e;
    const QString firmGid = twoPhaseName(pair, 1, shared.name());
    const QString sharedGid = twoPhaseName(pair, 2, firm.name());
    ExecResult r = firm.prepareTransaction(firmGid);
    if (!r)
        return QStringLiteral("Kayıt hazırlanamadı: ") + r.error;
    r = shared.prepareTransaction(sharedGid);
    if (!r) {
        finishPrepared(firm, QStringLiteral("ROLLBACK"), firmGid);
        return QStringLiteral("Kayıt hazırlanamadı: ") + r.error;
    }
    // Once one half has committed, its mark says so to whoever finishes the other.
    if (QString e = commitHalf(firm, firmGid, pair); !e.isEmpty())
        return QStringLiteral("Kayıt tamamlanamadı: ") + e;
    if (QString e = commitHalf(shared, sharedGid, pair); !e.isEmpty())
        return QStringLiteral("Kayıt sunucuda hazır ama tamamlanamadı; program yeniden açıldığında "
                              "tamamlanacak: ")
            + e;
    *committed = true;
    dropPairRow(shared, pair);
    dropPairRow(firm, pair);
    return {};
}

QString twoPhaseCommit(const Database &firm, const Database &shared, const QString &pair)
{
    bool committed = false;
    const QString error = twoPhaseHalves(firm, shared, pair, &committed);
    preparedTransactionEnded(firm, committed);
    preparedTransactionEnded(shared, committed);
    return error;
}

// Applies the writes `holder` keeps for `target` unless the target has them already, then
// forgets them. Both files are locked in name order, as a posting locks them, so a posting
// under way is waited for rather than done twice. False when the pair is still open.
bool applyCopiedWrites(const Database &holder, const Database &target, const QString &pair)
{
    const bool holderFirst = holder.name() < target.name();
    Transaction a(holderFirst ? holder : target);
    Transaction b(holderFirst ? target : holder);
    if (!a.isActive() || !b.isActive())
        return false;
    const Rows kept = holder.rows(
        QStringLiteral("SELECT komutlar FROM kayit_karari WHERE cift = ? AND komutlar IS NOT NULL"), {pair});
    if (!kept.ok() || kept.isEmpty())
        return false;
    const Scalar done = pairRowCount(target, pair);
    if (!done.ok())
        return false;
    if (done.toInt() == 0) {
        const auto writes = decodeWrites(kept.first().value(0).toByteArray());
        if (!writes)
            return false;
        for (const RecordedStatement &w : *writes)
            if (!target.exec(w.sql, w.params))
                return false;
        if (!addPairRow(target, pair, holder.name()).isEmpty())
            return false;
    }
    dropPairRow(holder, pair);
    // The target's writes first: until they are durable the holder keeps its copy.
    Transaction &targetSide = holderFirst ? b : a;
    Transaction &holderSide = holderFirst ? a : b;
    if (!targetSide.commit() || !holderSide.commit())
        return false;
    dropPairRow(target, pair);
    return true;
}

int finishCopiedWrites(const Database &db)
{
    if (!db.dialect().tableExists(db, pairTable))
        return 0;
    const Rows pending = db.rows(
        QStringLiteral("SELECT cift, hedef FROM kayit_karari WHERE komutlar IS NOT NULL ORDER BY tarih"));
    if (!pending.ok())
        return 0;
    int finished = 0;
    for (const Row &row : pending) {
        // The other file of the pair lies beside this one.
        const Database target
            = Database::open(ServerSpec::sqliteFolder(QFileInfo(db.qt().databaseName()).absolutePath()),
                             row.value(1).toString());
        if (!target.isOpen() || !ensurePairTable(target).isEmpty())
            continue;
        if (applyCopiedWrites(db, target, row.value(0).toString()))
            ++finished;
    }
    return finished;
}

struct PreparedHalf
{
    QString gid, database, other;
    int half = 0;
};

// "zepo-posting:<pair>:<half>:<the other half's database in hex>"
std::optional<std::pair<QString, PreparedHalf>> parseHalf(const QString &gid, const QString &database)
{
    const QStringList parts = gid.split(QLatin1Char(':'));
    if (parts.size() != 4 || parts[0] != gidPrefix)
        return std::nullopt;
    PreparedHalf h;
    h.gid = gid;
    h.database = database;
    h.half = parts[2].toInt();
    h.other = QString::fromUtf8(QByteArray::fromHex(parts[3].toLatin1()));
    if (h.half < 1 || h.half > 2 || h.other.isEmpty())
        return std::nullopt;
    return std::pair {parts[1], h};
}

int finishPreparedPairs(const Database &db)
{
    const Rows rows = db.rows(QStringLiteral("SELECT gid, database FROM pg_prepared_xacts WHERE gid LIKE ? "
                                             "ORDER BY gid"),
                              {gidPrefix + QStringLiteral(":%")});
    if (!rows.ok())
        return 0;
    QHash<QString, QList<PreparedHalf>> pairs;
    for (const Row &row : rows)
        if (const auto half = parseHalf(row.value(0).toString(), row.value(1).toString()))
            pairs[half->first] << half->second;
    // COMMIT PREPARED runs in the database that prepared the transaction.
    QHash<QString, Database> connections;
    auto connection = [&](const QString &name) {
        if (name == db.name())
            return db;
        if (!connections.contains(name))
            connections.insert(name, Database::open(db.server(), name));
        return connections.value(name);
    };
    int finished = 0;
    for (auto it = pairs.cbegin(); it != pairs.cend(); ++it) {
        const QString &pair = it.key();
        const PreparedHalf &any = it.value().first();
        const QString firmName = any.half == 1 ? any.database : any.other;
        const QString sharedName = any.half == 2 ? any.database : any.other;
        // The postings of this database's own firms; another firm's are finished when it opens.
        if (firmName != db.name() && sharedName != db.name())
            continue;
        const Database firm = connection(firmName), shared = connection(sharedName);
        if (!firm.isOpen() || !shared.isOpen() || !ensurePairTable(firm).isEmpty()
            || !ensurePairTable(shared).isEmpty())
            continue;
        // A workstation still holding its pair finishes it itself.
        if (!tryPairLock(firm, pair))
            continue;
        // Another start may have finished the pair since the list was read.
        const Rows still = db.rows(QStringLiteral("SELECT gid FROM pg_prepared_xacts WHERE gid LIKE ?"),
                                   {gidPrefix + QLatin1Char(':') + pair + QStringLiteral(":%")});
        const Scalar firmMark = pairRowCount(firm, pair), sharedMark = pairRowCount(shared, pair);
        if (still.ok() && firmMark.ok() && sharedMark.ok()) {
            const bool decided = firmMark.toInt() + sharedMark.toInt() > 0;
            QStringList open;
            for (const Row &r : still)
                open << r.value(0).toString();
            for (const PreparedHalf &h : it.value()) {
                if (!open.contains(h.gid))
                    continue;
                const QString verb = decided ? QStringLiteral("COMMIT") : QStringLiteral("ROLLBACK");
                if (finishPrepared(connection(h.database), verb, h.gid).isEmpty())
                    ++finished;
            }
            if (decided) {
                dropPairRow(firm, pair);
                dropPairRow(shared, pair);
            }
        }
        releasePairLock(firm, pair);
    }
    return finished;
}

} // namespace

QString twoPhaseName(const QString &pairId, int half, const QString &otherDatabase)
{
    return QStringLiteral("%1:%2:%3:%4")
        .arg(gidPrefix, pairId)
        .arg(half)
        .arg(QString::fromLatin1(otherDatabase.toUtf8().toHex()));
}

QString postAcross(const Database &firm, const Database &shared, const AcrossWork &work)
{
    if (firm.sameDatabase(shared))
        return transact(firm, [&] { return work(firm, firm); });
    if (!firm.isOpen() || !shared.isOpen())
        return QStringLiteral("Veritabanı bağlantısı açık değil.");
    const bool outermost = firm.transactionDepth() == 0 && shared.transactionDepth() == 0;
    Mode mode = Mode::InOrder;
    if (outermost && firm.engine() == Engine::SQLite && shared.engine() == Engine::SQLite)
        mode = Mode::Copied;
    else if (outermost && allowsTwoPhase(firm) && allowsTwoPhase(shared))
        mode = Mode::TwoPhase;
    if (mode != Mode::InOrder) {
        for (const Database *db : {&firm, &shared})
            if (QString e = ensurePairTable(*db); !e.isEmpty())
                return e;
    }
    const QString pair = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::optional<PairLock> lock;
    if (mode == Mode::TwoPhase) {
        lock.emplace(firm, pair);
        if (!lock->held())
            return QStringLiteral("Kayıt hazırlanamadı.");
    }
    // Two SQLite files are locked in name order, as the start-up's finishing locks them.
    const bool firmLockedFirst = mode != Mode::Copied || firm.name() <= shared.name();
    std::optional<Transaction> firmSide, sharedSide;
    if (firmLockedFirst)
        firmSide.emplace(firm);
    sharedSide.emplace(shared);
    if (!sharedSide->isActive())
        return begun(shared);
    if (!firmLockedFirst)
        firmSide.emplace(firm);
    if (!firmSide->isActive())
        return begun(firm);

    QList<RecordedStatement> firmWrites, sharedWrites;
    if (mode == Mode::Copied) {
        firm.recordWrites(&firmWrites);
        shared.recordWrites(&sharedWrites);
    }
    const QString returned = work(firm, shared);
    firm.recordWrites(nullptr);
    shared.recordWrites(nullptr);
    QString failed = firm.transactionError();
    if (failed.isEmpty())
        failed = shared.transactionError();
    if (failed.isEmpty())
        failed = returned;
    if (!failed.isEmpty())
        return failed; // both sides roll back as they go out of scope

    if (mode == Mode::TwoPhase)
        return twoPhaseCommit(firm, shared, pair);

    // The counters' side commits first: a crash before the other leaves a gap, never a number
    // drawn again.
    const bool sharedFirst = shared.drewNumbers() || !firm.drewNumbers();
    const Database &firstDb = sharedFirst ? shared : firm;
    const Database &secondDb = sharedFirst ? firm : shared;
    Transaction &first = sharedFirst ? *sharedSide : *firmSide;
    Transaction &second = sharedFirst ? *firmSide : *sharedSide;
    // A side whose commit would be refused stops both while neither has committed; inside a
    // caller's transaction nothing commits here.
    if (outermost)
        for (const Database *db : {&firstDb, &secondDb})
            if (QString e = db->checkDeferred(); !e.isEmpty())
                return e;
    if (mode == Mode::Copied) {
        if (QString e = addPairRow(firstDb, pair, secondDb.name(),
                                   encodeWrites(sharedFirst ? firmWrites : sharedWrites));
            !e.isEmpty())
            return e;
        if (QString e = addPairRow(secondDb, pair, firstDb.name()); !e.isEmpty())
            return e;
    }
    if (!first.commit())
        return QStringLiteral("Kayıt tamamlanamadı: ") + firstDb.lastTransactionFailure();
    if (!second.commit()) {
        const QString reason = secondDb.lastTransactionFailure();
        if (mode != Mode::Copied)
            return QStringLiteral("Kaydın bir tarafı kaydedildi, diğer tarafı kaydedilemedi: ") + reason;
        // The first side holds the other's writes: written now when they land, else at the
        // firm's next opening.
        if (applyCopiedWrites(firstDb, secondDb, pair))
            return {};
        return QStringLiteral("Kayıt hazır ama tamamlanamadı; firma yeniden açıldığında tamamlanacak: ")
            + reason;
    }
    if (mode == Mode::Copied) {
        dropPairRow(firstDb, pair);
        dropPairRow(secondDb, pair);
    }
    return {};
}

int resolveUnfinishedPostings(const Database &db)
{
    if (!db.isOpen())
        return 0;
    return db.engine() == Engine::PostgreSQL ? finishPreparedPairs(db) : finishCopiedWrites(db);
}

} // namespace zepo

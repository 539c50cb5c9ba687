// Postings across two databases, and finishing the ones a crash left half done.
#include "core/db/database.h"
#include "core/db/transaction_watch.h"

#include "core/db/program_tables.h"

#include <QDataStream>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QIODevice>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QUuid>

#include <cstring>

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

// A finished pair's row, deleted inside a later posting's own transaction on its database rather
// than by a commit of its own. A copy of the other side's writes names the connection whose mark
// of the same pair goes only once the copy's deletion is committed: a start that finds a copy
// always finds the mark that says its writes have landed.
struct Leftover
{
    QString pair;
    QString markAfter;
};

// What the process has learnt of each connection, once.
struct Known
{
    QMutex mutex;
    QSet<QString> pairTable;
    QHash<QString, bool> twoPhase;
    QHash<QString, QList<Leftover>> leftovers;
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
        const auto ensure = tablesOfTheProgram().ensure;
        if (!db.dialect().tableExists(db, pairTable) && !(ensure && ensure(db, pairTable, &failed)))
            return failed.isEmpty() ? QStringLiteral("%1 tablosu oluşturulamadı.").arg(pairTable) : failed;
        return {};
    });
    if (!error.isEmpty())
        return error;
    QMutexLocker lock(&known().mutex);
    known().pairTable.insert(key);
    return {};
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

// Deletes the rows of pairs finished before, inside the posting's transaction on `db`; what
// was deleted is forgotten once that transaction commits (settleLeftovers).
QString dropLeftovers(const Database &db, QList<Leftover> *dropped)
{
    {
        QMutexLocker lock(&known().mutex);
        *dropped = known().leftovers.value(databaseKey(db));
    }
    for (const Leftover &l : *dropped)
        if (const ExecResult r = db.exec(QStringLiteral("DELETE FROM kayit_karari WHERE cift = ?"), {l.pair});
            !r)
            return r.error;
    return {};
}

void settleLeftovers(const Database &db, const QList<Leftover> &dropped)
{
    if (dropped.isEmpty())
        return;
    QMutexLocker lock(&known().mutex);
    QList<Leftover> &kept = known().leftovers[databaseKey(db)];
    for (const Leftover &l : dropped) {
        kept.removeIf([&](const Leftover &k) { return k.pair == l.pair; });
        if (!l.markAfter.isEmpty())
            known().leftovers[l.markAfter] << Leftover {l.pair, {}};
    }
}

void leave(const Database &db, const QString &pair, const QString &markAfter = {})
{
    QMutexLocker lock(&known().mutex);
    known().leftovers[databaseKey(db)] << Leftover {pair, markAfter};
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
    return notBegunText(db.lastTransactionFailure());
}

// The guards of the two sides have nothing left to roll back once a side is prepared.
QString twoPhaseHalves(const Database &firm, const Database &shared, const QString &pair,
                       const QList<Leftover> &firmDropped, const QList<Leftover> &sharedDropped,
                       bool *committed)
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
    settleLeftovers(firm, firmDropped);
    if (QString e = commitHalf(shared, sharedGid, pair); !e.isEmpty())
        return QStringLiteral("Kayıt sunucuda hazır ama tamamlanamadı; program yeniden açıldığında "
                              "tamamlanacak: ")
            + e;
    settleLeftovers(shared, sharedDropped);
    *committed = true;
    // A start reads the marks only of pairs still prepared: these go with the next postings.
    leave(firm, pair);
    leave(shared, pair);
    return {};
}

QString twoPhaseCommit(const Database &firm, const Database &shared, const QString &pair,
                       const QList<Leftover> &firmDropped, const QList<Leftover> &sharedDropped)
{
    bool committed = false;
    const QString error = twoPhaseHalves(firm, shared, pair, firmDropped, sharedDropped, &committed);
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
        const auto writes = decodeRecordedWrites(kept.first().value(0).toByteArray());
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

// The marks of whole pairs a session left for postings it did not make any more. On PostgreSQL a
// committed mark with no prepared half of its pair left is done with; a row a transaction still
// holds is left to it. On two SQLite files a mark is done with once the other file no longer
// keeps the copy it stands for: the copy always commits before its mark.
void dropFinishedMarks(const Database &db)
{
    if (!db.dialect().tableExists(db, pairTable))
        return;
    if (db.engine() == Engine::PostgreSQL) {
        db.exec(QStringLiteral("DELETE FROM kayit_karari WHERE cift IN (SELECT k.cift FROM kayit_karari k "
                               "WHERE k.komutlar IS NULL AND NOT EXISTS (SELECT 1 FROM pg_prepared_xacts p "
                               "WHERE p.gid LIKE ? || ':' || k.cift || ':%') FOR UPDATE OF k SKIP LOCKED)"),
                {gidPrefix});
        return;
    }
    const Rows marks = db.rows(QStringLiteral("SELECT cift, hedef FROM kayit_karari WHERE komutlar IS NULL"));
    if (!marks.ok() || marks.isEmpty())
        return;
    QHash<QString, QStringList> byHolder;
    for (const Row &row : marks)
        byHolder[row.value(1).toString()] << row.value(0).toString();
    const ServerSpec beside = ServerSpec::sqliteFolder(QFileInfo(db.qt().databaseName()).absolutePath());
    QStringList done;
    for (auto it = byHolder.cbegin(); it != byHolder.cend(); ++it) {
        const Database holder = Database::open(beside, it.key());
        if (!holder.isOpen())
            continue;
        QSet<QString> copies;
        if (holder.dialect().tableExists(holder, pairTable)) {
            const Rows kept
                = holder.rows(QStringLiteral("SELECT cift FROM kayit_karari WHERE komutlar IS NOT NULL"));
            if (!kept.ok())
                continue;
            for (const Row &row : kept)
                copies.insert(row.value(0).toString());
        }
        for (const QString &pair : it.value())
            if (!copies.contains(pair))
                done << pair;
    }
    if (done.isEmpty())
        return;
    transact(db, [&]() -> QString {
        for (const QString &pair : done)
            if (const ExecResult r = db.exec(
                    QStringLiteral("DELETE FROM kayit_karari WHERE cift = ? AND komutlar IS NULL"), {pair});
                !r)
                return r.error;
        return {};
    });
}

} // namespace

namespace {

// The journal's own encoding: a mark, then per statement its text (or the number of an earlier
// statement of the same text) and its values, each a tag and the value's bytes as they lie in
// memory. Rows of the older encoding, a count in QDataStream's, start with a zero byte.
constexpr char journalMark = 'Z';
enum Tag : char { Null, Integer, Real, Text, Bytes, Other };

template<class T> void put(QByteArray &out, T value)
{
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

template<class T> bool take(QByteArrayView &in, T *value)
{
    if (in.size() < qsizetype(sizeof(T)))
        return false;
    std::memcpy(value, in.data(), sizeof(T));
    in = in.sliced(sizeof(T));
    return true;
}

void putText(QByteArray &out, const QString &text)
{
    put(out, qint32(text.size()));
    out.append(reinterpret_cast<const char *>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
}

bool takeText(QByteArrayView &in, QString *text)
{
    qint32 n = 0;
    if (!take(in, &n) || n < 0 || in.size() < qsizetype(n) * qsizetype(sizeof(QChar)))
        return false;
    *text = QString(reinterpret_cast<const QChar *>(in.data()), n);
    if (text->isNull())
        *text = QString(0, Qt::Uninitialized);
    in = in.sliced(qsizetype(n) * qsizetype(sizeof(QChar)));
    return true;
}

void putValue(QByteArray &out, const QVariant &v)
{
    if (v.isNull()) {
        out.append(Null);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
        out.append(Integer);
        put(out, v.toLongLong());
        return;
    case QMetaType::Double:
        out.append(Real);
        put(out, v.toDouble());
        return;
    case QMetaType::QString:
        out.append(Text);
        putText(out, *static_cast<const QString *>(v.constData()));
        return;
    case QMetaType::QByteArray: {
        const QByteArray &b = *static_cast<const QByteArray *>(v.constData());
        out.append(Bytes);
        put(out, qint32(b.size()));
        out.append(b);
        return;
    }
    default: {
        QByteArray one;
        QDataStream s(&one, QIODevice::WriteOnly);
        s.setVersion(QDataStream::Qt_6_0);
        s << v;
        out.append(Other);
        put(out, qint32(one.size()));
        out.append(one);
        return;
    }
    }
}

bool takeValue(QByteArrayView &in, QVariant *v)
{
    char tag = 0;
    if (!take(in, &tag))
        return false;
    switch (tag) {
    case Null:
        *v = QVariant(QMetaType::fromType<QString>());
        return true;
    case Integer: {
        qint64 n = 0;
        if (!take(in, &n))
            return false;
        *v = qlonglong(n);
        return true;
    }
    case Real: {
        double d = 0;
        if (!take(in, &d))
            return false;
        *v = d;
        return true;
    }
    case Text: {
        QString t;
        if (!takeText(in, &t))
            return false;
        *v = t;
        return true;
    }
    case Bytes:
    case Other: {
        qint32 n = 0;
        if (!take(in, &n) || n < 0 || in.size() < n)
            return false;
        const QByteArray bytes = in.first(n).toByteArray();
        in = in.sliced(n);
        if (tag == Bytes) {
            *v = bytes;
            return true;
        }
        QDataStream s(bytes);
        s.setVersion(QDataStream::Qt_6_0);
        s >> *v;
        return s.status() == QDataStream::Ok;
    }
    default:
        return false;
    }
}

std::optional<QList<RecordedStatement>> decodeStreamed(const QByteArray &bytes)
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

} // namespace

QByteArray encodeRecordedWrites(const QList<RecordedStatement> &writes)
{
    QByteArray out;
    out.reserve(64 * writes.size() + 8);
    out.append(journalMark);
    put(out, qint32(writes.size()));
    QHash<QString, qint32> seen;
    for (const RecordedStatement &w : writes) {
        if (const auto it = seen.constFind(w.sql); it != seen.cend()) {
            put(out, *it);
        } else {
            put(out, qint32(-1));
            putText(out, w.sql);
            seen.insert(w.sql, qint32(seen.size()));
        }
        put(out, qint32(w.params.size()));
        for (const QVariant &v : w.params)
            putValue(out, v);
    }
    return out;
}

std::optional<QList<RecordedStatement>> decodeRecordedWrites(const QByteArray &bytes)
{
    if (!bytes.startsWith(journalMark))
        return decodeStreamed(bytes);
    QByteArrayView in = QByteArrayView(bytes).sliced(1);
    qint32 n = 0;
    if (!take(in, &n) || n < 0)
        return std::nullopt;
    QList<RecordedStatement> writes;
    QStringList texts;
    for (qint32 i = 0; i < n; ++i) {
        RecordedStatement w;
        qint32 text = 0, count = 0;
        if (!take(in, &text))
            return std::nullopt;
        if (text == -1) {
            if (!takeText(in, &w.sql))
                return std::nullopt;
            texts << w.sql;
        } else if (text >= 0 && text < texts.size()) {
            w.sql = texts.at(text);
        } else {
            return std::nullopt;
        }
        if (!take(in, &count) || count < 0)
            return std::nullopt;
        w.params.reserve(count);
        for (qint32 j = 0; j < count; ++j) {
            QVariant v;
            if (!takeValue(in, &v))
                return std::nullopt;
            w.params << v;
        }
        writes << w;
    }
    if (!in.isEmpty())
        return std::nullopt;
    return writes;
}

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
        return notConnectedText();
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

    // Kept apart from the writes a side copies: a start finishing this pair need not repeat them.
    QList<Leftover> firmDropped, sharedDropped;
    if (mode != Mode::InOrder) {
        if (QString e = dropLeftovers(firm, &firmDropped); !e.isEmpty())
            return e;
        if (QString e = dropLeftovers(shared, &sharedDropped); !e.isEmpty())
            return e;
    }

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
        return twoPhaseCommit(firm, shared, pair, firmDropped, sharedDropped);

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
                                   encodeRecordedWrites(sharedFirst ? firmWrites : sharedWrites));
            !e.isEmpty())
            return e;
        if (QString e = addPairRow(secondDb, pair, firstDb.name()); !e.isEmpty())
            return e;
    }
    const QList<Leftover> &firstDropped = sharedFirst ? sharedDropped : firmDropped;
    const QList<Leftover> &secondDropped = sharedFirst ? firmDropped : sharedDropped;
    if (!first.commit())
        return QStringLiteral("Kayıt tamamlanamadı: ") + firstDb.lastTransactionFailure();
    settleLeftovers(firstDb, firstDropped);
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
    settleLeftovers(secondDb, secondDropped);
    // The pair's rows go with the next postings on these files: the copy first, then the mark.
    if (mode == Mode::Copied)
        leave(firstDb, pair, databaseKey(secondDb));
    return {};
}

int resolveUnfinishedPostings(const Database &db)
{
    if (!db.isOpen())
        return 0;
    const int finished = db.engine() == Engine::PostgreSQL ? finishPreparedPairs(db) : finishCopiedWrites(db);
    dropFinishedMarks(db);
    return finished;
}

} // namespace zepo

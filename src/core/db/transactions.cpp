#include "core/db/transactions.h"

#include "core/db/database.h"
#include "core/db/database_impl.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace zepo {

// The savepoint statements of the first levels, composed once: every nested save runs two.
QString savepointText(SavepointVerb verb, int level)
{
    static const char *const heads[] = {"SAVEPOINT sp", "RELEASE SAVEPOINT sp", "ROLLBACK TO SAVEPOINT sp"};
    constexpr int composed = 16;
    static const auto texts = [] {
        std::array<QStringList, 3> t;
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < composed; ++i)
                t[v] << QString::fromLatin1(heads[v]) + QString::number(i);
        return t;
    }();
    const int v = int(verb);
    return level >= 0 && level < composed ? texts[v].at(level)
                                          : QString::fromLatin1(heads[v]) + QString::number(level);
}

bool plainTransactionName(const QString &gid)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9:/_.-]{1,200}$"));
    return plain.match(gid).hasMatch();
}

bool Database::begin() const
{
    if (!isOpen())
        return false;
    TransactionState &t = d->transaction;
    const QString sql
        = t.depth == 0 ? dialect().beginTransaction() : savepointText(SavepointVerb::Set, t.depth);
    // SQLite's save waits for the other writer as it begins.
    d->lockWait.startingSave
        = t.depth == 0 && engine() == Engine::SQLite && !d->lockWait.bound && !d->lockWait.stopAfterHeld;
    ExecResult r = exec(sql);
    if (!r && d->waitsOut(r.error, sql)) {
        r.ok = waitOutHolder(&r.error, [&](QString *again) {
            const ExecResult begun = exec(sql);
            *again = begun.error;
            return begun.ok;
        });
    }
    d->lockWait.startingSave = false;
    if (!r) {
        t.lastError = r.error;
        return false;
    }
    if (t.depth == 0)
        d->numbersDrawn = false;
    t.levelBegun();
    return true;
}

bool Database::commit() const
{
    if (!isOpen() || d->transaction.depth == 0)
        return false;
    TransactionState &t = d->transaction;
    // After a failed statement the level is not committed: PostgreSQL has aborted it already
    // and would answer COMMIT with a silent rollback.
    if (!t.levelErrors.last().isEmpty()) {
        t.lastError = t.levelErrors.last();
        rollback();
        return false;
    }
    const QString sql
        = t.depth == 1 ? QStringLiteral("COMMIT") : savepointText(SavepointVerb::Release, t.depth - 1);
    if (const ExecResult r = exec(sql); !r) {
        t.lastError = r.error;
        rollback();
        return false;
    }
    t.levelEnded();
    d->endOfTransaction();
    if (transactionWatch && t.depth == 0)
        transactionWatch->ended(*this, true);
    return true;
}

bool Database::rollback() const
{
    if (!isOpen() || d->transaction.depth == 0)
        return false;
    TransactionState &t = d->transaction;
    t.levelEnded();
    bool ok;
    if (t.depth == 0) {
        ok = exec(QStringLiteral("ROLLBACK")).ok;
    } else {
        ok = exec(savepointText(SavepointVerb::RollBackTo, t.depth)).ok;
        exec(savepointText(SavepointVerb::Release, t.depth));
    }
    d->endOfTransaction();
    if (transactionWatch && t.depth == 0)
        transactionWatch->ended(*this, false);
    return ok;
}

QString Database::checkDeferred() const
{
    if (!isOpen() || d->transaction.depth == 0)
        return QStringLiteral("Veritabanı işlemi açık değil.");
    if (!d->transaction.levelErrors.last().isEmpty())
        return d->transaction.levelErrors.last();
    if (engine() == Engine::PostgreSQL) {
        const ExecResult r = exec(QStringLiteral("SET CONSTRAINTS ALL IMMEDIATE"));
        return r.ok ? QString() : r.error;
    }
    sqlite3 *handle = sqliteHandle(d->identity.db);
    int pending = 0, highest = 0;
    if (handle && sqlite3_db_status(handle, SQLITE_DBSTATUS_DEFERRED_FKS, &pending, &highest, 0) == SQLITE_OK
        && pending > 0) {
        QString reason = QStringLiteral("FOREIGN KEY constraint failed");
        d->failed(QStringLiteral("COMMIT"), &reason);
        return reason;
    }
    return {};
}

QString Database::lastTransactionFailure() const
{
    return d ? d->transaction.lastError : QString();
}

void Database::recordWrites(QList<RecordedStatement> *into) const
{
    if (d)
        d->transaction.recording = d->transaction.depth > 0 ? into : nullptr;
}

int Database::transactionDepth() const
{
    return d ? d->transaction.depth : 0;
}

QString Database::transactionError() const
{
    return d && !d->transaction.levelErrors.isEmpty() ? d->transaction.levelErrors.last() : QString();
}

ExecResult Database::prepareTransaction(const QString &gid) const
{
    ExecResult r;
    if (!isOpen() || d->transaction.depth != 1 || engine() != Engine::PostgreSQL
        || !plainTransactionName(gid)) {
        r.error = QStringLiteral("İki aşamalı kayıt hazırlanamadı.");
        return r;
    }
    if (!d->transaction.levelErrors.last().isEmpty()) {
        r.error = d->transaction.levelErrors.last();
        rollback();
        return r;
    }
    const QString sql = QStringLiteral("PREPARE TRANSACTION '%1'").arg(gid);
    QSqlQuery q(d->identity.db);
    {
        const Watched watched(sql);
        r.ok = q.exec(sql);
    }
    // Prepared or failed, the session's transaction has ended.
    d->transaction.depth = 0;
    d->endOfTransaction();
    if (!r.ok) {
        r.error = q.lastError().text();
        d->failed(sql, &r.error);
    }
    return r;
}

QString transact(const Database &db, const std::function<QString()> &work)
{
    if (!db.isOpen())
        return notConnectedText();
    Transaction t(db);
    if (!t.isActive())
        return notBegunText(db.d->transaction.lastError);
    const QString returned = work();
    const QString failed = db.transactionError();
    if (!failed.isEmpty() || !returned.isEmpty()) {
        t.rollback();
        return failed.isEmpty() ? returned : failed;
    }
    if (!t.commit())
        return QStringLiteral("Kayıt tamamlanamadı: ") + db.d->transaction.lastError;
    return {};
}

Transaction::Transaction(const Database &db)
    : m_db(db)
{
    m_active = m_db.begin();
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_db.commit();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}

} // namespace zepo

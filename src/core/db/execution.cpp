// Statement execution: prepared, cached, or on SQLite's own handle, each failure noted.

#include "core/db/database.h"

#include "core/db/database_impl.h"

namespace zepo {

ExecResult Database::run(QSqlQuery &prepared, const QVariantList &params, const Database &db)
{
    ExecResult r;
    if (!db.isOpen()) {
        r.error = notConnectedText();
        return r;
    }
    const QString sql = prepared.lastQuery();
    if (r.error = db.d->refuseAtOnce(leadingWord(sql)); !r.error.isEmpty())
        return r;
    // On SQLite a statement that returns no rows runs on the engine's own handle, as through exec.
    if (db.d->runDirect(db, sql, params, &r, nullptr))
        return r;
    if (bindAll(prepared, params, db, &r.error)) {
        const Watched watched(sql);
        r.ok = prepared.exec();
        if (!r.ok && db.d->waitsOut(prepared.lastError().text(), sql))
            r.ok = db.waitOutHolder(&r.error, [&](QString *again) {
                const bool ok = prepared.exec();
                if (!ok)
                    *again = prepared.lastError().text();
                return ok;
            });
    }
    if (r.ok)
        db.d->record(sql, params, db);
    if (!r.ok) {
        if (r.error.isEmpty())
            r.error = prepared.lastError().text();
        db.d->failed(prepared.lastQuery(), &r.error);
    } else {
        r.rowsAffected = prepared.numRowsAffected();
    }
    return r;
}

QSqlQuery Database::prepare(const QString &sql, QString *error) const
{
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    if (isOpen() && !q.prepare(sql)) {
        QString reason = q.lastError().text();
        d->failed(sql, &reason);
        if (error)
            *error = reason;
    }
    return q;
}

bool Database::runStatement(const QString &sql, const QVariantList &params, QString *error,
                            const std::function<void(QSqlQuery &)> &read) const
{
    if (!isOpen()) {
        *error = notConnectedText();
        return false;
    }
    const QStringView word = leadingWord(sql);
    if (*error = d->refuseAtOnce(word); !error->isEmpty())
        return false;
    const bool kept = d->keepsPrepared(word, !params.isEmpty());
    std::shared_ptr<QSqlQuery> q;
    // A value refused before the statement ran leaves the statement as good as it was.
    bool refusedValue = false;
    const auto attempt = [&](QString *why) {
        why->clear();
        if (kept) {
            q = d->preparedFor(sql, why);
            if (!q)
                return false;
        } else {
            q = std::make_shared<QSqlQuery>(d->identity.db);
            q->setForwardOnly(true);
            if (params.isEmpty()) {
                const Watched watched(sql);
                if (q->exec(sql))
                    return true;
                *why = q->lastError().text();
                return false;
            }
            if (!q->prepare(sql)) {
                *why = q->lastError().text();
                return false;
            }
        }
        if (!bindAll(*q, params, *this, why)) {
            refusedValue = true;
            return false;
        }
        const Watched watched(sql);
        if (q->exec())
            return true;
        *why = q->lastError().text();
        return false;
    };
    QString reason;
    // A table is held as the statement is prepared too.
    bool ok = attempt(&reason);
    if (!ok && !refusedValue && d->waitsOut(reason, sql))
        ok = waitOutHolder(&reason, attempt);
    const bool ran = !refusedValue && q;
    if (ok)
        d->record(sql, params, *this);
    if (!ok) {
        d->failed(sql, &reason);
        *error = reason;
        if (q)
            q->finish();
        // Prepared again next time: a statement can fail for having gone stale.
        if (kept && ran)
            d->drop(sql);
        return false;
    }
    read(*q);
    // Done with: SQLite lets go of what the statement read.
    q->finish();
    if (changesSchema(word))
        d->forgetStatements();
    return true;
}

bool Database::Impl::runDirect(const Database &db, const QString &sql, const QVariantList &params,
                               ExecResult *r, const std::function<void(sqlite3_stmt *)> *row) const
{
    if (!db.isOpen() || !identity.handle || !keepsPrepared(leadingWord(sql), !params.isEmpty()))
        return false;
    if (r->error = refuseAtOnce(leadingWord(sql)); !r->error.isEmpty())
        return true;
    QString reason;
    sqlite3_stmt *stmt = directFor(sql, &reason);
    if (!stmt && reason.isEmpty())
        return false;
    // A statement that returns rows, run for its effect alone, goes Qt's way.
    if (stmt && !row && sqlite3_column_count(stmt) > 0)
        return false;
    // Names bound more than once are matched by Qt's binding.
    if (stmt && sqlite3_bind_parameter_count(stmt) != params.size())
        return false;
    bool ran = false;
    if (stmt) {
        // The values bound stay alive until the statement is reset.
        QVarLengthArray<QVariant, 48> values(params.size());
        int rc = SQLITE_OK;
        for (int i = 0; i < params.size() && rc == SQLITE_OK && reason.isEmpty(); ++i) {
            values[i] = db.bindable(params[i], &reason);
            if (reason.isEmpty())
                rc = bindDirect(stmt, i, values[i]);
        }
        if (rc != SQLITE_OK) {
            reason = engineError("Unable to bind parameters");
        } else if (reason.isEmpty()) {
            ran = true;
            int stepped;
            {
                const Watched watched(sql);
                stepped = sqlite3_step(stmt);
                if (row)
                    for (; stepped == SQLITE_ROW; stepped = sqlite3_step(stmt))
                        (*row)(stmt);
            }
            if (stepped == SQLITE_DONE || (!row && stepped == SQLITE_ROW)) {
                r->ok = true;
                r->rowsAffected = sqlite3_changes(identity.handle);
                // The copy of a two-file save must hold every write, whichever path ran it.
                record(sql, params, db);
            } else {
                reason = engineError("Unable to fetch row");
            }
        }
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
    if (!r->ok) {
        failed(sql, &reason);
        r->error = reason;
        // Prepared again next time, as a statement that failed in Qt's hands.
        if (ran)
            dropDirect(sql);
    }
    return true;
}

ExecResult Database::exec(const QString &sql, const QVariantList &params) const
{
    ExecResult r;
    if (d && d->runDirect(*this, sql, params, &r, nullptr))
        return r;
    r.ok = runStatement(sql, params, &r.error, [&](QSqlQuery &q) { r.rowsAffected = q.numRowsAffected(); });
    return r;
}

QSqlQuery Database::query(const QString &sql, const QVariantList &params, QString *error) const
{
    QSqlQuery q(qt());
    q.setForwardOnly(true);
    if (!isOpen()) {
        if (error)
            *error = notConnectedText();
        return q;
    }
    if (const QString refused = d->refuseAtOnce(leadingWord(sql)); !refused.isEmpty()) {
        if (error)
            *error = refused;
        return q;
    }
    bool ok;
    QString reason;
    {
        const Watched watched(sql);
        if (params.isEmpty()) {
            ok = q.exec(sql);
        } else {
            ok = q.prepare(sql) && bindAll(q, params, *this, &reason) && q.exec();
        }
    }
    if (!ok && reason.isEmpty() && d->waitsOut(q.lastError().text(), sql))
        ok = waitOutHolder(&reason, [&](QString *again) {
            const bool done = params.isEmpty()
                ? q.exec(sql)
                : q.prepare(sql) && bindAll(q, params, *this, again) && q.exec();
            if (!done)
                *again = q.lastError().text();
            return done;
        });
    if (ok)
        d->record(sql, params, *this);
    if (!ok) {
        if (reason.isEmpty())
            reason = q.lastError().text();
        d->failed(sql, &reason);
        if (error)
            *error = reason;
        // A refused value leaves a prepared but inactive query behind: nothing ran.
        q.finish();
    }
    return q;
}

Scalar Database::scalar(const QString &sql, const QVariantList &params) const
{
    Scalar out;
    if (d) {
        ExecResult r;
        const std::function<void(sqlite3_stmt *)> take = [&](sqlite3_stmt *stmt) {
            if (!out.found) {
                out.found = true;
                out.value = directValue(stmt, 0);
            }
        };
        if (d->runDirect(*this, sql, params, &r, &take)) {
            if (!r.ok)
                out = Scalar {{}, r.error};
            return out;
        }
    }
    runStatement(sql, params, &out.error, [&](QSqlQuery &q) {
        if (q.next()) {
            out.found = true;
            out.value = q.value(0);
        }
    });
    return out;
}

Rows Database::rows(const QString &sql, const QVariantList &params) const
{
    Rows out;
    if (d) {
        // Read off SQLite's own handle: Qt's binding and its copy of each row cost more than the
        // statement for a list of many short rows.
        ExecResult r;
        const std::function<void(sqlite3_stmt *)> take = [&](sqlite3_stmt *stmt) {
            const int n = sqlite3_column_count(stmt);
            Row row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << directValue(stmt, i);
            out << std::move(row);
        };
        if (d->runDirect(*this, sql, params, &r, &take)) {
            if (!r.ok) {
                out.clear();
                out.error = r.error;
            }
            return out;
        }
    }
    runStatement(sql, params, &out.error, [&](QSqlQuery &q) {
        const int n = q.record().count();
        while (q.next()) {
            Row row;
            row.reserve(n);
            for (int i = 0; i < n; ++i)
                row << q.value(i);
            out << row;
        }
    });
    return out;
}

bool Database::readRows(const QString &sql, const QVariantList &params, QString *error,
                        const std::function<void(const RowCells &row)> &row) const
{
    QString reason;
    if (d) {
        ExecResult r;
        const std::function<void(sqlite3_stmt *)> take = [&row](sqlite3_stmt *stmt) { row(RowCells(stmt)); };
        if (d->runDirect(*this, sql, params, &r, &take)) {
            if (r.ok)
                return true;
            *error = r.error;
            return false;
        }
    }
    QSqlQuery q = query(sql, params, &reason);
    if (!reason.isEmpty()) {
        *error = reason;
        return false;
    }
    const RowCells cells(q);
    while (q.next())
        row(cells);
    if (q.lastError().type() != QSqlError::NoError) {
        reason = q.lastError().text();
        d->failed(sql, &reason);
        *error = reason;
        return false;
    }
    return true;
}

} // namespace zepo

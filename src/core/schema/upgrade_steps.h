// Internal to the creation's files: the table update's steps, which the data migrations run in.
#pragma once

#include "core/db/admin_advice.h"
#include "core/schema/creation.h"
#include "core/db/database.h"
#include "core/db/owners.h"
#include "core/db/refusals.h"
#include "core/ini.h"
#include "core/money.h"
#include "core/passwords.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/counter_starts.h"
#include "core/schema/firm_state.h"
#include "core/schema/server_survey.h"
#include "core/schema/set_up.h"
#include "core/schema/table_fills.h"
#include "core/secrets.h"
#include "core/services.h"
#include <QDir>
#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <optional>

namespace zepo::creation {

using schema::catalog;
using schema::Column;
using schema::Table;

// What a schema update could not make, named for the user; the server's reason follows.
QString tableNotMade(const QString &table);
QString columnNotAdded(const QString &table, const QString &column);
QString rowsNotUpdated(const QString &table);
QString notesNotMoved(const QString &table);

// Runs the steps of one upgrade on one database; a failure is noted and the next step runs. A
// table another role owns is not changed: what it lacks is named, ahead of the failures.
class Steps
{
public:
    explicit Steps(const Database &db)
        : m_db(db)
        , m_shortfall(roleShortfall(db))
    {
        if (const QStringList unusable = m_shortfall.unusable(); !unusable.isEmpty())
            m_others << QStringLiteral("Başka bir kullanıcının (%1) olduğu için programın kullanamadığı "
                                       "tablolar (%2): %3")
                            .arg(m_shortfall.owners().join(QStringLiteral(", ")))
                            .arg(unusable.size())
                            .arg(unusable.join(QStringLiteral(", ")));
    }

    const Database &db() const { return m_db; }
    QStringList errors() const
    {
        const QString split = splitTablesRefusal(m_db, m_notSplit);
        QStringList errors = m_errors;
        // A step that runs its statements itself, a table's fill, stopped at a table held too.
        if (const QString held = m_db.heldReason(); !held.isEmpty() && !errors.contains(held))
            errors << held;
        return (split.isEmpty() ? QStringList() : QStringList {split}) + m_others + errors;
    }

    bool ok(const ExecResult &r, const QString &what) { return ok(r.ok, what, r.error); }
    bool ok(bool done, const QString &what, const QString &error)
    {
        // A table another session holds stops the update of the database; it is told once.
        if (!done && !m_db.heldReason().isEmpty()) {
            if (!m_errors.contains(m_db.heldReason()))
                m_errors << m_db.heldReason();
        } else if (!done) {
            m_errors << what + QStringLiteral(": ") + error;
        }
        return done;
    }

    bool exists(const QString &table) const { return m_db.dialect().tableExists(m_db, table); }
    // The role may read and write the table's rows.
    bool usable(const QString &table) const
    {
        const OthersTable *t = others(table);
        return exists(table) && (!t || t->usable);
    }
    // Names what a table of another role lacks; false when the table is the role's to change.
    bool lacks(const QString &table, const QString &what)
    {
        const OthersTable *t = others(table);
        if (t)
            m_others << QStringLiteral("%1 (tablo %2 kullanıcısının)").arg(what, t->owner);
        return t != nullptr;
    }

    // The declared table, when it exists in this database.
    const Table *present(const QString &name) const
    {
        const Table *t = catalog().find(name);
        return t && exists(name) ? t : nullptr;
    }

    // Creates a declared table that is missing, in the form the upgrade gives it, with its seed
    // rows and indexes. Returns true when the table was created now.
    bool createMissing(const QString &name, bool withSeedRows = true)
    {
        const Table *declared = catalog().find(name);
        if (!declared || !firstTry(name) || exists(name) || splitsTheData(name))
            return false;
        Table t = *declared;
        if (!t.upgradeCreationColumns.isEmpty())
            t.columns = t.upgradeCreationColumns;
        if (!withSeedRows)
            t.seedRows.clear();
        QString error;
        return ok(schema::createTable(m_db, t, true, true, &error), tableNotMade(name), error);
    }

    // Creates a declared table that is missing as a first start makes it, with its indexes and
    // its seed rows, or `rows` in their place, in one transaction. True when it was created now.
    bool createAsMade(const QString &name, const std::optional<QList<QVariantMap>> &rows = std::nullopt)
    {
        const Table *declared = catalog().find(name);
        if (!declared || !firstTry(name) || exists(name) || splitsTheData(name))
            return false;
        Table t = *declared;
        if (rows)
            t.seedRows = *rows;
        QString error;
        if (rows || !schema::isCounterTable(name))
            return ok(schema::createTable(m_db, t, false, true, &error), tableNotMade(name), error);
        // A view under the name is told by the step that makes the counters whole.
        if (m_db.dialect().isView(m_db, name))
            return false;
        // Counters made again start past the numbers the rows hold, read in the creation's
        // transaction.
        schema::CounterStart start;
        error = transact(m_db, [&] {
            start = schema::countersPastNumbersInUse(m_db, t, m_sharers);
            if (!start.ok())
                return start.refusal;
            t.seedRows = {start.row};
            QString why;
            return schema::createTable(m_db, t, false, true, &why) ? QString() : why;
        });
        if (error.isEmpty())
            m_countersMade.insert(name.toLower());
        return counted(error, start, tableNotMade(name));
    }

    // A counters table that exists made one postings can use, past every number in use, in one
    // transaction with the look at its rows.
    void makeCountersWhole(const QString &name)
    {
        const Table *t = catalog().find(name);
        if (!t || !schema::isCounterTable(name) || m_countersMade.contains(name.toLower())
            || (!m_db.dialect().isView(m_db, name) && !usable(name)))
            return;
        schema::CounterStart start;
        const QString error = transact(m_db, [&]() -> QString {
            start = schema::countersMadeWhole(m_db, *t, m_sharers);
            return start.refusal;
        });
        counted(error, start, QStringLiteral("%1 sayaç tablosu düzeltilemedi").arg(name));
    }
    // The firms whose rows hold numbers drawn from this database's counters.
    void setCounterSharers(const QList<schema::CounterSharer> &sharers) { m_sharers = sharers; }
    // What the update did that the user is told beside its failures.
    QStringList notes() const { return m_notes; }

    void addColumn(const QString &table, const Column &column)
    {
        if (schema::hasColumn(m_db, table, column.name) || lacks(table, columnMissing(table, column.name)))
            return;
        QString error;
        ok(schema::addColumn(m_db, table, column, &error), columnNotAdded(table, column.name), error);
    }

    // The declared columns the table lacks, in declaration order; identity columns have their own step.
    void addMissingColumns(const Table &t)
    {
        QStringList present = m_db.dialect().columns(m_db, t.name);
        for (QString &p : present)
            p = p.toLower();
        for (const Column &c : t.columns) {
            if (c.identity || present.contains(c.name.toLower())
                || lacks(t.name, columnMissing(t.name, c.name)))
                continue;
            QString error;
            if (ok(schema::addColumn(m_db, t.name, c, &error), columnNotAdded(t.name, c.name), error))
                present << c.name.toLower();
        }
    }

    void widen(const QString &table, const QString &column, int length)
    {
        const int now = m_db.dialect().varcharLength(m_db, table, column);
        if (now <= 0 || now >= length
            || lacks(table,
                     QStringLiteral("%1 tablosunun %2 sütunu %3 karakter, %4 olmalı")
                         .arg(table, column)
                         .arg(now)
                         .arg(length)))
            return;
        QString error;
        ok(schema::widenVarchar(m_db, table, column, length, &error),
           QStringLiteral("%1 tablosunun %2 sütunu genişletilemedi").arg(table, column), error);
    }

    // A declared text column at least as wide as its declaration.
    void widenToDeclared(const QString &table, const QString &column)
    {
        const Table *t = present(table);
        const Column *c = t ? t->column(column) : nullptr;
        if (c && c->type.type == ColumnType::Varchar)
            widen(table, column, c->type.length);
    }

    void createMissingIndexes(const QString &table)
    {
        const Table *t = present(table);
        if (!t)
            return;
        for (const schema::Index &index : t->indexes) {
            // One the administrator renamed is the same index.
            if (m_db.dialect().indexExists(m_db, index.name)
                || m_db.dialect().indexOnColumns(m_db, t->name, index.columns, index.unique,
                                                 !index.where.isEmpty())
                || lacks(t->name, QStringLiteral("%1 tablosunda %2 dizini yok").arg(t->name, index.name)))
                continue;
            ok(m_db.exec(schema::createIndexSql(m_db.dialect(), *t, index)),
               QStringLiteral("%1 tablosunun %2 dizini oluşturulamadı").arg(t->name, index.name));
        }
    }

    // A table made now would lie apart from the program's tables the queries find: it is left
    // unmade and named with the reason.
    bool splitsTheData(const QString &table)
    {
        if (!m_split.has_value())
            m_split = !splitTablesRefusal(m_db, {table}).isEmpty();
        if (*m_split)
            m_notSplit << table;
        return *m_split;
    }

private:
    // A table is made once an update: one that could not be is named once.
    bool firstTry(const QString &table)
    {
        if (m_tried.contains(table.toLower()))
            return false;
        m_tried.insert(table.toLower());
        return true;
    }
    // The end of a counters table's making: its notes kept when it was made, else the refusal
    // that names the counter rather than the statement that failed under it.
    bool counted(const QString &error, const schema::CounterStart &start, const QString &what)
    {
        if (error.isEmpty())
            m_notes << start.notes;
        return ok(error.isEmpty(), what, start.ok() ? error : start.refusal);
    }
    static QString columnMissing(const QString &table, const QString &column)
    {
        return QStringLiteral("%1 tablosunda %2 sütunu yok").arg(table, column);
    }
    const OthersTable *others(const QString &table) const
    {
        const auto found = m_shortfall.othersTables.constFind(table.toLower());
        return found == m_shortfall.othersTables.cend() ? nullptr : &*found;
    }

    Database m_db;
    RoleShortfall m_shortfall;
    QStringList m_others, m_errors;
    std::optional<bool> m_split;
    QStringList m_notSplit;
    QSet<QString> m_tried;
    // Counters tables this update made past the numbers in use.
    QSet<QString> m_countersMade;
    QList<schema::CounterSharer> m_sharers;
    QStringList m_notes;
};

// The data migrations, run by the table update in its order.
// Notes kept in the old `aciklama` column of account and bank cards move to the notes table,
// then the column goes. Both in one transaction, so no note is lost.
void moveOldNotes(Steps &s, const QString &table, const QString &codeColumn, const QString &kind);
// Integrator accounts without a key get the configured one.
void fillIntegratorKey(Steps &s);
// Integrator passwords and keys still in clear are sealed and their rows marked; a sealed
// value is left as it is, so the step can run again.
void sealIntegratorSecrets(Steps &s);
// Ledger rows of invoices carry the invoice number in `fisno`; it is copied only where no
// number is stored yet, so numbers written by the e-invoice screen stay.
void copyLedgerInvoiceNumbers(Steps &s);
void refreshInvoiceCodes(Steps &s);

} // namespace zepo::creation

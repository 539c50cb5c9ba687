#include "core/schema/marks.h"

#include "core/db/database.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"

#include <QUuid>

namespace zepo {

namespace {

const QString masterMark = QStringLiteral("kurulum_kimligi");
const QString firmMark = QStringLiteral("firma_kimligi");

// Whether the role may read `table` of `db`: one restored as another role's is not looked into.
bool readable(const Database &db, const QString &table)
{
    if (!db.dialect().tableExists(db, table))
        return false;
    return db.engine() != Engine::PostgreSQL
        || db.scalar(
                 QStringLiteral("SELECT pg_catalog.has_table_privilege(pg_catalog.to_regclass(?), 'SELECT')"),
                 {Dialect::quote(table)})
               .value.toBool();
}

bool made(const Database &db, const QString &table)
{
    return db.dialect().tableExists(db, table)
        || schema::createTable(db, schema::table(table), false, true, nullptr);
}

} // namespace

int schemaLayout()
{
    return 1;
}

DatabaseMark readMark(const Database &db)
{
    DatabaseMark mark;
    if (!db.isOpen())
        return mark;
    if (readable(db, masterMark)) {
        const Rows rows = db.rows(QStringLiteral("SELECT kimlik, ana, surum FROM kurulum_kimligi"));
        if (rows.ok() && rows.size() == 1) {
            mark.installation = rows.first().value(0).toString().trimmed();
            mark.master = rows.first().value(1).toString().trimmed();
            mark.layout = rows.first().value(2).toInt();
            mark.isMaster = !mark.installation.isEmpty();
            if (mark.isMaster)
                return mark;
        }
    }
    if (readable(db, firmMark)) {
        const Rows rows = db.rows(QStringLiteral("SELECT kurulum, firkod, ana, surum FROM firma_kimligi"));
        if (rows.ok() && rows.size() == 1) {
            const Row &r = rows.first();
            mark.installation = r.value(0).toString().trimmed();
            mark.firm = r.value(1).toString().trimmed();
            mark.master = r.value(2).toString().trimmed();
            mark.layout = r.value(3).toInt();
            if (mark.firm.isEmpty())
                mark = {};
        }
    }
    return mark;
}

QString installationIdentity(const Database &master, bool make, const QString &adopted)
{
    if (!master.isOpen())
        return {};
    const auto read = [&] {
        const Rows rows = master.rows(QStringLiteral("SELECT kimlik FROM kurulum_kimligi"));
        return rows.ok() && rows.size() == 1 ? rows.first().value(0).toString().trimmed() : QString();
    };
    if (!make)
        return master.dialect().tableExists(master, masterMark) ? read() : QString();
    QString identity;
    const QString failed = transact(master, [&]() -> QString {
        if (!made(master, masterMark))
            return QStringLiteral("kurulum_kimligi");
        // Made once: a second writer meanwhile keeps the first identity.
        const ExecResult inserted = master.exec(
            QStringLiteral("INSERT INTO kurulum_kimligi (kimlik, ana, surum) SELECT ?, ?, ? WHERE NOT EXISTS "
                           "(SELECT 1 FROM kurulum_kimligi)"),
            {adopted.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : adopted,
             masterDatabaseName(), schemaLayout()});
        if (!inserted.ok)
            return inserted.error;
        const ExecResult raised = master.exec(
            QStringLiteral("UPDATE kurulum_kimligi SET surum = ? WHERE surum IS NULL OR surum < ?"),
            {schemaLayout(), schemaLayout()});
        if (!raised.ok)
            return raised.error;
        identity = read();
        return QString();
    });
    return failed.isEmpty() ? identity : QString();
}

bool markFirm(const Database &firm, const QString &identity, const QString &code, bool *written)
{
    if (written)
        *written = false;
    if (!firm.isOpen() || identity.isEmpty())
        return false;
    bool ours = false;
    const QString failed = transact(firm, [&]() -> QString {
        if (!made(firm, firmMark))
            return QStringLiteral("firma_kimligi");
        const Rows rows = firm.rows(QStringLiteral("SELECT kurulum, firkod FROM firma_kimligi"));
        if (!rows.ok())
            return rows.error;
        if (rows.isEmpty()) {
            const ExecResult inserted = firm.exec(
                QStringLiteral("INSERT INTO firma_kimligi (kurulum, firkod, ana, surum) VALUES (?, "
                               "?, ?, ?)"),
                {identity, code, masterDatabaseName(), schemaLayout()});
            if (!inserted.ok)
                return inserted.error;
            ours = true;
            if (written)
                *written = true;
            return QString();
        }
        if (rows.size() != 1 || rows.first().value(0).toString().trimmed() != identity
            || rows.first().value(1).toString().trimmed() != code)
            return QString();
        const ExecResult raised = firm.exec(
            QStringLiteral("UPDATE firma_kimligi SET surum = ?, ana = ? WHERE surum IS NULL OR surum < ? OR "
                           "ana IS NULL OR ana <> ?"),
            {schemaLayout(), masterDatabaseName(), schemaLayout(), masterDatabaseName()});
        if (!raised.ok)
            return raised.error;
        ours = true;
        return QString();
    });
    return failed.isEmpty() && ours;
}

} // namespace zepo

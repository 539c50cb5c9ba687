#include "core/db/owners.h"

#include "core/db/database.h"
#include "core/db/search_path.h"
#include "core/schema/catalog.h"

namespace zepo {

QStringList RoleShortfall::unusable() const
{
    QStringList out;
    for (auto it = othersTables.cbegin(); it != othersTables.cend(); ++it)
        if (!it->usable)
            out << it.key();
    return out;
}

QStringList RoleShortfall::owners() const
{
    QStringList out;
    for (const OthersTable &t : othersTables)
        if (!out.contains(t.owner))
            out << t.owner;
    return out;
}

RoleShortfall roleShortfall(const Database &db)
{
    RoleShortfall s;
    s.database = db.name();
    s.server = db.reachedServer();
    if (db.engine() != Engine::PostgreSQL || !db.isOpen())
        return s;
    // On PostgreSQL 15 the schema public belongs to the database's owner, whoever that is; a
    // schema given to a role by name stays with it when the database changes hands.
    const Rows facts = db.rows(
        QStringLiteral("SELECT r.rolsuper, pg_get_userbyid(d.datdba) = current_user, n.nspname, "
                       "pg_get_userbyid(n.nspowner), has_schema_privilege(n.oid, 'CREATE'), current_user "
                       "FROM pg_roles r, pg_database d, pg_namespace n WHERE r.rolname = current_user "
                       "AND d.datname = current_database() AND n.nspname = current_schema()"));
    if (!facts.ok() || facts.size() != 1 || facts.first().value(0).toBool())
        return s;
    const Row &r = facts.first();
    s.role = r.value(5).toString();
    s.ownsDatabase = r.value(1).toBool();
    const QString schemaName = r.value(2).toString();
    // Every table the queries find, whatever the role may see of it: one it cannot use is still
    // there.
    const Rows tables = db.rows(
        QStringLiteral(
            "SELECT c.relname, pg_get_userbyid(c.relowner), has_table_privilege(c.oid, 'SELECT') "
            "AND has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'UPDATE') "
            "AND has_table_privilege(c.oid, 'DELETE'), n.nspname FROM pg_class c JOIN pg_namespace "
            "n ON n.oid = c.relnamespace WHERE c.relkind IN ('r', 'p') AND ")
        + foundByQueries(QStringLiteral("c")) + QStringLiteral(" AND NOT pg_has_role(c.relowner, 'USAGE')"));
    for (const Row &t : tables)
        if (schema::catalog().find(t.value(0).toString()))
            s.othersTables.insert(t.value(0).toString(),
                                  {t.value(1).toString(), t.value(2).toBool(), t.value(3).toString()});

    const Dialect &d = db.dialect();
    if (!s.ownsDatabase)
        s.statements
            << QStringLiteral("ALTER DATABASE %1 OWNER TO %2;").arg(d.quote(s.database), d.quote(s.role));
    if (!r.value(4).toBool() && r.value(3).toString() != QLatin1String("pg_database_owner"))
        s.statements
            << QStringLiteral("ALTER SCHEMA %1 OWNER TO %2;").arg(d.quote(schemaName), d.quote(s.role));
    // Named with their schema: the administrator's own search path may find another table first.
    for (auto it = s.othersTables.cbegin(); it != s.othersTables.cend(); ++it)
        s.statements << QStringLiteral("ALTER TABLE %1.%2 OWNER TO %3;")
                            .arg(d.quote(it->schema), d.quote(it.key()), d.quote(s.role));
    return s;
}

HiddenTables hiddenTables(const Database &db)
{
    HiddenTables h;
    if (db.engine() != Engine::PostgreSQL || !db.isOpen())
        return h;
    // Every table of the database outside the server's own schemas that the queries do not find,
    // with the schema they find a table of that name in instead, if any.
    const Rows rows = db.rows(
        QStringLiteral("SELECT c.relname::text, n.nspname::text, pg_catalog.has_table_privilege(c.oid, "
                       "'SELECT'), f.nspname::text, pg_catalog.has_table_privilege(f.oid, 'SELECT') "
                       "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                       "c.relnamespace LEFT JOIN LATERAL (SELECT c2.oid, n2.nspname FROM "
                       "pg_catalog.pg_class c2 JOIN pg_catalog.pg_namespace n2 ON n2.oid = c2.relnamespace "
                       "WHERE c2.relname = c.relname AND c2.relkind IN ('r', 'v', 'f', 'p') AND ")
        + foundByQueries(QStringLiteral("c2"))
        + QStringLiteral(" LIMIT 1) f ON true WHERE c.relkind IN ('r', 'p') AND n.nspname NOT LIKE "
                         "'pg\\_%' AND n.nspname <> 'information_schema' AND NOT (")
        + foundByQueries(QStringLiteral("c")) + QStringLiteral(") ORDER BY 2, 1"));
    const auto holdsRows = [&db](const QString &schemaName, const QString &table) {
        return db
            .scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.%2)")
                        .arg(Dialect::quote(schemaName), Dialect::quote(table)))
            .value.toBool();
    };
    for (const Row &r : rows) {
        const QString table = r.value(0).toString(), in = r.value(1).toString();
        if (!schema::catalog().find(table))
            continue;
        const QString instead = r.value(3).toString();
        // A table of that name found first is where the program works: one behind it counts only
        // where it holds rows the program would not see.
        if (!instead.isEmpty() && (!r.value(2).toBool() || !holdsRows(in, table)))
            continue;
        h.bySchema[in] << table;
        if (!instead.isEmpty()) {
            h.foundInstead.insert(table, instead);
            if (r.value(4).toBool() && !holdsRows(instead, table))
                h.emptyInstead << table;
        }
    }
    if (!h.any())
        return h;
    const Rows facts = db.rows(
        QStringLiteral("SELECT current_setting('search_path'), (SELECT source FROM pg_catalog.pg_settings "
                       "WHERE name = 'search_path'), current_schema(), current_user, current_database()"));
    if (facts.ok() && !facts.isEmpty()) {
        const Row &f = facts.first();
        h.searchPath = f.value(0).toString();
        h.pathSource = f.value(1).toString();
        h.creationSchema = f.value(2).toString();
        h.role = f.value(3).toString();
        h.database = f.value(4).toString();
    }
    h.server = db.reachedServer();
    return h;
}

} // namespace zepo

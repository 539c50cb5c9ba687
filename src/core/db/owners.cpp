#include "core/db/owners.h"

#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/lock_holders.h"
#include "core/db/program_tables.h"
#include "core/db/search_path.h"

#include <QSet>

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

QList<NamedRelation> namedRelations(const Database &db, bool foundOnly)
{
    return namedRelations(db, programTableNames(db), foundOnly);
}

QList<NamedRelation> namedRelations(const Database &db, const QVariant &names, bool foundOnly, QString *error)
{
    QList<NamedRelation> out;
    if (db.engine() != Engine::PostgreSQL || !db.isOpen())
        return out;
    // Read from the catalogue alone, which takes no lock on the relations; the index on the names
    // finds them.
    const Rows rows = db.rows(
        QStringLiteral("SELECT c.relname::text, n.nspname::text, c.relkind IN ('r', 'p'), (")
            + foundByQueries(QStringLiteral("c"))
            + QStringLiteral(
                "), pg_catalog.has_schema_privilege(n.oid, 'USAGE') AND "
                "pg_catalog.has_table_privilege(c.oid, 'SELECT'), pg_catalog.has_table_privilege(c.oid, "
                "'SELECT') AND pg_catalog.has_table_privilege(c.oid, 'INSERT') AND "
                "pg_catalog.has_table_privilege(c.oid, 'UPDATE') AND pg_catalog.has_table_privilege(c.oid, "
                "'DELETE'), pg_catalog.pg_get_userbyid(c.relowner), pg_catalog.pg_has_role(c.relowner, "
                "'USAGE'), (SELECT pg_catalog.string_agg(a.attname::text, E'\\n' ORDER BY a.attnum) FROM "
                "pg_catalog.pg_attribute a WHERE a.attrelid = c.oid AND a.attnum > 0 AND NOT "
                "a.attisdropped) FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = "
                "c.relnamespace WHERE c.relname = ANY (CAST(? AS pg_catalog.name[])) AND c.relkind IN "
                "('r', 'v', 'f', 'p') AND n.nspname NOT LIKE 'pg\\_%' AND n.nspname <> "
                "'information_schema'")
            + (foundOnly ? QStringLiteral(" AND ") + foundByQueries(QStringLiteral("c")) : QString())
            + QStringLiteral(" ORDER BY 2, 1"),
        {names});
    if (!rows.ok() && error)
        *error = rows.error;
    for (const Row &r : rows)
        out << NamedRelation {r.value(0).toString(),
                              r.value(1).toString(),
                              r.value(2).toBool(),
                              r.value(3).toBool(),
                              r.value(4).toBool(),
                              r.value(5).toBool(),
                              r.value(6).toString(),
                              r.value(7).toBool(),
                              r.value(8).toString().split(u'\n', Qt::SkipEmptyParts)};
    return out;
}

namespace {

// A table of the program's layout under its name (the catalogue tells); another program's otherwise.
bool laidOutAsProgramTable(const NamedRelation &relation)
{
    const auto laidOut = tablesOfTheProgram().laidOut;
    return laidOut && laidOut(relation);
}

} // namespace

QMap<QString, QString> tablesFoundElsewhere(const Database &db)
{
    QMap<QString, QString> out;
    const QString here = creationSchema(db);
    for (const NamedRelation &r : namedRelations(db, true))
        if (r.schema != here && laidOutAsProgramTable(r))
            out.insert(r.name, r.schema);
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
    // Every table of the program the queries find, whatever the role may see of it: one it cannot
    // use is still there. A table of another layout or kind is another program's, and stays its
    // owner's.
    for (const NamedRelation &t : namedRelations(db, true))
        if (!t.ours && laidOutAsProgramTable(t))
            s.othersTables.insert(t.name, {t.owner, t.usable, t.schema});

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

QString lockHolders(const Database &db, const QString &relation)
{
    if (db.engine() != Engine::PostgreSQL)
        return {};
    QStringList who;
    for (const HoldingSession &h :
         holdingSessions(db, QStringLiteral("l.relation = pg_catalog.to_regclass(?)"), {relation}))
        who << h.described();
    return who.join(QStringLiteral("; "));
}

namespace {

enum class Held { Nothing, Rows, Unknown };

// Whether a table holds a row, waiting a moment at most on another session's lock: another program
// refreshing its table in one transaction holds it for as long as that lasts. The limit is the
// transaction's own, so it leaves the session's as it was whatever transaction the caller is in,
// and holds through a pool that hands the session on.
Held heldIn(const Database &db, const QString &schemaName, const QString &table)
{
    Transaction look(db);
    if (!look.isActive())
        return Held::Unknown;
    const Scalar limited = db.scalar(QStringLiteral("SELECT pg_catalog.set_config('lock_timeout', ?, true)"),
                                     {QStringLiteral("250ms")});
    const Scalar any = limited.ok() ? db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM %1.%2)")
                                                    .arg(Dialect::quote(schemaName), Dialect::quote(table)))
                                    : limited;
    look.rollback();
    if (!any.ok())
        return Held::Unknown;
    return any.value.toBool() ? Held::Rows : Held::Nothing;
}

} // namespace

HiddenTables hiddenTables(const Database &db)
{
    HiddenTables h;
    QMap<QString, NamedRelation> found;
    QMap<QString, QList<NamedRelation>> apart;
    for (const NamedRelation &r : namedRelations(db)) {
        if (r.found)
            found.insert(r.name, r);
        // One of another layout or kind, or that the role may not read, is another program's.
        else if (r.readable && laidOutAsProgramTable(r))
            apart[r.name] << r;
    }
    for (auto it = apart.cbegin(); it != apart.cend(); ++it) {
        const QString &table = it.key();
        const auto instead = found.constFind(table);
        if (instead == found.cend()) {
            for (const NamedRelation &r : *it)
                h.bySchema[r.schema] << table;
            continue;
        }
        // A copy behind the table the queries find counts only where that one holds no row and the
        // copy does: beside a firm in use another program's copy is its own. A table whose rows
        // could not be looked at counts as holding some: the one found is then in use, and a copy
        // behind it may hold the firm's rows, which the program would not see.
        if (!instead->readable || heldIn(db, instead->schema, table) != Held::Nothing)
            continue;
        for (const NamedRelation &r : *it) {
            const Held held = heldIn(db, r.schema, table);
            if (held == Held::Nothing)
                continue;
            if (held == Held::Unknown) {
                h.locked << r.schema + u'.' + table;
                const QString who = lockHolders(db, Dialect::quote(r.schema) + u'.' + Dialect::quote(table));
                if (!who.isEmpty() && !h.lockedBy.contains(who))
                    h.lockedBy << who;
            }
            h.bySchema[r.schema] << table;
            h.foundInstead.insert(table, instead->schema);
            if (laidOutAsProgramTable(*instead))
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

namespace {

// A database restored by the server's administrator may leave the tables theirs: every screen would
// fail on them. Tables the search path hides would be taken for missing: the database would open
// empty and the update would make them again apart from their rows.
Refusal openingRefusal(const Database &db, Database::For purpose, bool someUnusable)
{
    if (purpose == Database::For::Use && someUnusable)
        if (const RoleShortfall shortfall = roleShortfall(db); !shortfall.unusable().isEmpty())
            return {RefusalKind::TablesNotUsable, tablesRefusal(shortfall)};
    if (const HiddenTables hidden = hiddenTables(db); hidden.any())
        return {RefusalKind::HiddenTables, hiddenTablesRefusal(hidden)};
    return {};
}

[[maybe_unused]] const bool openingLookSet = (setOpeningLook(&openingRefusal), true);

} // namespace

} // namespace zepo

#include "core/db/owners.h"

#include "core/db/database.h"
#include "core/schema/catalog.h"

namespace zepo {

namespace {

// The words that tell the refusal apart from any other failure to open.
const QString &onlyUsableTables()
{
    static const QString words
        = QStringLiteral("; program yalnızca kendi kullanıcısının kullanabildiği tablolarla çalışır.");
    return words;
}

QString literal(const QString &text)
{
    return u'\'' + QString(text).replace(u'\'', QStringLiteral("''")) + u'\'';
}

// Hands every table of the schema that another role owns to `role`; a table's sequences and
// indexes go with it.
QString handTablesOver(const QString &schemaName, const QString &role)
{
    return QStringLiteral("DO $$DECLARE t text; BEGIN FOR t IN SELECT quote_ident(tablename) FROM pg_tables "
                          "WHERE schemaname = %1 AND tableowner <> %2 LOOP EXECUTE 'ALTER TABLE ' || t || "
                          "' OWNER TO ' || quote_ident(%2); END LOOP; END$$;")
        .arg(literal(schemaName), literal(role));
}

} // namespace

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
    // Every table there, whatever the role may see of it: one it cannot use is still there.
    const Rows tables = db.rows(QStringLiteral(
        "SELECT c.relname, pg_get_userbyid(c.relowner), has_table_privilege(c.oid, 'SELECT') "
        "AND has_table_privilege(c.oid, 'INSERT') AND has_table_privilege(c.oid, 'UPDATE') "
        "AND has_table_privilege(c.oid, 'DELETE') FROM pg_class c JOIN pg_namespace n "
        "ON n.oid = c.relnamespace WHERE n.nspname = current_schema() AND c.relkind IN ('r', 'p') "
        "AND NOT pg_has_role(c.relowner, 'USAGE')"));
    for (const Row &t : tables)
        if (schema::catalog().find(t.value(0).toString()))
            s.othersTables.insert(t.value(0).toString(), {t.value(1).toString(), t.value(2).toBool()});

    const Dialect &d = db.dialect();
    if (!s.ownsDatabase)
        s.statements
            << QStringLiteral("ALTER DATABASE %1 OWNER TO %2;").arg(d.quote(s.database), d.quote(s.role));
    if (!r.value(4).toBool() && r.value(3).toString() != QLatin1String("pg_database_owner"))
        s.statements
            << QStringLiteral("ALTER SCHEMA %1 OWNER TO %2;").arg(d.quote(schemaName), d.quote(s.role));
    if (!s.othersTables.isEmpty())
        s.statements << handTablesOver(schemaName, s.role);
    return s;
}

QString handOverAdvice(const RoleShortfall &s)
{
    if (!s.any())
        return {};
    return QStringLiteral(
               "Sunucunun yöneticisi olarak veritabanına bağlanıp (psql -U postgres -d %1) şunları "
               "çalıştırın:\n")
               .arg(s.database)
        + s.statements.join(u'\n')
        + QStringLiteral(
              "\nYa da veritabanını programın kullanıcısına ait olarak yeniden oluşturup (createdb -T "
              "template0 -E UTF8 --locale=C -O %1 %2) yedeği onun adına geri yükleyin (pg_restore "
              "--no-owner --role=%1 -d %2 ...).")
              .arg(s.role, s.database);
}

QString tablesRefusal(const RoleShortfall &s)
{
    const QStringList unusable = s.unusable();
    constexpr int named = 3;
    QString names = unusable.mid(0, named).join(QStringLiteral(", "));
    if (unusable.size() > named)
        names += QStringLiteral(" ve %1 tablo daha").arg(unusable.size() - named);
    return QStringLiteral(
               "%1 veritabanındaki %2 tabloyu (%3) programın kullanıcısı %4 kullanamıyor: tabloların "
               "sahibi başka bir kullanıcı (%5)")
               .arg(s.database)
               .arg(unusable.size())
               .arg(names, s.role, s.owners().join(QStringLiteral(", ")))
        + onlyUsableTables() + u' ' + handOverAdvice(s);
}

bool isTablesRefusal(const QString &error)
{
    return error.contains(onlyUsableTables());
}

} // namespace zepo

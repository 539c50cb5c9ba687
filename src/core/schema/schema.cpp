#include "core/schema/schema.h"

#include "core/db/database.h"

#include <QSqlQuery>
#include <algorithm>

namespace zepo::schema {

namespace {
Column make(const QString &name, ColumnType type, int length = 0, int precision = 0, int scale = 0)
{
    Column c;
    c.name = name;
    c.type = ColumnTypeSpec {type, length, precision, scale};
    return c;
}
} // namespace

Column varchar(const QString &name, int length)
{
    return make(name, ColumnType::Varchar, length);
}
Column nchar(const QString &name, int length)
{
    return make(name, ColumnType::Char, length);
}
Column text(const QString &name)
{
    return make(name, ColumnType::Text);
}
Column integer(const QString &name)
{
    return make(name, ColumnType::Int);
}
Column smallint(const QString &name)
{
    return make(name, ColumnType::SmallInt);
}
Column bigint(const QString &name)
{
    return make(name, ColumnType::BigInt);
}
Column bit(const QString &name)
{
    return make(name, ColumnType::Bit);
}
Column money(const QString &name)
{
    return make(name, ColumnType::Money);
}
Column decimal(const QString &name, int precision, int scale)
{
    return make(name, ColumnType::Decimal, 0, precision, scale);
}
Column floating(const QString &name)
{
    return make(name, ColumnType::Float);
}
Column date(const QString &name)
{
    return make(name, ColumnType::Date);
}
Column datetime(const QString &name)
{
    return make(name, ColumnType::DateTime);
}
Column blob(const QString &name)
{
    return make(name, ColumnType::Blob);
}
Column identity(const QString &name)
{
    Column c = make(name, ColumnType::Int);
    c.identity = true;
    c.notNull = true;
    return c;
}

const Column *Table::column(const QString &n) const
{
    // Most callers spell the name as declared.
    for (const Column &c : columns) {
        if (c.name == n)
            return &c;
    }
    for (const Column &c : columns) {
        if (c.name.compare(n, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

QStringList Table::columnNames(bool withUpgradeColumns) const
{
    QStringList out;
    for (const Column &c : columns) {
        if (withUpgradeColumns || !c.addedByUpgrade)
            out << c.name;
    }
    return out;
}

void Registry::add(const Table &table)
{
    for (Table &t : m_tables) {
        if (t.name.compare(table.name, Qt::CaseInsensitive) == 0) {
            t = table;
            return;
        }
    }
    m_tables << table;
}

const Table *Registry::find(const QString &name) const
{
    for (const Table &t : m_tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QList<const Table *> Registry::tables() const
{
    QList<const Table *> out;
    for (const Table &t : m_tables)
        out << &t;
    return out;
}

QList<const Table *> Registry::tables(Home home) const
{
    QList<const Table *> out;
    for (const Table &t : m_tables) {
        if (t.home == home)
            out << &t;
    }
    return out;
}

bool Registry::addIndex(const QString &table, const Index &index)
{
    for (Table &t : m_tables) {
        if (t.name.compare(table, Qt::CaseInsensitive) == 0) {
            t.indexes << index;
            return true;
        }
    }
    return false;
}

QString columnDefinition(const Dialect &dialect, const Column &c)
{
    if (c.identity)
        return dialect.quote(c.name) + QLatin1Char(' ') + dialect.identityColumn();
    QString def = dialect.quote(c.name) + QLatin1Char(' ') + dialect.typeName(c.type);
    if (c.notNull)
        def += QStringLiteral(" NOT NULL");
    if (!c.defaultSql.isEmpty())
        def += QStringLiteral(" DEFAULT ") + c.defaultSql;
    return def;
}

QString createTableSql(const Dialect &dialect, const Table &table, bool withUpgradeColumns)
{
    QStringList parts;
    QStringList keys;
    bool hasIdentity = false;
    for (const Column &c : table.columns) {
        if (c.addedByUpgrade && !withUpgradeColumns)
            continue;
        parts << columnDefinition(dialect, c);
        hasIdentity = hasIdentity || c.identity;
        if (c.primaryKey)
            keys << dialect.quote(c.name);
    }
    if (!keys.isEmpty() && !hasIdentity)
        parts << QStringLiteral("PRIMARY KEY (") + keys.join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("CREATE TABLE ") + dialect.quote(table.name) + QStringLiteral(" (")
        + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString createIndexSql(const Dialect &dialect, const Table &table, const Index &index)
{
    QStringList cols;
    for (const QString &c : index.columns)
        cols << dialect.quote(c);
    if (index.expression)
        cols << QLatin1Char('(') + index.expression(dialect) + QLatin1Char(')');
    QString sql = QStringLiteral("CREATE ") + (index.unique ? QStringLiteral("UNIQUE ") : QString())
        + QStringLiteral("INDEX ") + dialect.quote(index.name) + QStringLiteral(" ON ")
        + dialect.quote(table.name) + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
        + QLatin1Char(')');
    if (!index.where.isEmpty())
        sql += QStringLiteral(" WHERE ") + index.where;
    return sql;
}

bool insertSeedRows(const Database &db, const Table &table, QString *error)
{
    for (const QVariantMap &row : table.seedRows) {
        const ExecResult r = db.insertRow(table, row);
        if (!r.ok) {
            if (error)
                *error = r.error;
            return false;
        }
    }
    return true;
}

bool createIndexes(const Database &db, const Table &table, QString *error)
{
    bool ok = true;
    for (const Index &index : table.indexes) {
        const ExecResult r = db.exec(createIndexSql(db.dialect(), table, index));
        if (!r.ok) {
            ok = false;
            if (error)
                *error = r.error;
        }
    }
    return ok;
}

bool createTable(const Database &db, const Table &table, bool withUpgradeColumns, bool withIndexes,
                 QString *error)
{
    // With its seed rows and indexes or not at all: a table that is there is taken as made whole.
    const QString failed = transact(db, [&]() -> QString {
        QString why;
        if (const ExecResult r = db.exec(createTableSql(db.dialect(), table, withUpgradeColumns)); !r.ok)
            return r.error;
        if (!insertSeedRows(db, table, &why))
            return why;
        if (!withIndexes)
            return {};
        if (withUpgradeColumns)
            return createIndexes(db, table, &why) ? QString() : why;
        // An index over a column the upgrade appends is made by the upgrade, with the column.
        Table created = table;
        created.indexes.removeIf([&table](const Index &index) {
            return std::any_of(index.columns.cbegin(), index.columns.cend(), [&table](const QString &name) {
                const Column *c = table.column(name);
                return c && c->addedByUpgrade;
            });
        });
        return createIndexes(db, created, &why) ? QString() : why;
    });
    if (!failed.isEmpty() && error)
        *error = failed;
    return failed.isEmpty();
}

bool hasColumn(const Database &db, const QString &table, const QString &column)
{
    const QStringList cols = db.dialect().columns(db, table);
    for (const QString &c : cols) {
        if (c.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

namespace {

// SQLite cannot add a primary key column in place: rebuild the table with it at the end.
bool sqliteAddIdentity(const Database &db, const QString &table, const Column &column, QString *error)
{
    const Dialect &d = db.dialect();
    struct Info
    {
        QString name, type;
        bool notNull;
        QString dflt;
    };
    QList<Info> infos;
    {
        QSqlQuery q = db.query(
            QStringLiteral(
                "SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?) ORDER BY cid"),
            {table});
        while (q.next())
            infos << Info {q.value(0).toString(), q.value(1).toString(), q.value(2).toInt() != 0,
                           q.value(3).toString()};
    }
    if (infos.isEmpty()) {
        if (error)
            *error = QStringLiteral("Tablo bulunamadı: %1").arg(table);
        return false;
    }
    QStringList indexSql;
    {
        QSqlQuery q = db.query(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND "
                                              "lower(tbl_name)=lower(?) AND sql IS NOT NULL"),
                               {table});
        while (q.next())
            indexSql << q.value(0).toString();
    }
    QStringList defs, names;
    for (const Info &i : infos) {
        QString def = d.quote(i.name) + QLatin1Char(' ') + i.type;
        if (i.notNull)
            def += QStringLiteral(" NOT NULL");
        if (!i.dflt.isEmpty())
            def += QStringLiteral(" DEFAULT ") + i.dflt;
        defs << def;
        names << d.quote(i.name);
    }
    defs << d.quote(column.name) + QLatin1Char(' ') + d.identityColumn();
    const QString tmp = table + QStringLiteral("__rebuild");
    const QStringList steps = QStringList {
        QStringLiteral("CREATE TABLE ") + d.quote(tmp) + QStringLiteral(" (") + defs.join(QStringLiteral(", "))
            + QLatin1Char(')'),
        QStringLiteral("INSERT INTO ") + d.quote(tmp) + QStringLiteral(" (") + names.join(QStringLiteral(", "))
            + QStringLiteral(") SELECT ") + names.join(QStringLiteral(", ")) + QStringLiteral(" FROM ")
            + d.quote(table) + QStringLiteral(" ORDER BY rowid"),
        QStringLiteral("DROP TABLE ") + d.quote(table),
        QStringLiteral("ALTER TABLE ") + d.quote(tmp) + QStringLiteral(" RENAME TO ") + d.quote(table),
    } + indexSql;
    const QString failed = transact(db, [&] {
        for (const QString &sql : steps) {
            if (const ExecResult r = db.exec(sql); !r.ok)
                return r.error;
        }
        return QString();
    });
    if (!failed.isEmpty() && error)
        *error = failed;
    return failed.isEmpty();
}

} // namespace

bool addColumn(const Database &db, const QString &table, const Column &column, QString *error)
{
    if (column.identity && db.engine() == Engine::SQLite)
        return sqliteAddIdentity(db, table, column, error);
    const ExecResult r = db.exec(QStringLiteral("ALTER TABLE ") + db.dialect().quote(table)
                                 + QStringLiteral(" ADD COLUMN ") + columnDefinition(db.dialect(), column));
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

QStringList addMissingColumns(const Database &db, const Table &table, QString *error)
{
    QStringList added;
    QStringList present = db.dialect().columns(db, table.name);
    for (QString &p : present)
        p = p.toLower();
    for (const Column &c : table.columns) {
        if (present.contains(c.name.toLower()))
            continue;
        if (addColumn(db, table.name, c, error)) {
            added << c.name;
            present << c.name.toLower();
        }
    }
    return added;
}

bool ensureTable(const Database &db, const Table &table, QString *error)
{
    if (!db.dialect().tableExists(db, table.name))
        return createTable(db, table, true, true, error);
    addMissingColumns(db, table, error);
    return true;
}

bool dropColumn(const Database &db, const QString &table, const QString &column, QString *error)
{
    const ExecResult r = db.exec(QStringLiteral("ALTER TABLE ") + db.dialect().quote(table)
                                 + QStringLiteral(" DROP COLUMN ") + db.dialect().quote(column));
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

bool widenVarchar(const Database &db, const QString &table, const QString &column, int length, QString *error)
{
    if (db.engine() == Engine::SQLite)
        return true;
    // Altered only where narrower: the change locks the table whole, so that a report or a backup
    // reading it would keep every update waiting.
    const int now = db.dialect().varcharLength(db, table, column);
    if (now <= 0 || now >= length)
        return true;
    const ExecResult r = db.exec(QStringLiteral("ALTER TABLE ") + db.dialect().quote(table)
                                 + QStringLiteral(" ALTER COLUMN ") + db.dialect().quote(column)
                                 + QStringLiteral(" TYPE VARCHAR(%1)").arg(length));
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}

} // namespace zepo::schema

#include "core/db/dialect.h"

#include "core/db/database.h"
#include "core/db/program_tables.h"
#include "core/db/search_path.h"

#include <QSqlQuery>
#include <algorithm>

namespace zepo {

QString foundByQueries(const QString &alias)
{
    // The schemas of the search path alone: the catalogue's own tables are found too, and are not
    // the program's.
    return QStringLiteral("%1.relnamespace IN (SELECT oid FROM pg_catalog.pg_namespace WHERE nspname = ANY "
                          "(current_schemas(false))) AND pg_catalog.pg_table_is_visible(%1.oid)")
        .arg(alias);
}

namespace {

// The tables' names as one value bound for a `name[]`.
QVariant boundNames(const QStringList &tables)
{
    QStringList names;
    for (const QString &t : tables)
        names << u'"'
                + QString(t).replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""))
                + u'"';
    return u'{' + names.join(u',') + u'}';
}

} // namespace

QVariant programTableNames(const QString &database)
{
    const TablesOfTheProgram &told = tablesOfTheProgram();
    return boundNames(told.names ? told.names(database == masterDatabaseName()) : QStringList());
}

QVariant everyProgramTableName()
{
    const TablesOfTheProgram &told = tablesOfTheProgram();
    return boundNames(told.names ? told.names(true) + told.names(false) : QStringList());
}

QVariant programTableNames(const Database &db)
{
    return programTableNames(db.name());
}

QString creationSchema(const Database &db)
{
    if (db.engine() != Engine::PostgreSQL)
        return {};
    return db.scalar(QStringLiteral("SELECT current_schema()")).toString();
}

QString Dialect::quote(const QString &identifier)
{
    QString s = identifier;
    s.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + s + QLatin1Char('"');
}

namespace {

bool isPlainAscii(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u' ' && c <= u'~'; });
}

QString plainLiteral(QString text)
{
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QLatin1String("''")) + QLatin1Char('\'');
}

class SqliteDialect : public Dialect
{
public:
    Engine engine() const override { return Engine::SQLite; }

    QString typeName(const ColumnTypeSpec &t) const override
    {
        switch (t.type) {
        case ColumnType::Int:
            return QStringLiteral("INTEGER");
        case ColumnType::SmallInt:
            return QStringLiteral("SMALLINT");
        case ColumnType::BigInt:
            return QStringLiteral("BIGINT");
        case ColumnType::Bit:
            return QStringLiteral("SMALLINT");
        case ColumnType::Money:
            return QStringLiteral("NUMERIC(19,4)");
        case ColumnType::Decimal:
            return QStringLiteral("NUMERIC(%1,%2)").arg(t.precision).arg(t.scale);
        case ColumnType::Float:
            return QStringLiteral("REAL");
        case ColumnType::Varchar:
            return QStringLiteral("VARCHAR(%1)").arg(t.length);
        case ColumnType::Char:
            return QStringLiteral("CHAR(%1)").arg(t.length);
        case ColumnType::Text:
            return QStringLiteral("TEXT");
        case ColumnType::Date:
            return QStringLiteral("DATE");
        case ColumnType::DateTime:
            return QStringLiteral("DATETIME");
        case ColumnType::Blob:
            return QStringLiteral("BLOB");
        }
        return QStringLiteral("TEXT");
    }
    QString identityColumn() const override { return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"); }
    QString upper(const QString &e) const override { return QStringLiteral("tr_upper(%1)").arg(e); }
    QString lower(const QString &e) const override { return QStringLiteral("tr_lower(%1)").arg(e); }
    QString year(const QString &e) const override
    {
        return QStringLiteral("CAST(strftime('%Y', %1) AS INTEGER)").arg(e);
    }
    QString month(const QString &e) const override
    {
        return QStringLiteral("CAST(strftime('%m', %1) AS INTEGER)").arg(e);
    }
    QString day(const QString &e) const override
    {
        return QStringLiteral("CAST(strftime('%d', %1) AS INTEGER)").arg(e);
    }
    QString toText(const QString &e) const override { return QStringLiteral("CAST(%1 AS TEXT)").arg(e); }
    QString left(const QString &e, const QString &n) const override
    {
        return QStringLiteral("substr(%1, 1, %2)").arg(e, n);
    }
    QString right(const QString &e, const QString &n) const override
    {
        return QStringLiteral("substr(%1, -(%2))").arg(e, n);
    }
    QString byteOrder(const QString &e) const override { return QStringLiteral("%1 COLLATE BINARY").arg(e); }
    QString asciiLiteral(const QString &text) const override
    {
        if (isPlainAscii(text))
            return plainLiteral(text);
        QStringList codes;
        for (const char32_t c : text.toUcs4())
            codes << QString::number(c);
        return QStringLiteral("char(%1)").arg(codes.join(QLatin1Char(',')));
    }
    QString sumMoney(const QString &e, int decimals) const override
    {
        // money_sum is registered on every connection (database.cpp).
        return decimals >= 4 ? QStringLiteral("money_sum(%1)").arg(e)
                             : QStringLiteral("money_sum(%1, %2)").arg(e).arg(decimals);
    }
    QString sumMoneyFits(const QString &e, int decimals) const override
    {
        return decimals >= 4 ? QStringLiteral("money_fits(%1)").arg(e)
                             : QStringLiteral("money_fits(%1, %2)").arg(e).arg(decimals);
    }
    // A REAL holds every amount of four decimals apart only below 2^39: above it two
    // neighbouring amounts can share one double.
    qint64 moneyLimitUnits() const override { return (qint64(1) << 39) * 10000 - 1; }
    QString beginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }

    bool tableExists(const Database &db, const QString &table) const override
    {
        return db.scalar(
                     QStringLiteral(
                         "SELECT count(*) FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)"),
                     {table})
                   .toInt()
            > 0;
    }
    bool isView(const Database &db, const QString &table) const override
    {
        return db.scalar(QStringLiteral(
                             "SELECT count(*) FROM sqlite_master WHERE type='view' AND lower(name)=lower(?)"),
                         {table})
                   .toInt()
            > 0;
    }
    QStringList columns(const Database &db, const QString &table) const override
    {
        QStringList out;
        QSqlQuery q = db.query(QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    bool indexExists(const Database &db, const QString &index) const override
    {
        return db.scalar(
                     QStringLiteral(
                         "SELECT count(*) FROM sqlite_master WHERE type='index' AND lower(name)=lower(?)"),
                     {index})
                   .toInt()
            > 0;
    }
    bool indexOnColumns(const Database &db, const QString &table, const QStringList &columns, bool unique,
                        bool partial) const override
    {
        const Rows indexes = db.rows(
            QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE \"unique\" = ? AND partial = ?"),
            {table, unique ? 1 : 0, partial ? 1 : 0});
        for (const Row &index : indexes) {
            QStringList on;
            for (const Row &c :
                 db.rows(QStringLiteral("SELECT lower(name) FROM pragma_index_info(?) ORDER BY seqno"),
                         {index.value(0)}))
                on << c.value(0).toString();
            if (on.size() == columns.size()
                && std::equal(on.cbegin(), on.cend(), columns.cbegin(),
                              [](const QString &a, const QString &b) { return a == b.toLower(); }))
                return true;
        }
        return false;
    }
    int varcharLength(const Database &, const QString &, const QString &) const override { return 0; }
    QStringList tables(const Database &db) const override
    {
        QStringList out;
        QSqlQuery q = db.query(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    QString createDatabaseSql(const Database &, const QString &, const QString &) const override
    {
        return {};
    }
};

class PostgresDialect : public Dialect
{
public:
    Engine engine() const override { return Engine::PostgreSQL; }

    QString typeName(const ColumnTypeSpec &t) const override
    {
        switch (t.type) {
        case ColumnType::Int:
            return QStringLiteral("INTEGER");
        case ColumnType::SmallInt:
            return QStringLiteral("SMALLINT");
        case ColumnType::BigInt:
            return QStringLiteral("BIGINT");
        case ColumnType::Bit:
            return QStringLiteral("SMALLINT");
        case ColumnType::Money:
            return QStringLiteral("NUMERIC(19,4)");
        case ColumnType::Decimal:
            return QStringLiteral("NUMERIC(%1,%2)").arg(t.precision).arg(t.scale);
        case ColumnType::Float:
            return QStringLiteral("DOUBLE PRECISION");
        case ColumnType::Varchar:
            return QStringLiteral("VARCHAR(%1)").arg(t.length);
        case ColumnType::Char:
            return QStringLiteral("CHAR(%1)").arg(t.length);
        case ColumnType::Text:
            return QStringLiteral("TEXT");
        case ColumnType::Date:
            return QStringLiteral("DATE");
        case ColumnType::DateTime:
            return QStringLiteral("TIMESTAMP");
        case ColumnType::Blob:
            return QStringLiteral("BYTEA");
        }
        return QStringLiteral("TEXT");
    }
    QString identityColumn() const override
    {
        return QStringLiteral("INTEGER GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY");
    }
    QString upper(const QString &e) const override
    {
        return QStringLiteral("upper((%1) COLLATE \"tr-TR-x-icu\")").arg(e);
    }
    QString lower(const QString &e) const override
    {
        return QStringLiteral("lower((%1) COLLATE \"tr-TR-x-icu\")").arg(e);
    }
    QString year(const QString &e) const override
    {
        return QStringLiteral("CAST(EXTRACT(YEAR FROM %1) AS INTEGER)").arg(e);
    }
    QString month(const QString &e) const override
    {
        return QStringLiteral("CAST(EXTRACT(MONTH FROM %1) AS INTEGER)").arg(e);
    }
    QString day(const QString &e) const override
    {
        return QStringLiteral("CAST(EXTRACT(DAY FROM %1) AS INTEGER)").arg(e);
    }
    QString toText(const QString &e) const override { return QStringLiteral("CAST(%1 AS TEXT)").arg(e); }
    QString left(const QString &e, const QString &n) const override
    {
        return QStringLiteral("left(%1, %2)").arg(e, n);
    }
    QString right(const QString &e, const QString &n) const override
    {
        return QStringLiteral("right(%1, %2)").arg(e, n);
    }
    QString byteOrder(const QString &e) const override { return QStringLiteral("%1 COLLATE \"C\"").arg(e); }
    QString asciiLiteral(const QString &text) const override
    {
        if (isPlainAscii(text) && !text.contains(QLatin1Char('\\')))
            return plainLiteral(text);
        QString out = QStringLiteral("U&'");
        for (const char32_t c : text.toUcs4()) {
            if (c == u'\'')
                out += QLatin1String("''");
            else if (c >= u' ' && c <= u'~' && c != u'\\')
                out += QChar(char16_t(c));
            else if (c <= 0xFFFF)
                out += QStringLiteral("\\%1").arg(uint(c), 4, 16, QLatin1Char('0'));
            else
                out += QStringLiteral("\\+%1").arg(uint(c), 6, 16, QLatin1Char('0'));
        }
        return out + QLatin1Char('\'');
    }
    QString sumMoney(const QString &e, int decimals) const override
    {
        return decimals >= 4 ? QStringLiteral("SUM(%1)").arg(e)
                             : QStringLiteral("ROUND(SUM(%1), %2)").arg(e).arg(decimals);
    }
    QString sumMoneyFits(const QString &, int) const override { return QStringLiteral("1"); }
    qint64 moneyLimitUnits() const override { return 0; }
    QString beginTransaction() const override { return QStringLiteral("BEGIN"); }

    // Whether a name of the catalogue is the bound one, letter case aside. Both sides are cased
    // under one collation: the bound text would take the database's, and Turkish rules lower
    // "I" to "ı" where the catalogue's C collation gives "i".
    static QString sameName(const QString &column)
    {
        return QStringLiteral("lower(%1 COLLATE \"C\") = lower(CAST(? AS text) COLLATE \"C\")").arg(column);
    }

    // The catalogue itself rather than the information schema, whose views cost a new session
    // several milliseconds to plan and leave out what the role may not use: a table of another
    // role that the role may not read is still there, and no table of that name can be made.
    // A relation counts where an unqualified name finds it, which need not be the schema new
    // tables go to.
    static QString found(const QString &relation) { return zepo::foundByQueries(relation); }
    static QString relationsNamed()
    {
        return QStringLiteral("FROM pg_catalog.pg_class c WHERE c.relkind IN ('r', 'v', 'f', 'p') AND ")
            + found(QStringLiteral("c")) + QStringLiteral(" AND ") + sameName(QStringLiteral("c.relname"));
    }
    static QString columnsOfRelation()
    {
        return QStringLiteral(
                   "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                   "WHERE c.relkind IN ('r', 'v', 'f', 'p') AND ")
            + found(QStringLiteral("c")) + QStringLiteral(" AND ") + sameName(QStringLiteral("c.relname"))
            + QStringLiteral(" AND a.attnum > 0 AND NOT a.attisdropped");
    }

    bool tableExists(const Database &db, const QString &table) const override
    {
        return db.scalar(QStringLiteral("SELECT count(*) ") + relationsNamed(), {table}).toInt() > 0;
    }
    bool isView(const Database &db, const QString &table) const override
    {
        return db.scalar(QStringLiteral("SELECT count(*) ") + relationsNamed()
                             + QStringLiteral(" AND c.relkind = 'v'"),
                         {table})
                   .toInt()
            > 0;
    }
    QStringList columns(const Database &db, const QString &table) const override
    {
        QStringList out;
        QSqlQuery q = db.query(QStringLiteral("SELECT a.attname ") + columnsOfRelation()
                                   + QStringLiteral(" ORDER BY a.attnum"),
                               {table});
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    bool indexExists(const Database &db, const QString &index) const override
    {
        return db.scalar(QStringLiteral("SELECT count(*) FROM pg_catalog.pg_class c WHERE c.relkind IN "
                                        "('i', 'I') AND ")
                             + found(QStringLiteral("c")) + QStringLiteral(" AND ")
                             + sameName(QStringLiteral("c.relname")),
                         {index})
                   .toInt()
            > 0;
    }
    bool indexOnColumns(const Database &db, const QString &table, const QStringList &columns, bool unique,
                        bool partial) const override
    {
        QStringList lowered;
        for (const QString &c : columns)
            lowered << u'"'
                    + c.toLower().replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""))
                    + u'"';
        // The key columns alone, in order; an index on an expression is another index.
        return db.scalar(QStringLiteral(
                             "SELECT count(*) FROM pg_catalog.pg_index i JOIN pg_catalog.pg_class c ON "
                             "c.oid = i.indrelid WHERE c.relkind IN ('r', 'p') AND ")
                             + found(QStringLiteral("c")) + QStringLiteral(" AND ")
                             + sameName(QStringLiteral("c.relname"))
                             + QStringLiteral(" AND i.indisunique = CAST(? AS boolean) AND (i.indpred IS NOT "
                                              "NULL) = CAST(? AS "
                                              "boolean) AND i.indexprs IS NULL AND (SELECT "
                                              "pg_catalog.array_agg(lower(a.attname::text) "
                                              "ORDER BY k.n) FROM pg_catalog.unnest(i.indkey::int2[]) WITH "
                                              "ORDINALITY k(attnum, n) "
                                              "JOIN pg_catalog.pg_attribute a ON a.attrelid = i.indrelid AND "
                                              "a.attnum = k.attnum "
                                              "WHERE k.n <= i.indnkeyatts) = CAST(? AS text[])"),
                         {table, unique ? QStringLiteral("true") : QStringLiteral("false"),
                          partial ? QStringLiteral("true") : QStringLiteral("false"),
                          QStringLiteral("{") + lowered.join(u',') + u'}'})
                   .toInt()
            > 0;
    }
    int varcharLength(const Database &db, const QString &table, const QString &column) const override
    {
        // The declared length of character types (typmod less its header), of bit types as it is.
        return db
            .scalar(QStringLiteral("SELECT CASE WHEN a.atttypmod = -1 THEN NULL "
                                   "WHEN a.atttypid IN (1042, 1043) THEN a.atttypmod - 4 "
                                   "WHEN a.atttypid IN (1560, 1562) THEN a.atttypmod END ")
                        + columnsOfRelation() + QStringLiteral(" AND ")
                        + sameName(QStringLiteral("a.attname")),
                    {table, column})
            .toInt();
    }
    QStringList tables(const Database &db) const override
    {
        QStringList out;
        QSqlQuery q
            = db.query(QStringLiteral("SELECT c.relname FROM pg_catalog.pg_class c WHERE c.relkind IN "
                                      "('r', 'p') AND ")
                       + found(QStringLiteral("c")) + QStringLiteral(" ORDER BY c.relname"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }

    QString createDatabaseSql(const Database &m, const QString &name, const QString &from) const override
    {
        const QString create = QStringLiteral("CREATE DATABASE ") + quote(name);
        if (!from.isEmpty())
            return create + QStringLiteral(" TEMPLATE ") + quote(from);
        // template0 takes any encoding and locale; "C" is on every server and fits every encoding.
        QString sql
            = create + QStringLiteral(" TEMPLATE template0 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C'");
        // From 15 on a server may be set up with ICU as its provider, which a new database takes.
        if (m.scalar(QStringLiteral("SELECT current_setting('server_version_num')::int >= 150000"))
                .value.toBool())
            sql += QStringLiteral(" LOCALE_PROVIDER libc");
        return sql;
    }
};

} // namespace

std::unique_ptr<Dialect> Dialect::create(Engine engine)
{
    if (engine == Engine::PostgreSQL)
        return std::make_unique<PostgresDialect>();
    return std::make_unique<SqliteDialect>();
}

} // namespace zepo

namespace zepo {

QString unindexed(const Dialect &dialect, const QString &column)
{
    // SQLite uses no index for a term whose column carries a unary plus; PostgreSQL's planner
    // weighs a scan against an index by itself.
    return dialect.engine() == Engine::SQLite ? QLatin1Char('+') + column : column;
}

} // namespace zepo

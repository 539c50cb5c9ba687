#include "core/db/dialect.h"

#include "core/db/admin_advice.h"

#include "core/child_processes.h"
#include "core/db/database.h"
#include "core/db/lock_holders.h"
#include "core/db/owners.h"
#include "core/db/search_path.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/catalog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSqlError>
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
QVariant boundNames(bool (*kept)(const schema::Table &))
{
    QStringList names;
    for (const schema::Table *t : schema::catalog().tables())
        if (kept(*t))
            names << u'"'
                    + QString(t->name)
                          .replace(u'\\', QStringLiteral("\\\\"))
                          .replace(u'"', QStringLiteral("\\\""))
                    + u'"';
    return u'{' + names.join(u',') + u'}';
}

} // namespace

QVariant programTableNames(const QString &database)
{
    if (database == masterDatabaseName())
        return boundNames([](const schema::Table &t) { return t.home == schema::Home::Master; });
    return boundNames([](const schema::Table &t) { return t.home != schema::Home::Master; });
}

QVariant everyProgramTableName()
{
    return boundNames([](const schema::Table &) { return true; });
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

// Why a database is not made under a name one already has.
QString alreadyThere(const QString &name)
{
    return QStringLiteral("Veritabanı zaten var: %1").arg(name);
}

bool runAll(const Database &db, const QStringList &statements, QString *error)
{
    for (const QString &sql : statements) {
        const ExecResult r = db.exec(sql);
        if (!r.ok) {
            if (error)
                *error = r.error;
            return false;
        }
    }
    return true;
}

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

    std::optional<bool> findDatabase(const ServerSpec &server, const QString &name, QString *) const override
    {
        return server.isLocalHost() && QFileInfo::exists(server.sqliteFile(name));
    }
    // A local instance is a folder of ours and always answers.
    bool serverAnswers(const ServerSpec &server, Refusal *error) const override
    {
        if (!server.isLocalHost() && error)
            *error = unreached(sqliteServerRefusal(server));
        return server.isLocalHost();
    }
    QString createDatabaseSql(const Database &, const QString &, const QString &) const override
    {
        return {};
    }
    bool createDatabase(const ServerSpec &server, const QString &name, QString *error) const override
    {
        if (!server.isLocalHost()) {
            if (error)
                *error = sqliteServerRefusal(server);
            return false;
        }
        const QString file = server.sqliteFile(name);
        // A new file beside the journal of a lost one would have it deleted at its first opening.
        if (const QString refused = sqliteFileRefusal(file); !refused.isEmpty() && !QFileInfo::exists(file)) {
            if (error)
                *error = refused;
            return false;
        }
        if (QFileInfo::exists(file)) {
            if (error)
                *error = alreadyThere(name);
            return false;
        }
        if (!QDir().mkpath(server.sqliteDir())) {
            if (error)
                *error = QStringLiteral("Klasör oluşturulamadı: %1").arg(server.sqliteDir());
            return false;
        }
        // A file another process made since the look above is not emptied.
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (error && QFileInfo::exists(file)) {
                *error = alreadyThere(name);
                return false;
            }
            if (error)
                *error = f.errorString();
            return false;
        }
        return true;
    }
    bool dropDatabase(const ServerSpec &server, const QString &name, QString *error) const override
    {
        const QString file = server.sqliteFile(name);
        // No connection of this process is made or let go of between the look and the removal.
        const QMutexLocker locked(&sqliteFilesLock());
        if (!QFileInfo::exists(file)) {
            if (error)
                *error = QStringLiteral("Veritabanı bulunamadı: %1").arg(name);
            return false;
        }
        // A station's saves go into the file it holds open; they would be lost with it.
        if (const QString refused = heldElsewhereRefusal(file, name); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return false;
        }
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        if (!QFile::remove(file)) {
            if (error)
                *error = QStringLiteral("Veritabanı silinemedi: %1").arg(name);
            return false;
        }
        return true;
    }
    bool backupDatabase(const Database &db, const QString &file, QString *error) const override
    {
        QFile::remove(file);
        const ExecResult r = db.exec(QStringLiteral("VACUUM INTO ?"), {file});
        if (!r.ok && error)
            *error = r.error;
        return r.ok;
    }
    bool shrinkDatabase(const Database &db, QString *error, QStringList *) const override
    {
        return runAll(db, {QStringLiteral("VACUUM"), QStringLiteral("ANALYZE")}, error);
    }
    bool copyDatabase(const ServerSpec &server, const QString &from, const QString &to,
                      QString *error) const override
    {
        if (databaseExists(server, to)) {
            if (error)
                *error = alreadyThere(to);
            return false;
        }
        // A journal holding a lost file's commits is kept; an old index or an empty journal would be
        // taken for the copy's.
        const QString file = server.sqliteFile(to);
        const QMutexLocker locked(&sqliteFilesLock());
        if (const QString refused = sqliteFileRefusal(file); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return false;
        }
        // A journal someone holds is that station's, live, even beside a file gone.
        if (const QString refused = heldElsewhereRefusal(file, to); !refused.isEmpty()) {
            if (error)
                *error = refused;
            return false;
        }
        QFile::remove(file + QStringLiteral("-wal"));
        QFile::remove(file + QStringLiteral("-shm"));
        Database src = Database::open(server, from, error);
        if (!src.isOpen())
            return false;
        return backupDatabase(src, file, error);
    }
    // This process's connections, and one for any other process the kernel says holds the file.
    int sessionsOn(const ServerSpec &server, const QString &name) const override
    {
        if (!server.isLocalHost())
            return -1;
        const QString file = server.sqliteFile(name);
        const QMutexLocker locked(&sqliteFilesLock());
        const SqliteFileLook look = lookAtSqliteFile(file);
        if (look.unknown)
            return -1;
        return sqliteFileConnections(file) + (look.another ? 1 : 0);
    }

private:
    // Why the file of database `name` is left as it is while a connection of another process, or
    // of this one, holds it or its journal.
    static QString heldElsewhereRefusal(const QString &file, const QString &name)
    {
        if (const QString replaced = replacedUnderHeldFileRefusal(file); !replaced.isEmpty())
            return replaced;
        const SqliteFileLook look = lookAtSqliteFile(file);
        if (look.another)
            return QStringLiteral(
                       "%1 veritabanına dokunulmadı: %2 şu anda %3 dosyasını açık tutuyor (bu "
                       "bilgisayarda ya da dosyayı paylaşan bir bilgisayarda). Firmayı kullanan "
                       "bütün bilgisayarlarda firmadan çıkılmasını sağlayın, sonra yeniden deneyin.")
                .arg(name, holderSaid(look), QDir::toNativeSeparators(file));
        if (look.unknown)
            return QStringLiteral("%1 veritabanına dokunulmadı: %2 dosyasını başka bir programın açık tutup "
                                  "tutmadığı öğrenilemedi. Firmayı kullanan bütün bilgisayarlarda firmadan "
                                  "çıkılmasını sağlayın, sonra yeniden deneyin.")
                .arg(name, QDir::toNativeSeparators(file));
        if (look.thisProcess)
            return QStringLiteral("%1 veritabanına dokunulmadı: firma bu programda açık. Firmanın bütün "
                                  "pencerelerini kapatın, sonra yeniden deneyin.")
                .arg(name);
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

    // A session for what concerns the server as a whole: on its own database, or where a hardened
    // server refuses that to the role, on the program's master database, which sees the same list
    // of databases. The reason given is the server's own database's.
    static Database maintenance(const ServerSpec &server, Refusal *error)
    {
        Refusal why;
        Database m = Database::open(server, QStringLiteral("postgres"), &why);
        if (!m.isOpen())
            m = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
        if (!m.isOpen() && error)
            *error = why;
        return m;
    }
    static Database maintenance(const ServerSpec &server, QString *error)
    {
        Refusal why;
        Database m = maintenance(server, &why);
        if (!m.isOpen() && error)
            *error = why.text;
        return m;
    }

    // How many databases of the server are named `name`: 0 or 1.
    static Scalar databasesNamed(const Database &m, const QString &name)
    {
        return m.scalar(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = ?"), {name});
    }

    std::optional<bool> findDatabase(const ServerSpec &server, const QString &name,
                                     QString *error) const override
    {
        Database m = maintenance(server, error);
        if (!m.isOpen())
            return std::nullopt;
        const Scalar found = databasesNamed(m, name);
        if (!found.ok()) {
            if (error)
                *error = found.error;
            return std::nullopt;
        }
        return found.toInt() > 0;
    }
    bool serverAnswers(const ServerSpec &server, Refusal *error) const override
    {
        return maintenance(server, error).isOpen();
    }
    bool createDatabase(const ServerSpec &server, const QString &name, QString *error) const override
    {
        Database m = maintenance(server, error);
        if (!m.isOpen())
            return false;
        const Scalar found = databasesNamed(m, name);
        if (!found.ok() || found.toInt() > 0) {
            if (error)
                *error = found.ok() ? alreadyThere(name) : found.error;
            return false;
        }
        // Upper-casing asks the server for ICU's Turkish rules by name.
        const Scalar turkish
            = m.scalar(QStringLiteral("SELECT count(*) FROM pg_collation WHERE collname = 'tr-TR-x-icu'"));
        if (!turkish.ok() || turkish.toInt() == 0) {
            if (error)
                *error = turkish.ok()
                    ? QStringLiteral("%1 veritabanı oluşturulmadı: sunucunun PostgreSQL'inde "
                                     "Türkçe büyük harf kuralları (ICU) yok. PostgreSQL'i ICU "
                                     "desteğiyle kurun (Debian'ın paketi gibi).")
                          .arg(name)
                    : turkish.error;
            return false;
        }
        const ExecResult r = m.exec(createDatabaseSql(m, name, {}));
        // One made meanwhile by another session (another workstation's start) is what it is, not
        // a fault of the encoding or of the role's rights.
        if (!r.ok && error && databasesNamed(m, name).toInt() > 0)
            *error = alreadyThere(name);
        else if (!r.ok && error && r.error.contains(QStringLiteral("(42501)")))
            // The one line that gives the right, not the driver's words.
            // The right on a line of its own: where two databases could not be made it is said once.
            *error = QStringLiteral("%1 veritabanı oluşturulamadı.\nProgramın kullanıcısının (%2) veritabanı "
                                    "oluşturma yetkisi (CREATEDB) yok. Sunucunun yöneticisi bu yetkiyi şu "
                                    "komutla versin, sonra programı yeniden başlatın:\n%3")
                         .arg(name, m.server().user,
                              adminCommand(
                                  m.reachedServer(), QStringLiteral("postgres"),
                                  QStringLiteral("ALTER ROLE %1 CREATEDB;").arg(quote(m.server().user))));
        else if (!r.ok && error)
            *error = QStringLiteral(
                         "%1 veritabanı sunucuda UTF8 kodlamasıyla oluşturulamadı: %2\nProgramın "
                         "kullanıcısının veritabanı oluşturma (CREATEDB) yetkisi olduğunu denetleyin.")
                         .arg(name, r.error);
        return r.ok;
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
    bool dropDatabase(const ServerSpec &server, const QString &name, QString *error) const override
    {
        Database m = maintenance(server, error);
        if (!m.isOpen())
            return false;
        // A station's work is never ended by force: the server itself refuses the drop to a session
        // that comes between the look and it.
        const Rows on
            = m.rows(QStringLiteral(
                         "SELECT pid, COALESCE(application_name, ''), COALESCE(usename::text, ''), "
                         "COALESCE(host(client_addr), '') FROM pg_catalog.pg_stat_activity WHERE datname = ? "
                         "AND pid <> pg_catalog.pg_backend_pid() AND backend_type <> 'autovacuum worker' "
                         "ORDER BY pid"),
                     {name});
        if (!on.ok()) {
            if (error)
                *error = on.error;
            return false;
        }
        if (!on.isEmpty()) {
            QStringList sessions;
            for (const Row &r : on) {
                QStringList who {r.value(1).toString(), r.value(2).toString(), r.value(3).toString()};
                who.removeAll(QString());
                sessions << QStringLiteral("%1 (oturum %2)")
                                .arg(who.join(QStringLiteral(", ")), r.value(0).toString());
            }
            if (error)
                *error = QStringLiteral("%1 veritabanı silinmedi: ona bağlı %2 oturum var: %3. Firmayı "
                                        "kullanan bütün bilgisayarlarda firmadan çıkılmasını sağlayın, sonra "
                                        "yeniden deneyin.")
                             .arg(name)
                             .arg(on.size())
                             .arg(sessions.join(QStringLiteral("; ")));
            return false;
        }
        const ExecResult r = m.exec(QStringLiteral("DROP DATABASE ") + quote(name));
        if (!r.ok && error)
            *error = r.error;
        return r.ok;
    }
    bool backupDatabase(const Database &db, const QString &file, QString *error) const override
    {
        const ServerSpec &s = db.server();
        QProcess p;
        QProcessEnvironment env = childEnvironment();
        env.insert(QStringLiteral("PGPASSWORD"), s.password);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral("pg_dump"),
                {QStringLiteral("-h"), s.host, QStringLiteral("-p"), QString::number(s.port),
                 QStringLiteral("-U"), s.user, QStringLiteral("-F"), QStringLiteral("c"),
                 QStringLiteral("-f"), file, db.name()});
        if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            if (error)
                *error = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
            if (error && error->isEmpty())
                *error = p.errorString();
            return false;
        }
        return true;
    }
    bool shrinkDatabase(const Database &db, QString *error, QStringList *held) const override
    {
        // The program's tables by name: a VACUUM of the whole database run by a superuser takes the
        // server's shared catalogues too, which other databases' work holds.
        QString failed;
        const QList<NamedRelation> relations = namedRelations(db, programTableNames(db), true, &failed);
        if (!failed.isEmpty()) {
            if (error)
                *error = failed;
            return false;
        }
        // A bound of its own: a held table ends its own VACUUM alone, and the next is tried.
        const BoundedLockWait bound(db);
        for (const NamedRelation &r : relations) {
            // Another role's table is its owner's to vacuum.
            if (!r.table || !r.ours)
                continue;
            // Plain VACUUM keeps the tables open to the other workstations; FULL would lock them.
            const ExecResult v
                = db.exec(QStringLiteral("VACUUM (ANALYZE) ") + quote(r.schema) + u'.' + quote(r.name));
            if (v.ok)
                continue;
            if (isTablesHeldReason(v.error) || isLockWaitEnd(v.error)) {
                if (held)
                    *held << r.name;
                continue;
            }
            if (error)
                *error = v.error;
            return false;
        }
        return true;
    }
    bool copyDatabase(const ServerSpec &server, const QString &from, const QString &to,
                      QString *error) const override
    {
        Database m = maintenance(server, error);
        if (!m.isOpen())
            return false;
        const ExecResult r = m.exec(createDatabaseSql(m, to, from));
        if (!r.ok && error)
            *error = r.error;
        return r.ok;
    }
    int sessionsOn(const ServerSpec &server, const QString &name) const override
    {
        Database m = maintenance(server, static_cast<QString *>(nullptr));
        if (!m.isOpen())
            return -1;
        // The server's own vacuum is nobody's: a drop or a copy ends it by itself, and after a busy
        // moment (a firm just made or filled) it may be on the database for a while.
        const Scalar n = m.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = ? "
                                                 "AND backend_type <> 'autovacuum worker'"),
                                  {name});
        return n.ok() ? n.toInt() : -1;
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

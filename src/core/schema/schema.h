// Tables declared once as data; creation and upgrade in place are generated from them.
#pragma once

#include "core/db/dialect.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace zepo {
class Database;
}

namespace zepo::schema {

// Which database a table lives in. Shared tables sit in the shared database of a group of
// firms (reached through the shared connection); firm tables in the firm's own database.
enum class Home { Master, Firm, Shared };

struct Column
{
    QString name;
    ColumnTypeSpec type;
    bool identity = false; // integer, numbered by the engine, primary key
    bool primaryKey = false; // part of the table's primary key (not identity)
    bool notNull = false;
    QString defaultSql; // a literal of the declaration, e.g. "0" or "'-'"
    bool addedByUpgrade = false; // appended by the upgrade, not part of the creation form

    Column &notNullable()
    {
        notNull = true;
        return *this;
    }
    Column &key()
    {
        primaryKey = true;
        notNull = true;
        return *this;
    }
    Column &byDefault(const QString &sql)
    {
        defaultSql = sql;
        return *this;
    }
    Column &upgrade()
    {
        addedByUpgrade = true;
        return *this;
    }
};

// Column builders.
Column varchar(const QString &name, int length);
Column nchar(const QString &name, int length);
Column text(const QString &name);
Column integer(const QString &name);
Column smallint(const QString &name);
Column bigint(const QString &name);
Column bit(const QString &name);
Column money(const QString &name);
Column decimal(const QString &name, int precision, int scale);
Column floating(const QString &name);
Column date(const QString &name);
Column datetime(const QString &name);
Column blob(const QString &name);
Column identity(const QString &name);

struct Index
{
    QString name;
    QStringList columns;
    bool unique = false;
    QString where; // partial index condition, SQL of the declaration
    // A key computed from the row, after the columns: the SQL of each engine, as the looks the
    // index serves spell it.
    std::function<QString(const Dialect &)> expression;
};

struct Table
{
    QString name;
    Home home = Home::Firm;
    QList<Column> columns;
    QList<Index> indexes;
    // Rows inserted right after the table is created: column name -> value.
    QList<QVariantMap> seedRows;
    // The column set of the table when the upgrade (rather than creation) makes it, where it
    // differs; empty means the creation form.
    QList<Column> upgradeCreationColumns;
    // Data moves and NULL fills that the firm upgrade runs right after appending this table's
    // columns; every statement's failure is passed over.
    std::function<void(const Database &)> fill;

    const Column *column(const QString &name) const;
    QStringList columnNames(bool withUpgradeColumns = true) const;
};

// The tables of the program, in the order they were declared.
class Registry
{
public:
    void add(const Table &table);
    const Table *find(const QString &name) const;
    QList<const Table *> tables() const;
    QList<const Table *> tables(Home home) const;
    // Adds an index to a declared table; false when the table is not declared.
    bool addIndex(const QString &table, const Index &index);

private:
    QList<Table> m_tables;
};

// CREATE TABLE text; the creation form leaves out the columns the upgrade appends.
QString createTableSql(const Dialect &dialect, const Table &table, bool withUpgradeColumns);
QString columnDefinition(const Dialect &dialect, const Column &column);
QString createIndexSql(const Dialect &dialect, const Table &table, const Index &index);

// Creates the table (its creation form or the full one), then its seed rows; indexes when asked.
bool createTable(const Database &db, const Table &table, bool withUpgradeColumns, bool withIndexes,
                 QString *error = nullptr);
bool insertSeedRows(const Database &db, const Table &table, QString *error = nullptr);
bool createIndexes(const Database &db, const Table &table, QString *error = nullptr);
// Appends one column; an identity column renumbers the existing rows.
bool addColumn(const Database &db, const QString &table, const Column &column, QString *error = nullptr);
// Appends the declared columns the table lacks, in declaration order. Returns the added names.
QStringList addMissingColumns(const Database &db, const Table &table, QString *error = nullptr);
// Creates a missing table in full (with seed rows and indexes) or appends its missing columns.
bool ensureTable(const Database &db, const Table &table, QString *error = nullptr);
bool dropColumn(const Database &db, const QString &table, const QString &column, QString *error = nullptr);
// Widens a text column to `length` characters (no effect on SQLite, which keeps any length).
bool widenVarchar(const Database &db, const QString &table, const QString &column, int length,
                  QString *error = nullptr);
bool hasColumn(const Database &db, const QString &table, const QString &column);

} // namespace zepo::schema

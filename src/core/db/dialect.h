// The SQL text SQLite and PostgreSQL spell differently. What makes, drops and copies databases is
// the server's administration (server_admin.h).
#pragma once

#include "core/db/server.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

namespace zepo {

class Database;

enum class ColumnType {
    Int, // 32-bit
    SmallInt,
    BigInt,
    Bit, // 0/1
    Money, // NUMERIC(19,4)
    Decimal, // NUMERIC(precision, scale)
    Float, // double precision
    Varchar, // VARCHAR(length)
    Char, // CHAR(length)
    Text, // unbounded text (varchar(max), text, ntext)
    Date,
    DateTime,
    Blob, // varbinary(max), image
};

struct ColumnTypeSpec
{
    ColumnType type = ColumnType::Varchar;
    int length = 0;
    int precision = 0;
    int scale = 0;
};

class Dialect
{
public:
    virtual ~Dialect() = default;
    static std::unique_ptr<Dialect> create(Engine engine);

    virtual Engine engine() const = 0;
    // An identifier quoted alike on every engine.
    static QString quote(const QString &identifier);

    virtual QString typeName(const ColumnTypeSpec &type) const = 0;
    // The whole definition of an identity primary key column after its name.
    virtual QString identityColumn() const = 0;

    // Upper-casing with Turkish rules (i -> İ, ı -> I), for searches.
    virtual QString upper(const QString &expr) const = 0;
    virtual QString lower(const QString &expr) const = 0;
    virtual QString year(const QString &expr) const = 0;
    virtual QString month(const QString &expr) const = 0;
    virtual QString day(const QString &expr) const = 0;
    // Text of an expression, for concatenation and LIKE.
    virtual QString toText(const QString &expr) const = 0;
    // The first or last n characters (LEFT and RIGHT are keywords on SQLite).
    virtual QString left(const QString &expr, const QString &n) const = 0;
    virtual QString right(const QString &expr, const QString &n) const = 0;
    // The expression compared and ordered by its bytes, whatever the column's collation.
    virtual QString byteOrder(const QString &expr) const = 0;
    // A literal of `text` spelled in ASCII alone, so the statement holds no character that the
    // server would have to convert into the database's encoding.
    virtual QString asciiLiteral(const QString &text) const = 0;

    // The exact sum of money amounts, rounded half away from zero to `decimals` places. Every
    // SUM of money goes through it: SQLite's own SUM adds binary floating point.
    virtual QString sumMoney(const QString &expr, int decimals = 4) const = 0;
    // An aggregate that is true when sumMoney of the same values gives a total, false where the
    // engine would refuse it (beyond moneyLimitUnits).
    virtual QString sumMoneyFits(const QString &expr, int decimals = 4) const = 0;
    // The largest amount the engine stores exactly, in ten-thousandths; 0 for no limit below
    // that of Money.
    virtual qint64 moneyLimitUnits() const = 0;
    // Starts the outermost (write) transaction.
    virtual QString beginTransaction() const = 0;

    // Existence of tables and columns, by looking at the catalogue.
    virtual bool tableExists(const Database &db, const QString &table) const = 0;
    // Whether a view stands under the table's name.
    virtual bool isView(const Database &db, const QString &table) const = 0;
    // Column names in order; empty when the table does not exist.
    virtual QStringList columns(const Database &db, const QString &table) const = 0;
    virtual QStringList tables(const Database &db) const = 0;
    virtual bool indexExists(const Database &db, const QString &index) const = 0;
    // Whether `table` has an index on `columns`, in that order and no other, as unique and as partial
    // as asked, under any name: an administrator may have renamed the program's.
    virtual bool indexOnColumns(const Database &db, const QString &table, const QStringList &columns,
                                bool unique, bool partial) const = 0;
    // The declared length of a text column; 0 when the engine keeps text of any length there
    // (SQLite) or the column is not bounded text.
    virtual int varcharLength(const Database &db, const QString &table, const QString &column) const = 0;

    // The statement that makes database `name` on the server `serverDb` is connected to, a copy
    // of `from` when given (PostgreSQL). A new one is UTF-8 with code-point order whatever the
    // server's defaults, so the same on every server; a copy keeps its source's. Run by the server's
    // administration (server_admin.h).
    virtual QString createDatabaseSql(const Database &serverDb, const QString &name,
                                      const QString &from = {}) const = 0;
};

} // namespace zepo

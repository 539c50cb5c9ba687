// Everything SQLite and PostgreSQL spell differently.
#pragma once

#include "core/db/refusals.h"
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

    // Databases of a server. Names are quoted; an error text on failure.
    // Whether the server holds database `name`; nothing, with the reason in *error, when the server
    // could not be asked.
    virtual std::optional<bool> findDatabase(const ServerSpec &server, const QString &name,
                                             QString *error = nullptr) const = 0;
    // The same, a server that could not be asked taken as one without it.
    bool databaseExists(const ServerSpec &server, const QString &name) const
    {
        return findDatabase(server, name).value_or(false);
    }
    // Whether the server answers the program's login, with why not in *error.
    virtual bool serverAnswers(const ServerSpec &server, Refusal *error = nullptr) const = 0;
    // The statement that makes database `name` on the server `serverDb` is connected to, a copy
    // of `from` when given (PostgreSQL). A new one is UTF-8 with code-point order whatever the
    // server's defaults, so the same on every server; a copy keeps its source's.
    virtual QString createDatabaseSql(const Database &serverDb, const QString &name,
                                      const QString &from = {}) const = 0;
    virtual bool createDatabase(const ServerSpec &server, const QString &name, QString *error) const = 0;
    virtual bool dropDatabase(const ServerSpec &server, const QString &name, QString *error) const = 0;
    // A consistent copy of an open database written to a file.
    virtual bool backupDatabase(const Database &db, const QString &file, QString *error) const = 0;
    // Gives the free space of an open database back and refreshes the planner's statistics;
    // runs outside any transaction. On PostgreSQL the program's own tables, one by one: a table
    // another session holds past the wait is skipped, its name added to *held, and the rest done.
    virtual bool shrinkDatabase(const Database &db, QString *error, QStringList *held = nullptr) const = 0;
    virtual bool copyDatabase(const ServerSpec &server, const QString &from, const QString &to,
                              QString *error) const = 0;
    // The sessions connected to database `name`, the server's autovacuum not counted (PostgreSQL;
    // SQLite has none to count), -1 when they cannot be counted.
    virtual int sessionsOn(const ServerSpec &server, const QString &name) const = 0;
};

} // namespace zepo

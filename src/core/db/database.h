// One database connection over Qt SQL, SQLite or PostgreSQL; values always bound.
#pragma once

#include "core/db/dialect.h"
#include "core/db/server.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace zepo {

using Row = QVariantList;

// The outcome of a statement: ok, rows affected, and the driver's error text when it failed.
struct ExecResult
{
    bool ok = false;
    int rowsAffected = 0;
    QString error;
    explicit operator bool() const { return ok; }
};

class Database
{
public:
    Database(); // not open

    // Opens database `name` of `server`. A database that does not exist, or a server that
    // cannot be reached, leaves the result closed with the reason in *error.
    static Database open(const ServerSpec &server, const QString &name, QString *error = nullptr);
    // A local SQLite file of the program (report database and the like), created when missing.
    static Database openLocalFile(const QString &path, QString *error = nullptr);

    bool isOpen() const;
    void close();
    Engine engine() const;
    const Dialect &dialect() const;
    QString name() const;
    const ServerSpec &server() const;
    QSqlDatabase &qt() const;

    ExecResult exec(const QString &sql, const QVariantList &params = {}) const;
    // A forward-only query positioned before its first row; check isActive() for failure.
    QSqlQuery query(const QString &sql, const QVariantList &params = {}, QString *error = nullptr) const;
    // First column of the first row; an invalid QVariant when there is no row or it failed.
    QVariant scalar(const QString &sql, const QVariantList &params = {}) const;
    QList<Row> rows(const QString &sql, const QVariantList &params = {}, QString *error = nullptr) const;
    // A prepared statement to run many times.
    QSqlQuery prepare(const QString &sql, QString *error = nullptr) const;
    static ExecResult run(QSqlQuery &prepared, const QVariantList &params, const Database &db);

    // The value as the engine stores it: Money exact, dates as ISO text on SQLite.
    QVariant bindable(const QVariant &value) const;

    // Transactions nest through savepoints.
    bool begin() const;
    bool commit() const;
    bool rollback() const;
    int transactionDepth() const;

private:
    struct Impl;
    std::shared_ptr<Impl> d;
};

// Rolls back unless commit() was called.
class Transaction
{
public:
    explicit Transaction(const Database &db);
    ~Transaction();
    Transaction(const Transaction &) = delete;
    Transaction &operator=(const Transaction &) = delete;
    bool isActive() const { return m_active; }
    bool commit();
    void rollback();

private:
    Database m_db;
    bool m_active = false;
};

// Values read back from either engine.
QDate dateOf(const QVariant &value);
QDateTime dateTimeOf(const QVariant &value);

} // namespace zepo

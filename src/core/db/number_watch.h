// What the tests see of the numbers drawn from the counters and of the writes that follow them.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantList>

namespace zepo {

class Database;

class NumberWatch
{
public:
    virtual ~NumberWatch() = default;
    // A draw that handed out (values[i] - step, values[i]] of each counter.
    virtual void drawn(const Database &db, const QString &table, const QList<QPair<QString, int>> &counters,
                       const QList<qint64> &values)
        = 0;
    // Numbers typed on a document that the transaction keeps in counters, each only where it is past
    // the counter.
    virtual void typed(const Database &db, const QString &table, const QList<QPair<QString, qint64>> &numbers)
    {
        Q_UNUSED(db);
        Q_UNUSED(table);
        Q_UNUSED(numbers);
    }
    // A write inside a transaction of `db`, its values as bound.
    virtual void wrote(const Database &db, const QString &sql, const QVariantList &params) = 0;
    // The outermost transaction of `db` ended.
    virtual void ended(const Database &db, bool committed) = 0;
};

// None outside the tests; the watch is not owned.
void watchNumbers(NumberWatch *watch);
// Told to the watch by the keeping of typed numbers.
void numbersTyped(const Database &db, const QString &table, const QList<QPair<QString, qint64>> &numbers);
// A transaction of `db` prepared for a two-phase commit was committed, or given up: told to the
// watch as the end of that transaction.
void preparedTransactionEnded(const Database &db, bool committed);

} // namespace zepo

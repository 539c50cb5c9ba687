// What the tests see of the numbers drawn from the counters and of the writes that follow them.
#pragma once

#include "core/db/transaction_watch.h"

#include <QList>
#include <QPair>
#include <QString>

namespace zepo {

class NumberWatch : public TransactionWatch
{
public:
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
};

// None outside the tests; the watch is not owned. It watches the connections' transactions too.
void watchNumbers(NumberWatch *watch);
// Told to the watch by a draw, and by the keeping of typed numbers.
void numbersDrawn(const Database &db, const QString &table, const QList<QPair<QString, int>> &counters,
                  const QList<qint64> &values);
void numbersTyped(const Database &db, const QString &table, const QList<QPair<QString, qint64>> &numbers);

} // namespace zepo

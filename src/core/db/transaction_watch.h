// What the tests see of the writes inside transactions and of their ends.
#pragma once

#include <QString>
#include <QVariantList>

namespace zepo {

class Database;

class TransactionWatch
{
public:
    virtual ~TransactionWatch() = default;
    // A write inside a transaction of `db`, its values as bound.
    virtual void wrote(const Database &db, const QString &sql, const QVariantList &params) = 0;
    // The outermost transaction of `db` ended.
    virtual void ended(const Database &db, bool committed) = 0;
};

// None outside the tests; the watch is not owned.
void watchTransactions(TransactionWatch *watch);
// A transaction of `db` prepared for a two-phase commit was committed, or given up: told to the
// watch as the end of that transaction.
void preparedTransactionEnded(const Database &db, bool committed);

} // namespace zepo

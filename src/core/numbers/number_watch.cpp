#include "core/numbers/number_watch.h"

namespace zepo {

namespace {

NumberWatch *numberWatch = nullptr;

} // namespace

void watchNumbers(NumberWatch *watch)
{
    numberWatch = watch;
    watchTransactions(watch);
}

void numbersDrawn(const Database &db, const QString &table, const QList<QPair<QString, int>> &counters,
                  const QList<qint64> &values)
{
    if (numberWatch)
        numberWatch->drawn(db, table, counters, values);
}

void numbersTyped(const Database &db, const QString &table, const QList<QPair<QString, qint64>> &numbers)
{
    if (numberWatch)
        numberWatch->typed(db, table, numbers);
}

} // namespace zepo

// Where the numbers each counter draws are kept, so that a counters table made again in a
// database that holds rows starts past them.
#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {
class Database;
}

namespace zepo::schema {

struct Table;

// The seed row of `counters` (`kno`, the station's `pkno`) with each counter at the last number
// the database's rows hold, so that the next draw gives one none of them holds; where they hold
// none, the seed row as it is. Reads only: run it in the transaction that makes the table. A
// counter whose numbers are kept where the program does not know is refused, naming it, when the
// database holds rows; empty `refusal` and the row otherwise.
struct CounterStart
{
    QVariantMap row;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};
CounterStart countersPastNumbersInUse(const Database &db, const Table &counters);

// The counter tables the program draws from.
bool isCounterTable(const QString &table);

} // namespace zepo::schema

// The counters of `kno` and the station's `pkno`, each with every place the numbers it draws are
// written, so that a counters table made again starts past the numbers in use.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::schema {

struct Table;

// One place a counter's numbers are written: a number column, a text holding the number alone,
// or one field of a dash-separated row code; `where` (the declaration's own condition, its values
// in `params`) tells the rows that hold them where others share the column.
struct CounterPlace
{
    enum Kind { Number, Text, CodeField } kind = Number;
    QString table;
    QString column;
    int field = 0;
    QString where;
    QVariantList params;
    // A number that names one row alone (a document's header, a card): a draw that meets it there
    // gives none of its numbers.
    bool oneRow = false;
    // A number a delete, cancel or reversal takes rows by: one posting's alone, so a draw that meets
    // it there gives none of its numbers either.
    bool keyed = false;
    bool looked() const { return oneRow || keyed; }
};

// A counter and the places its draws go; none for one whose numbers are kept in no row (a
// receipt's, only on its paper), which a table made again starts as a first start does.
struct CounterDeclaration
{
    QString table; // kno or pkno
    QString name;
    QList<CounterPlace> places;
};

const QList<CounterDeclaration> &declaredCounters();
// Where two counters number one place and their rows cannot be told apart: a delete, cancel or
// reversal by number there would take the other's rows too. Empty when each place has one series.
QStringList countersSharingPlaces();
// The declaration of counter `name` of the counters table `table`; nullptr when there is none,
// and the counter may not be drawn from.
const CounterDeclaration *declaredCounter(const QString &table, const QString &name);

// The counter tables the program draws from.
bool isCounterTable(const QString &table);
// Why no number is drawn from `table` when a view stands in its place.
QString counterViewRefusal(const QString &table);

// The largest number a counter's column keeps exactly: numbers are amounts, and an amount has
// its bound on each engine.
qint64 largestCounterNumber(const Database &db);
// The largest number a counter takes from a number typed or found in use: past it the counter would
// leave too few numbers for the draws after it.
qint64 largestTakenNumber(const Database &db);

// A firm database whose rows hold numbers drawn from another's counters: a branch writes into its
// own database what it draws from its central firm's. `error` says why it could not be opened.
struct CounterSharer
{
    QString firm;
    Database db;
    QString error;
};

// The seed row of `counters` with each counter at the last number in use, in the database and in
// those of `sharers`, so that the next draw gives one none of them holds; where they hold none,
// the seed row as it is. A number beyond what the counter's column holds is left out and told in
// `notes`. Reads only: run it in the transaction that makes the table. `refusal` names the counter,
// the table and why when a place could not be read, or the branches whose databases could not be.
struct CounterStart
{
    QVariantMap row;
    QStringList notes;
    QString refusal;
    bool ok() const { return refusal.isEmpty(); }
};
// The last number of a declared counter in use in `databases`, as a counters table made again
// reads it from the counter's places; `error` names the place that could not be read.
struct NumberInUse
{
    qint64 value = 0;
    QString error;
};
NumberInUse lastNumberInUse(const QList<Database> &databases, const CounterDeclaration &counter);

CounterStart countersPastNumbersInUse(const Database &db, const Table &counters,
                                      const QList<CounterSharer> &sharers = {});

// The counters table `counters` made one postings can use, past every number in use: its row made
// where it has none; a counter behind the numbers in use raised to the last of them, never lowered,
// and an empty one made as a table made again makes it; rows that differ only in their counters made
// one row of the highest of each. A view in its place, a declared column it lacks, or rows that differ
// beyond their counters are refused, named. Writes: run it in one transaction; `notes` tell what it
// changed and what it left out.
CounterStart countersMadeWhole(const Database &db, const Table &counters,
                               const QList<CounterSharer> &sharers = {});

} // namespace zepo::schema

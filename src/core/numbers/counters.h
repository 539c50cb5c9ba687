// The counters of `kno` and the station's `pkno`: numbers drawn for a posting, and numbers typed
// on a document kept.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace zepo {

// What stopped a draw, beside its text: a caller decides on this, never on the words.
enum class DrawRefusal {
    None,
    Failed, // a statement failed: the driver's words, or the tables held and who holds them
    Undeclared, // no counters table of that name, or a view in its place
    NoColumn, // no column of that name in the counters table
    PlacesUnknown, // where the counter's numbers are written is not declared
    OutsideTransaction, // a draw belongs to its save's own transaction
    NoRow, // the counters row is missing
    ManyRows, // there is more than one counters row
    AtLargest, // the counter has reached the largest number its column keeps
    Invalid, // the counter holds no number it could have given
    InUse, // a row holds a number drawn already, or the look for one failed
};

// Advances counters of the single row of `table` (`kno`, or the station's `pkno`), each by its
// step, in one statement inside the caller's transaction, and returns their new values in the
// order asked. A missing row, or more than one, is an error that the caller returns so that its
// save stops.
struct DrawnNumbers
{
    QList<qint64> values;
    QString error;
    DrawRefusal refusal = DrawRefusal::None;
    bool ok() const { return error.isEmpty(); }
};
// Why a save stops where the counters row of `table` is missing.
QString noCountersRowText(const QString &table);
DrawnNumbers drawNumbers(const Database &db, const QList<QPair<QString, int>> &counters,
                         const QString &table = QStringLiteral("kno"));
// Keeps a number typed on a document in the counters of the single row of `table` (proposed plus one
// next) and sets the text columns kept beside them. A counter is only raised: it numbers other postings
// too, and a typed number below it would give them numbers in use. A typed number that is not whole, or
// that leaves no room for the draws after it in what the counter's column keeps, stays on its document
// alone and leaves the counter as it is. A counter is refused as drawNumbers refuses it when it has no
// declaration.
ExecResult keepTypedNumbers(const Database &db, const QVariantMap &values,
                            const QString &table = QStringLiteral("kno"));

// Takes the counters row of `table` for the caller's transaction, as a draw does: whatever sets
// counters from the numbers its places hold takes it before it reads them, so that a draw in flight
// ends before and the next one waits. Empty when taken; on SQLite the transaction holds the write
// lock from its start.
QString takeCounters(const Database &db, const QString &table = QStringLiteral("kno"));

// Sets each counter of `starts` in the single row of `table` to the larger of its start given and the
// last number its places hold in `placesIn`: a road that empties or rewrites the places runs it after its
// own work, so that the next draw gives none of the numbers still in use. The counters row is taken
// first and the whole is one transaction (a savepoint inside the caller's). Text columns of `starts`
// are set as given.
ExecResult countersAtNumbersInUse(const Database &db, const QVariantMap &starts,
                                  const QList<Database> &placesIn,
                                  const QString &table = QStringLiteral("kno"));

// A number typed on a document for a column that keeps amounts, as it is bound: a whole number whole,
// which SQLite keeps exactly far past an amount's bound. Invalid, with `error` naming the field and the
// number, where the column cannot keep it.
QVariant typedNumberParam(const Database &db, const QString &typed, const QString &field, QString *error);

// Why a number just drawn from `counter` cannot be given to a new row of `table`: a row there holds it
// in `column` already, and the counter stands behind the numbers in use. Empty when none holds it.
QString drawnNumberHeld(const Database &db, const QString &counter, qint64 number, const QString &table,
                        const QString &column);

// Why numbers just drawn cannot be given: a row of `rows`, the database the save writes them into,
// holds one of them where a number names one row alone (a document's header, a card), and the
// counter stands behind it. Empty when none does. A draw looks in its own database itself; a save
// writing into another database than the one it draws from looks there too.
QString drawnNumbersHeld(const Database &rows, const QString &table,
                         const QList<QPair<QString, int>> &counters, const QList<qint64> &values);

// The station's shift in work: the number of the open shift (`avkno`, never drawn for a posting) and
// the texts kept beside it in `pkno`. Any other counter is refused.
ExecResult keepShiftInWork(const Database &db, const QVariantMap &values);

} // namespace zepo

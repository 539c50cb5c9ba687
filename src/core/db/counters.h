// The counters of `kno` and the station's `pkno`: numbers drawn for a posting, and numbers typed
// on a document kept.
#pragma once

#include "core/db/database.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QVariantMap>

namespace zepo {

// Advances counters of the single row of `table` (`kno`, or the station's `pkno`), each by its
// step, in one statement inside the caller's transaction, and returns their new values in the
// order asked. A missing row, or more than one, is an error that the caller returns so that its
// save stops.
struct DrawnNumbers
{
    QList<qint64> values;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
DrawnNumbers drawNumbers(const Database &db, const QList<QPair<QString, int>> &counters,
                         const QString &table = QStringLiteral("kno"));
// Sets columns of the single row of `table`: counters to a number typed on a document (proposed
// plus one next) or back to their starts, and the text columns kept beside them. A counter is refused as
// drawNumbers refuses it when it has no declaration.
ExecResult keepCounters(const Database &db, const QVariantMap &values,
                        const QString &table = QStringLiteral("kno"));
// As keepCounters, but a counter is only raised: it numbers other postings too, and a typed number
// below it would give them numbers in use. Text columns are set as given.
ExecResult keepTypedNumbers(const Database &db, const QVariantMap &values,
                            const QString &table = QStringLiteral("kno"));

} // namespace zepo

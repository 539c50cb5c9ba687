// The tanker list's data: the fuel tankers of `ttanit` (firm database) by plate, and the
// timers through which the tanker screens take the tanker the list hands back.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QList>
#include <QString>

class QTimer;

namespace zepo::lookups {

struct TankerListRow
{
    QString plate, tank;
    QString volume; // as stored, unformatted
    QString filled, sold, remaining; // whole numbers with thousands separators, empty for zero
    QString no; // the tanker's number, the key handed back
};

struct TankerRows
{
    QList<TankerListRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

TankerRows tankerListRows(const Database &firm);

// A quantity as the tanker list shows it: "#,###".
QString tankerQuantityText(Money quantity);

// The tanker screens do not wait to be active again: each names the timer that loads
// `passedRecordKey` under its caller tag ("402", "403"), and the list starts the timer of the
// tag it finds. A timer that is gone is forgotten.
void setTankerPickTimer(const QString &callerTag, QTimer *timer);
// Starts the timer named under `callerTag`; false when there is none.
bool startTankerPickTimer(const QString &callerTag);

} // namespace zepo::lookups

// The sales dispatch note printed from the screen, and the list of stored notes of one kind from
// which the screen loads a note.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "orders/dispatch/dispatch_values.h"

#include <QVariantMap>

namespace zepo::orders {

// One `irs` row per line of the note, empty lines too, the header, the transport and the totals
// repeated on each. The screen keeps no weights, so `kg` is 0.
QList<QVariantMap> DispatchNotePrintRows(const DispatchNote &note);
// Prints a loaded sales note ("irs"); nothing without the reports right, for a purchase note or
// with no note loaded.
bool PrintDispatchNote(const Session &session, const DispatchNote &note, bool loaded);

struct DispatchListRow
{
    QDate invoiceDate;
    QString seriesAndNumber; // "seri no"
    QString dispatchNumber;
    QString title;
    Money discount, vat, grandTotal;
    qint64 key = 0;
    bool invoiced = false; // a sales invoice carries the note's series and number
};

struct DispatchList
{
    QList<DispatchListRow> rows;
    QString error;
};

// The notes of `kind` by dispatch date, then dispatch number as text.
DispatchList FillDispatchList(const Database &firm, DispatchKind kind);

} // namespace zepo::orders

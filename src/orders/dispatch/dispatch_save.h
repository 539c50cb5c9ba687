// What the dispatch note screen writes: a note with its lines (and, when the firm moves stock
// with dispatch notes, its stock rows) in one unit; the cancel of a stored note; an edit, which
// is the cancel and a save under a new key in one unit.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "orders/dispatch/dispatch_values.h"
#include "postings/posting.h"

#include <functional>
#include <optional>

namespace zepo::orders {

struct DispatchNumbers
{
    QString series, invoiceNumber, dispatchNumber;
};
// The next numbers from the shared counters; nothing is reserved.
DispatchNumbers ProposeDispatchNumbers(const Database &shared);

struct DispatchSave
{
    DispatchNote note;
    qint64 editedKey = 0; // the stored note an edit replaces; 0 for a new note
    bool movesStock = false; // parametre.b2 = 1
    // Runs inside the unit before each owner writes; an error fails the save there. Tests break a
    // save with it.
    std::function<QString(const QString &owner)> beforeOwner;
};

// Where a refused save sends the focus.
enum DispatchFocus { DispatchNoFocus, DispatchAccountBox, DispatchDateBox, DispatchNumberBox };

struct DispatchSaveResult
{
    postings::PostingOutcome outcome;
    qint64 key = 0; // the key the note was stored under
};

// The counters, the header, the lines with a code and their stock rows in one unit or not at
// all; an edit first removes the stored note and sums its cards again, in the same unit.
// "     KAYDEDİLDİ         " after the commit.
DispatchSaveResult SaveDispatchNote(const Session &session, const DispatchSave &save);

struct DispatchCancel
{
    qint64 key = 0; // the loaded note; 0 when none
    bool newMode = false;
    bool editMode = false; // no questions: the screen keeps the note to save it anew
    bool movesStock = false;
    std::function<QString(const QString &owner)> beforeOwner;
};

// The guards and, outside edit mode, three questions; then the header, the lines and every stock
// row of the note go in one unit, and each card they touched is summed again from its rows.
postings::PostingOutcome CancelDispatchNote(const Session &session, const DispatchCancel &cancel);

QString dispatchCancelQuestion(); // "BU İRSALİYE İPTAL EDİLECEKTİR ONAYLIYOR MUSUNUZ ?"
QString dispatchSavedMessage(); // "     KAYDEDİLDİ         "

// A stored note, of either kind, already carries this series and invoice number.
bool DispatchNumberTaken(const Database &firm, const QString &series, const QString &number,
                         QString *error = nullptr);

// Whether the firm moves stock with its dispatch notes (parametre.b2 = 1).
bool DispatchMovesStock(const Database &firm);

// The stored note `key` with its lines and totals; nothing when there is none.
std::optional<DispatchNote> LoadDispatchNote(const Database &firm, qint64 key);

} // namespace zepo::orders

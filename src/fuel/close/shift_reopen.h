// Undoing a fuel shift's close: re-opening the shift for corrections, or cancelling it with
// everything it holds. Each runs as one unit over the firm and shared databases.
#pragma once

#include "fuel/close/shift_account.h"

#include <QDateTime>
#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

struct ShiftUndoHooks
{
    // Called with each step's name inside the unit; an error fails the unit there (tests).
    std::function<QString(const QString &step)> beforeStep;
    // Sends the notice after the commit; unset: the firm's scenario "Vardiya İptali-Geri Dön Uyarısı".
    std::function<void(const QString &notice)> notify;
};

// The notice of a re-open (`reopened`) or a cancel, from the shift's figures.
QString shiftUndoNotice(const QString &firmCode, const ComputedShiftAccount &account, const QString &userCode,
                        int amountDecimals, bool reopened);

// Silent on a locked firm, without the shift-close right or without a shift; refused while
// another shift is open; three questions, No by default; the firm database backed up (a failure
// stops it); then the close's postings and summary removed, the litres back in the tanks and the
// shift open again. True when the shift was re-opened.
bool ReopenShift(const Session &session, const ComputedShiftAccount &account,
                 const ShiftUndoHooks &hooks = {});

// The same gates and questions; then the shift's postings, rows, meter rows, deliveries with
// their cash rows removed, the totalizers back at the shift's opening readings and the station
// left without an open shift. True when cancelled: the caller ends the program.
bool CancelShift(const Session &session, const ComputedShiftAccount &account,
                 const ShiftUndoHooks &hooks = {});

} // namespace zepo::fuel

// Cancelling the last shift opened while it is still open: its sales header and rows, its meter
// header and rows, its attendants' deliveries with their cash rows go, and the state row closes.
// The shift's number is not handed out again and the nozzles keep their totalizers.
#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace zepo {
struct Session;
} // namespace zepo

namespace zepo::fuel {

// The open shift as the screen showed it (`heldName` empty: none was open); the cancel stops,
// saying why, on a locked firm, without the shift-close right, without a shift shown and when the
// state row no longer holds that shift open on `heldDate`. Three questions, No by default; then
// one unit over both databases. `beforeStep` (tests) is called before each delete with its table
// and may fail the unit there.
// What a press without a shift shown says, and one whose shift changed since it was shown.
QString noOpenShiftMessage();
QString shiftChangedMessage();

bool CancelLastShift(const Session &session, const QString &heldName, const QDate &heldDate,
                     const std::function<QString(const QString &table)> &beforeStep = {});

} // namespace zepo::fuel

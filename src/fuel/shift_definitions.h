// The station's shifts and the staff who work in them. A staff card points to its shift by the
// shift's name in `sehir` ("-" for none).
#pragma once

#include "fuel/station_cards.h"

#include <QList>
#include <QString>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

// The longest shift name a staff card can hold.
constexpr int shiftNameLength = 20;

// A typed hyphen is entered as "_": "-" on a staff card means no shift.
QString enteredShiftName(const QString &typed);

struct ShiftStaff
{
    QString code, name;
};

struct ShiftDefinition
{
    QString name;
    QString supervisorCode, supervisorName;
    QList<ShiftStaff> staff; // grid rows; only those with a code and a name count
};

// New: a name in use only gives Exists. Edit: the shift's staff are released first (only the
// firm's branch when it has one). Then every listed member and the supervisor, in any branch,
// are assigned to the shift. The shift row, its number and the staff cards are one unit.
CardResult SaveShiftDefinition(const Session &session, const ShiftDefinition &shift, CardMode mode);

// Asks first; the shift's staff are released in every branch.
CardResult DeleteShiftDefinition(const Session &session, const QString &name);

} // namespace zepo::fuel

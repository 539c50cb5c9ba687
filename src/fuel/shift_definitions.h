// The station's shifts and the staff who work in them. A staff card points to its shift by the
// shift's name in `sehir` ("-" for none).
#pragma once

#include "fuel/station_cards.h"

#include <QList>
#include <QString>

#include "core/money.h"

namespace zepo {
struct Session;
class Database;
} // namespace zepo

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

// A staff member of a shift as its grid shows him.
struct ShiftMember
{
    QString code, name, phone, mobile;
    Money balance;
};

struct ShiftCard
{
    ShiftDefinition shift; // its staff are the members below
    qint64 number = 0; // kno
    QList<ShiftMember> members;
};

// The shifts by name, in the order they were defined.
QStringList shiftNames(const Database &firm);
// The shift and every staff card assigned to it, any branch; an empty name when there is none.
ShiftCard loadShift(const Database &firm, const Database &shared, const QString &name);

} // namespace zepo::fuel

// The station's open shift: the counters row `pkno` says which shift is open, opening one draws
// its number and writes its meter and sales headers. `satana` also holds the work orders and
// `ozet` the bus trips' takings: a shift's `satana` row is "A" or "K", a shift's `ozet` row has
// `kno` 0, and every read here keeps to those rows.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {
struct Session;
class Database;
} // namespace zepo

namespace zepo::fuel {

// The open shift (or the last one opened, once closed) as the counters row holds it.
struct ShiftState
{
    bool open = false; // svdurum "A"
    qint64 number = 0; // avkno
    QString name, supervisorCode, supervisorName;
    QDate date;
};
ShiftState readShiftState(const Database &firm);

// The date a new shift is proposed on: after the latest shift day, by how many shifts of
// `lengthHours` fit into a day. Another length, or no shift yet, keeps `current`.
QDate ProposeShiftDate(const Database &firm, const QDate &current, int lengthHours);

struct ShiftOpening
{
    QString name, supervisorCode, supervisorName;
    QDate date;
};

enum class OpenOutcome {
    Refused, // said why; nothing written
    Declined, // No to a question; nothing written
    Opened,
    Failed, // said so; nothing written
};

struct OpenResult
{
    OpenOutcome outcome = OpenOutcome::Refused;
    qint64 number = 0;
    bool dateQuestionDeclined = false; // the screen then goes back to its date
};

// The shift definitions to choose from, in the order they were defined (no date).
QList<ShiftOpening> shiftChoices(const Database &firm);

// The meter screen's opening: the refusals, the date question when the shift was taken from
// the list, the confirmation (No by default), then the opening itself.
OpenResult OpenShift(const Session &session, const ShiftOpening &shift, bool fromList);

// How the shift's meter header is marked: "A" opened on the meter screen, "0" opened elsewhere.
enum class HeaderMark { MeterScreen, Elsewhere };

// Opens the shift with no question: refused while a shift is open or when this name already
// has a shift on that day. The number comes from the shared database's counter and is stored
// with the open shift in the firm's row; both headers are written in the same unit.
OpenResult openShiftNow(const Session &session, const ShiftOpening &shift, HeaderMark mark);
// What stopped an opening: the shift's state (a shift open already, or this name's shift of the
// day taken), or a failure.
enum class ShiftOpenStop { None, AlreadyOpen, DayTaken, Failed };
// The same unit, saying nothing: the reason it stopped, empty when the shift is open as `number`,
// and in *stop what stopped it. `salesColumns` are written into the sales header besides the
// opening's own.
QString openShiftUnit(const Database &firm, const Database &shared, const ShiftOpening &shift,
                      HeaderMark mark, qint64 *number, const QVariantMap &salesColumns = {},
                      ShiftOpenStop *stop = nullptr);

// Continues the open shift for new readings: adds its meter header marked "0" when it has none.
// Returns the state read; not open when no shift is open. An empty error on success.
ShiftState continueOpenShift(const Session &session, QString *error);

// A date after today is asked about first (No by default); true to go on.
bool confirmForwardDate(const QDate &date);

} // namespace zepo::fuel

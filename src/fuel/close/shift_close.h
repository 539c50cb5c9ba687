// Closing the open fuel shift: the staff's share of the difference, the summary row, the tanks,
// the totalizers, the cash fuel sales, every detail row's postings and the closed states, as
// one unit over the firm and shared databases. The check tells why a shift does not close
// before anything is written, the plan is the rows the close writes, made without a database,
// and the unit only reads what the plan needs and writes it. Nothing here asks or says: the
// screen asks before the close and says what it did.
#pragma once

#include "fuel/close/shift_account.h"
#include "fuel/close/shift_row_postings.h"
#include "fuel/shift_state.h"
#include "postings/posting.h"

#include <QHash>
#include <functional>
#include <optional>
#include <tuple>

namespace zepo {
struct Session;
}

namespace zepo::fuel {

struct ShiftCloseHooks
{
    // Called with the name of each step inside the unit ("tanks", "states"...); an error fails
    // the unit there. Tests break the close with it.
    std::function<QString(const QString &step)> beforeStep;
};

// Why a shift does not close.
struct ShiftCloseRefusal
{
    enum class Kind {
        FirmLocked, // without a word
        AlreadyClosed, // not the open shift the screen shows, or summed up already
        NoRight,
        ClosedPeriod,
        Incomplete, // the accounts not complete, or more litres on credit than the meters count
        OverLimit, // the difference beyond the firm's limit
        NoStaff,
    };
    Kind kind = Kind::AlreadyClosed;
    Money limit; // OverLimit's

    QString text() const; // empty: refused without a word
    QString title() const;
    Icon icon() const;
    postings::PostingOutcome outcome() const;
};

// What the check asks of the session and the firm.
struct ShiftCloseFacts
{
    bool firmLocked = false;
    bool mayClose = false; // the user's right
    bool closedPeriod = false; // the shift's day is in a closed period
    ShiftState shown; // the counters row's shift
    Money limit; // of the difference, either way; zero: none
};
ShiftCloseFacts readShiftCloseFacts(const Session &session, const ComputedShiftAccount &account);

// The first refusal in the order the user meets them; none: the shift may close.
std::optional<ShiftCloseRefusal> checkShiftClose(const ShiftCloseFacts &facts,
                                                 const ComputedShiftAccount &account);

// Whether the difference is one the staff may take over: beyond one either way.
bool differenceToShare(const ComputedShiftAccount &account);

// What the user answered before the close.
struct ShiftCloseAnswers
{
    bool shareOut = false; // the difference goes to the staff's accounts
};

// The meter rows of the shift: litres by tank, the nozzles' last readings, the products.
struct MeterRows
{
    QList<std::pair<QString, Money>> tanks; // in order of first appearance
    QList<std::tuple<QString, QString, Money>> nozzles; // tad, pad, stotal
    int products = 0;
};

// What the unit reads for the plan, after taking the shift's state row.
struct ShiftCloseReads
{
    ShiftState state;
    MeterRows meters;
    QList<DetailRow> details;
    QList<DetailRowCards> detailCards; // one a detail row
    CustomerCard cashCard; // the cash-sale account's
    QHash<QString, QStringList> itemGroups; // each fuel's grubu1, grubu2, grubu3
    QStringList staffGroups; // one a staff line, when the difference is shared out
};

// The rows the close writes.
struct ShiftClosePlan
{
    // The cash fuel sales, every detail row's postings and the log line.
    postings::PostingDraft draft;
    QList<postings::StaffRow> shares; // the staff's share of the difference
    QVariantMap summary; // the shift's summary row
    QList<std::pair<QString, Money>> tanks; // litres off each tank
    QList<std::pair<QString, Money>> prices; // each fuel's sale price
    QList<std::tuple<QString, QString, Money>> totalizers; // nozzle, pump, reading
    qint64 shiftNo = 0; // whose sales headers close
    QList<std::pair<QVariant, QString>> references; // each detail row's reference back
    QStringList noCard; // the names of the accounts the rows found no card for
};

// How many numbers of the postings' series the close draws: two a product, one, two a detail
// row, then one a staff member and one more when the difference is shared out.
int shiftCloseNumbers(const ShiftCloseReads &reads, int staffCount, bool shareOut);

// The rows of the close, the postings' numbers following `before`: the cash sales, then the
// detail rows, then the staff's shares.
ShiftClosePlan planShiftClose(const CloseContext &c, const ComputedShiftAccount &account,
                              const ShiftCloseReads &reads, bool shareOut, qint64 before);

// What the close did, for the screen to say.
struct ShiftCloseOutcome
{
    postings::PostingOutcome posting;
    QStringList noCard; // booked, but these accounts' rows are on no card

    bool booked() const { return posting.booked(); }
};

// Closes the shift `account` shows, when it is the open one and the check lets it: in one unit
// that takes the state row first and refuses a shift closed meanwhile; a failure writes
// nothing. After the commit the balances are summed again and the close logged.
ShiftCloseOutcome CloseShift(const Session &session, const ComputedShiftAccount &account,
                             const ShiftCloseAnswers &answers, const ShiftCloseHooks &hooks = {});

} // namespace zepo::fuel

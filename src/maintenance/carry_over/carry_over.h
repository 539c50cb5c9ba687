// The year-end carry-over: firms copied into new firm databases and reduced to opening balances,
// and the support login's free statement box beside it.
#pragma once

#include "maintenance/carry_over/carry_over_balances.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::maintenance {

// A grid row: the firm carried over and the new firm's code and name, as typed.
struct CarryOverRow
{
    QString source, newCode, newName;
};

struct CarryOverFirmResult
{
    enum class Kind {
        Done,
        Skipped, // a check refused the row before anything was made
        Failed, // a step failed; what it made is taken away again
    };
    Kind kind = Kind::Done;
    QString message; // why it was skipped or failed, naming the firm and the step
    bool toldAsHeld = false; // it failed on a held table the user was told of already
};

// The hand-offs tests and the panel give the run.
struct CarryOverOptions
{
    std::function<QString(CarryOverStep)> beforeStep; // passed to CarryOverBalances
    std::function<void(int row)> carried; // a grid row's firm was carried over
};

// The day the panel proposes: the end of the last year that has movements in the ledgers of the
// logged-in firm, but no year-end more than a month ahead (at the turn of the year the new year
// may have movements already); without movements the last year-end that is due. A ledger that
// could not be read gives no day: *error says why.
QDate proposedCarryOverDate(const Session &session, QString *error = nullptr);

// One row, trimmed: the checks, the copy, the carry-over, the shrink, then the master row last.
CarryOverFirmResult CarryOverFirm(Session &session, const CarryOverRow &row, const QDate &date,
                                  const CarryOverOptions &options = {});

// "DEVRİ BAŞLAT": a row with only one of its new code and name, or no row asking for anything, is
// refused before the questions; then the two questions (No preselected), then every row with a
// new code and name, in order. A failure stops the run with its message, naming the firms carried
// before it, and the program stays. A run that carried no firm says so, naming why for each row,
// and the program stays; otherwise the closing message names the skipped rows and the program
// ends. True when a firm was carried over and the run reached its end.
bool StartCarryOver(Session &session, const QList<CarryOverRow> &rows, const QDate &date,
                    const CarryOverOptions &options = {});

// "ÇALIŞTIR": for the support login only. After the warning, the statement runs on the shared
// connection in a transaction; what it changed (or the driver's error) is shown and a second
// question commits or rolls it back, written to the action log.
void RunSqlStatement(const Session &session, const QString &statement);

} // namespace zepo::maintenance

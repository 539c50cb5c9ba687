// A ledger row under correction. The correction is booked as a new posting, and the old row is
// removed in the same transaction, only if it is still the row that was corrected.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace zepo {

class Database;

// The old row as it was when the correction started.
struct CorrectedLedgerRow
{
    qint64 id = 0;
    Money kayitno;
    QString belge;
    QString account; // musterikodu
    Money amount; // tutar
    QDate dueDate; // vadetarihi

    // From an evraklar row read by column name.
    static CorrectedLedgerRow fromRow(const QVariantMap &row);
    // The row found again by its id still carries the same number, code, account, amount and
    // due date.
    bool matches(const QVariantMap &row) const;
};

// Removes the old row with every row it links, inside the transaction of the save that books
// the correction, on the connections that save writes through; the error, empty on success.
// Whoever opens the correction supplies it.
using LedgerRowRemover
    = std::function<QString(const Database &firm, const Database &shared, const CorrectedLedgerRow &row)>;

// What a save of the entry screen takes of an open correction: it books the new posting, then
// calls `remove` in the same transaction, so the old row goes with the commit or stays.
struct CorrectionToken
{
    CorrectedLedgerRow row;
    LedgerRowRemover remove;
};

class LedgerCorrection
{
public:
    enum class State {
        None, // no correction under way
        Open, // started; the entry screen holds the row
    };

    // Starts a correction of `row`; false while another one is open. `afterSaved` runs once
    // markSaved() ends it (what may only follow a commit, such as a notice).
    bool start(const CorrectedLedgerRow &row, LedgerRowRemover remover = {},
               std::function<void()> afterSaved = {});
    // What the entry screen's save takes; nothing while no correction is open.
    std::optional<CorrectionToken> token() const;
    // The save committed the new posting and the old row's removal: the correction ends. False
    // when none was open.
    bool markSaved();
    // The entry screen closed: a correction still open is abandoned and its row stays.
    void close();
    // Ends any correction (firm switch, new login).
    void reset();

    State state() const { return m_state; }
    const std::optional<CorrectedLedgerRow> &row() const { return m_row; }
    // 1 while a correction is open, else 0.
    int entryEditMode() const { return m_state == State::Open ? 1 : 0; }

private:
    State m_state = State::None;
    std::optional<CorrectedLedgerRow> m_row;
    LedgerRowRemover m_remover;
    std::function<void()> m_afterSaved;
};

// The one correction of the process.
LedgerCorrection &ledgerCorrection();
// The hand-off of the screens: 1 while the entry screen holds a row for correction.
inline int entryEditMode()
{
    return ledgerCorrection().entryEditMode();
}

} // namespace zepo

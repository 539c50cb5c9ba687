// A ledger row under correction. The correction is booked as a new posting; the old row may go
// only once that posting is saved and the entry screen has closed, and only if it is still the
// row that was corrected.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo {

// The old row as it was when the correction started.
struct CorrectedLedgerRow
{
    qint64 id = 0;
    Money kayitno;
    QString belge;
    QString account; // musterikodu
    Money amount;    // tutar
    QDate dueDate;   // vadetarihi

    // From an evraklar row read by column name.
    static CorrectedLedgerRow fromRow(const QVariantMap &row);
    // The row found again by its id still carries the same number, code, account, amount and
    // due date.
    bool matches(const QVariantMap &row) const;
};

class LedgerCorrection
{
public:
    enum class State {
        None,  // no correction under way
        Open,  // started; the entry screen holds the row
        Saved, // the entry screen saved the correction and is still open
        Ready, // saved and closed: the old row is to be deleted
    };

    // Starts a correction of `row`; false while another one has not ended.
    bool start(const CorrectedLedgerRow &row);
    // The entry screen saved the correction; false when none is open.
    bool markSaved();
    // The entry screen closed: an unsaved correction ends here, a saved one becomes ready.
    void close();
    // The row to delete once the correction is ready; the correction ends with it.
    std::optional<CorrectedLedgerRow> take();
    // Ends any correction without deleting (firm switch, new login).
    void reset();

    State state() const { return m_state; }
    const std::optional<CorrectedLedgerRow> &row() const { return m_row; }

private:
    State m_state = State::None;
    std::optional<CorrectedLedgerRow> m_row;
};

// The one correction of the process.
LedgerCorrection &ledgerCorrection();

} // namespace zepo

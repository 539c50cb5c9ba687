// Correcting a statement row: the entry screen is filled with the stored row and saves the
// corrected entry as a new posting; in the same transaction the old row goes with every row it
// links, only if it is still the row that was opened.
#pragma once

#include "accounts/statement/ledger_row_deletion.h"

#include <QList>
#include <QMap>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace zepo {

// What the stored row opens the entry screen as.
enum class EntryFillKind {
    GoodsOrService, // kayit 1
    Bank, // a money row of the bank ("007")
    Money, // any other money row
    ChequeOrNote, // kayit 4
    HeaderOnly, // another kayit: saving there adds a new entry and the old row stays
    NotShown, // a money row with a stock code: the entry screen is loaded, not shown
};

// How the entry screen `Form5` is filled, by its control names, in the order they are set.
struct EntryFill
{
    EntryFillKind kind = EntryFillKind::HeaderOnly;
    bool show = true;
    bool correcting = false; // the save removes the old row (entryEditMode 1)
    QString projectCode; // text18, set first: it loads the screen
    QList<std::pair<QString, QVariant>> values;
    QStringList visible; // controls made visible
    QMap<QString, int> tops; // control -> top in twips
    // nullopt: left as it is; an empty text empties it.
    std::optional<QString> pickedAccountCode;
    bool installmentCollection = false; // passedRecordKey 1: saved as an installment's collection again

    QVariant value(const QString &control) const; // the last value set, invalid when none
};

struct CorrectionStart
{
    LedgerCommandResult result;
    EntryFill fill;
};

// The guards in order, the stored row, the fill by its kind and, for a kind the entry screen
// corrects, the open correction in ledgerCorrection(): its remover is the pass without guards or
// questions, and the notice follows the saved correction.
CorrectionStart EditLedgerRow(const LedgerRowSelection &row, const StatementScreen &screen,
                              const DeletionSession &session);

// The removal a correction's save runs inside its transaction: it first reads the old row and
// its cheque again; a row gone or changed, or a cheque no longer in the portfolio, fails the
// save so that nothing of it stays. The log row is written in the same unit.
LedgerRowRemover correctionRemover(const LedgerPass &pass);

} // namespace zepo

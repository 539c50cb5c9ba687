// The batch of cheques or notes an account hands over or receives, booked in one posting: a
// ledger row and an open portfolio row per line.
#pragma once

#include "accounts/cheques/cheque_series.h"
#include "accounts/entry/entry.h"
#include "postings/posting.h"

namespace zepo::accounts {

struct AccountChequeBatch
{
    QString account; // musterino
    QString title; // firmaismi
    QString currency; // the card's sube
    std::optional<MovementDirection> direction; // Giren received, Cikan given; unset: nothing to do
    bool note = false; // "Senet", else "Çek"
    QList<AccountChequeLine> lines;
};

struct AccountChequeSession
{
    EntrySession entry;
    bool rightNewRecord = false;
    bool rightCheques = false;
};

// Where a refused line puts the grid.
enum class ChequeLineColumn { Date = 0, Amount = 7 };

struct AccountChequeResult
{
    postings::PostingOutcome outcome = postings::PostingOutcome::refused(0);
    int line = -1; // 0-based line of a refusal
    ChequeLineColumn column = ChequeLineColumn::Date;
    bool booked() const { return outcome.booked(); }
};

// Checks every line, then draws a block of posting and cheque numbers and writes every line's
// ledger and portfolio rows with the card summed again from its ledger, in one transaction; the
// log rows after the commit. Silent without a direction, on a locked firm or without the rights.
AccountChequeResult SaveAccountCheques(const AccountChequeBatch &batch, const AccountChequeSession &s);

} // namespace zepo::accounts

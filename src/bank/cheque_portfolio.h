// The portfolio's cheques and notes on their way out: handed to a bank for collection or
// clearing, back to the safe, collected or paid in cash or through a bank. Each command runs over
// the marked papers in one transaction; a paper that settles gets its own posting number and its
// cash or bank row.
#pragma once

#include "bank/bank_movements.h"
#include "bank/bank_work.h"
#include "postings/posting.h"

#include <QDate>
#include <QList>
#include <QVariant>

namespace zepo::bank {

enum class ChequeCommand {
    ToCollection, // received, in the safe: at bank B for collection
    ToClearing, // received, in the safe: at bank B for clearing
    BackToSafe, // at a bank for collection or clearing
    CollectInCash, // received, in the safe
    CollectIntoBank, // received, in the safe or at a bank (then that bank)
    PayInCash, // own
    PayFromBank, // own
    Endorse, // received, in the safe: handed on to account X
};

// The boxes a refusal puts the focus on.
enum class ChequeBox { None, Papers, Date, Bank, Account };

struct ChequeOrder
{
    ChequeCommand command = ChequeCommand::ToCollection;
    QList<QVariant> papers; // cekler ids, as marked
    QDate day;
    QString bankCode; // B
    QString account; // X, the account an endorsed paper goes to
};

// The word the log and the screen show for a command.
QString chequeCommandWord(ChequeCommand command);

// Runs `order` over its papers; a refusal names the paper and changes nothing.
postings::PostingOutcome RunChequeCommand(const BankWork &work, const ChequeOrder &order);

// Deletes a bank row that settled a cheque and puts the cheque back in the portfolio, open.
DeleteResult DeleteChequeBankRow(const BankWork &work, const QVariant &id);

// Hands the bank movement delete's cheque rows to DeleteChequeBankRow.
void registerChequePortfolio();

} // namespace zepo::bank

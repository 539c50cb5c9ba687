// The save of a cheque or note received from or given to the account on the entry screen.
#pragma once

#include "accounts/entry/entry.h"
#include "postings/cheque_register.h"
#include "postings/ledger_row_code.h"

#include <optional>

namespace zepo {

// The payment panel and the cheque panel as the user left them.
struct ChequeNoteEntry
{
    EntryAccount account;
    QDate date; // MASKEDBOX1
    QString projectCode; // text18
    std::optional<MovementDirection> direction; // Text4: GİREN received, ÇIKAN given
    bool note = false; // Text24: "SENET", else "ÇEK"
    QString description; // Text25
    QString amount; // Text27, in the payment currency
    QString currency = QStringLiteral("TL"); // Label30
    QString number; // Text28
    QString bank; // text29
    QString branch; // Text30
    QString owner; // Text31: the first debtor
    QString placeOfPayment; // Text32
    QDate dueDate; // MaskEdBox3; invalid when it holds no date
    std::optional<CorrectionToken> correction;
};

// Books the paper against the account and opens it in the portfolio, in one transaction: the
// counters, the account card, the ledger row, the cheque row and a corrected row's removal; the
// action log after the commit.
EntryResult SaveChequeNoteEntry(const ChequeNoteEntry &entry, const EntrySession &session);

// The state text of a paper as it enters the portfolio.
QString chequeStateText(bool note, MovementDirection direction);

// A paper as typed.
struct ChequePaper
{
    QString number, owner, bank, branch, placeOfPayment;
    QDate date, dueDate;
    Money amount;
};

// The paper's open portfolio row on `account`, numbered and coded by `posting`.
postings::ChequeRow chequeRowOf(const ChequePaper &paper, bool note, MovementDirection direction,
                                const QString &account, const QString &currency, const QString &firmBranch,
                                PostingNo posting);

} // namespace zepo

// The save of a collection or payment on the entry screen: cash, bank or POS, a slip without
// cash, or a transfer between two accounts.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/entry/entry_rules.h"
#include "postings/posting.h"

#include <optional>

namespace zepo {

// The payment panel as the user left it.
struct CollectionOrPayment
{
    EntryAccount account;
    // The currency panel's button was pressed (the save runs from it); before that the amount's
    // Enter only opens the panel.
    bool currencyConfirmed = false;
    QDate date; // MASKEDBOX1; invalid when the box holds no date
    QString slipNumber; // Text2
    QString projectCode; // text18
    std::optional<MovementDirection> direction; // Text4
    PaymentKind kind = PaymentKind::None; // Text24
    QString description; // Text25
    QString amount; // Text27, as typed
    QString currency = QStringLiteral("TL"); // Label30 / Combo1: the entry's currency
    QString rate; // Text20
    QString cashBox; // Combo6
    QString bankCode, bankName; // Text34, Text33
    QString otherAccountCode, otherAccountTitle; // Text16, Text17
    bool installmentCollection = false; // passedRecordKey "1": the corrected row was an installment's
    bool riskConfirmed = false;
    std::optional<CorrectionToken> correction;
};

// Checks the entry and books it in one transaction: the posting numbers, the account card, the
// bank card and its movement, the ledger row, a transfer's other row, the cash row and its
// branch mirror, and a corrected row's removal; the action log after the commit.
EntryResult SaveCollectionOrPayment(const CollectionOrPayment &entry, const EntrySession &session);

// What a collection or payment reads before its rows are built.
struct CollectionFound
{
    // A transfer's other account: its title (the typed one when given), currency and amount.
    QString otherTitle, otherCurrency;
    Money otherAmount;
    std::optional<postings::BankCard> bank; // a bank or POS movement's card
};

// The rows of a checked entry under posting `number` (0 for a slip without cash), built without
// a database; a failure when a row code cannot be made.
postings::DraftOrStop collectionDraft(const CollectionOrPayment &entry, const EntrySession &session,
                                      const CollectionFound &found, PostingNo number);

} // namespace zepo

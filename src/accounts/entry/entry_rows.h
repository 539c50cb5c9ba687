// What the entry screen's saves share on their way to the posting layer: the account's rows
// with their common columns, the booking context of the session, and the refusals.
#pragma once

#include "accounts/entry/entry.h"
#include "core/db/params.h"
#include "postings/row_values.h"
#include "postings/posting.h"

#include <QVariantMap>
#include <optional>

namespace zepo::entry {

using postings::cashBookOf;
using postings::CashRow;
using postings::LedgerRow;
using postings::orZero;
using postings::PostingDraft;
using postings::PostingOutcome;

QString orDash(const QString &text); // project codes: "-" when empty

// Adds a row with its texts cut to the declared widths of their columns.
QString insert(const Database &db, const QString &table, const QVariantMap &row);

// A row of `account` with the columns every row has.
LedgerRow ledgerRow(const EntryAccount &account, const QDate &date, const QString &slipNumber,
                    MovementDirection direction, Money amount, const QString &code, PostingNo posting);

// Whether an amount in `from` is kept converted in `to`.
bool converts(const QString &from, const QString &to);
// " (100.00$)": the typed amount and its currency, on a row kept in another currency.
QString conversionNote(Money typed, const QString &currency, int decimals);

// The booking of a save of the session: the log row on the firm database for its user.
postings::PostingContext postingContext(const EntrySession &s,
                                        const std::optional<CorrectionToken> &correction);
// A draft's refusal that the builder reads from `refusal`: the box as the outcome's focus.
PostingOutcome refusal(const EntryResult &refusal);
// The screen's result of a booking: saved under the posting's number, or stopped or failed.
EntryResult entryResultOf(const PostingOutcome &outcome, const QString &accountCode,
                          const QString &savedAmountText);

// The card of `account` must be there before a posting raises it; a refusal when it is not,
// a failure when the read failed.
std::optional<PostingOutcome> cardMissing(const Database &shared, const QString &account,
                                          const EntryResult &whenMissing);

// The refusals the saves share.
EntryResult noAccount();
EntryResult closedPeriod(const QString &message);
EntryResult rateMissing(EntryBox focus);

} // namespace zepo::entry

// Posting a day's operations to the vehicles, the customers, the cash books and the hired
// vehicles' suppliers, and correcting the amount of an operation after it.
#pragma once

#include "ops/daily/operation_save.h"
#include "postings/posting.h"

namespace zepo::ops {

// The day's unposted operations in one booking, after the question and the card checks.
postings::PostingOutcome PostDailyOperations(const Session &session, const QDate &day);

// Whether the amount box may open on the row.
bool amountEditable(const Session &session, const OperationDayRow &row, DayMode mode);

// The operation's amount, and for a posted one its debit row and its vehicle income row, in one
// unit over both databases; the log row after the commit. True when stored.
bool CorrectOperationAmount(const Session &session, const QDate &day, const OperationDayRow &row,
                            Money amount);

} // namespace zepo::ops

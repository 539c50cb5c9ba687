// Deleting a stock card that nothing was ever done with, after three questions.
#pragma once

#include "stock/stock_session.h"

#include <QString>

namespace zepo::stock {

enum class StockCardDeleteOutcome {
    Nothing, // locked firm, no delete right, no code
    Refused, // the item has movements, open retail lines or warehouse lines; said so
    Declined, // a No to one of the questions
    Deleted,
    Failed, // the database failed; said so, nothing deleted
};

// Deletes the card of `code` with its alternative and reference codes, its e-invoice matches
// and the log row, in one transaction on the firm database. Refused while the item has stock
// movements, open retail sale lines or warehouse lines; the checks run again inside the
// transaction. `name` is the name box's text, for the log.
StockCardDeleteOutcome DeleteStockCard(const StockSession &session, const QString &code, const QString &name);

} // namespace zepo::stock

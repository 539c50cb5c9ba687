// Deleting one movement of the item movements screen, with what belongs to it.
#pragma once

#include "stock/item_movements.h"
#include "stock/stock_session.h"

#include <QString>
#include <QStringList>

namespace zepo::stock {

enum class MovementDeleteOutcome {
    Nothing, // locked firm, no delete right, no row chosen
    Refused, // a vehicle-ledger row or one of the closed period; said so
    Declined, // a No to one of the questions
    Deleted,
    Failed, // the database failed; said so, nothing deleted
};

struct MovementDeleteResult
{
    MovementDeleteOutcome outcome = MovementDeleteOutcome::Nothing;
    int removed = 0; // movement rows deleted
    QStringList items; // the items whose totals were worked out again, in code order
};

// Deletes, after three questions, the rows of `stockCode` that carry the chosen row's record
// number K, in one transaction on the firm database. A production's product row ("S-ÜRET-K")
// takes its material rows ("S-ÜRETİM-K") of every item with it, a warehouse mirror row
// (musterino "Depo") its warehouse line of the item; each deleted row gets its log row and
// each item touched its totals worked out again from its movements. `stockName` is the name
// box's text, for the log.
MovementDeleteResult DeleteStockMovement(const StockSession &session, const QString &stockCode,
                                         const QString &stockName, const ItemMovementRow *selected);

} // namespace zepo::stock

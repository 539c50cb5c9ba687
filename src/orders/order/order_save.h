// What the order screen writes: an order with its lines (and, when the firm moves stock with
// orders, its stock rows) in one unit; the cancel of a stored order; the account's order note.
#pragma once

#include "core/login_state.h"
#include "orders/order/order_values.h"
#include "postings/posting.h"

#include <functional>

namespace zepo::orders {

enum class OrderSaveMode { New, Edit };

struct OrderSave
{
    Order order;
    OrderSaveMode mode = OrderSaveMode::New;
    qint64 editedKey = 0; // the stored order an edit replaces (sipana.evr)
    bool movesStock = false; // parametre.b5 = 1
    // Runs inside the unit before each owner writes; an error fails the save there. Tests break a
    // save with it.
    std::function<QString(const QString &owner)> beforeOwner;
};

// Where a refused save sends the focus.
enum OrderFocus { NoFocus, AccountCodeBox, DateBox, NumberBox };

struct OrderSaveResult
{
    postings::PostingOutcome outcome;
    qint64 key = 0; // the order the lines went into
};

// Nothing while the firm is locked or without a line; the account code and title are asked for.
// The counters, the header found by account and direction (a new order's lines join the open
// one, an edit replaces its lines), the lines and their stock rows go in one unit or not at all.
OrderSaveResult SaveOrder(const Session &session, const OrderSave &save);

struct OrderCancel
{
    qint64 key = 0; // the loaded order
    QString accountCode;
    QDate date; // of its stock rows
    bool movesStock = false;
    bool editMode = false; // no questions: the screen keeps the order to save it anew
    std::function<QString(const QString &owner)> beforeOwner;
};

// The guards and, outside edit mode, three questions; then the account's note, the header, the
// lines and the order's stock rows go in one unit, and the cards they touched are summed again.
postings::PostingOutcome CancelOrder(const Session &session, const OrderCancel &cancel);

// The account's one order note replaced by `text` (with a title on the screen and the right to
// delete), logged and reported.
postings::PostingOutcome SaveOrderNote(const Session &session, const QString &accountCode,
                                       const QString &title, const QString &text);

QString orderCancelQuestion(); // "BU SİPARİŞ İPTAL EDİLECEKTİR ONAYLIYOR MUSUNUZ ?"

} // namespace zepo::orders

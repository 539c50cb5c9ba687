// The entry screen's boxes as data, by their control names: which box feeds which field of a
// save, the plain focus moves of its keys, the boxes Esc closes the screen in, and the boxes
// whose text colour follows the focus.
#pragma once

#include "accounts/entry/cheque_note.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/entry/entry_flow.h"
#include "accounts/entry/entry_lookups.h"
#include "accounts/entry/goods_service.h"
#include "ui/box_fields.h"
#include "ui/key_table.h"

namespace zepo {

// The payment panel's boxes; the cash box (Combo6) counts only while its row shows.
const BoxFields<CollectionOrPayment> &paymentBoxes();
// The goods line's boxes; the kind, the name without " /" and the due date are the screen's.
const BoxFields<GoodsServiceLine> &goodsBoxes();
const BoxFields<ChequeNoteEntry> &chequeBoxes();

// A panel of the flow's buttons: each button's control name, caption and the value pressing it
// gives, what the value goes to, and the step Esc in the panel takes.
struct EntryButtonPanel
{
    enum class Press {
        Kind, // the kind; the income and expense buttons give the income/expense kind's fixed direction
        Direction,
        PaymentKind,
        Price, // the card's price 0, 1 or 2
        CashQuestion, // "EVET" or "HAYIR"
        Currency,
    };
    struct Button
    {
        QString name, text, value;
    };
    QString name, title;
    Press press;
    QList<Button> buttons;
    void (EntryFlow::*close)();
    bool light = false; // white buttons away from the focus
};
const QList<EntryButtonPanel> &entryButtonPanels();

const QList<FocusMove> &entryFocusMoves();
// Every box of the flow but the payment kind and the cash box.
const QStringList &entryEscClosingBoxes();
const QStringList &entryColouredBoxes();

} // namespace zepo

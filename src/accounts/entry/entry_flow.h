// The movement entry screen's steps without widgets: which panels the flow has opened, which
// box or button takes the focus next, and what the kind, direction and payment kind boxes hold.
// The screen tells it what happened (a box reached, a button pressed, Esc, a save stopped) and
// shows what it says.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/entry/entry_rules.h"

#include <QList>
#include <QString>
#include <utility>

namespace zepo {

class EntryFlow
{
public:
    // The boxes and buttons the flow sends the focus to.
    enum class Box {
        None,
        Date,
        Project,
        Slip,
        Kind, // reaching it opens the kind buttons
        Direction, // the direction buttons (for an income or expense, the kinds again)
        CardCode,
        CardName,
        Quantity,
        Price,
        Discount,
        Vat,
        Amount,
        PaidAtOnce, // the "Nakit Mi?" question
        DueDate,
        PaymentKind, // the payment kind buttons
        BankCode,
        Description,
        PaymentAmount,
        ChequeNumber,
        ChequeDueDate,
        TransferCode,
        Rate,
        PaymentButton, // "ÖDEME"
        InButton,
        OutButton,
        CashButton, // "NAKIT"
        OnAccountButton, // "HAYIR"
        TlButton,
        UsdButton,
        EurButton,
    };
    // The panels and the rows that show only for some payment kinds.
    enum Panel : unsigned {
        Kinds = 1u << 0,
        Directions = 1u << 1,
        Goods = 1u << 2,
        Prices = 1u << 3,
        CashQuestion = 1u << 4,
        PaymentKinds = 1u << 5,
        Payment = 1u << 6,
        Cheque = 1u << 7,
        Transfer = 1u << 8,
        Currency = 1u << 9,
        BankRows = 1u << 10,
        CashBoxRow = 1u << 11,
    };

    explicit EntryFlow(bool correcting = false)
        : m_correcting(correcting)
    {
    }

    const QString &kind() const { return m_kind; }
    const QString &direction() const { return m_direction; }
    const QString &paymentKind() const { return m_paymentKind; }
    bool kindIs(const QString &kind) const { return m_kind == kind; }
    // A payment whose panel is open (its amount, currency and save are the payment's).
    bool isPayment() const { return kindIs(EntryText::payment()) && shows(Payment); }
    bool shows(Panel p) const { return m_panels & p; }
    unsigned panels() const { return m_panels; }
    // The line under the kind boxes.
    QString description() const;
    // Where the focus goes now; None once taken, or when it stays where it is.
    Box takeFocus() { return std::exchange(m_focus, Box::None); }
    // The screen's control of a box or button (empty for None), and the controls each panel or
    // row flag shows.
    static QString controlOf(Box box);
    static const QList<std::pair<Panel, QString>> &panelControls();

    // A correction opens on the row's kind, with its panels.
    void loadCorrection(const QString &kind, const QString &direction, const QString &paymentKind);

    // The focus comes to a box: the boxes of a button panel open it.
    void reach(Box box);
    void dateEntered() { m_focus = Box::Project; }
    // On to the kind; a correction goes straight to the first box of its kind.
    void slipEntered();

    // The kind buttons; true when the kind changed, and with it the card must go.
    bool chooseKind(const QString &kind, const QString &fixedDirection = {});
    void chooseDirection(const QString &direction);
    void choosePaymentKind(const QString &kind);

    // Esc in a button panel closes it, back to the box before it.
    void closeKinds();
    void closeDirections();
    void closePaymentPanel(); // the whole payment panel
    void closeCashQuestion();
    void closePrices();
    void closeCurrency();

    // The goods line.
    void cardFound(bool stock); // the price panel shows for a stock card until it was put away
    void priceChosen(); // a price button: the panel goes for good
    void openCurrency(const QString &currency);
    void currencyForGoods(); // confirmed: on to the discount
    void currencyForTransfer(); // the lira confirmed for a transfer: on to the other account
    void answeredOnAccount();
    void answeredCash();

    // A save that stopped: the box or panel it names takes the focus.
    void paymentTried(EntryBox focus); // the currency panel stays only for a rate or currency stop
    void stoppedAt(EntryBox focus, const QString &currency);

private:
    void show(unsigned panels, bool on = true);

    bool m_correcting;
    bool m_pricesPutAway = false;
    unsigned m_panels = 0;
    Box m_focus = Box::None;
    QString m_kind, m_direction, m_paymentKind;
};

} // namespace zepo

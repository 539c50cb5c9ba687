// Collecting installments: a cash payment spread over the account's open due days, oldest
// first, booked as one credit row in the ledger and one cash receipt under one posting number,
// with the account card lowered; one unit over the firm and the shared database.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/installments/installment_book.h"
#include "accounts/installments/installment_sale.h"

#include <QList>
#include <QString>

namespace zepo::installments {

// The payment panel as the user left it.
struct InstallmentPayment
{
    EntryAccount account; // the statement's account: code, firm title, person name
    QString amount; // "ÖDENEN TUTAR", as typed
    QString note; // "AÇIKLAMA"
};

// The days a payment of `amount` changes, oldest first: days with nothing open are passed over,
// the others paid in full until the day on which the open amounts reach the amount, which takes
// the rest. Empty when nothing is open.
QList<DueDay> spreadPayment(const QList<DueDay> &days, Money amount);

// A locked firm or an amount not above 0 stops without a word; nothing open is refused with
// "Kalan Taksit Bulunamadı!!". Done carries the posting number. The receipt is the panel's.
InstallmentOutcome PayInstallments(const InstallmentPayment &payment, const EntrySession &session);

} // namespace zepo::installments

// Collection and payment receipts printed from the statement: straight from a collection or
// payment row, or for an amount typed under a receipt number drawn from the counters. A
// receipt posts nothing; it is the one row of the report table `tktah`.
#pragma once

#include "accounts/statement/statement.h"
#include "core/db/database.h"

#include <QVariantMap>

namespace zepo {

enum class ReceiptKind { Collection, Payment };

// Whether a ledger row of code `code` is the kind's own (cash, cheque or bank, in or out).
bool isReceiptRow(ReceiptKind kind, const QString &code);

// The statement's account as a receipt prints it, the boxes as shown.
struct ReceiptAccount
{
    QString code; // Text2
    QString title; // Text3
    QString person; // Text4
    QString addressNote; // Text5
    QString phone; // Text6
    QString balance; // Text9
};

// The firm printed on the receipt.
struct ReceiptFirm
{
    QString name, address, phone;
};

// The receipt of a collection or payment row, the amount in words of the statement's currency.
QVariantMap rowReceipt(ReceiptKind kind, const ReceiptAccount &account, const StatementRow &row,
                       const ReceiptFirm &firm, const QString &currency);

// The receipt of an amount typed under `receiptNo`, spelt in lira.
QVariantMap typedReceipt(ReceiptKind kind, const ReceiptAccount &account, Money amount,
                         const QString &receiptNo, const ReceiptFirm &firm, const QDate &today);
// "TAHSİLAT FİŞİ" or "TEDİYE FİŞİ".
QString typedReceiptTitle(ReceiptKind kind);

// The receipt number to offer: the stored one, raised at once for the next receipt (it stays
// spent when the receipt is not printed).
QString TakeReceiptNumber(const Database &shared, qint64 *number);

} // namespace zepo

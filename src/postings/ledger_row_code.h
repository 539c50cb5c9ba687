// The dash-separated code of a ledger row (`belge`) and the direction of a movement.
#pragma once

#include "core/money.h"
#include "core/posting_no.h"

#include <QString>
#include <QStringList>
#include <array>

namespace zepo {

// "GİREN": the account pays, delivers or hands over a cheque; the amount is its credit and
// lowers its balance. "ÇIKAN": the firm pays, sells or gives a cheque; the amount is its
// debit and raises its balance.
enum class MovementDirection { Giren, Cikan };

// What a direction means in each table it is written to.
struct DirectionColumns
{
    QString text; // islem of the ledger row: "GİREN", "ÇIKAN"
    QString letter; // first field of the row code: "G", "Ç"
    QString ledgerColumn; // evraklar and musteri: "alacak", "borc"
    QString cashColumn; // kasa, dolar, euro: "giren", "cikan"
    QString bankColumn; // bankahareket and bankatanit: "yatan", "cekilen"
    QString operationName; // the money row's CashOperationName: "Cari Tahsilat", "Cari Ödeme"
    int balanceSign; // what the amount does to the card's bakiye: -1, +1
};
const DirectionColumns &columnsOf(MovementDirection direction);
// The direction of the partner row of a transfer or of a paid sale's cash row.
MovementDirection opposite(MovementDirection direction);
// From the text of islem; false when it is neither.
bool directionFromText(const QString &text, MovementDirection *direction);

// One field of a row code: a text, or a number written as plain digits.
struct LedgerCodeField
{
    QString text;
    LedgerCodeField(const QString &t)
        : text(t)
    {
    }
    LedgerCodeField(const char *t)
        : text(QString::fromUtf8(t))
    {
    }
    LedgerCodeField(int n)
        : text(QString::number(n))
    {
    }
    LedgerCodeField(qint64 n)
        : text(QString::number(n))
    {
    }
    LedgerCodeField(Money n)
        : text(n.toPlainString())
    {
    }
    LedgerCodeField(PostingNo n)
        : text(n.text())
    {
    }
};

// The nine fields joined by "-". A field that holds a dash would move every field after it,
// so such a code is refused (`error`) and `text` stays empty.
struct LedgerRowCode
{
    static constexpr int FieldCount = 9;
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }

    static LedgerRowCode make(const std::array<LedgerCodeField, FieldCount> &fields);
};

// Fields 1..count of `code` in a fresh list of `count` texts: the last field keeps the rest of
// the code, dashes included; fields the code does not reach are empty. A field still being read
// past the 150th character stops the split there.
QStringList SplitLedgerCode(const QString &code, int count);

} // namespace zepo

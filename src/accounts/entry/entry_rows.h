// The rows the entry screen's saves write, and how a save runs: the ledger row and the cash row
// with their common columns, the transaction over the connections of the rows' homes, the
// corrected row's removal and the action log after the commit.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/ledger/ledger_row_code.h"

#include <QVariantMap>
#include <optional>

namespace zepo::entry {

QString orZero(const QString &text); // slip and cheque numbers: "0" when empty
QString orDash(const QString &text); // project codes: "-" when empty

// Adds a row with its texts cut to the declared widths of their columns.
QString insert(const Database &db, const QString &table, const QVariantMap &row);

// One ledger row (evraklar); every column the entry screen writes, zero where the writer sets
// nothing.
struct LedgerRow
{
    EntryAccount account;
    QString accountCode; // musterikodu, when not the account's own (a transfer's other row)
    QDate date;
    QDate dueDate; // vadetarihi; the date when invalid
    QString slipNumber; // fisno
    MovementDirection direction = MovementDirection::Giren;
    Money amount; // tutar, and borc or alacak by the direction
    QString code; // belge
    qint64 posting = 0; // kayitno
    qint64 moneyRow = 0; // kasakayitno
    QString rowClass; // kayit: "1" goods or service, "2" money, "4" cheque or note
    Money transfer; // -1 open on account, 0 settled
    QString text; // stokismi
    QString currency; // pbirim
    QString branch; // b2
    QString project; // nevi2
    QString nevi1 = QStringLiteral("0");
    QString stockCode = QStringLiteral("0");
    Money quantity, price, discount, vat;
    QString chequeNo = QStringLiteral("0");
    QString amountText = QStringLiteral("0"); // tutarf
    std::optional<Money> rate; // kur; unset on a transfer's other row
    QString title, contactName; // fad, ad, when not the account's
};
// A row of `account` with the columns every row has.
LedgerRow ledgerRow(const EntryAccount &account, const QDate &date, const QString &slipNumber,
                    MovementDirection direction, Money amount, const QString &code, qint64 posting);
QString insertLedgerRow(const Database &shared, const LedgerRow &row);

// The cash book of a currency: kasa, dolar or euro.
QString cashBookOf(const QString &currency);

// One cash row (kasa, dolar, euro) posted from the account screens.
struct CashRow
{
    QString book;
    MovementDirection direction = MovementDirection::Giren; // GİREN: giren, ÇIKAN: cikan
    Money amount;
    QString zeroText; // girenf or cikanf of the other side
    QString balanceText; // bakiyef
    QString slipNumber; // evrak no
    QString text; // aciklama
    QString operation; // islem; empty leaves it unset
    QString branch; // b1
    QDate date;
    QDateTime time; // saat
    qint64 moneyRow = 0; // kasakayitno
    qint64 ledgerPosting = 0; // hesap_kno
    QString accountCode, accountTitle;
};
QString insertCashRow(const Database &shared, const CashRow &row, int amountDecimals);

// A save: `work` inside one transaction of the shared database, or one posting over the firm
// and the shared database when it writes the firm's tables too or removes a corrected row
// (whose linked rows may live in either). `work` gets the connections to write through.
QString post(const EntrySession &s, bool writesFirm, const std::optional<CorrectionToken> &correction,
             const std::function<QString(const Database &firm, const Database &shared)> &work);
// The corrected row's removal, after the new rows, inside the save's transaction.
QString removeCorrected(const std::optional<CorrectionToken> &correction, const Database &firm,
                        const Database &shared);

// The action log row of a committed save.
void logEntry(const EntrySession &s, const QString &text, qint64 posting, const QString &accountCode,
              Money amount);

// Raises the card of a movement's account on the direction's side, or on both sides for a
// movement settled at once (no direction); `missing` when no card has the code.
QString raiseAccount(const Database &shared, const QString &account,
                     std::optional<MovementDirection> direction, Money amount, int amountDecimals,
                     bool *missing);

// The refusals the saves share.
EntryResult noAccount();
EntryResult closedPeriod(const QString &message);
EntryResult rateMissing(EntryBox focus);

} // namespace zepo::entry

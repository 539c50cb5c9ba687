// The bank ledger (`bankahareket`) and the bank cards' cached totals (yatan, cekilen, bakiye and
// their text copies in `bankatanit`): the one writer of both.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "postings/ledger_row_code.h"

#include <QDate>
#include <QString>
#include <QVariant>

namespace zepo::postings {

// The bank card's values a movement needs.
struct BankCard
{
    QVariant id;
    QString code; // bankakodu
    QString name; // bankaadi
    Money settlementDays; // ogunu
    Money commission; // kom, percent
};

// One bank movement of an account's collection or payment.
struct BankRow
{
    QDate date;
    QString slipNumber; // evrakno
    QString text; // aciklama
    MovementDirection direction = MovementDirection::Giren; // GİREN: yatan, ÇIKAN: cekilen
    Money amount;
    Money commission; // bakiye: what the bank keeps
    Money settlementDays; // ogunu
    Money commissionRate; // kom
    Money transfer; // -1 settled later, 0 settled at once
    Money settled; // hgecen
    QString code; // belge
    QString operation; // islem
    QString bankCode, bankName;
    QString accountCode, accountTitle; // hesap_kod, hesap_isim
    PostingNo posting; // kno
    QString branch; // b1
    QString office = QStringLiteral("EFT"); // sube
    QString amountText = QStringLiteral("0"); // tutarf
    QString branch2; // b2; not written when empty
    qint64 cheque = 0; // s1: the id of the cheque the row settles

    bool operator==(const BankRow &) const = default;
};

// What a movement adds to a card: to yatan (GİREN) or cekilen (ÇIKAN), and to bakiye by its sign.
struct BankCardChange
{
    QVariant cardId;
    MovementDirection direction = MovementDirection::Giren;
    Money amount;

    bool operator==(const BankCardChange &) const = default;
};

// Inside the caller's transaction on the shared connection; every call returns the error, empty
// on success.
class BankLedger
{
public:
    BankLedger(const Database &shared, int amountDecimals);

    // The card of `code` into *card; *found false when none has it.
    [[nodiscard]] QString card(const QString &code, BankCard *card, bool *found) const;

    [[nodiscard]] QString add(const BankRow &row);
    // Every bank movement; the cards are left to a recalculation.
    [[nodiscard]] QString emptyAll();
    // One statement for the amounts, so concurrent postings on one card add up; then the text
    // copies. An error when the card is gone.
    [[nodiscard]] QString raise(const BankCardChange &change);
    // The account movement of posting `posting` (islem "Cari…") in `direction` of the account's
    // row. Its card gives back what it took only when the row was settled at once (its own
    // transfer 0).
    [[nodiscard]] QString removeAccountMovement(PostingNo posting, MovementDirection direction,
                                                QString *bankCode = nullptr);

    // One movement row by its id, with its card's code into *bankCode; *found false when it is
    // gone. The card's totals are left to resum().
    [[nodiscard]] QString removeRow(const QVariant &id, QString *bankCode, bool *found);
    // removeRow() with its card summed again.
    [[nodiscard]] QString removeRowResummed(const QVariant &id, bool *found);
    // Every movement row of posting `posting`, each card they were on summed again.
    [[nodiscard]] QString removePosting(PostingNo posting, QStringList *bankCodes = nullptr);
    // The movement rows of `posting` written under `office` (sube), each card summed again.
    [[nodiscard]] QString removeOfficeRows(PostingNo posting, const QString &office);
    // The totals of card `bankCode` summed again from its rows.
    [[nodiscard]] QString resum(const QString &bankCode);

private:
    QString writeTexts(const QString &where, const QVariant &key);

    Database m_db;
    int m_amountDecimals;
};

} // namespace zepo::postings

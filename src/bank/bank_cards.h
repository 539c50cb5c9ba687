// The bank card (`bankatanit`): its own columns, saved and deleted; the totals are the bank
// ledger's.
#pragma once

#include "bank/bank_work.h"

#include <QVariant>

namespace zepo::bank {

// The account kinds a card may be.
const QStringList &bankAccountKinds();

struct BankCardFields
{
    QVariant id; // null for a new card
    QString code; // bankakodu, fixed once saved
    QString name; // bankaadi
    QString office; // sube
    QString city; // sehir
    QString phone1, phone2; // telefon1, telefon2
    QString accountNo; // hesapno
    QString contact; // ilgilikisi
    QString posNo; // posno
    QString currency = QStringLiteral("TL"); // not
    QString kind = QStringLiteral("TİCARİ"); // hesapturu
    Money creditLimit; // kredilimiti
    Money settlementDays; // ogunu, "Pos Bloke Gün Sayısı"
    Money commission; // kom, "Komisyon %"
    QString group; // b1 when the firm works without branches
    QString note; // the card's note ('BANKA KART')
};

enum class CardBox { None, Code, Name, Currency, Kind };

struct CardResult
{
    bool saved = false;
    QString message; // a refusal's or failure's text; empty for a silent refusal
    CardBox focus = CardBox::None;
    QVariant id; // the saved card's
};

// The card by code; nullopt when there is none (or the read failed, with *error).
std::optional<BankCardFields> loadBankCard(const BankWork &work, const QString &code,
                                           QString *error = nullptr);

// Checks and saves the card and its note in one transaction; the log row after the commit.
CardResult SaveBankCard(const BankWork &work, const BankCardFields &card);

struct BankCardRow
{
    QString code, name, currency, kind;
    Money balance; // bakiye
};
struct BankCardRows
{
    QList<BankCardRow> rows;
    QString error;
};
// The cards by code, for the card screen's list; a branch sees its own cards alone.
BankCardRows bankCardRows(const Database &shared, const QString &firmBranch = QStringLiteral("-"));

// Deletes a card without movements or loans, with its note.
CardResult DeleteBankCard(const BankWork &work, const QString &code);

} // namespace zepo::bank

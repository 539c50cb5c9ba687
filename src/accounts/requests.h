// What callers ask of the account screens they show.
#pragma once

#include <QString>
#include <QStringList>

namespace zepo {

// The account statement Form1: the account to show, as if typed into its account box Text2.
struct AccountStatementPreset
{
    QString accountCode;
    bool operator==(const AccountStatementPreset &) const = default;
};

// The entry screen Form5 opened for an account (from the statement's F5): the account, its
// title, the balance as the statement shows it (the screen writes "BAKİYE : " before it) and
// the account's P.Kodu values for its project box.
struct EntryRequest
{
    QString accountCode;
    QString accountTitle;
    QString balanceText;
    QStringList projectCodes;
    QString currency; // "TL", "$" or "€"
    bool operator==(const EntryRequest &) const = default;
};

// The account card Form2: the card to show (empty: as it is), or a new card to start, and the
// caller's tag.
struct AccountCardRequest
{
    QString accountCode;
    bool newCard = false; // the entry screen's "190"
    QString callerTag;
    bool operator==(const AccountCardRequest &) const = default;
};

// The account card's documents, opened as a screen of their own: the card's code.
struct AccountCardPanelPreset
{
    QString accountCode;
    bool operator==(const AccountCardPanelPreset &) const = default;
};

// The installment sale Form43 opened on a saved sale to correct it (the installment panel's F6):
// the statement's account and the sale's number.
struct InstallmentCorrectionRequest
{
    QString accountCode;
    QString accountTitle;
    qint64 sale = 0;
    bool operator==(const InstallmentCorrectionRequest &) const = default;
};

} // namespace zepo

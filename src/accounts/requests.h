// What callers ask of the account screens they show.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>
#include <utility>

namespace zepo {

// What a stored statement row opens the entry screen as.
enum class EntryFillKind {
    GoodsOrService, // kayit 1
    Bank, // a money row of the bank ("007")
    Money, // any other money row
    ChequeOrNote, // kayit 4
    HeaderOnly, // another kayit: saving there adds a new entry and the old row stays
    NotShown, // a money row with a stock code: the entry screen is loaded, not shown
};

// How the entry screen `Form5` is filled from a stored row, by its control names, in the order
// they are set: the one reading of a row opened for correction.
struct EntryFill
{
    EntryFillKind kind = EntryFillKind::HeaderOnly;
    bool show = true;
    bool correcting = false; // the save removes the old row (entryEditMode 1)
    QString projectCode; // text18, set first: it loads the screen
    QList<std::pair<QString, QVariant>> values;
    QStringList visible; // controls made visible
    QMap<QString, int> tops; // control -> top in twips
    // nullopt: left as it is; an empty text empties it.
    std::optional<QString> pickedAccountCode;
    bool installmentCollection = false; // passedRecordKey 1: saved as an installment's collection again

    // The last value set, invalid when none.
    QVariant value(const QString &control) const
    {
        for (auto it = values.crbegin(); it != values.crend(); ++it)
            if (it->first == control)
                return it->second;
        return {};
    }
    bool operator==(const EntryFill &) const = default;
};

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
    std::optional<EntryFill> correction; // the statement row opened for correction, as it fills the screen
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

// The documents of a card, opened as a screen of their own: the card's code, whose papers they
// are (`kaynak`: an account's, a vehicle's ...) and the names "Tamamını Ekle" adds (empty: an
// account's). Only an account's papers ask for the right to change cards.
struct AccountCardPanelPreset
{
    QString accountCode;
    QString source = QStringLiteral("CARİ");
    QStringList standardNames;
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

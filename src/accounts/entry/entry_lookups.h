// What the entry screen reads while the user types: the account's card, the cash boxes, the
// stock-out switch, and the cards, banks and accounts found by Enter.
#pragma once

#include "accounts/entry/entry.h"
#include "accounts/entry/entry_rules.h"
#include "core/rates/exchange_rates.h"

#include <QStringList>
#include <optional>

namespace zepo {

// The statement's account with what the statement screen does not pass: the contact name, the
// balance and the risk limit, read from the card. A missing card leaves them empty.
EntryAccount readEntryAccount(const Database &shared, const QString &code, const QString &title,
                              const QString &currency);

// Combo6: the branch alone when the firm has one; else "MERKEZ" and every other box of the TL
// cash book.
QStringList entryCashBoxes(const Database &shared, const QString &firmBranch);

// `s4` of the firm's parametre row: an item with nothing left cannot be sold.
bool stockOutBlocked(const Database &firm);

// A stock or income/expense card found by its exact code.
struct EntryCard
{
    QString code;
    QString name;
    QString currency = QStringLiteral("TL"); // barkod3 of a stock card
    Money onHand;
    Money prices[3];
};
struct EntryCardLookup
{
    bool anyRow = false; // the database found something (case and blanks aside)
    std::optional<EntryCard> card; // the row whose code equals the text exactly
};
EntryCardLookup findStockCard(const Database &firm, const QString &code);
EntryCardLookup findIncomeExpenseCard(const Database &firm, const QString &code);
// A stock card, or an income/expense card.
EntryCardLookup findEntryCard(const Database &firm, bool stock, const QString &code);

// A bank card by its exact code or name (Text34, Text33).
struct EntryBank
{
    QString code, name;
};
std::optional<EntryBank> findBankByCode(const Database &shared, const QString &code);
std::optional<EntryBank> findBankByName(const Database &shared, const QString &name);

// An account card by its code: the title (firmaismi).
std::optional<QString> findAccountTitle(const Database &shared, const QString &code);

// The first debtor of a cheque as typed (Text31): at a branch firm a number is an account code
// and becomes the code, "-" and the first 15 characters of the title; nothing when no account
// has that code.
std::optional<QString> chequeOwnerText(const Database &shared, const QString &firmBranch,
                                       const QString &typed);

// The day's rates of the master database when they hold a rate `need` asks for; nothing when
// the day has none (the rates screen is opened at the day).
std::optional<DayRates> ratesForEntry(const Database &master, const QDate &day, const RatesNeeded &need);

} // namespace zepo

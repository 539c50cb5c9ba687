// Warehouse cards (`depotanit`): reading, saving, deleting a card with its lines, and emptying a
// warehouse of its lines.
#pragma once

#include "core/db/database.h"
#include "stock/stock_session.h"

#include <QString>
#include <optional>

namespace zepo::stock {

struct DepotCard
{
    QString code; // bankakodu
    QString name; // bankaadi
    QString city; // sehir
    QString address; // sube
    QString phone1; // telefon1
    QString phone2; // telefon2
    QString keeper; // hesapno
    QString note; // not
    bool operator==(const DepotCard &) const = default;
};

// A typed warehouse code: "-" separates the fields of a line code, so it becomes "_".
QString depotCodeTyped(QString text);
// The central store's code, never a warehouse card.
bool isCentralStoreCode(const QString &code);

// The card of `code`; nullopt when there is none or it could not be read (*error).
std::optional<DepotCard> loadDepotCard(const Database &firm, const QString &code, QString *error = nullptr);
// Every card, by code.
QList<DepotCard> depotCards(const Database &firm, QString *error = nullptr);

enum class DepotCardSave {
    Nothing, // locked firm
    FocusCode, // empty, "MERKEZ" or already used by another card: nothing saved
    Saved,
    Failed, // said so
};

// A new card (`loadedCode` empty) with zero totals, or the loaded card changed; empty optional
// fields are stored as "-".
DepotCardSave SaveDepotCard(const StockSession &session, const DepotCard &card, const QString &loadedCode);

enum class DepotCardDelete { Nothing, Declined, Deleted, Failed };

// After its question, the card and all its lines in one transaction; the lines' mirror movements
// stay in the stock journal.
DepotCardDelete DeleteDepotCard(const StockSession &session, const QString &code);

// "HESABINI SIFIRLA": after three questions, the warehouse's lines go and its card's totals
// become 0, in one transaction; the card stays.
DepotCardDelete ResetDepotAccount(const StockSession &session, const QString &code);

} // namespace zepo::stock

// The settings hub as data: its buttons, the gate before each, and the two tools it runs itself.
#pragma once

#include "core/named_hooks.h"

#include <QList>
#include <QString>
#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::maintenance {

// What stands before a button; a refused gate does nothing and says nothing.
enum class HubGate {
    None,
    UserSettings, // rightUserSettings
    Personnel, // rightPersonnel
    Unlocked, // the firm is not locked
    SupportUnlocked, // the support login on a firm that is not locked
    SupportDelete, // the support login holding rightDelete on a firm that is not locked
    Support, // the support login
};

enum class HubAction {
    Screen, // opens the screen named by `target` through the screen registry
    Hook, // runs the hub hook named by `target`; nothing when none is registered
    Recalculate, // RecalculateBalances
    ChangeVat, // ChangeVatRates
    Close, // closes the hub
};

struct HubButton
{
    QString control;
    QString caption;
    HubGate gate;
    HubAction action;
    QString target;
    bool onHub = true; // false: a button of a panel another tool lays on the hub
};

// The hub's buttons in the order they stand (left column top to bottom, then the right one),
// then the buttons of the carry-over panel.
const QList<HubButton> &hubButtons();
const HubButton *findHubButton(const QString &control);
// How many of the hub's buttons stand in its left column.
constexpr int hubLeftColumnButtons = 8;

bool hubGateOpen(HubGate gate, const Session &session);

// Tools built elsewhere plug in by name: "ShowCarryOverPanel", "RunSqlConsole",
// "ReconcileInvoiceLedger", "ImportAccountsFromExcel", "ImportStockFromExcel", "ImportAccessData".
NamedHooks<void(Session &)> &hubHooks();

// "HESAPLARI  DÜZENLE": nothing on a locked firm; otherwise every cached balance is rebuilt
// (one transaction per database) and "Hesaplar Düzenlendi.." is said, or why it failed.
// True when the balances were rebuilt.
bool RecalculateBalances(const Session &session);

// The VAT switch 18 -> 20 and 8 -> 10 of the stock cards, the income/expense cards and the
// default rate: nothing on a locked firm, asked three times, then six statements in one
// transaction on the firm connection. True when it was committed.
bool ChangeVatRates(const Session &session);

} // namespace zepo::maintenance

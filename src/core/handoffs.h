// The values screens hand to each other: the caller's tag, the picked values of the lookup lists
// and the modes a screen is opened in. One object for the whole process, as the screens of
// every area meet through it.
#pragma once

#include "core/money.h"

#include <QString>

namespace zepo {

struct Handoffs
{
    QString callerTag;
    QString pickedAccountCode;
    QString pickedStockCode;
    QString pickedBankCode;
    QString pickedStaffCode;
    QString pickedIncomeExpenseCode;
    QString pickedVehicleNo;
    QString pickedRecordNo;
    QString pickedPartnerCode;
    QString pickedWarehouseCode;
    QString pickedWorkOrderNo;
    QString passedRecordKey;
    QString documentMode;
    int accountListMode = 0; // 1: the account list opens as a plain list, not a picker
    int stockListMode = 0; // 1: the stock list opens for price entry
    // Group filters the account list remembers between openings.
    QString accountListGroup1, accountListGroup2, accountListGroup3;
    // The account list's branch choice and row at its last pick.
    int accountListBranchIndex = 0;
    int accountListRow = 0;
    // 2 while the account card is open; the statement shows the card again when it closes.
    int cardOpenedBy = 0;
    // The shown account's balance and risk limit, for the screens that warn about them.
    Money accountBalance;
    Money accountRiskLimit;
    // The file finder's answer (Form33), waiting for the screen that asked once Form33 has closed:
    // the mode it answered ("CARİ_BELGE" ..., empty when nothing waits), the chosen file, and for
    // cheques and invoices whether the file's notes row was written. The taker clears them.
    QString pickedFileMode;
    QString pickedFilePath;
    bool pickedFileLinked = false;
    // The stock card and the item movements screen: 2 for the one opened first, 1 for the one
    // opened from it while it was open, 0 while closed.
    int stockCardOpenMode = 0;
    int itemMovementsOpenMode = 0;
    // The folder the next file dialog proposes (the file finder's and the shift screens').
    QString lastFileFolder;
};

Handoffs &handoffs();

} // namespace zepo

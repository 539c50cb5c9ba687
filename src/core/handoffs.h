// The values screens hand to each other: the caller's tag, the picked values of the lookup lists
// and the modes a screen is opened in. One object for the whole process, as the screens of
// every area meet through it.
#pragma once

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
    int fileFinderMode = 0;
    // The stock card and the item movements screen: 2 for the one opened first, 1 for the one
    // opened from it while it was open, 0 while closed.
    int stockCardOpenMode = 0;
    int itemMovementsOpenMode = 0;
    // The folder the next file dialog proposes (the file finder's and the shift screens').
    QString lastFileFolder;
};

Handoffs &handoffs();

} // namespace zepo

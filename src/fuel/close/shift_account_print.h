// The shift account printed through the report table `gislem` and the template "phesap": one
// row per product sold, fuel first, each carrying the account's figures.
#pragma once

#include "fuel/close/shift_account.h"

#include <QVariantMap>

namespace zepo::fuel {

// The promotion totals as the screen's boxes stand when printing, saved or not.
struct ShiftPromotions
{
    Money given, paid;
};

// The rows printing `account`; `durum` is each product's stock on the shift's day.
QList<QVariantMap> shiftAccountPrintRows(const Database &firm, const ComputedShiftAccount &account,
                                         const ShiftPromotions &promotions, int amountDecimals,
                                         QString *error = nullptr);

// Prints a complete account (meter rows and cash delivered); false, saying nothing, otherwise.
bool PrintShiftAccount(const Session &session, const ComputedShiftAccount &account,
                       const ShiftPromotions &promotions);

} // namespace zepo::fuel

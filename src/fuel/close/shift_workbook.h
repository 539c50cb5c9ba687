// The shift's detailed workbook on the template "vardiya_detay.xlsx": the products and the
// account on the left, the shift's detail rows by section on the right.
#pragma once

#include "fuel/close/shift_account.h"

namespace zepo {
class Workbook;
} // namespace zepo

namespace zepo::fuel {

// Writes `account` and the detail rows of its name and day into the current sheet; false with
// the reason when the rows cannot be read (the left part is written by then).
bool fillShiftWorkbook(Workbook &book, const Database &firm, const ComputedShiftAccount &account,
                       int amountDecimals, QString *error = nullptr);

// Fills a copy of the template and opens it; a template that cannot be opened is said so.
bool ExportShiftDetail(const Session &session, const ComputedShiftAccount &account);

} // namespace zepo::fuel

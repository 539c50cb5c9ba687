// The transfer grid read from a prepared workbook: sheet 1, columns A to K, from a start row
// down to the first row whose column A is blank.
#pragma once

#include "accounts/quickslips/quick_slips.h"

namespace zepo {

// The transfer grid rows of the sheet rows from `startRow` on, converted as the grid shows them;
// nothing is saved. Asks three times first (No by default); nullopt on any No, on a start row
// that is not a whole number from 1, when the workbook cannot be read or when an amount cell does
// not read as the imports read amounts (each said).
std::optional<QList<SlipGridRow>> ImportTransferSlipsFromExcel(const QString &path, const QString &startRow,
                                                               int amountDecimals);

} // namespace zepo

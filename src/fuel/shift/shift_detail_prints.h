// The shift details screen's prints into the report table `satis`: the grid's lines with the
// template of the kind shown, one credit voucher, and the credit vouchers of a date range.
// Each needs the reports right; none changes a shift table.
#pragma once

#include "fuel/shift/shift_screen_state.h"

#include <QVariantMap>

namespace zepo::fuel {

// The template of the grid print for `kind`.
QString shiftGridTemplate(ShiftDetailKind kind);

// The report rows of the grid's lines laid out for `kind`, under the header the screen shows.
QList<QVariantMap> shiftGridPrintRows(const ShiftScreen &s);
// The lines of the current line's voucher, on a credit-sales grid only.
QList<QVariantMap> selectedVoucherPrintRows(const ShiftScreen &s);

struct VoucherRange
{
    QDate first, last;
    bool onlyNumbered = false; // "Sadece YK'lı Fişler": credit sales with a numbered slip only
};
// The credit sales and cash paid out of the range (both days included), by day and voucher.
QList<QVariantMap> voucherRangePrintRows(const Database &firm, const VoucherRange &range,
                                         QString *error = nullptr);

// Each prints and returns true, or does nothing and returns false: the grid outside an entry or
// correction with at least one line, the voucher on a credit-sales grid.
bool PrintShiftGrid(const Session &session, const ShiftScreen &s);
bool PrintSelectedVoucher(const Session &session, const ShiftScreen &s);
bool PrintVoucherRange(const Session &session, const VoucherRange &range);

} // namespace zepo::fuel

// Storing a bus-trip voucher: the checks first, then its rows of the four tables in one
// transaction (an edit takes the stored rows out and writes them again).
#pragma once

#include "ops/vouchers/voucher_figures.h"

namespace zepo::ops {

enum class VoucherMode { Viewing, New, Editing };

// What a voucher still lacks before it can be stored, in the order the screen asks for it.
enum class VoucherGap { None, Plate, Route, Offices, FirstCaptain };

struct VoucherSave
{
    bool saved = false;
    int incompleteLine = 0; // the line (from 1) whose date cell takes the focus
    VoucherGap missing = VoucherGap::None; // the box to fill, when the voucher lacks it
};

// The voucher as the screen shows it, with its figures as shown; the slots' staff codes are
// found again by name. Says what refused it (a plate, route, stop or first captain still
// missing too), or "Kayıt Tamamlandı.". Outside new or editing mode, or without a number, it
// does nothing.
VoucherSave SaveBusTripVoucher(const Session &session, BusTripVoucher &voucher, VoucherMode mode,
                               const VoucherFigures &figures);

// Inside the caller's transaction: the voucher's rows of the four tables, picked by its number
// among voucher rows only.
QString removeVoucherRows(const Database &firm, qint64 number);

// The crew slots' messages when a name has no staff card, in slot order.
QString crewSlotMessage(int slot);

} // namespace zepo::ops

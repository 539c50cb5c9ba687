// What callers ask of the daily operation and voucher screens.
#pragma once

#include <QtGlobal>

namespace zepo {

// The bus-trip voucher screen Form513 opened on one voucher (the voucher list's Enter).
struct VoucherRequest
{
    qint64 number = 0;
    bool operator==(const VoucherRequest &) const = default;
};

} // namespace zepo

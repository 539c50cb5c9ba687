// Posting a bus-trip voucher to the vehicle, staff, account, stock and cash ledgers under its
// posting code ("SFR-" and its number), taking the posting back, and deleting a voucher.
#pragma once

#include "ops/vouchers/voucher_save.h"
#include "postings/posting.h"

namespace zepo::ops {

// The voucher as the screen shows it, its number the one loaded, with the figures shown, the
// vehicle card looked up for its plate and the cash box.
struct VoucherOnScreen
{
    BusTripVoucher voucher;
    VoucherFigures figures;
    qint64 vehicleNo = 0;
    QString vehicleCode;
    QString cashBox = QStringLiteral("ARAÇ");
};

// The guard, the crew's staff cards, three questions; then one booking over both databases,
// the stored voucher read again inside it: a voucher not stored, or posted meanwhile, is refused.
postings::PostingOutcome PostBusTripVoucher(const Session &session, const VoucherOnScreen &shown);

// Each after its guard (the posted mark as shown) and three questions, as one unit; true when done.
bool ReverseVoucherPosting(const Session &session, const VoucherOnScreen &shown);
bool DeleteVoucherWithPostings(const Session &session, const VoucherOnScreen &shown);
bool DeleteUnpostedVoucher(const Session &session, const VoucherOnScreen &shown);

} // namespace zepo::ops

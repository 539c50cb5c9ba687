// What the quick slip screen reads: the slips of a day, a past day recalled, the account and
// item look-ups of the goods grid.
#pragma once

#include "accounts/quickslips/quick_slips.h"

namespace zepo {

// The slips of one kind posted on `date`, in number order, as the goods grid shows them; the
// firm's branch only, unless it is "-".
QList<SlipGridRow> FillQuickSlipDayList(QuickSlipKind kind, const QDate &date,
                                        const QuickSlipSession &session);
// A past day's goods slips of every branch as new rows; nothing for transfers.
QList<SlipGridRow> RecallSlipsOfDay(QuickSlipKind kind, const QDate &date, const QuickSlipSession &session);

// An account card found by its code.
struct SlipAccount
{
    QString code, title; // musterino, firmaismi
};
std::optional<SlipAccount> LookUpSlipAccount(const Database &shared, const QString &code);

// A stock card found by its code, with the price of its last sale to `account`.
struct SlipItem
{
    QString code, name; // stokkodu, stokismi
    std::optional<Money> lastSalePrice;
};
std::optional<SlipItem> LookUpSlipItem(const QuickSlipSession &session, const QString &code,
                                       const QString &account);

} // namespace zepo

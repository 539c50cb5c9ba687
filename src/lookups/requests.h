// What callers ask of the lookup lists they show.
#pragma once

#include <QString>

namespace zepo {

// The stock list Form187: stockListMode 1 opens it for price entry.
struct StockListPreset
{
    int stockListMode = 0;
    bool operator==(const StockListPreset &) const = default;
};

// The account list Form185: accountListMode 1 opens it as a plain list, not a picker.
struct AccountListPreset
{
    int accountListMode = 0;
    bool operator==(const AccountListPreset &) const = default;
};

// The income/expense list Form198 for one kind ("GELİR" or "GİDER"); locked keeps the caller's kind.
struct IncomeExpenseKindPreset
{
    QString kind;
    bool locked = false;
    bool operator==(const IncomeExpenseKindPreset &) const = default;
};

// The staff list Form199 opened on a part of a name typed elsewhere: it searches that part, shown
// in its search box to be typed on.
struct StaffListSearch
{
    QString text;
    bool operator==(const StaffListSearch &) const = default;
};

} // namespace zepo

// What callers ask of the bank screens.
#pragma once

namespace zepo {

// The bank reports Form405: the report, by its position in the screen's report box (Combo1).
struct BankReportPreset
{
    int report = 0;
    bool operator==(const BankReportPreset &) const = default;
};

} // namespace zepo

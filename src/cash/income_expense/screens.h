// The income/expense screens, registered by name.
#pragma once

namespace zepo::cash {

void registerIncomeExpenseScreens();

} // namespace zepo::cash

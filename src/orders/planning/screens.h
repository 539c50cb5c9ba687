#pragma once

namespace zepo::orders {

void registerPlanningScreens();

} // namespace zepo::orders

#pragma once

namespace zepo::orders {

void registerListScreens();

} // namespace zepo::orders

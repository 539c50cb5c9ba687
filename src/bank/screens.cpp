#include "bank/screens.h"

#include "ui/screen_registry.h"

namespace zepo::bank {

void registerScreens() { }

} // namespace zepo::bank

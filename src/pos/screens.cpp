// The till's screens in the screen registry, one line each.
#include "pos/screens.h"

#include "pos/Form111.h"
#include "ui/screen_registry.h"

namespace zepo::pos {

void registerScreens() { }

} // namespace zepo::pos

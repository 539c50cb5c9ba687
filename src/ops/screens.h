// The daily vehicle operation screens, registered by name.
#pragma once

namespace zepo::ops {
void registerScreens();
}

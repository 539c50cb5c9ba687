// The screens of firms, users, the user log and messages.
#pragma once

namespace zepo::shell {

void registerFirmScreens();

} // namespace zepo::shell

// What the widget library adds to the program's services at start.
#pragma once

namespace zepo {

// The report preview and the wait window (Form900 through the registry).
void installWidgetServices();

} // namespace zepo

// What the widget library adds to the program's services at start.
#pragma once

namespace zepo {

// The report preview, the wait window (Form900 through the registry) and the open-file dialog.
void installWidgetServices();

} // namespace zepo

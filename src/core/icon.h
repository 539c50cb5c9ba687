// The icon a message is shown with; apart from the boxes, so that what only reports a message needs
// no dialogs.
#pragma once

namespace zepo {

enum class Icon { None, Information, Warning, Critical, Question };

} // namespace zepo

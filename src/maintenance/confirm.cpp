#include "maintenance/confirm.h"

#include "core/dialogs.h"

namespace zepo::maintenance {

bool ConfirmThreeTimes(const QString &question, const QString &title)
{
    for (int i = 0; i < 3; ++i) {
        if (!askYes(question, Answer::No, Icon::Warning, title))
            return false;
    }
    return true;
}

} // namespace zepo::maintenance

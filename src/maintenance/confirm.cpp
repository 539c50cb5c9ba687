#include "maintenance/confirm.h"

#include "core/dialogs.h"

namespace zepo::maintenance {

bool ConfirmThreeTimes(const QString &question)
{
    for (int i = 0; i < 3; ++i) {
        if (!askYes(question, Answer::No, Icon::Warning, QStringLiteral("UYARI")))
            return false;
    }
    return true;
}

} // namespace zepo::maintenance

#include "ui/read_refusal.h"

#include "core/db/database.h"

namespace zepo {

bool sayReadFailed(const QString &words, const QString &error, const QString &title, Icon icon)
{
    if (error.isEmpty())
        return false;
    if (!toldAsHeld(error))
        say(words + u'\n' + error, icon, title);
    return true;
}

} // namespace zepo

#include "fuel/station_cards.h"

#include "core/dialogs.h"

namespace zepo::fuel {

QString enteredCardName(const QString &typed, int length)
{
    QString name = typed.trimmed();
    name.replace(u'-', u'_');
    return name.left(length);
}

CardResult settled(const QString &error, const QString &inUse, CardResult result)
{
    if (!inUse.isEmpty() && error == inUse)
        return {CardOutcome::Exists, 0, {}};
    if (!error.isEmpty()) {
        say(error, Icon::Critical, QStringLiteral("UYARI"));
        return {CardOutcome::Failed, 0, error};
    }
    result.outcome = CardOutcome::Saved;
    return result;
}

bool confirmedDelete(const QString &question, int times)
{
    for (int i = 0; i < times; ++i)
        if (!askYes(question, Answer::No, Icon::Warning, QStringLiteral("UYARI")))
            return false;
    return true;
}

} // namespace zepo::fuel

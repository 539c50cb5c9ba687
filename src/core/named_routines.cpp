#include "core/named_routines.h"

#include <QHash>

namespace zepo {

namespace {

QHash<QString, NamedRoutine> &routines()
{
    static QHash<QString, NamedRoutine> r;
    return r;
}

} // namespace

void registerNamedRoutine(const QString &name, NamedRoutine routine)
{
    if (routine)
        routines().insert(name, std::move(routine));
    else
        routines().remove(name);
}

bool hasNamedRoutine(const QString &name)
{
    return routines().contains(name);
}

std::optional<QVariantMap> runNamedRoutine(const QString &name, Session &session, const QVariantMap &args)
{
    // A copy: the routine may register or remove routines while it runs.
    const NamedRoutine routine = routines().value(name);
    if (!routine)
        return std::nullopt;
    return routine(session, args);
}

} // namespace zepo

#include "accounts/statement/statement_hooks.h"

#include <QHash>

namespace zepo {

namespace {

QHash<QString, StatementHook> &hooks()
{
    static QHash<QString, StatementHook> h;
    return h;
}

} // namespace

void setStatementHook(const QString &name, StatementHook hook)
{
    if (hook)
        hooks().insert(name, std::move(hook));
    else
        hooks().remove(name);
}

bool hasStatementHook(const QString &name)
{
    return hooks().contains(name);
}

bool runStatementHook(const QString &name, StatementCommand &command)
{
    // A copy: the routine may replace itself while it runs.
    const StatementHook hook = hooks().value(name);
    if (!hook)
        return false;
    hook(command);
    return true;
}

} // namespace zepo

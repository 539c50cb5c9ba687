#include "accounts/statement/statement_hooks.h"

namespace zepo {

NamedHooks<void(StatementCommand &)> &statementHooks()
{
    static NamedHooks<void(StatementCommand &)> h;
    return h;
}

} // namespace zepo

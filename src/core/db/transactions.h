// The pieces of transactions the database layer composes: savepoints of nested saves and the names
// of prepared transactions. Transaction and transact are declared with Database, the handle callers
// use.
#pragma once

#include <QString>

namespace zepo {

enum class SavepointVerb { Set, Release, RollBackTo };

// The statement that sets, releases or rolls back to the savepoint of nesting `level`.
QString savepointText(SavepointVerb verb, int level);

// Names of prepared transactions go into the statement text; ours are plain.
bool plainTransactionName(const QString &gid);

} // namespace zepo

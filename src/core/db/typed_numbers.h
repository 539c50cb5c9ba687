// Numbers typed on a document and kept beside the counters.
#pragma once

#include "core/db/database.h"

namespace zepo {

// As keepCounters, but a counter is only raised: it numbers other postings too, and a typed number
// below it would give them numbers in use. Text columns are set as given.
ExecResult keepTypedNumbers(const Database &db, const QVariantMap &values,
                            const QString &table = QStringLiteral("kno"));

} // namespace zepo

// A screen's own words for a read that failed, said only where the held table was not told already.
#pragma once

#include "core/dialogs.h"

#include <QString>

namespace zepo {

// Says `words`, a line break and `error`, unless `error` is the held table the user was told of in
// this step: one refusal, one box. Nothing where `error` is empty. True when it failed.
bool sayReadFailed(const QString &words, const QString &error, const QString &title = QStringLiteral("UYARI"),
                   Icon icon = Icon::Critical);

} // namespace zepo

// The question every destructive maintenance tool asks three times.
#pragma once

#include <QString>

namespace zepo::maintenance {

// Asks `question` three times in a row (Yes/No, warning icon, No as the default, title
// "UYARI" unless another is given); true only when every answer was Yes.
bool ConfirmThreeTimes(const QString &question, const QString &title = QStringLiteral("UYARI"));

} // namespace zepo::maintenance

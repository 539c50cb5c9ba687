// Values the owners' rows share.
#pragma once

#include <QString>

namespace zepo::postings {

// Slip and cheque numbers: "0" when empty.
inline QString orZero(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace zepo::postings

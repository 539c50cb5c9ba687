// A row added by column name with its texts cut to the declared widths of their columns.
#pragma once

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/money.h"

#include <QDateTime>
#include <QVariantMap>

namespace zepo::postings {

// The error, empty on success.
QString insertFitted(const Database &db, const QString &table, const QVariantMap &row);

// Slip and cheque numbers: "0" when empty.
inline QString orZero(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace zepo::postings

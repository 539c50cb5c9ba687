// A row added by column name with its texts cut to the declared widths of their columns.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDateTime>
#include <QVariantMap>

namespace zepo::postings {

// The error, empty on success.
QString insertFitted(const Database &db, const QString &table, const QVariantMap &row);

// Values as the owners bind them.
inline QVariant money(Money amount)
{
    return QVariant::fromValue(amount);
}
// A day as the datetime columns keep it: its midnight.
inline QVariant day(const QDate &date)
{
    return QDateTime(date, QTime(0, 0));
}
// Slip and cheque numbers: "0" when empty.
inline QString orZero(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("0") : text;
}

} // namespace zepo::postings

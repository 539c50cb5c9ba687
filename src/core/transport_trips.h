// The trips of the container transport (`arac_nakliye`) as the screens that count them see them,
// and the work orders they belong to.
#pragma once

#include <QString>
#include <QVariantList>

namespace zepo {

// A trip is confirmed once it carries its account code (`c_kod`); until then it is open, and a
// code never written (NULL) is as open as an empty one. The condition binds the values of
// `unconfirmedTripParams()`, in its place among the statement's parameters.
inline QString unconfirmedTripCondition()
{
    return QStringLiteral("COALESCE(c_kod, ?) = ?");
}
inline QVariantList unconfirmedTripParams()
{
    return {QStringLiteral(""), QStringLiteral("")};
}

// `satana` holds the work orders beside the fuel station's shift sales rows, whose `durum` is "A"
// or "K"; a work order's is empty, or was never written (NULL).
inline QString workOrderCondition()
{
    return QStringLiteral("COALESCE(durum, '') = ''");
}

} // namespace zepo

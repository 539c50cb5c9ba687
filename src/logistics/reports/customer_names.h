// The customers the logistics lists offer, by the account titles of their codes.
#pragma once

#include "core/account_titles.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace zepo {
class Database;
}

namespace zepo::logistics {

// The customers of the work orders that have an account card, as {code, title} in code order.
QList<std::pair<QString, QString>> workOrderCustomers(const Database &firm, const Database &shared);

} // namespace zepo::logistics

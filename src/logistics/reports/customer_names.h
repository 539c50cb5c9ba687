// The account titles the logistics lists show beside customer codes, read in one go.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

namespace zepo {
class Database;
}

namespace zepo::logistics {

// Code -> title of the first account card of each code (shared database); codes without a card are
// missing.
QHash<QString, QString> customerTitles(const Database &shared, const QStringList &codes);

// The customers of the work orders that have an account card, as {code, title} in code order.
QList<std::pair<QString, QString>> workOrderCustomers(const Database &firm, const Database &shared);

} // namespace zepo::logistics

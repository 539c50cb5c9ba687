// The titles of account cards read for many codes at once, as lists show them beside the codes.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace zepo {

class Database;

// Code -> title of the first account card of each code (`musteri`, shared database); codes without
// a card are missing.
QHash<QString, QString> customerTitles(const Database &shared, const QStringList &codes);

} // namespace zepo

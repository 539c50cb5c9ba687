// User passwords are kept as salted hashes, never in clear.
#pragma once

#include <QString>

namespace zepo {

class Database;

// A new salted hash of `password` in the stored form.
QString hashPassword(const QString &password);
// Whether `typed` matches `stored` (a stored hash; an empty stored text accepts any non-empty
// typed password; a NULL stored value matches nothing).
bool passwordMatches(const QString &typed, const QVariant &stored);
bool isPasswordHash(const QString &stored);
// Turns the clear passwords left in the user table of the master database into hashes; the first
// error, with none converted, where one could not be.
QString upgradeUserPasswords(const Database &master);

} // namespace zepo

#include "core/passwords.h"

#include "core/db/database.h"

namespace zepo {

// Placeholder until the login lands its hashing.
QString hashPassword(const QString &password) { return password; }
bool passwordMatches(const QString &typed, const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return false;
    return stored.toString().isEmpty() ? !typed.isEmpty() : typed == stored.toString();
}
bool isPasswordHash(const QString &) { return false; }
void upgradeUserPasswords(const Database &) {}

} // namespace zepo

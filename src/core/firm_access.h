// Which firms a user may enter: the login's rules, shared by every list that offers firms.
#pragma once

#include <QString>

namespace zepo {

// The "A-" / "D-" name prefix restricts a user to main firms or to the others.
bool userMayEnterFirmKind(const QString &ad, bool firmIsMain);
// With firm access by user name, a user opens only firms whose code begins with the name,
// unless the name begins with "MERKEZ".
bool firmAllowedByName(const QString &ad, const QString &firmCode, bool firmAccessByUserName);

} // namespace zepo

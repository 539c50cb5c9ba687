#include "core/firm_access.h"

namespace zepo {

bool userMayEnterFirmKind(const QString &ad, bool firmIsMain)
{
    const QString p = ad.left(2);
    if (p == QLatin1String("A-"))
        return firmIsMain;
    if (p == QLatin1String("D-"))
        return !firmIsMain;
    return true;
}

bool firmAllowedByName(const QString &ad, const QString &firmCode, bool firmAccessByUserName)
{
    return !firmAccessByUserName || ad.startsWith(QStringLiteral("MERKEZ")) || firmCode.startsWith(ad);
}

} // namespace zepo

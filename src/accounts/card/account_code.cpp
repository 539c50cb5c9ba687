#include "accounts/card/account_code.h"

#include "core/code_numbers.h"
#include "core/db/database.h"

namespace zepo {

QString ProposeAccountCode(const QString &highestCode)
{
    return proposeNextCode(highestCode);
}

std::optional<QString> CompleteAccountCode(const QString &typed, const QString &highestCode)
{
    return completeTypedCode(typed, highestCode);
}

HighestCode highestNumericAccountCode(const Database &shared, const QString &branch)
{
    QString where = beginsWithDigit(shared, QStringLiteral("musterino"));
    QVariantList params;
    if (branch.size() > 1) {
        where += QStringLiteral(" AND b1 = ?");
        params << branch;
    }
    return highestInByteOrder(shared, QStringLiteral("musteri"), QStringLiteral("musterino"), where, params);
}

HighestCode highestAccountCodeBeginningWith(const Database &shared, const QString &typed)
{
    return highestInByteOrder(shared, QStringLiteral("musteri"), QStringLiteral("musterino"),
                              beginsWithTyped(shared, QStringLiteral("musterino")),
                              beginsWithTypedValues(typed));
}

} // namespace zepo

// Which vehicle ledger rows (`arachareket`) bring the vehicle money in: one rule for the ledger,
// the card's totals and the reports, so they never disagree about a row.
#pragma once

#include <QString>
#include <QStringList>

namespace zepo {

// "GELİR", "NAKLİYE" and "ÇALIŞMA" are income; every other operation is an expense.
inline const QStringList &vehicleIncomeOperations()
{
    static const QStringList kinds {QStringLiteral("GELİR"), QStringLiteral("NAKLİYE"),
                                    QStringLiteral("ÇALIŞMA")};
    return kinds;
}

inline bool isIncomeOperation(const QString &operation)
{
    return vehicleIncomeOperations().contains(operation);
}

} // namespace zepo

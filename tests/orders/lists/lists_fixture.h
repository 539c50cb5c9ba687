// Helpers shared by the list tests.
#pragma once

#include "core/money.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo::test {

inline Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

// One column of report rows as text, amounts with two decimals.
inline QStringList column(const QList<QVariantMap> &rows, const char *name)
{
    QStringList out;
    for (const QVariantMap &r : rows) {
        const QVariant v = r.value(QString::fromLatin1(name));
        out << (v.userType() == qMetaTypeId<Money>() ? v.value<Money>().format(2) : v.toString());
    }
    return out;
}

} // namespace zepo::test

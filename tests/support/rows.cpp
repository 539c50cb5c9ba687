#include "rows.h"

#include "core/money.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace zepo::test {

void insertRow(const Database &db, const QString &table, const QVariantMap &row)
{
    QStringList names, marks;
    for (auto it = row.cbegin(); it != row.cend(); ++it) {
        names << db.dialect().quote(it.key());
        marks << QStringLiteral("?");
    }
    const ExecResult r = db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                     .arg(db.dialect().quote(table), names.join(u','), marks.join(u',')),
                                 row.values());
    if (!r.ok)
        ADD_FAILURE() << "insert into " << table.toStdString() << ": " << r.error.toStdString();
}

QVariant money(const char *amount)
{
    return QVariant::fromValue(ToMoney(QString::fromLatin1(amount)));
}

} // namespace zepo::test

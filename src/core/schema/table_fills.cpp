#include "core/schema/table_fills.h"

#include "core/db/database.h"
#include "core/money.h"

namespace zepo::schema {

Table makeTable(const QString &name, Home home, const QList<Column> &columns)
{
    Table t;
    t.name = name;
    t.home = home;
    t.columns = columns;
    return t;
}

void runFill(const Database &db, const QString &sql, const QVariantList &params)
{
    db.exec(sql, params);
}

void fillNulls(const Database &db, const QString &table, const QStringList &columns, const QVariant &value)
{
    const Dialect &d = db.dialect();
    for (const QString &column : columns) {
        const QString c = d.quote(column);
        runFill(db, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 IS NULL").arg(d.quote(table), c), {value});
    }
}

QVariant zeroAmount()
{
    return QVariant::fromValue(Money());
}

QVariant emptyText()
{
    // Not a null QString: that would bind as NULL.
    return QVariant(QStringLiteral(""));
}

QVariant midnight(const QDate &day)
{
    // As text, which both engines read as a timestamp: the PostgreSQL driver sends a bound
    // date-time converted to UTC, which moves it when the server's zone is another one.
    return QVariant(day.toString(Qt::ISODate) + QStringLiteral(" 00:00:00"));
}

} // namespace zepo::schema

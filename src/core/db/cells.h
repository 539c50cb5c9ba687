// The cells of the row a query stands on, read one at a time: on SQLite off the engine's own
// handle without a QVariant for each, elsewhere from Qt's query.
#pragma once

#include "core/money.h"

#include <QString>
#include <QStringView>
#include <QVariant>
#include <optional>

class QSqlQuery;
struct sqlite3_stmt;

namespace zepo {

class RowCells
{
public:
    explicit RowCells(sqlite3_stmt *stmt)
        : m_stmt(stmt)
    {
    }
    explicit RowCells(const QSqlQuery &query)
        : m_query(&query)
    {
    }

    bool isNull(int i) const;
    // A text, not NULL nor a value of another kind.
    bool isText(int i) const;
    // As the query's value(i).
    QVariant value(int i) const;
    // The value as a text: a null text for NULL.
    QString text(int i) const;
    // The text's characters, valid until another cell of the row is read or the row changes;
    // a value of another kind is made a text in *scratch first.
    QStringView view(int i, QString *scratch) const;
    // As Money::fromVariant of value(i).
    std::optional<Money> money(int i) const;
    Money moneyOrZero(int i) const { return money(i).value_or(Money()); }
    qint64 toLongLong(int i) const;

private:
    sqlite3_stmt *m_stmt = nullptr;
    const QSqlQuery *m_query = nullptr;
};

} // namespace zepo

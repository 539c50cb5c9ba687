// Rows brought over whole from the old edition's files, the money tables' among them: written as
// the files hold them (amounts, totals, posting numbers), nothing posted, numbered or summed again.
#pragma once

#include "core/db/database.h"

#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace zepo::postings {

// One prepared statement for a table, run once per row inside the caller's transaction.
class CopiedRows
{
public:
    enum class Kind {
        Appended, // a new row per call
        SingleRow, // the table's one row overwritten by every call
    };
    CopiedRows(const Database &db, const QString &table, const QStringList &columns, Kind kind);
    // Why the statement could not be made (or the single row is missing); empty when it can run.
    const QString &error() const { return m_error; }
    // The values in the order of the columns, as the engine stores them.
    [[nodiscard]] QString add(const QVariantList &values);

private:
    Database m_db;
    QSqlQuery m_query;
    QString m_error;
};

} // namespace zepo::postings

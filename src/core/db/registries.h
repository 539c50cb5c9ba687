// What this process keeps across all its connections: the ones open at each server, and the looks
// and watches set once for every connection. For the database layer's own units.
#pragma once

#include "core/db/database.h"

#include <QString>

#include <atomic>

namespace zepo::db_parts {

// The open connections of this process by the server address they went to, with the database of
// each: a full server or pool counts them against its limit too.
QString addressOf(const ServerSpec &server);
void countOpenConnection(const QString &address, const QString &database);
// One of several connections to the same database goes.
void uncountOpenConnection(const QString &address, const QString &database);

StatementWatch &statementWatch();
std::atomic<OpeningLook> &openingLook();

// Tells the watch before a statement and after it.
class Watched
{
public:
    explicit Watched(const QString &sql)
        : m_sql(sql)
    {
        if (statementWatch())
            statementWatch()(m_sql, false);
    }
    ~Watched()
    {
        if (statementWatch())
            statementWatch()(m_sql, true);
    }
    Watched(const Watched &) = delete;
    Watched &operator=(const Watched &) = delete;

private:
    const QString &m_sql;
};

} // namespace zepo::db_parts

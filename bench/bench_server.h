// The PostgreSQL server a benchmark runs on where the test runs give one: ZEPO_TEST_PG=1, the host in
// ZEPO_TEST_PG_HOST, a login that may create databases.
#pragma once

#include "core/db/server.h"

namespace zepo::bench {

inline bool onPostgres()
{
    return qEnvironmentVariable("ZEPO_TEST_PG") == QLatin1String("1");
}

inline ServerSpec postgresServer()
{
    const QString host = qEnvironmentVariable("ZEPO_TEST_PG_HOST", QStringLiteral("127.0.0.1:5432"));
    ServerSpec s;
    s.engine = Engine::PostgreSQL;
    s.serverName = host;
    s.host = host.section(u':', 0, 0);
    s.port = host.section(u':', 1).isEmpty() ? 5432 : host.section(u':', 1).toInt();
    s.user = qEnvironmentVariable("ZEPO_TEST_PG_USER", QStringLiteral("sa"));
    s.password = qEnvironmentVariable("ZEPO_TEST_PG_PASSWORD", QStringLiteral("71"));
    return s;
}

} // namespace zepo::bench

// What a PostgreSQL server, or a pool in front of it, answered to a login it did not let in: told
// by the error code where the server gives one, since its words follow its lc_messages.
#pragma once

#include "core/db/server.h"

#include <QString>

namespace zepo {

enum class LoginAnswer {
    WrongPassword, // 28P01
    NotAuthorized, // 28000: no pg_hba.conf line lets this computer in as the role
    NoConnectRight, // 42501: no CONNECT right on the database
    TooManyConnections, // 53300: the server's, the database's or the role's limit
    PoolFull, // a pool's max_client_conn
    MissingDatabase, // 3D000
    PoolServerSilent, // a pool answered for a server behind it that does not answer
    NotReady, // 57P03: the server is starting up or shutting down
    Other, // any other reason
};

// Whether libpq's text holds what the server or a pool answered: it writes each answer as
// "SEVERITY:  message", in whatever language the server speaks, and nothing of its own so.
bool answeredBy(const QString &libpqText);

// The answer of `sqlState` (empty where libpq gave none) and the server's `reason`: by the code,
// the reason's words only where the code says nothing, as PgBouncer's 08P01 for all its answers.
LoginAnswer loginAnswer(const QString &sqlState, const QString &reason);

// What a server, or a pool, answers to a login to `database` at `server` (host or socket folder,
// port, role and password) and to a first statement: the code and the words of its refusal, both
// empty where it lets the session in and answers, or nothing answers in time. One more login,
// made only after one failed, to learn what libpq gives Qt's driver no code for.
struct LoginReply
{
    QString sqlState;
    QString words;
};
LoginReply loginReply(const ServerSpec &server, const QString &database);

} // namespace zepo

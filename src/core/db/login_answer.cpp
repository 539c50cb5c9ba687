#include "core/db/login_answer.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

#include <libpq-fe.h>
#include <memory>
#include <poll.h>

namespace zepo {

namespace {

bool hasAny(const QString &reason, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (reason.contains(QLatin1String(w), Qt::CaseInsensitive))
            return true;
    return false;
}

// By the words of a server speaking English and of PgBouncer, which speaks only English.
LoginAnswer byWords(const QString &reason)
{
    // PgBouncer's own words for a server it could not reach or log in to.
    if (hasAny(reason,
               {"query_wait_timeout", "server down", "server login failed", "server login has been failing",
                "cannot connect to server"}))
        return LoginAnswer::PoolServerSilent;
    if (hasAny(reason, {"max_client_conn"}))
        return LoginAnswer::PoolFull;
    if (hasAny(reason, {"password authentication failed", "authentication failed"}))
        return LoginAnswer::WrongPassword;
    if (hasAny(reason, {"no pg_hba.conf entry", "pg_hba.conf rejects"}))
        return LoginAnswer::NotAuthorized;
    if (hasAny(reason, {"permission denied for database", "CONNECT privilege"}))
        return LoginAnswer::NoConnectRight;
    if (hasAny(reason,
               {"too many connections", "connection slots", "too many clients", "no more connections"}))
        return LoginAnswer::TooManyConnections;
    if (hasAny(reason,
               {"the database system is starting up", "the database system is shutting down",
                "not yet accepting connections"}))
        return LoginAnswer::NotReady;
    static const QRegularExpression missing(QStringLiteral("database \".*\" does not exist"));
    if (missing.match(reason).hasMatch())
        return LoginAnswer::MissingDatabase;
    return LoginAnswer::Other;
}

} // namespace

bool answeredBy(const QString &libpqText)
{
    return libpqText.contains(QStringLiteral(":  "));
}

LoginAnswer loginAnswer(const QString &sqlState, const QString &reason)
{
    if (sqlState == QLatin1String("28P01"))
        return LoginAnswer::WrongPassword;
    if (sqlState == QLatin1String("28000"))
        return LoginAnswer::NotAuthorized;
    if (sqlState == QLatin1String("42501"))
        return LoginAnswer::NoConnectRight;
    if (sqlState == QLatin1String("53300"))
        return hasAny(reason, {"max_client_conn"}) ? LoginAnswer::PoolFull : LoginAnswer::TooManyConnections;
    if (sqlState == QLatin1String("3D000"))
        return LoginAnswer::MissingDatabase;
    if (sqlState == QLatin1String("57P03"))
        return LoginAnswer::NotReady;
    return byWords(reason);
}

namespace {

// The code and words of an answer as libpq writes it at its most verbose:
// "SEVERITY:  CODE: words", the lines of detail after it.
LoginReply replyIn(const char *libpqText)
{
    static const QRegularExpression answer(QStringLiteral(":  ([0-9A-Z]{5}): ([^\\n]*)"));
    const QRegularExpressionMatch m = answer.match(QString::fromUtf8(libpqText));
    return m.hasMatch() ? LoginReply {m.captured(1), m.captured(2).trimmed()} : LoginReply {};
}

// Waits until libpq can go on with `conn`, for reading or writing, within `deadline`.
bool ready(PGconn *conn, bool reading, const QDeadlineTimer &deadline)
{
    pollfd wait {PQsocket(conn), short(reading ? POLLIN : POLLOUT), 0};
    const int left = int(deadline.remainingTime());
    return left > 0 && ::poll(&wait, 1, left) > 0;
}

} // namespace

LoginReply loginReply(const ServerSpec &server, const QString &database)
{
    const QByteArray host = server.host.toUtf8(), port = QByteArray::number(server.port),
                     user = server.user.toUtf8(), password = server.password.toUtf8(),
                     dbname = database.toUtf8();
    const char *const keys[] = {"host", "port", "user", "password", "dbname", nullptr};
    const char *const values[] = {host.isEmpty() ? nullptr : host.constData(),
                                  port.constData(),
                                  user.constData(),
                                  password.constData(),
                                  dbname.constData(),
                                  nullptr};
    const std::unique_ptr<PGconn, decltype(&PQfinish)> owned(PQconnectStartParams(keys, values, 0), PQfinish);
    PGconn *conn = owned.get();
    if (!conn || PQstatus(conn) == CONNECTION_BAD)
        return {};
    PQsetErrorVerbosity(conn, PQERRORS_VERBOSE);
    const QDeadlineTimer deadline(std::chrono::seconds(qMax(1, server.connectTimeoutSeconds)));
    PostgresPollingStatusType state = PGRES_POLLING_WRITING;
    while (state != PGRES_POLLING_OK && state != PGRES_POLLING_FAILED) {
        if (!ready(conn, state == PGRES_POLLING_READING, deadline))
            return {};
        state = PQconnectPoll(conn);
    }
    if (state == PGRES_POLLING_FAILED)
        return replyIn(PQerrorMessage(conn));
    // A pool lets the login in on its own and answers the first statement for its server.
    if (!PQsendQuery(conn, "SELECT 1"))
        return replyIn(PQerrorMessage(conn));
    while (PQisBusy(conn)) {
        if (!ready(conn, true, deadline))
            return {};
        if (!PQconsumeInput(conn))
            return replyIn(PQerrorMessage(conn));
    }
    const std::unique_ptr<PGresult, decltype(&PQclear)> result(PQgetResult(conn), PQclear);
    if (!result || PQresultStatus(result.get()) != PGRES_FATAL_ERROR)
        return {};
    return {QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_SQLSTATE)),
            QString::fromUtf8(PQresultErrorField(result.get(), PG_DIAG_MESSAGE_PRIMARY))};
}

} // namespace zepo

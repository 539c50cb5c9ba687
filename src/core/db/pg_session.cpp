#include "core/db/pg_session.h"

#include "core/db/admin_advice.h"
#include "core/db/login_answer.h"
#include "core/db/search_path.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

// What the program's statements assume of a PostgreSQL session, whatever the server, the
// database or the role sets. They are given at the start of every connection, so they hold from
// its first statement: Qt's driver asks whether a backslash escapes in a literal before any
// statement of ours runs, and escapes every bound text by that answer.
constexpr SessionSetting sessionSettings[] = {
    // LIKE ? ESCAPE '\' and the U&'...' literals.
    {"standard_conforming_strings"_L1, "on"_L1},
    // A save locks the rows it changes and reads what the others committed meanwhile; under a
    // snapshot the second of two workstations would be refused instead of waiting.
    {"default_transaction_isolation"_L1, "read committed"_L1},
    {"DateStyle"_L1, "ISO, MDY"_L1},
    {"IntervalStyle"_L1, "postgres"_L1},
    // Times are kept as the wall clock showed them; the server converts none of them.
    {"TimeZone"_L1, "UTC"_L1},
    {"extra_float_digits"_L1, "1"_L1},
    // Qt's driver sets it so itself once connected.
    {"bytea_output"_L1, "escape"_L1},
    // Qt's driver sets it again once connected, as "UNICODE".
    {"client_encoding"_L1, "UTF8"_L1, "pg_client_encoding()"_L1},
    {"client_min_messages"_L1, "warning"_L1},
    // Statements stay prepared for the session; each run is still planned for its values.
    {"plan_cache_mode"_L1, "force_custom_plan"_L1},
};

} // namespace

// The start-up options that make the settings: "-c name=value" each, blanks in a value escaped
// for the server, the whole quoted for libpq's connection string.
QString sessionOptions()
{
    QStringList parts;
    for (const SessionSetting &s : sessionSettings)
        parts << QStringLiteral("-c ") + s.name + u'='
                + QString(s.value).replace(u' ', QStringLiteral("\\ "));
    QString options = parts.join(u' ');
    options.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return QStringLiteral("options='") + options + u'\'';
}

// The setting of ours a server's refusal of the start-up options names, if any.
const SessionSetting *settingNamedIn(const QString &serverText)
{
    for (const SessionSetting &s : sessionSettings)
        if (serverText.contains(u'"' + s.name + u'"', Qt::CaseInsensitive))
            return &s;
    return nullptr;
}

// The settings the administrator gives the role where a pool drops the start-up options.
QList<SettingValue> settingsForTheRole()
{
    QList<SettingValue> given;
    for (const SessionSetting &s : sessionSettings)
        // Qt's driver sets these itself once connected.
        if (s.name != "client_encoding"_L1 && s.name != "bytea_output"_L1)
            given.append({s.name, s.value});
    return given;
}

// Whether a pool (or a server) refused the start-up parameter that carries the settings, by the
// words PgBouncer uses.
bool refusesStartupOptions(const QString &serverText)
{
    return serverText.contains("startup parameter"_L1, Qt::CaseInsensitive)
        && serverText.contains("options"_L1);
}

// The first setting the open session does not hold as asked, as a refusal; empty when all hold.
Refusal settingsNotHeld(QSqlDatabase &db, const ServerSpec &server, const QString &database)
{
    QStringList reads;
    for (const SessionSetting &s : sessionSettings)
        reads << (s.read.isEmpty() ? QStringLiteral("current_setting('%1')").arg(s.name) : QString(s.read));
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT ") + reads.join(QStringLiteral(", "))) || !q.next()) {
        // A pool lets the login in on its own and ends the session when no server takes it.
        // Qt's driver keeps no words of a session that ended while it set itself up.
        const QSqlError failed = q.lastError();
        LoginReply reply {failed.nativeErrorCode(), failed.databaseText().trimmed().section(u'\n', 0, 0)};
        if (reply.words.isEmpty())
            reply = loginReply(server, database);
        if (loginAnswer(reply.sqlState, reply.words) == LoginAnswer::PoolServerSilent)
            return unreached(poolServerSilent(server, database, reply.words));
        return {RefusalKind::SessionSettings, settingsUnread(database, q.lastError().text())};
    }
    int i = 0;
    for (const SessionSetting &s : sessionSettings) {
        const QString held = q.value(i++).toString();
        if (held != s.value)
            return {RefusalKind::SessionSettings,
                    sessionRefusal(database, s.name, s.value, QStringLiteral("oturumda %1").arg(held))
                        + poolAdvice(server.user, settingsForTheRole())};
    }
    return {};
}

// The database's encoding and the tables of the program the session's role may not read and write,
// in one statement: every opening asks.
std::optional<Reach> reachOf(QSqlDatabase &db, const QString &name)
{
    // Filtered on the program's names, so that other tables of the database cost nothing.
    QSqlQuery q(db);
    if (!q.prepare(
            QStringLiteral("SELECT current_setting('server_encoding'), c.relname::text FROM (SELECT 1) AS "
                           "one LEFT JOIN pg_catalog.pg_class c ON c.relname = ANY (CAST(? AS "
                           "pg_catalog.name[])) AND c.relkind IN ('r', 'p') AND ")
            + foundByQueries(QStringLiteral("c"))
            + QStringLiteral(" AND NOT (pg_catalog.has_table_privilege(c.oid, 'SELECT') AND "
                             "pg_catalog.has_table_privilege(c.oid, 'INSERT') AND "
                             "pg_catalog.has_table_privilege(c.oid, 'UPDATE') AND "
                             "pg_catalog.has_table_privilege(c.oid, 'DELETE'))")))
        return std::nullopt;
    q.addBindValue(programTableNames(name));
    if (!q.exec())
        return std::nullopt;
    Reach reach;
    while (q.next()) {
        reach.encoding = q.value(0).toString();
        if (const QString table = q.value(1).toString(); !table.isEmpty())
            reach.unusable << table;
    }
    return reach;
}

// How the server's session list names the program, so that a lock it holds names the
// workstation: the program and the computer, quoted for libpq's connection string.
QString applicationNameOption()
{
    QString name = (QCoreApplication::applicationName() + u' ' + computerName()).left(60);
    name.replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'"));
    return QStringLiteral("application_name='%1' ").arg(name);
}

} // namespace zepo

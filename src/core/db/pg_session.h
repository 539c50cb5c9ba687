// What a PostgreSQL session of the program holds whatever the server, the database or the role sets,
// and what an opening asks of it: the settings, how the server's session list names the workstation,
// and what of the program the session's role reaches.
#pragma once

#include "core/db/refusals.h"
#include "core/db/server.h"

#include <QLatin1StringView>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

class QSqlDatabase;

namespace zepo {

struct SessionSetting
{
    QLatin1StringView name;
    QLatin1StringView value;
    // How the session says what it holds, where current_setting gives another spelling of it.
    QLatin1StringView read = {};
};

// The start-up options that make the settings, for libpq's connection string.
QString sessionOptions();
// The setting of ours a server's refusal of the start-up options names, if any.
const SessionSetting *settingNamedIn(const QString &serverText);
// The settings the administrator gives the role where a pool drops the start-up options.
QList<QPair<QString, QString>> settingsForTheRole();
// Whether a pool (or a server) refused the start-up parameter that carries the settings.
bool refusesStartupOptions(const QString &serverText);
// The first setting the open session does not hold as asked, as a refusal of the session's settings
// (or a pool whose server did not answer, no refusal); none when all hold.
Refusal settingsNotHeld(QSqlDatabase &db, const ServerSpec &server, const QString &database);

// The database's encoding and the tables of the program the session's role may not read and write.
struct Reach
{
    QString encoding;
    QStringList unusable;
};
std::optional<Reach> reachOf(QSqlDatabase &db, const QString &name);

// The program and the computer as the server's session list names them, for libpq's connection
// string.
QString applicationNameOption();

} // namespace zepo

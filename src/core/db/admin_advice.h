// Every command and message for a PostgreSQL server's administrator: why the program does not use
// a database it reached, and what to run about it, each command naming the server it is for.
#pragma once

#include "core/db/owners.h"
#include "core/db/refusals.h"
#include "core/db/server.h"

#include <QList>
#include <QPair>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace zepo {

class Database;

// The folder of the socket a server on this computer listens on at `port`: `connectedBy` where the
// session came through it, else Debian's standard one, /tmp, or any the kernel lists; empty where
// none is there.
QString socketFolder(int port, const QString &connectedBy = {});
// The command line that runs `program` (psql, pg_dump, createdb, pg_restore) as `server` is set up
// to let its administrator in, whatever the shell's PGHOST and PGPORT: a server on this computer as
// the account it runs as, by sudo, over its socket (-h where the folder is not the standard one),
// as Debian's peer login lets `postgres` in with no password; one elsewhere, or listening on no
// socket here, by its host name and port as postgres.
QString asAdministrator(const ServerSpec &server, const QString &program);
// The psql line that runs `statements` on `database` of `server` as its administrator.
QString adminCommand(const ServerSpec &server, const QString &database, const QString &statements);

// The statements and a new database's alternative, for the administrator.
QString handOverAdvice(const RoleShortfall &shortfall);
// What the server's administrator does to make `database` anew in UTF-8 as `role`'s with all it
// holds, then, after `gap`, the shell commands that do it, in order, each word quoted for a POSIX
// shell. The old database is kept under another name.
QString recreateAdvice(const ServerSpec &server, const QString &database, const QString &role,
                       QStringView gap);
// Why the program does not use a database where its role may not read and write the program's
// tables `unusable` of `owners`, with the advice.
QString tablesRefusal(const RoleShortfall &shortfall);

// Why the tables `missing` are not made in `db`: the queries find the program's other tables there
// in another schema than the one new tables go to, and made apart from them the program's data
// would be split; with what the server's administrator does. Empty where nothing stands in the way.
QString splitTablesRefusal(const Database &db, const QStringList &missing);

// Why a database whose program tables the search path hides is neither opened nor changed: where
// they are and what the path is, with the statements that mend it.
struct HiddenTables;
QString hiddenTablesRefusal(const HiddenTables &hidden);

// What the role `role` needs where the server refused it a table for `reason`: a tablespace or a
// schema to make tables in, as the reason says; nothing where it names neither.
QString tableCreationHint(const QString &role, const QString &reason);

// Why `database` of `server` could not be opened, from the driver's error: the server's (or a
// pool's) refusal of the login with its reason and what to do, or a server that did not answer
// (Unreached), with why this computer's socket did not either where it was tried (`bySocket`).
Refusal connectionFailure(const ServerSpec &server, const QString &database, const QSqlError &error,
                          const QSqlError &bySocket = {});
// Why `database` could not be opened through the pool at `server` that answered for a server behind
// it that does not, for `reason`: no refusal, so that another server may be tried.
QString poolServerSilent(const ServerSpec &server, const QString &database, const QString &reason);

// A session setting of the program's, by name and the value the program needs.
using SettingValue = QPair<QString, QString>;
// Why a session on `database` is not used: its `setting` could not be made `wanted`, for the
// reason `why`.
QString sessionRefusal(const QString &database, const QString &setting, const QString &wanted,
                       const QString &why);
// What the administrator does where a pool between the program and the server leaves the server's
// defaults: the settings `given` on the role `role`, which hold through any pool.
QString poolAdvice(const QString &role, const QList<SettingValue> &given);
// Why a session on `database` is not used: the server or a pool refused the start-up options.
QString optionsRefusal(const QString &database, const QString &role, const QString &why,
                       const QList<SettingValue> &given);
// Why a session on `database` is not used: the server ended the connection on the setting it
// could not take, as a server older than the program's support does.
QString settingRefusedByServer(const QString &database, const QString &setting, const QString &wanted,
                               const QString &why);
// Why a session's settings could not be read.
QString settingsUnread(const QString &database, const QString &why);

} // namespace zepo

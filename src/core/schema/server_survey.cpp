
#include "core/schema/server_survey.h"

#include "core/schema/survey_parts.h"
#include "core/db/admin_advice.h"
#include "core/db/database.h"
#include "core/db/lock_holders.h"
#include "core/db/owners.h"
#include "core/db/search_path.h"
#include "core/db/sqlite_files.h"
#include "core/db/sqlite_journal.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "core/schema/firm_state.h"
#include "core/schema/ownership.h"
#include "core/schema/schema.h"
#include "core/schema/table_fills.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <algorithm>

namespace zepo {

using namespace survey;

namespace {

// The databases of `server`, or why they could not be listed.
std::optional<QStringList> listDatabases(const ServerSpec &server, const Database &master, QString *why)
{
    QStringList names;
    if (server.engine == Engine::SQLite) {
        const QDir dir(server.sqliteDir());
        if (!server.isLocalHost()) {
            *why = sqliteServerRefusal(server);
            return std::nullopt;
        }
        if (!dir.exists())
            return names;
        if (!dir.isReadable()) {
            *why = QStringLiteral("%1 klasörü okunamıyor").arg(QDir::toNativeSeparators(dir.path()));
            return std::nullopt;
        }
        const QString ending = QStringLiteral(".sqlite");
        for (const QString &file : dir.entryList({u'*' + ending}, QDir::Files))
            names << file.chopped(ending.size());
        return names;
    }
    // Through any database that can read the list: the server's own, the template every server has,
    // or the master database, which sees the same list.
    const QString list = QStringLiteral("SELECT datname::text FROM pg_catalog.pg_database WHERE NOT "
                                        "datistemplate ORDER BY 1");
    const auto read = [&](const Database &db) -> std::optional<QStringList> {
        const Rows rows = db.rows(list);
        if (!rows.ok()) {
            if (why->isEmpty())
                *why = rows.error;
            return std::nullopt;
        }
        for (const Row &r : rows)
            names << r.value(0).toString();
        return names;
    };
    for (const QString &name : {QStringLiteral("postgres"), QStringLiteral("template1")}) {
        QString refused;
        const Database db = Database::open(server, name, &refused);
        if (db.isOpen())
            if (auto listed = read(db))
                return listed;
        if (why->isEmpty())
            *why = refused;
    }
    if (master.isOpen())
        if (auto listed = read(master))
            return listed;
    const Database opened = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
    if (opened.isOpen())
        return read(opened);
    return std::nullopt;
}

} // namespace

const SurveyedDatabase *ServerSurvey::find(const QString &name) const
{
    for (const SurveyedDatabase &db : databases)
        if (db.name == name)
            return &db;
    return nullptr;
}

QStringList ServerSurvey::named(Holding holding) const
{
    QStringList out;
    for (const SurveyedDatabase &db : databases)
        if (db.holding == holding)
            out << db.name;
    return out;
}

ServerSurvey surveyServer(const ServerSpec &server, const Database &master)
{
    ServerSurvey survey;
    survey.server = server;
    const std::optional<QStringList> names = listDatabases(server, master, &survey.unlisted);
    if (!names) {
        if (survey.unlisted.isEmpty())
            survey.unlisted = QStringLiteral("sunucu listeyi vermedi");
        return survey;
    }
    survey.unlisted.clear();
    // The master first: what it holds says whether firm 1 is looked at for a stopped first start.
    if (names->contains(masterDatabaseName()))
        survey.databases << look(
            server, masterDatabaseName(),
            master.isOpen() && master.name() == masterDatabaseName() ? master : Database(), false);
    const MasterState state = masterState(survey);
    // One wait a look: a table held past the bound ends it.
    if (state == MasterState::NotSeen && survey.databases.first().held)
        return survey;
    const bool firstStart
        = state == MasterState::Missing || state == MasterState::Empty || state == MasterState::Incomplete;
    for (const QString &name : *names) {
        if (name == masterDatabaseName())
            continue;
        // A kept copy's file is read as a copy kept is read, never opened to be written.
        if (server.engine == Engine::SQLite && isKeptCopy(survey, name)) {
            SurveyedDatabase kept;
            kept.name = name;
            if (const QString file = server.sqliteFile(name); QFileInfo(file).size() == 0) {
                kept.holding = Holding::Empty;
            } else if (fileHoldsMasterCopy(file)) {
                kept.holding = Holding::MasterCopy;
                kept.tables = {firmRegister, usersTable};
            } else if (fileHoldsFirmCopy(file)) {
                kept.holding = Holding::Firm;
                kept.tables = {QStringLiteral("parametre")};
            } else {
                kept.holding = Holding::NotSeen;
                kept.why = QStringLiteral("saklanmış bir kopya; okunamadı");
            }
            survey.databases << kept;
            continue;
        }
        if (namedLikeTheProgram(name)) {
            survey.databases << look(server, name, Database(), firstStart);
            if (survey.databases.last().held)
                return survey;
            continue;
        }
        // A copy of the master is known by what it holds, under any name a person or a file manager
        // gives one ("zepo-eski", "zepo 2024", "zepo - Kopya"); a database beside which firm
        // databases of its own name stand is another installation's master, and another's database
        // that cannot be looked into is none of the program's.
        if (!firstStart || !name.contains(masterDatabaseName(), Qt::CaseInsensitive)
            || std::any_of(names->cbegin(), names->cend(), [&](const QString &firm) {
                   return firm.size() > name.size() && firm.startsWith(name)
                       && isValidFirmCode(firm.mid(name.size()));
               }))
            continue;
        SurveyedDatabase other;
        other.name = name;
        // A firm's copy too: set up over, its firm would be made anew beside it.
        if (server.engine == Engine::SQLite) {
            if (QFileInfo(server.sqliteFile(name)).size() > 0) {
                if (fileHoldsMasterCopy(server.sqliteFile(name))) {
                    other.holding = Holding::MasterCopy;
                    other.tables = {firmRegister, usersTable};
                } else if (fileHoldsFirmCopy(server.sqliteFile(name))) {
                    other.holding = Holding::Firm;
                    other.tables = {QStringLiteral("parametre")};
                }
            }
        } else if (name != QStringLiteral("postgres")) {
            QString refused;
            const Database db = Database::open(server, name, &refused, Database::For::Update);
            bool named = false;
            QString unread;
            const QStringList tables = db.isOpen() ? programTables(db, &named, &unread) : QStringList {};
            if (tables.contains(firmRegister) && tables.contains(usersTable)) {
                other.holding = Holding::MasterCopy;
                other.tables = tables;
            } else if (!tables.contains(firmRegister) && !tables.contains(usersTable)
                       && tables.contains(QStringLiteral("parametre"))) {
                other.holding = Holding::Firm;
                other.tables = tables;
            }
        }
        if (other.holding == Holding::MasterCopy || other.holding == Holding::Firm)
            survey.databases << other;
    }
    leaveOutOtherInstallations(survey);
    return survey;
}

ServerSurvey surveyMaster(const Database &master)
{
    ServerSurvey survey;
    survey.server = master.server();
    if (master.isOpen()) {
        survey.databases << look(master.server(), master.name(), master, false);
        survey.databases.first().name = masterDatabaseName();
    }
    return survey;
}

} // namespace zepo

// The start's decision and the refusals of the firm box and the update, from a survey alone.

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

// A firm's database holding none of a firm's tables: empty, another program's, or the master's alone.
bool notTheFirms(const SurveyedDatabase &db)
{
    if (db.holding == Holding::MasterCopy) {
        for (const QString &table : db.tables)
            if (schema::firmCreationOrder().contains(table) && !schema::masterCreationOrder().contains(table))
                return false;
        return true;
    }
    return db.holding == Holding::Empty || db.holding == Holding::Others;
}

} // namespace

MasterState masterState(const ServerSurvey &survey)
{
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    if (!master)
        return MasterState::Missing;
    switch (master->holding) {
    case Holding::NotSeen:
        return MasterState::NotSeen;
    case Holding::Empty:
    case Holding::Others:
        return MasterState::Empty;
    default:
        break;
    }
    for (const QString &table : {firmRegister, usersTable})
        if (!master->tables.contains(table) || master->unfilled.contains(table))
            return MasterState::Incomplete;
    return master->unfilled.contains(setUpMark) ? MasterState::Unfinished : MasterState::Ready;
}

MasterState masterState(const Database &master)
{
    return masterState(surveyMaster(master));
}

StartDecision startDecision(const ServerSurvey &survey)
{
    if (!survey.unlisted.isEmpty())
        return {StartStep::Refuse, unlistedRefusal(survey)};
    // A table held past the bound ends the start with what holds it, on a daily start as on a first.
    for (const SurveyedDatabase &db : survey.databases)
        if (db.held)
            return {StartStep::Refuse, db.why};
    // Another installation's database where this one would make or use its own: nothing else is said.
    if (const QString clash = otherInstallationRefusal(survey); !clash.isEmpty())
        return {StartStep::Refuse, clash};
    const MasterState state = masterState(survey);
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    if (master)
        if (const QString newer
            = newerLayoutRefusal(survey.server, *master, QStringLiteral("Ana veritabanı"));
            !newer.isEmpty())
            return {StartStep::Refuse, newer};
    // A whole master is a restore's where its keys are not made yet; one lacking its register or users
    // is told as that.
    if (master && master->restoreUnfinished()
        && (state == MasterState::Ready || state == MasterState::Unfinished))
        return {StartStep::Refuse, restoreUnfinishedRefusal(survey, *master)};
    switch (state) {
    case MasterState::Ready:
        return {StartStep::Connect, {}};
    case MasterState::NotSeen:
        return {StartStep::Refuse, notSeenRefusal(survey, {*master})};
    case MasterState::Unfinished:
        // A whole master: its update is finished as F2 runs it, which makes no database and tells a
        // listed firm whose database is missing or empty.
        return {StartStep::FinishUpdate, {}};
    case MasterState::Incomplete:
        if (master->firstStartOnly != true)
            return {StartStep::Refuse, incompleteRefusal(survey, *master)};
        break;
    case MasterState::Empty:
        // Another program's tables where the queries look: nothing of the program's is made among them.
        if (master->holding == Holding::Others)
            return {StartStep::Refuse, othersRefusal(survey)};
        // The program's tables cannot be made in another encoding: it is made anew first, whatever a
        // stopped first start left beside it.
        if (!master->encoding.isEmpty())
            return {StartStep::Refuse, emptyMasterRefusal(survey)};
        break;
    case MasterState::Missing:
        break;
    }
    QList<SurveyedDatabase> unseen;
    for (const SurveyedDatabase &db : survey.databases)
        if (db.holding == Holding::NotSeen)
            unseen << db;
    if (!unseen.isEmpty())
        return {StartStep::Refuse, notSeenRefusal(survey, unseen)};
    const QStringList firms = survey.named(Holding::Firm), copies = survey.named(Holding::MasterCopy);
    const SurveyedDatabase *first = survey.find(firm1());
    const bool there = state != MasterState::Missing;
    const auto refused = [&] {
        if (state == MasterState::Incomplete)
            return incompleteRefusal(survey, *master);
        return !copies.isEmpty() || !firms.isEmpty() || !there
            ? masterMissingMessage(survey.server, firms, copies, there)
            : emptyMasterRefusal(survey);
    };
    if (!copies.isEmpty()
        || !(firms.isEmpty() || (there && firms == QStringList {firm1()} && first->firstStartOnly == true)))
        return {StartStep::Refuse, refused()};
    // Nothing of the program's, or what a first start stopped on its way leaves: firm 1's database
    // (made first) with the first start's rows or none, beside the master it makes next. An empty
    // master alone is one made by hand, to restore into.
    if (!there)
        return {StartStep::SetUp, {}};
    if (!first || first->holding == Holding::Others)
        return {StartStep::Refuse, refused()};
    return {StartStep::FinishEmptyMaster, {}};
}

QString updateRefusal(const ServerSurvey &survey)
{
    if (!survey.unlisted.isEmpty())
        return unlistedRefusal(survey);
    if (const QString clash = otherInstallationRefusal(survey); !clash.isEmpty())
        return clash;
    const SurveyedDatabase *master = survey.find(masterDatabaseName());
    if (master)
        if (const QString newer
            = newerLayoutRefusal(survey.server, *master, QStringLiteral("Ana veritabanı"));
            !newer.isEmpty())
            return newer;
    const MasterState state = masterState(survey);
    if (master && master->restoreUnfinished()
        && (state == MasterState::Ready || state == MasterState::Unfinished))
        return restoreUnfinishedRefusal(survey, *master);
    switch (state) {
    case MasterState::Ready:
    case MasterState::Unfinished:
        return {};
    case MasterState::NotSeen:
        return notSeenRefusal(survey, {*master});
    case MasterState::Missing:
        return masterMissingMessage(survey.server, survey.named(Holding::Firm),
                                    survey.named(Holding::MasterCopy));
    case MasterState::Empty:
        if (!survey.named(Holding::Firm).isEmpty() || !survey.named(Holding::MasterCopy).isEmpty())
            return masterMissingMessage(survey.server, survey.named(Holding::Firm),
                                        survey.named(Holding::MasterCopy), true);
        break;
    case MasterState::Incomplete:
        break;
    }
    return incompleteRefusal(survey, *master);
}

QString emptyFirmRefusal(const ServerSurvey &survey, const QString &code)
{
    const QString name = firmDatabaseName(code);
    const SurveyedDatabase *db = survey.find(name);
    if (!db || !notTheFirms(*db))
        return {};
    // A copy of the firm kept under its name with more after it, "zepo2_eski": a digit after it makes
    // another firm's name.
    QStringList kept;
    for (const SurveyedDatabase &other : survey.databases)
        if (other.holding == Holding::Firm && isKeptCopyOfFirm(survey, other, code))
            kept << other.name;
    const bool files = survey.server.engine == Engine::SQLite;
    QString text = db->holding == Holding::MasterCopy
        ? QStringLiteral(
              "%1 Firmasının veritabanı (%2) firmanın değil: içinde ana veritabanının tabloları (%3) "
              "var, firmanın tablolarından hiçbiri yok. İçine ana veritabanının yedeği geri "
              "yüklenmiş ya da ana veritabanı bu adla kopyalanmış olabilir. Firma açılmadı ve "
              "veritabanında hiçbir şey oluşturulmadı.\n\n")
              .arg(code, listed(survey.server, {name}), db->tables.join(QStringLiteral(", ")))
        : QStringLiteral(
              "%1 Firmasının veritabanı (%2) boş: programın tablolarından hiçbiri içinde yok. Firma "
              "açılmadı ve veritabanında hiçbir şey oluşturulmadı.\n\n")
              .arg(code, listed(survey.server, {name}));
    if (!kept.isEmpty())
        text += QStringLiteral("Firmanın tablolarını tutan başka adla saklanmış veritabanı var: %1. Geri "
                               "yüklenecek olan o olabilir.\n\n")
                    .arg(listed(survey.server, kept));
    return text
        + (files ? beforePuttingABackupInPlace(listed(survey.server, {name}))
                   + QStringLiteral(" Sonra firmanın yedeğini %1 dosyasının yerine koyun ve firmayı yeniden "
                                    "seçin.")
                 : QStringLiteral("Sunucunun yöneticisi firmanın yedeğini %1 veritabanına tek işlemde "
                                  "(pg_restore --single-transaction) geri yüklesin, sonra firmayı yeniden "
                                  "seçin."))
              .arg(listed(survey.server, {name}));
}

QString emptyFirmRefusal(const ServerSpec &server, const Database &master, const QString &code)
{
    if (!isValidFirmCode(code))
        return {};
    if (!notTheFirms(surveyDatabase(server, firmDatabaseName(code))))
        return {};
    return emptyFirmRefusal(surveyServer(server, master), code);
}

} // namespace zepo

#include "core/schema/creation.h"

#include "core/schema/upgrade_steps.h"
#include "core/schema/marks.h"
#include "core/login_state.h"
#include "core/db/server_admin.h"

using namespace Qt::StringLiterals;

namespace zepo {

using namespace creation;

namespace {

Database openFirmDatabase(const ServerSpec &server, const QString &code, Refusal *error)
{
    if (!isValidFirmCode(code)) {
        if (error)
            *error = unreached(invalidFirmCodeMessage(code));
        return {};
    }
    // Opened to be updated: tables the role may not use are named by the update itself.
    return Database::open(server, firmDatabaseName(code), error, Database::For::Update);
}

// Whether a firm database that did not open is missing from the server, rather than refused or
// out of reach: the driver's words for it differ by server and language. One whose presence
// cannot be asked is not taken as missing.
bool databaseMissing(const ServerSpec &server, const QString &code, const Refusal &why)
{
    return isValidFirmCode(code) && !why.ofReachedDatabase()
        && !ServerAdmin::create(server.engine)->findDatabase(server, firmDatabaseName(code)).value_or(true);
}

} // namespace

SchemaUpgradeReport upgradeSchemaWork(const ServerSpec &server, const Database &openMaster,
                                      const QString &firmCode, const std::function<void()> &workDone)
{
    QList<SchemaUpgradeReport::Message> told;
    const auto tell = [&told, &workDone](bool result) {
        if (workDone)
            workDone();
        return SchemaUpgradeReport {told, result};
    };
    // What was not updated, named in the closing message after each was told, and how many
    // databases were: the message says no more than was done.
    QStringList notUpdated;
    int firmsUpdated = 0;
    const auto report = [&](const Database &db, const QStringList &failures, const QString &who) {
        if (failures.isEmpty())
            return true;
        told.append({schemaFailureReport(db, failures), Icon::Critical});
        notUpdated << who + QStringLiteral(": bazı tablolar güncellenemedi");
        return false;
    };

    if (!firmCode.isEmpty()) {
        const QString code = firmCode.trimmed();
        if (const FirmRefusal refusal = firmRefusal(server, openMaster, code); !refusal.isEmpty()) {
            told.append({code + QStringLiteral(" Firmasında Tablo Güncelleme Yapılamadı!\n") + refusal.text,
                         Icon::Critical});
            return tell(false);
        }
        const Database firm = openFirmDatabase(server, code, nullptr);
        if (firm.isOpen()) {
            const BoundedLockWait bounded(firm, BoundedLockWait::After::Stop);
            report(firm, upgradeFirmDatabase(firm), firmCode);
            markFirm(firm, installationIdentity(openMaster, false), code);
        }
        return tell(firm.isOpen() && notUpdated.isEmpty());
    }

    Database master = openMaster;
    if (!master.isOpen())
        master = Database::open(server, masterDatabaseName(), nullptr, Database::For::Update);
    if (!master.isOpen()) {
        told.append(
            {QStringLiteral("Ana veritabanına bağlanılamadı! Tablolar güncellenemedi."), Icon::Critical});
        return tell(false);
    }
    // Nothing is made in a master that lacks its register or its users, nor beside what could not be
    // looked at: the update would say it updated a master it did not make whole.
    const ServerSurvey survey = surveyServer(server, master);
    if (const QString refusal = updateRefusal(survey); !refusal.isEmpty()) {
        told.append({QStringLiteral("Tablo Güncellemesi Yapılamadı!\n") + refusal, Icon::Critical});
        return tell(false);
    }
    // Nor beside firms its register does not list: a master restored from an older backup would be
    // taken for the whole installation.
    {
        const Rows listed = master.rows(QStringLiteral("SELECT firkod FROM firma"));
        QStringList codes;
        for (const Row &row : listed)
            codes << row.value(0).toString().trimmed();
        if (const QString refusal = listed.ok() ? unlistedFirmsRefusal(survey, codes) : QString();
            !refusal.isEmpty()) {
            told.append({QStringLiteral("Tablo Güncellemesi Yapılamadı!\n") + refusal, Icon::Critical});
            return tell(false);
        }
    }
    // An installation finished before its databases carried their marks is told where they are written.
    const bool markedBefore = !installationIdentity(master, false).isEmpty();
    const bool finishedBefore = masterState(survey) == MasterState::Ready;
    QStringList marked;
    // A table another session holds is waited for a bounded time, then named with its holder.
    const BoundedLockWait boundedMaster(master, BoundedLockWait::After::Stop);
    const bool masterUpdated = report(master, upgradeMasterDatabase(master),
                                      QStringLiteral("Ana veritabanı (%1)").arg(master.name()));
    // A master made anew beside firms that carry this installation's marks takes up their identity.
    QSet<QString> carried;
    for (const SurveyedDatabase &db : survey.databases)
        if (!db.mark.isEmpty() && !db.mark.isMaster && db.mark.master == master.name())
            carried << db.mark.installation;
    const QString identity
        = installationIdentity(master, true, carried.size() == 1 ? *carried.cbegin() : QString());
    if (identity.isEmpty())
        notUpdated << QStringLiteral("Ana veritabanı (%1): kurulumun kimliği yazılamadı").arg(master.name());
    else if (!markedBefore)
        marked << master.name();

    const Rows firms = master.rows(QStringLiteral("SELECT firkod, b2, sermaye FROM firma"));
    // A branch writes into its own database the numbers it draws from its central firm's counters.
    const auto branchesOf = [&](const QString &central) {
        QList<schema::CounterSharer> branches;
        for (const Row &row : firms) {
            const QString code = row.value(0).toString().trimmed();
            if (code.compare(central, Qt::CaseInsensitive) == 0
                || row.value(1).toString().trimmed().compare(central, Qt::CaseInsensitive) != 0
                || !namesSharedDatabase(row.value(1).toString(), row.value(2).toString()))
                continue;
            schema::CounterSharer branch {code, {}, {}};
            Refusal why;
            branch.db = openFirmDatabase(server, code, &why);
            branch.error = why.text;
            branches << branch;
        }
        return branches;
    };
    QStringList notes;
    if (!firms.ok()) {
        told.append(
            {QStringLiteral("Firma listesi okunamadı! Firmaların tabloları güncellenemedi.\n") + firms.error,
             Icon::Critical});
        notUpdated << QStringLiteral("Firmalar: firma listesi okunamadı");
    }
    for (const Row &row : firms) {
        const QString code = row.value(0).toString().trimmed();
        // A firm's database holding none of a firm's tables is one made empty to restore into, or a wrong
        // backup restored into it; one a restore is loading is the restore's: filled here, the firm's
        // backup could no more be restored, or would be mixed with what the update writes.
        if (const FirmRefusal refusal = firmRefusal(survey, code); !refusal.isEmpty()) {
            told.append({code + QStringLiteral(" Firmasında Tablo Güncelleme Yapılamadı!\n") + refusal.text,
                         Icon::Critical});
            notUpdated << code + QStringLiteral(" Firması: ") + refusal.brief;
            continue;
        }
        Refusal why;
        const Database firm = openFirmDatabase(server, code, &why);
        if (!firm.isOpen()) {
            const bool missing = databaseMissing(server, code, why);
            told.append({code + QStringLiteral(" Firmasında Tablo Güncelleme Yapılamadı!\n")
                             + (missing ? firmDatabaseMissingText(server, code) : why.text),
                         Icon::Critical});
            notUpdated << code + QStringLiteral(" Firması: ")
                    + (missing ? QStringLiteral("veritabanı sunucuda yok") : why.text.section(u'\n', 0, 0));
            continue;
        }
        const BoundedLockWait bounded(firm, BoundedLockWait::After::Stop);
        QStringList firmNotes;
        if (report(firm, upgradeFirmDatabase(firm, branchesOf(code), &firmNotes),
                   code + QStringLiteral(" Firması")))
            ++firmsUpdated;
        // Listed, and holding a firm's tables at rest: it is this firm's, and says so from now on.
        bool written = false;
        if (!identity.isEmpty() && !markFirm(firm, identity, code, &written))
            notUpdated << code + QStringLiteral(" Firması: kurulumun kimliği yazılamadı");
        if (written)
            marked << firm.name();
        for (const QString &note : firmNotes)
            notes << code + QStringLiteral(" Firması: ") + note;
    }
    if (finishedBefore && !marked.isEmpty())
        notes << QStringLiteral(
                     "Kimliği yazılan veritabanları: %1. Hangi veritabanının bu kurulumun hangi firması "
                     "olduğu bundan sonra içlerine yazılan kimlikten okunur.")
                     .arg(marked.join(QStringLiteral(", ")));
    const QString noted = notes.isEmpty() ? QString() : QStringLiteral("\n\n") + notes.join(u'\n');
    // The set-up is finished once the master database and every firm hold every table; until then
    // the next start takes it up again.
    if (notUpdated.isEmpty()) {
        markSetUpFinished(master);
        told.append({QStringLiteral("Database Tabloları Güncellendi.") + noted, Icon::Information});
        return tell(true);
    }
    QString closing
        = QStringLiteral("Tablo Güncellemesi Tamamlanamadı! Güncellenemeyenler:\n") + notUpdated.join(u'\n');
    if (firmsUpdated > 0)
        closing += QStringLiteral("\nDiğer veritabanlarının tabloları güncellendi.");
    else if (masterUpdated)
        closing += QStringLiteral("\nAna veritabanının (%1) tabloları güncellendi.").arg(master.name());
    told.append({closing + noted, Icon::Warning});
    return tell(false);
}

} // namespace zepo

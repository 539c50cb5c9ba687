// The first databases: a new firm's, and with the first start the master before it.

#include "core/schema/creation.h"

#include "core/schema/upgrade_steps.h"
#include "core/schema/marks.h"
#include "core/schema/set_up.h"
#include "core/db/server_admin.h"

using namespace Qt::StringLiterals;

namespace zepo {

using namespace creation;

namespace {

// Creates the tables missing, in their creation form, each with its seed rows and indexes; stops
// at the first failure. A table that exists is left as it is, rows and all.
bool createTables(const Database &db, const QStringList &names, QString *error, bool *split = nullptr)
{
    QStringList missing;
    for (const QString &name : names)
        if (catalog().find(name) && !db.dialect().tableExists(db, name))
            missing << name;
    if (const QString refusal = splitTablesRefusal(db, missing); !refusal.isEmpty()) {
        if (error)
            *error = refusal;
        if (split)
            *split = true;
        return false;
    }
    // The table that failed is named before the server's reason, which the transaction keeps.
    QString notMade;
    const QString failed = transact(db, [&] {
        for (const QString &name : names) {
            const Table *table = catalog().find(name);
            if (!table || db.dialect().tableExists(db, name))
                continue;
            QString reason;
            if (!schema::createTable(db, *table, false, true, &reason))
                return notMade = tableNotMade(name) + QStringLiteral(": ") + reason;
        }
        return QString();
    });
    if (!failed.isEmpty() && error)
        *error = notMade.isEmpty() ? failed : notMade;
    return failed.isEmpty();
}

// Reasons each on its first line, with what follows them said once where they share it.
QString sameAdviceOnce(const QStringList &reasons)
{
    QStringList heads, advice;
    for (const QString &reason : reasons) {
        heads << reason.section(u'\n', 0, 0);
        if (const QString rest = reason.section(u'\n', 1); !rest.isEmpty() && !advice.contains(rest))
            advice << rest;
    }
    return (heads + advice).join(u'\n');
}

} // namespace

bool sqldbyarat(const QString &db, const ServerSpec &target, bool ilk, QString *error, QString *unmade,
                const std::function<QString()> &databasesMade)
{
    if (!isValidFirmCode(db)) {
        if (error)
            *error = invalidFirmCodeMessage(db);
        return false;
    }
    const auto admin = ServerAdmin::create(target.engine);
    const QString firmName = firmDatabaseName(db);
    const QString masterName = masterDatabaseName();
    // A first installation that a start could not finish goes on where it stopped, keeping what
    // it made; a new firm's database must be new.
    // Every database that could not be made is named, so the administrator mends all in one round.
    QStringList unmadeDatabases;
    for (const QString &name : ilk ? QStringList {firmName, masterName} : QStringList {firmName}) {
        QString why;
        if (ilk && admin->databaseExists(target, name))
            continue;
        // One another workstation's first start made meanwhile is taken up as this start's own.
        if (!admin->createDatabase(target, name, &why) && !(ilk && admin->databaseExists(target, name)))
            unmadeDatabases << why;
    }
    if (!unmadeDatabases.isEmpty()) {
        if (error)
            *error = sameAdviceOnce(unmadeDatabases);
        return false;
    }
    if (const QString stopped = databasesMade ? databasesMade() : QString(); !stopped.isEmpty()) {
        if (error)
            *error = stopped;
        return false;
    }

    // A table the role may not make is named with its database and what the role needs.
    bool split = false;
    const auto tablesRefused = [&](const Database &in) {
        if (error && in.isOpen() && !split) {
            *error = QStringLiteral("%1 veritabanında %2").arg(in.name(), *error);
            if (target.engine == Engine::PostgreSQL)
                *error += tableCreationHint(target.user, *error);
        }
        return false;
    };
    const Database firm = openJustMade(target, firmName, error);
    if (!firm.isOpen() || !createTables(firm, schema::firmCreationOrder(), error, &split))
        return tablesRefused(firm);

    // From here on a failing step is passed over.
    Steps late(firm);
    for (const QString &name : schema::firmLateCreationOrder()) {
        const Table *t = catalog().find(name);
        if (!t || late.exists(name) || late.splitsTheData(name))
            continue;
        QString reason;
        late.ok(schema::createTable(firm, *t, false, true, &reason), tableNotMade(name), reason);
    }
    const QString report = schemaFailureReport(firm, late.errors() + upgradeFirmDatabase(firm));
    if (!report.isEmpty())
        qWarning("%s", qPrintable(report));
    // A new firm of an installation that has its identity carries it from the start; a first start's
    // firm gets it from the update that finishes the set-up.
    if (!ilk)
        markFirm(firm, installationIdentity(Database::open(target, masterName), false), db);

    // The master database's tables come last: with them the installation is finished, and a start
    // finds one without them to finish.
    // The seeded user's password is stored hashed with the row: a start stopped in between would
    // leave one no login matches.
    if (ilk) {
        const Database master = openJustMade(target, masterName, error);
        if (!master.isOpen())
            return tablesRefused(master);
        QString why;
        const QString failed = transact(master, [&] {
            if (!createTables(master, schema::masterCreationOrder(), &why, &split))
                return why;
            return upgradeUserPasswords(master).isEmpty()
                ? QString()
                : QStringLiteral("Kullanıcıların şifreleri saklanamadı.");
        });
        if (!failed.isEmpty()) {
            if (error)
                *error = failed;
            return tablesRefused(master);
        }
    }
    if (unmade)
        *unmade = report;
    return true;
}

} // namespace zepo

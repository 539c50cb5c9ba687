// Creating databases and bringing existing ones to the current schema.
#pragma once

#include "core/icon.h"
#include "core/schema/counter_starts.h"

#include <QString>
#include <QList>
#include <QStringList>

#include <functional>

namespace zepo {

class Database;
struct ServerSpec;

// Firm codes name databases: letters, digits and underscore only, not empty.
bool isValidFirmCode(const QString &code);
// The refusal shown for a code that cannot name a database.
QString invalidFirmCodeMessage(const QString &code);

// Creates the firm database of `db` on `server` (and with `ilk` the master database first),
// then upgrades it. Returns false with the reason when a step of the creation failed; the later
// steps go on past a failure, and what they could not make is told in *unmade. `databasesMade` is
// asked once the databases are there, before any table is made: a reason it gives stops the creation.
bool sqldbyarat(const QString &db, const ServerSpec &server, bool ilk, QString *error = nullptr,
                QString *unmade = nullptr, const std::function<QString()> &databasesMade = {});

// What an upgrade has to tell, in the order it is shown, and whether everything was updated.
struct SchemaUpgradeReport
{
    struct Message
    {
        QString text;
        Icon icon;
        // The box's title.
        QString title() const
        {
            return icon == Icon::Information ? QStringLiteral("Mesaj") : QStringLiteral("Uyarı");
        }
    };
    QList<Message> messages;
    bool updated = false;
};

// Upgrades one firm database, or with the empty text the master database and every firm, on
// `server`; `master` is the master database where it is open already. Reports the messages of the
// all-firms run, each database or firm list that could not be updated with its reason, and a
// closing message that names them. `workDone` is called once the work is done, before the report
// is returned: a lock the work holds is not kept while the messages wait for the user. A table
// another session holds is waited for a bounded time (tableWaitMilliseconds), then named with who
// holds it. UpgradeSchema (core/schema_upgrade_boxes.h) shows the report.
SchemaUpgradeReport upgradeSchemaWork(const ServerSpec &server, const Database &master,
                                      const QString &firmCode, const std::function<void()> &workDone = {});

// The two parts of the upgrade on an open connection. Every step runs whatever the previous
// one did; the failures are returned (empty when everything went through).
// A branch group's central firm's counters are made past the numbers in its `branches`' databases
// too. What the user is told beside the failures (numbers a counter could not hold) is added to
// *notes.
QStringList upgradeMasterDatabase(const Database &master);
QStringList upgradeFirmDatabase(const Database &firm, const QList<schema::CounterSharer> &branches = {},
                                QStringList *notes = nullptr);
// The failures of an update of `db` for the user, one a line, after what the server's administrator
// does where the program's role may not make or change tables there; empty when none.
QString schemaFailureReport(const Database &db, const QStringList &failures);

// The key the e-invoice integrator accounts get when they have none ("Entegrator_Anahtar"
// of section "Ayar" of ayar.ini).
QString integratorKey();

} // namespace zepo

namespace zepo::schema {

// Tables in the order the creation makes them.
const QStringList &masterCreationOrder(); // with the master database
const QStringList &firmCreationOrder(); // every new firm database
const QStringList &firmLateCreationOrder(); // after those; failures passed over
// The firm upgrade: tables it creates when missing, tables that get their identity `id`, and
// the order in which tables get their missing columns and data moves.
const QStringList &upgradeCreatedTables();
const QStringList &identityUpgradeTables();
const QStringList &columnUpgradeOrder();

} // namespace zepo::schema

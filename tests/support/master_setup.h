// A master database with its declared tables (and, when asked, firm "1" with its database), set
// as the login's connections for the life of the object.
#pragma once

#include "core/db/database.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/creation.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <QStringList>

#include <memory>
#include <vector>

namespace zepo::test {

class MasterSetup
{
public:
    enum Kind { TablesOnly, WithFirstFirm };
    explicit MasterSetup(Kind kind)
    {
        resetLoginState();
        Session &s = session();
        s.serverName = testServerName();
        s.sqlPassword = testServer().password;
        QString error;
        if (kind == WithFirstFirm) {
            // A new installation as the creation code makes it, copied from the test run's.
            m_copies.push_back(std::make_unique<FreshDatabase>(Contents::Master, masterDatabaseName()));
            m_copies.push_back(
                std::make_unique<FreshDatabase>(Contents::Firm, firmDatabaseName(QStringLiteral("1"))));
            ok = m_copies[0]->db().isOpen() && m_copies[1]->db().isOpen();
            s.masterConnection = Database::open(testServer(), masterDatabaseName(), &error);
            upgradeMasterDatabase(s.masterConnection); // as the all-firms upgrade leaves it
            s.firmCode = QStringLiteral("1");
        } else {
            const auto admin = ServerAdmin::create(testServer().engine);
            ok = admin->createDatabase(testServer(), masterDatabaseName(), &error);
            s.masterConnection = Database::open(testServer(), masterDatabaseName(), &error);
            m_databases << masterDatabaseName();
            for (const schema::Table *t : schema::catalog().tables(schema::Home::Master))
                ok = ok && schema::createTable(s.masterConnection, *t, true, true, &error);
        }
        ok = ok && s.masterConnection.isOpen();
        if (!ok)
            qWarning("master setup failed: %s", qPrintable(error));
    }
    ~MasterSetup()
    {
        resetLoginState();
        const auto admin = ServerAdmin::create(testServer().engine);
        QString error;
        for (const QString &name : m_databases) {
            if (admin->databaseExists(testServer(), name))
                admin->dropDatabase(testServer(), name, &error);
        }
    }
    // A firm database the test makes, dropped at the end.
    void forget(const QString &firmCode) { m_databases << firmDatabaseName(firmCode); }
    const Database &master() const { return session().masterConnection; }

    bool ok = false;

private:
    ProgramDir m_dir; // first: the databases live in its folder
    QStringList m_databases;
    std::vector<std::unique_ptr<FreshDatabase>> m_copies;
};

} // namespace zepo::test

#include "login_fixture.h"

#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "shell/login.h"
#include "ui/screen_registry.h"
#include "core/db/server_admin.h"

namespace zepo::test {

void insertRow(const Database &db, const QString &table, const QVariantMap &values)
{
    const ExecResult r = db.insertRow(table, values);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
}

void createTestTable(const Database &db, const QString &table, const QStringList &columns)
{
    if (const schema::Table *declared = schema::catalog().find(table)) {
        QString error;
        ASSERT_TRUE(schema::createTable(db, *declared, true, false, &error)) << error.toStdString();
        db.exec(QStringLiteral("delete from %1").arg(db.dialect().quote(table)));
        return;
    }
    const ExecResult r = db.exec(QStringLiteral("create table %1 (%2)").arg(table, columns.join(u',')));
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

void LoginTest::SetUp()
{
    resetLoginState();
    m_oldComputer = qgetenv("ZEPO_COMPUTER_NAME");
    qputenv("ZEPO_COMPUTER_NAME", "PC01");
    server = testServer();
    Session &s = session();
    s.serverName = testServerName();
    s.sqlPassword = server.password;
    services->wait = [this](int ms) { waits << ms; };
    services->endProgram = [this] { ++programEnds; };
    services->now = [this] { return QDateTime(today, QTime(10, 0)); };
}

void LoginTest::TearDown()
{
    ScreenRegistry::instance().clear();
    resetLoginState();
    const auto admin = ServerAdmin::create(server.engine);
    QString error;
    // A database a test dropped itself, with the role that owned it, is gone already.
    for (const QString &name : std::as_const(m_databases))
        if (admin->databaseExists(server, name))
            admin->dropDatabase(server, name, &error);
    if (m_oldComputer.isEmpty())
        qunsetenv("ZEPO_COMPUTER_NAME");
    else
        qputenv("ZEPO_COMPUTER_NAME", m_oldComputer);
}

namespace {
Database newDatabase(const ServerSpec &server, const QString &name)
{
    const auto admin = ServerAdmin::create(server.engine);
    QString error;
    if (admin->databaseExists(server, name))
        admin->dropDatabase(server, name, &error);
    EXPECT_TRUE(admin->createDatabase(server, name, &error)) << error.toStdString();
    Database db = Database::open(server, name, &error);
    EXPECT_TRUE(db.isOpen()) << error.toStdString();
    return db;
}
} // namespace

void LoginTest::createMaster()
{
    dropLater(masterDatabaseName());
    Database master = newDatabase(server, masterDatabaseName());
    createTestTable(master, QStringLiteral("firma"),
                    {QStringLiteral("firkod varchar(20)"), QStringLiteral("firisim varchar(100)"),
                     QStringLiteral("adres varchar(100)"), QStringLiteral("tel varchar(50)"),
                     QStringLiteral("sehir varchar(50)"), QStringLiteral("vdaire varchar(50)"),
                     QStringLiteral("vno varchar(50)"), QStringLiteral("sermaye varchar(50)"),
                     QStringLiteral("girissif varchar(10)"), QStringLiteral("b1 varchar(50)"),
                     QStringLiteral("b2 varchar(50)"), QStringLiteral("s1 integer"),
                     QStringLiteral("unvan varchar(100)"), QStringLiteral("epdk1 varchar(50)"),
                     QStringLiteral("epdk2 varchar(50)"), QStringLiteral("epdk3 varchar(50)"),
                     QStringLiteral("epdk4 varchar(50)")});
    QStringList users = {QStringLiteral("kod varchar(20)"), QStringLiteral("ad varchar(50)"),
                         QStringLiteral("sifre varchar(100)")};
    for (int i = 1; i <= 20; ++i)
        users << QStringLiteral("h%1 varchar(20)").arg(i);
    createTestTable(master, QStringLiteral("kliste"), users);
    // What the main window reads after the login.
    createTestTable(master, QStringLiteral("menu"), {});
    createTestTable(master, QStringLiteral("doviz"), {});
    session().masterConnection = master;
}

void LoginTest::addFirm(const QString &code, const QVariantMap &values)
{
    QVariantMap row {{QStringLiteral("firkod"), code},
                     {QStringLiteral("firisim"), QStringLiteral("Firma ") + code},
                     {QStringLiteral("girissif"), QStringLiteral("0")},
                     {QStringLiteral("b1"), QStringLiteral("-")},
                     {QStringLiteral("b2"), QStringLiteral("-")},
                     {QStringLiteral("sermaye"), QStringLiteral("0")},
                     {QStringLiteral("s1"), 0}};
    row.insert(values);
    insertRow(session().masterConnection, QStringLiteral("firma"), row);
}

void LoginTest::addUser(const QString &code, const QString &name, const QVariant &storedPassword,
                        const QStringList &rights)
{
    QVariantMap row {{QStringLiteral("kod"), code},
                     {QStringLiteral("ad"), name},
                     {QStringLiteral("sifre"), storedPassword}};
    for (int i = 1; i <= 20; ++i)
        row.insert(QStringLiteral("h%1").arg(i),
                   i <= rights.size() ? rights[i - 1] : QStringLiteral("1HEPSİNDE"));
    insertRow(session().masterConnection, QStringLiteral("kliste"), row);
}

Database LoginTest::createFirmDatabase(const QString &code, const QVariantMap &parameters)
{
    dropLater(firmDatabaseName(code));
    Database db = newDatabase(server, firmDatabaseName(code));
    createTestTable(db, QStringLiteral("parametre"),
                    {QStringLiteral("b10 integer"), QStringLiteral("b6 integer"),
                     QStringLiteral("b7 integer"), QStringLiteral("birim varchar(200)"),
                     QStringLiteral("s7 varchar(50)"), QStringLiteral("afaiz integer"),
                     QStringLiteral("s10 integer"), QStringLiteral("s9 integer"),
                     QStringLiteral("\"plan\" integer")});
    createTestTable(db, QStringLiteral("musteri"),
                    {QStringLiteral("kod varchar(20)"), QStringLiteral("b1 varchar(50)")});
    QVariantMap row {{QStringLiteral("b10"), 0}};
    row.insert(parameters);
    insertRow(db, QStringLiteral("parametre"), row);
    return db;
}

} // namespace zepo::test

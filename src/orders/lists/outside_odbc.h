// The outside accounting package's own database, reached over ODBC (FreeTDS for its SQL Server).
// Only the configured server is ever reached; the password stays in the settings.
#pragma once

#include "orders/lists/outside_export.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace zepo::orders {

struct OutsideConnection
{
    QString driver; // ODBC driver name
    QString server; // host or host\instance
    int port = 0; // 0: the driver's own
    QString user, password;
    QString database; // the connection's default database: the entry chosen on the screen
    QString tableDatabase; // the database every statement names its tables in

    // From the settings of section "Ayar": Mikro_Server, Mikro_User, Mikro_Pass, Mikro_Database,
    // Mikro_Odbc_Surucu (default "FreeTDS") and Mikro_Port.
    static OutsideConnection fromSettings(const QString &chosenDatabase);
    // The ODBC connection text, every value braced so that none can add a keyword.
    QString connectionText() const;
    // What the screen shows: server, user and database, never the password.
    QString shownText() const;
};

// The entries Mikro_Database1 to Mikro_Database10, in key order, those of at least 4 characters.
QStringList outsideDatabaseChoices();
// A database name that can stand in a statement: letters, digits and "_" only.
bool isPlainDatabaseName(const QString &name);

class OdbcOutsideSink : public OutsideSink
{
public:
    explicit OdbcOutsideSink(OutsideConnection connection);
    ~OdbcOutsideSink() override;
    OdbcOutsideSink(const OdbcOutsideSink &) = delete;
    OdbcOutsideSink &operator=(const OdbcOutsideSink &) = delete;

    QString begin() override;
    QString insert(const OutsideRow &row) override;
    QString commit() override;
    void rollback() override;

private:
    QString tableName(const QString &table) const;

    OutsideConnection m_connection;
    QString m_name;
    QSqlDatabase m_db;
    QHash<QString, QSqlQuery> m_inserts; // by table and column list
};

} // namespace zepo::orders

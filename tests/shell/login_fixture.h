// A master database with firms and users, firm databases and the login's hooks, on the
// engine under test.
#pragma once

#include "support.h"

#include <QDate>
#include <gtest/gtest.h>

namespace zepo::test {

class LoginTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The master database with `firma` and `kliste`, opened as masterConnection.
    void createMaster();
    void addFirm(const QString &code, const QVariantMap &values = {});
    // Rights default to "1HEPSİNDE"; the password is stored as given (hash it for a real user).
    void addUser(const QString &code, const QString &name, const QVariant &storedPassword,
                 const QStringList &rights = {});
    // A firm database with `parametre` (one row of `parameters`) and `musteri`.
    Database createFirmDatabase(const QString &code, const QVariantMap &parameters = {});
    void dropLater(const QString &databaseName) { m_databases << databaseName; }

    ProgramDir dir;
    DialogsScope dialogs;
    ServicesScope services;
    ServerSpec server;
    QList<int> waits; // milliseconds
    int programEnds = 0;
    QDate today = QDate(2026, 6, 15);

private:
    QStringList m_databases;
    QByteArray m_oldComputer;
};

// Inserts one row; column names quoted by the dialect.
void insertRow(const Database &db, const QString &table, const QVariantMap &values);
// Creates a table from the catalog when it is declared there (without its seed rows), else
// from the minimal column list given.
void createTestTable(const Database &db, const QString &table, const QStringList &columns);

} // namespace zepo::test

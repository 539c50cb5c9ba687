// A firm database with the tables the settings hub and the parameter screen reach, in the session.
#pragma once

#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "core/db/server.h"
#include "rows.h"
#include "support.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace zepo::test {

class MaintenanceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        session().firmConnection = firm.db();
        session().sharedConnection = firm.db();
    }
    void TearDown() override { resetLoginState(); }

    const Database &db() { return firm.db(); }
    void exec(const QString &sql, const QVariantList &params = {})
    {
        const ExecResult r = firm.db().exec(sql, params);
        ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
    }
    QVariant value(const QString &sql, const QVariantList &params = {})
    {
        return firm.db().scalar(sql, params).value;
    }
    template<typename T> static T *child(const QWidget &w, const QString &name)
    {
        T *found = w.findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    ProgramDir home;
    FreshDatabase firm {Contents::Firm};
    DialogsScope dialogs;
    ServicesScope services;
};

// A firm whose shared tables live in a database of their own (each side has copies of every
// table, as a firm database does), with the master's firm list; the support login holding the
// delete right.
class SharedApartTest : public ::testing::Test
{
protected:
    SharedApartTest()
    {
        resetLoginState();
        Session &s = session();
        s.firmConnection = firm.db();
        s.sharedConnection = shared.db();
        s.masterConnection = master.db();
        s.firmCode = QStringLiteral("F1");
        s.currentUserCode = QStringLiteral("DESTEK");
        s.supportLogin = true;
        s.rightDelete = 1;
        s.amountDecimals = 2;
    }
    ~SharedApartTest() override { resetLoginState(); }

    static void exec(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        const ExecResult r = db.exec(sql, params);
        ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
    }
    static int count(const Database &db, const QString &table)
    {
        return db.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + db.dialect().quote(table)).toInt();
    }
    // Another firm of the master list keeping its shared tables in this firm's shared database.
    void shareWithAnotherFirm()
    {
        insertRow(master.db(), QStringLiteral("firma"),
                  {{QStringLiteral("firkod"), QStringLiteral("F2")},
                   {QStringLiteral("b2"), shared.name().mid(databaseNamePrefix().size())},
                   {QStringLiteral("sermaye"), QStringLiteral("SRV\\X")}});
    }

    ProgramDir home;
    FreshDatabase firm {Contents::Firm};
    FreshDatabase shared {Contents::Firm};
    FreshDatabase master {Contents::Master};
    DialogsScope dialogs;
    ServicesScope services;
};

} // namespace zepo::test

// A firm database with the tables the settings hub and the parameter screen reach, in the session.
#pragma once

#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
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

} // namespace zepo::test

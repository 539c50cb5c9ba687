// A firm database with the station's tables and a separate shared one with the staff cards,
// the login's connections pointing at them.
#pragma once

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {

class StationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        zepo::session().firmConnection = firm();
        zepo::session().sharedConnection = shared();
    }
    void TearDown() override { resetLoginState(); }

    const Database &firm() { return m_firm.db(); }
    // A test whose shared tables live in the firm database says so.
    virtual bool sharedInFirm() const { return false; }
    const Database &shared() { return sharedInFirm() ? m_firm.db() : m_shared.db(); }

    qint64 counter(const QString &column)
    {
        return ToMoney(firm().scalar(QStringLiteral("SELECT %1 FROM pkno").arg(column)).value).wholePart();
    }
    QString text(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        return db.scalar(sql, params).toString();
    }
    // The fuel card MOT, "MOTORİN", sale price 1 of 41.25.
    void addDiesel()
    {
        addProduct(QStringLiteral("MOT"), QStringLiteral("MOTORİN"), QStringLiteral("41.25"));
    }
    void addProduct(const QString &code, const QString &name, const QString &price,
                    const QString &group = QStringLiteral("AKARYAKIT"))
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("stok"),
                                   {{QStringLiteral("stokkodu"), code},
                                    {QStringLiteral("stokismi"), name},
                                    {QStringLiteral("grubu1"), group},
                                    {QStringLiteral("satis fiyati1"), moneyParam(ToMoney(price))}})
                        .ok);
    }
    QStringList firmRows()
    {
        return dumpTables(firm(), {},
                          {QStringLiteral("pkno"), QStringLiteral("vardiye"), QStringLiteral("pompaana"),
                           QStringLiteral("tabanca"), QStringLiteral("tankana")});
    }

private:
    ProgramDir m_home; // the engine under test, before the databases
    FreshDatabase m_firm {Contents::Firm}, m_shared {Contents::Firm};
};

} // namespace zepo::test

// A firm database with the route, office, work-order and trip tables and a separate shared one
// with the account cards, the login's connections pointing at them, the clock at 10 March 2025.
#pragma once

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {

class LogisticsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        clock->now = [] { return QDateTime(QDate(2025, 3, 10), QTime(9, 30)); };
        for (const char *t : {"servisana", "pompaana", "satana", "arac_nakliye", "user_log"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QStringLiteral("musteri"))));
        Session &s = session();
        s.firmConnection = firm();
        s.sharedConnection = shared();
        s.currentUserCode = QStringLiteral("U1");
        s.amountDecimals = 2;
        s.rightDelete = 1;
    }
    void TearDown() override { resetLoginState(); }

    const Database &firm() { return m_firm.db(); }
    const Database &shared() { return m_shared.db(); }

    void account(const QString &code, const QString &title)
    {
        insertRow(shared(), QStringLiteral("musteri"),
                  {{QStringLiteral("musterino"), code}, {QStringLiteral("firmaismi"), title}});
    }
    // A fuel station's shift sales row: its own meanings of the columns work orders use.
    void shiftRow(int number, const QString &state, const QString &code = QStringLiteral("P01"),
                  const QString &pad = QStringLiteral("AHMET"))
    {
        insertRow(firm(), QStringLiteral("satana"),
                  {{QStringLiteral("evr"), number},
                   {QStringLiteral("durum"), state},
                   {QStringLiteral("vardiye"), QStringLiteral("SABAH")},
                   {QStringLiteral("tarih"), dayParam(QDate(2025, 3, 9))},
                   {QStringLiteral("pkod"), code},
                   {QStringLiteral("pad"), pad},
                   {QStringLiteral("vgtutar"), money("1000")},
                   {QStringLiteral("mtutar"), money("7")}});
    }
    qint64 count(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        const Scalar n = db.scalar(sql, params);
        EXPECT_TRUE(n.ok()) << n.error.toStdString();
        return ToMoney(n.value).wholePart();
    }
    QStringList firmRows()
    {
        return dumpTables(firm(), {},
                          {QStringLiteral("servisana"), QStringLiteral("pompaana"), QStringLiteral("satana"),
                           QStringLiteral("user_log")});
    }

    ServicesScope clock;

private:
    ProgramDir m_home; // the engine under test, before the databases
    FreshDatabase m_firm, m_shared;
};

} // namespace zepo::test

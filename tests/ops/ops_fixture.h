// A firm database with the day-operation, crew, vehicle and invoice tables and a separate shared
// one with the account and staff cards, the login's connections pointing at them, the clock at
// 10 March 2025.
#pragma once

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {

class OpsTest : public ::testing::Test
{
protected:
    static QDate day() { return QDate(2025, 3, 10); }

    void SetUp() override
    {
        resetLoginState();
        clock->now = [] { return QDateTime(day(), QTime(9, 30)); };
        for (const char *t : {"arac_operasyon", "arac_personel", "arac", "datalar", "user_log"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"musteri", "personeltanit"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        Session &s = session();
        s.firmConnection = firm();
        s.sharedConnection = shared();
        s.currentUserCode = QStringLiteral("U1");
        s.amountDecimals = 2;
        s.rightEdit = 1;
        s.rightDelete = 1;
    }
    void TearDown() override { resetLoginState(); }

    // The tables contract jobs and reservations share with the till and the shifts, and the
    // counters row with its job counter at 40.
    void contractTables()
    {
        for (const char *t : {"barkasa", "pkasa"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QStringLiteral("kno"))));
        ASSERT_TRUE(shared().exec(QStringLiteral("UPDATE kno SET d3kno = 40")));
    }

    // The tables of bus-trip vouchers and the ledgers they read, the voucher counter at 500.
    void voucherTables()
    {
        for (const char *t : {"barkasa", "ozet", "servisana", "pompaana", "arachareket", "stok"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QStringLiteral("kno"))));
        ASSERT_TRUE(shared().exec(QStringLiteral("UPDATE kno SET d3kno = 500")));
    }

    const Database &firm() { return m_firm.db(); }
    const Database &shared() { return m_shared.db(); }

    void account(const QString &code, const QString &title)
    {
        insertRow(shared(), QStringLiteral("musteri"),
                  {{QStringLiteral("musterino"), code}, {QStringLiteral("firmaismi"), title}});
    }
    void staff(const QString &code, const QString &name, const QString &left = {},
               const QString &kind = QStringLiteral("Türk"))
    {
        insertRow(shared(), QStringLiteral("personeltanit"),
                  {{QStringLiteral("kod"), code},
                   {QStringLiteral("ad"), name},
                   {QStringLiteral("uyruk"), kind},
                   {QStringLiteral("sno"), left}});
    }
    void vehicle(int no, const QString &plate, const QString &driver)
    {
        insertRow(firm(), QStringLiteral("arac"),
                  {{QStringLiteral("no"), no},
                   {QStringLiteral("plaka"), plate},
                   {QStringLiteral("marka"), driver}});
        // As a card saved through its screen leaves it: the counter past its number.
        if (shared().dialect().tableExists(shared(), QStringLiteral("kno"))) {
            ASSERT_EQ(transact(shared(),
                               [&] {
                                   return keepTypedNumbers(shared(),
                                                           {{QStringLiteral("mhkno"),
                                                             QVariant::fromValue(Money::fromInt(no))}})
                                       .error;
                               }),
                      QString());
        }
    }
    // A day operation; `end` "-" makes it a bus-trip voucher's header.
    void operation(const QString &voucher, const char *amount, const QString &accountCode = {},
                   const QString &end = QStringLiteral("18:00"), const QDate &on = day(), int posted = 0,
                   int invoice = 0)
    {
        insertRow(firm(), QStringLiteral("arac_operasyon"),
                  {{QStringLiteral("tarih"), dayParam(on)},
                   {QStringLiteral("fis"), voucher},
                   {QStringLiteral("plaka"), QStringLiteral("34 AB 12")},
                   {QStringLiteral("bas_saat"), QStringLiteral("09:00")},
                   {QStringLiteral("bit_saat"), end},
                   {QStringLiteral("cari_kod"), accountCode},
                   {QStringLiteral("tutar"), money(amount)},
                   {QStringLiteral("tahsilat"), money("0")},
                   {QStringLiteral("cari_kno"), posted},
                   {QStringLiteral("fatura_kno"), invoice},
                   {QStringLiteral("kira_kod"), QString()},
                   {QStringLiteral("kira_tutar"), money("0")}});
    }
    // A crew row with its vouchers (the rest empty, or all "-" from f4 for a voucher's crew).
    void crewRow(const QString &code, const QString &name, const QStringList &vouchers,
                 bool voucherCrew = false, const char *hours = "0")
    {
        QVariantMap row {{QStringLiteral("sno"), 1},
                         {QStringLiteral("tarih"), dayParam(day())},
                         {QStringLiteral("kod"), code},
                         {QStringLiteral("isim"), name},
                         {QStringLiteral("mesai"), money(hours)}};
        for (int i = 1; i <= 11; ++i)
            row.insert(QStringLiteral("f%1").arg(i),
                       i <= vouchers.size() ? vouchers.at(i - 1)
                                            : (voucherCrew && i >= 4 ? QStringLiteral("-") : QString()));
        insertRow(firm(), QStringLiteral("arac_personel"), row);
    }
    qint64 count(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        const Scalar n = db.scalar(sql, params);
        EXPECT_TRUE(n.ok()) << n.error.toStdString();
        return ToMoney(n.value).wholePart();
    }

    ServicesScope clock;

private:
    ProgramDir m_home; // the engine under test, before the databases
    FreshDatabase m_firm, m_shared;
};

} // namespace zepo::test
